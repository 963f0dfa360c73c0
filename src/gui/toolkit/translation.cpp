#include "gui/toolkit/translation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

// The translators of the language in use. Until the first switch nothing is installed: the texts are the sources'
// Russian and the toolkit's English.
struct LanguageState {
    QString code = QString::fromLatin1(kLanguageRussian);
    bool applied = false;
    std::vector<std::unique_ptr<QTranslator>> translators;
};

LanguageState& languageState() {
    static LanguageState state;
    return state;
}

// Sets one widget's texts again whenever its window is told that the language changed. It lives as a child of the
// widget, which hands LanguageChange on to all its children, so it needs no filter and dies with the widget.
class Retranslator : public QObject {
public:
    Retranslator(QWidget* host, QObject* owner) : QObject(host), m_owner(owner) {}

    QObject* owner() const { return m_owner; }
    void add(std::function<void()> apply) { m_apply.push_back(std::move(apply)); }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            for (const auto& apply : m_apply)
                apply();
        }
        return QObject::event(event);
    }

private:
    QObject* m_owner;
    std::vector<std::function<void()>> m_apply;
};

// These helpers carry no meta-object of their own, so findChild cannot tell them from other objects: a child is
// picked out by its C++ type.
template <class T, class Accept> T* childOfType(QObject* parent, Accept accept) {
    for (QObject* child : parent->children())
        if (auto* candidate = dynamic_cast<T*>(child); candidate && accept(candidate))
            return candidate;
    return nullptr;
}

// LanguageChange reaches widgets and their children; an object that is no widget (an edit's action) is served by a
// retranslator on its nearest widget, removed together with the object.
QWidget* nearestWidget(QObject* object) {
    for (QObject* o = object; o; o = o->parent())
        if (auto* widget = qobject_cast<QWidget*>(o))
            return widget;
    return nullptr;
}

Retranslator* retranslatorOf(QObject* owner) {
    QWidget* host = nearestWidget(owner);
    if (!host)
        return nullptr;
    if (host == owner) {
        if (auto* existing = childOfType<Retranslator>(host, [host](Retranslator* r) { return r->owner() == host; }))
            return existing;
        return new Retranslator(host, host);
    }
    auto* retranslator = new Retranslator(host, owner);
    QObject::connect(owner, &QObject::destroyed, retranslator, [retranslator] { delete retranslator; });
    return retranslator;
}

// The state text a widget shows, kept as a child of the widget: one per widget, replaced by the next showText.
template <class Widget> class ShownText : public QObject {
public:
    ShownText(Widget* widget, TextFn text) : QObject(widget), m_widget(widget) { show(std::move(text)); }

    void show(TextFn text) {
        m_text = std::move(text);
        m_shown = m_text();
        m_widget->setText(m_shown);
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange && m_text) {
            if (m_widget->text() == m_shown) {
                m_shown = m_text();
                m_widget->setText(m_shown);
            } else {
                m_text = {}; // something else is shown now: this text is done with
            }
        }
        return QObject::event(event);
    }

private:
    Widget* m_widget;
    TextFn m_text;
    QString m_shown;
};

template <class Widget> void showTextOn(Widget* widget, TextFn text) {
    if (!widget)
        return;
    if (auto* existing = childOfType<ShownText<Widget>>(widget, [](ShownText<Widget>*) { return true; }))
        existing->show(std::move(text));
    else
        new ShownText<Widget>(widget, std::move(text));
}

} // namespace

QString normalizedLanguage(const QString& code) {
    return code == QLatin1String(kLanguageKazakh) ? QString::fromLatin1(kLanguageKazakh)
                                                  : QString::fromLatin1(kLanguageRussian);
}

bool setInterfaceLanguage(const QString& code) {
    LanguageState& state = languageState();
    const QString wanted = normalizedLanguage(code);
    if (state.applied && wanted == state.code)
        return true;

    // The toolkit's own texts: an edit's context menu, the file dialog, the standard buttons. Debian ships their
    // Russian translation with Qt (qt6-translations-l10n, a dependency of the package); without it they stay English
    // and the program still runs. It ships none in Kazakh, so that one is ours, built into the resources.
    std::vector<std::unique_ptr<QTranslator>> loaded;
    auto toolkit = std::make_unique<QTranslator>();
    if (wanted == QLatin1String(kLanguageKazakh)) {
        auto own = std::make_unique<QTranslator>();
        if (!own->load(u":/i18n/vantorix_kk.qm"_s) || !toolkit->load(u":/i18n/qtbase_kk.qm"_s))
            return false;
        loaded.push_back(std::move(toolkit));
        loaded.push_back(std::move(own));
    } else if (toolkit->load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        loaded.push_back(std::move(toolkit));
    }

    // Removing and installing each tell the application; the windows hear of it through posted events, which are
    // delivered here so that the switch is complete when this returns.
    for (const auto& translator : state.translators)
        QCoreApplication::removeTranslator(translator.get());
    state.translators = std::move(loaded);
    for (const auto& translator : state.translators)
        QCoreApplication::installTranslator(translator.get());
    state.code = wanted;
    state.applied = true;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

QString interfaceLanguage() {
    return languageState().code;
}

TextLanguage interfaceTextLanguage() {
    return languageState().code == QLatin1String(kLanguageKazakh) ? TextLanguage::Kazakh : TextLanguage::Russian;
}

void retranslate(QObject* owner, std::function<void()> apply) {
    if (!owner || !apply)
        return;
    apply();
    if (Retranslator* retranslator = retranslatorOf(owner))
        retranslator->add(std::move(apply));
}

void showText(QLabel* label, TextFn text) {
    showTextOn(label, std::move(text));
}

void showText(QAbstractButton* button, TextFn text) {
    showTextOn(button, std::move(text));
}

QString serviceErrorText(qint32 code) {
    return errorTextByCode(code, interfaceTextLanguage());
}

} // namespace vantorix
