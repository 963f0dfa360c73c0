// Every text a person sees or hears of a window: captions, prompts, pick list entries, list rows, tool tips,
// window titles and the names screen readers read, of every widget whether shown now or not. Each text is keyed by
// its object and property, so that two snapshots of the same widgets (before and after a language switch) can be
// compared text by text. Widget tests only (it needs Qt Widgets).
//
//     const auto russian = vantorix::test::uiTexts(window);
//     vantorix::setInterfaceLanguage(u"kk"_s);
//     const auto kazakh = vantorix::test::uiTexts(window);
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

namespace vantorix::test {

struct UiText {
    QString where; // objectName (or class) of the widget and its window, and the property
    QString text;
};

using UiTexts = QMap<QString, UiText>;

namespace detail {

inline QString whereOf(const QObject* object, const QString& property) {
    QStringList path;
    for (const QObject* o = object; o; o = o->parent()) {
        if (!o->objectName().isEmpty()) {
            path.prepend(o->objectName());
            if (path.size() == 2)
                break;
        }
    }
    if (path.isEmpty())
        path << QString::fromLatin1(object->metaObject()->className());
    return path.join(u'/') + u'.' + property;
}

inline void add(UiTexts& out, const QObject* object, const QString& property, const QString& text) {
    if (text.isEmpty())
        return;
    const QString key = QString::number(reinterpret_cast<quintptr>(object), 16) + u'/' + property;
    out.insert(key, {whereOf(object, property), text});
}

inline void addModel(UiTexts& out, const QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        for (const int role : {int(Qt::DisplayRole), int(Qt::AccessibleTextRole), int(Qt::AccessibleDescriptionRole),
                               int(Qt::ToolTipRole)})
            add(out, view, QStringLiteral("row%1.role%2").arg(row).arg(role), index.data(role).toString());
    }
}

} // namespace detail

inline UiTexts uiTexts(QWidget* root) {
    UiTexts out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (const QWidget* w : std::as_const(widgets)) {
        detail::add(out, w, QStringLiteral("accessibleName"), w->accessibleName());
        detail::add(out, w, QStringLiteral("accessibleDescription"), w->accessibleDescription());
        detail::add(out, w, QStringLiteral("toolTip"), w->toolTip());
        if (w->isWindow())
            detail::add(out, w, QStringLiteral("windowTitle"), w->windowTitle());
        if (auto* label = qobject_cast<const QLabel*>(w))
            detail::add(out, w, QStringLiteral("text"), label->text());
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            detail::add(out, w, QStringLiteral("text"), button->text());
        if (auto* edit = qobject_cast<const QLineEdit*>(w))
            detail::add(out, w, QStringLiteral("placeholderText"), edit->placeholderText());
        if (auto* edit = qobject_cast<const QPlainTextEdit*>(w))
            detail::add(out, w, QStringLiteral("placeholderText"), edit->placeholderText());
        if (auto* edit = qobject_cast<const QTextEdit*>(w))
            detail::add(out, w, QStringLiteral("placeholderText"), edit->placeholderText());
        if (auto* box = qobject_cast<const QGroupBox*>(w))
            detail::add(out, w, QStringLiteral("title"), box->title());
        if (auto* combo = qobject_cast<const QComboBox*>(w)) {
            detail::add(out, w, QStringLiteral("placeholderText"), combo->placeholderText());
            for (int i = 0; i < combo->count(); ++i)
                detail::add(out, w, QStringLiteral("item%1").arg(i), combo->itemText(i));
        } else if (auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            detail::addModel(out, view);
        }
    }
    const auto actions = root->findChildren<QAction*>();
    for (const QAction* action : actions) {
        detail::add(out, action, QStringLiteral("text"), action->text());
        detail::add(out, action, QStringLiteral("toolTip"), action->toolTip());
    }
    return out;
}

// Whether a text is in words at all: addresses, numbers and marks ("127.0.0.1", "8080", "*") read alike in both
// languages.
inline bool hasCyrillic(const QString& text) {
    static const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return kCyrillic.match(text).hasMatch();
}

} // namespace vantorix::test
