/*
 * Builds the pieces pages share: heading bands, "?" help buttons, a wheel filter, clear and
 * show-password actions for line edits, and icons drawn from path data. Each text is given as a
 * TextFn and registered with retranslate, so it is set now and again after every language switch;
 * each QString overload wraps its string in a function that returns it unchanged. The icons come
 * from OutlineIconEngine, which draws a 24x24 outline into a pixmap at the first request for a
 * given size and mode and caches the result. The edit actions are visible only while the edit
 * holds text, kept so through textChanged.
 */
#include "gui/toolkit/widgethelpers.h"

#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/pathdata.h"
#include "gui/toolkit/stylebook.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

// The normal stroke colour, and the stroke and fill colours of the selected look.
constexpr auto kIconColour = "#5B6475";
constexpr auto kIconSelectedColour = "#1D4ED8";
constexpr auto kIconSelectedFill = "#BFD3FB";

class WheelBlocker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            // Ignored here, the event travels on to the parent, so a scroll area around the list still scrolls.
            event->ignore();
            // Returning true keeps the watched widget itself from acting on the wheel.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// One look of an outline icon: the path data of a 24x24 drawing, stroked, and optionally filled beneath.
struct OutlineLook {
    QPainterPath outline;
    QColor stroke;
    QPainterPath fill;
    QColor fillColour;
};

OutlineLook outlineLook(const QString& outline, const char* stroke, const QString& fill = {},
                        const char* fillColour = nullptr) {
    // Without a fillColour the colour stays invalid; drawLook uses it only when the fill path is
    // not empty.
    OutlineLook look{pathFromData(outline), QColor(QLatin1StringView(stroke)), pathFromData(fill), QColor()};
    look.fill.setFillRule(Qt::WindingFill); // as SVG fills
    if (fillColour)
        look.fillColour = QColor(QLatin1StringView(fillColour));
    return look;
}

QPixmap drawLook(const OutlineLook& look, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling maps the 24x24 drawing onto the pixmap. At 48x48 the factor is 2, so the 1.6 pen is
    // drawn 3.2 pixels wide.
    painter.scale(size.width() / 24.0, size.height() / 24.0);
    // The fill is painted first so that the outline lies on top of it.
    if (!look.fill.isEmpty())
        painter.fillPath(look.fill, look.fillColour);
    if (!look.outline.isEmpty())
        painter.strokePath(look.outline, QPen(look.stroke, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return pixmap;
}

// Draws an icon from its outline when a size of it is first asked for, and keeps what it drew. Most icons made at
// start-up are not in the first frame (the selected look of each navigation entry, the buttons of empty edits);
// drawing them all beforehand was a noticeable part of opening the window. The outlines are drawn by QPainter from
// their path data: an SVG renderer would be one more library for the program to load before its first window.
class OutlineIconEngine : public QIconEngine {
public:
    OutlineIconEngine(OutlineLook normal, std::optional<OutlineLook> selected)
        : m_normal(std::move(normal)), m_selected(std::move(selected)) {}

    QIconEngine* clone() const override { return new OutlineIconEngine(*this); }
    QString key() const override { return u"vantorix-outline"_s; }
    // Any size can be drawn, so the size asked for is the size given.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // The rect is in logical pixels. A 24x24 rect at ratio 2 asks for a 48x48 pixmap, tagged
        // with ratio 2, which is drawn back into the 24x24 rect at full device resolution. A
        // painter without a device counts as ratio 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // A plain pixmap request counts one device pixel per point.
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        // `size` is in device pixels already; `scale` only tells the pixmap how many of them make a point.
        if (size.isEmpty())
            return {};
        // Example: 48x48 in Normal mode gives "48x48:0". The state is not in the key, since both
        // states are drawn alike.
        const QString key = u"%1x%2:%3"_s.arg(size.width()).arg(size.height()).arg(int(mode));
        if (auto cached = m_cache.constFind(key); cached != m_cache.constEnd())
            return *cached;
        // A Selected request falls back to the normal look when no selected look was given, as
        // with drawnIcon.
        const bool selected = mode == QIcon::Selected && m_selected;
        QPixmap drawn = drawLook(selected ? *m_selected : m_normal, size);
        // The disabled look is the normal look passed through the style's disabled-icon generation
        // with the application palette; Active mode draws the normal look unchanged.
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(QIcon::Disabled, drawn, &option);
        }
        drawn.setDevicePixelRatio(scale);
        m_cache.insert(key, drawn);
        return drawn;
    }

private:
    OutlineLook m_normal;
    std::optional<OutlineLook> m_selected;
    QHash<QString, QPixmap> m_cache;
};

// The edit shows an action through a tool button of its own; screen readers read that button, not the action.
void nameActionButton(QLineEdit* edit, QAction* action) {
    // Looks through every tool button under the edit for the one whose default action is this
    // action.
    const auto buttons = edit->findChildren<QToolButton*>();
    for (QToolButton* button : buttons)
        if (button->defaultAction() == action)
            button->setAccessibleName(action->text());
}

QIcon drawnIcon(const QString& outline) {
    // Icons from this helper have no selected look.
    return QIcon(new OutlineIconEngine(outlineLook(outline, kIconColour), std::nullopt));
}

} // namespace

QWidget* createPageHeading(const QString& title, QWidget* parent, QLabel** titleLabel) {
    // The fixed title is wrapped in a function so that both overloads share one path.
    return createPageHeading([title] { return title; }, parent, titleLabel);
}

QWidget* createPageHeading(TextFn title, QWidget* parent, QLabel** titleLabel) {
    auto* band = new QWidget(parent);
    band->setAttribute(Qt::WA_StyledBackground);
    setStyleLookup(band, u"PageHeaderStyle"_s);
    band->setFixedHeight(64);
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(24, 0, 24, 0);
    auto* label = new QLabel(band);
    setStyleLookup(label, u"PageTitleStyle"_s);
    retranslate(label, [label, title = std::move(title)] {
        label->setText(title());
        // The accessible name is read back from the label, so it always matches the title just
        // set.
        label->setAccessibleName(label->text());
    });
    layout->addWidget(label);
    layout->addStretch();
    if (titleLabel)
        *titleLabel = label;
    return band;
}

QPushButton* createHelpButton(QWidget* parent, const QString& title, const QString& text, const QString& objectName) {
    return createHelpButton(
        parent, [title] { return title; }, [text] { return text; }, objectName);
}

QPushButton* createHelpButton(QWidget* parent, TextFn title, TextFn text, const QString& objectName) {
    // The "?" glyph is not translated; only the accessible name and the tooltip follow the
    // language.
    auto* button = new QPushButton(u"?"_s, parent);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    setStyleLookup(button, u"HelpButtonStyle"_s);
    retranslate(button, [button, title] {
        button->setAccessibleName(QCoreApplication::translate("WidgetHelpers", "Справка: %1").arg(title()));
        button->setToolTip(title());
    });
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, title, text] { ShowInfoDialog(button, title(), text()); });
    return button;
}

void ignoreWheel(QWidget* widget) {
    widget->setFocusPolicy(Qt::StrongFocus); // keep the wheel from stealing focus as well
    // The filter is a child of the widget, so it is destroyed together with it.
    widget->installEventFilter(new WheelBlocker(widget));
}

QAction* addClearAction(QLineEdit* edit, const QString& objectName, const QString& accessibleName) {
    return addClearAction(edit, objectName, [accessibleName] { return accessibleName; });
}

QAction* addClearAction(QLineEdit* edit, const QString& objectName, TextFn accessibleName) {
    const QString cross = u"M7 7l10 10M17 7L7 17"_s;
    // The cross is two diagonal strokes across the 24x24 box.
    auto* action = edit->addAction(drawnIcon(cross), QLineEdit::TrailingPosition);
    action->setObjectName(objectName);
    // retranslate is keyed on the action, so its nearest widget, the edit, carries the texts, and
    // they are dropped when the action is destroyed.
    retranslate(action, [edit, action, accessibleName = std::move(accessibleName)] {
        action->setText(accessibleName());
        action->setToolTip(action->text());
        nameActionButton(edit, action);
    });
    // The starting visibility matches the text the edit already holds; textChanged keeps it in
    // step after that.
    action->setVisible(!edit->text().isEmpty());
    QObject::connect(edit, &QLineEdit::textChanged, action,
                     [action](const QString& text) { action->setVisible(!text.isEmpty()); });
    QObject::connect(action, &QAction::triggered, edit, [edit] {
        edit->clear();
        // Focus returns to the edit after clearing, so typing can go on at once.
        edit->setFocus(Qt::OtherFocusReason);
    });
    return action;
}

QAction* addPasswordAction(QLineEdit* edit, const QString& objectName, const QString& accessibleName) {
    // With no name given, the default text is a translate call inside the function, so it follows
    // the language; a given name stays fixed.
    if (accessibleName.isEmpty())
        return addPasswordAction(edit, objectName,
                                 [] { return QCoreApplication::translate("WidgetHelpers", "Показать ПИН-код"); });
    return addPasswordAction(edit, objectName, [accessibleName] { return accessibleName; });
}

QAction* addPasswordAction(QLineEdit* edit, const QString& objectName, TextFn accessibleName) {
    const QString eye = u"M2 12s3.6-6 10-6 10 6 10 6-3.6 6-10 6S2 12 2 12zM12 15a3 3 0 1 0 0-6a3 3 0 0 0 0 6z"_s;
    // The edit starts masked; the checkable action's checked state means "shown".
    edit->setEchoMode(QLineEdit::Password);
    auto* action = edit->addAction(drawnIcon(eye), QLineEdit::TrailingPosition);
    action->setObjectName(objectName);
    action->setCheckable(true);
    retranslate(action, [edit, action, accessibleName = std::move(accessibleName)] {
        action->setText(accessibleName());
        action->setToolTip(action->text());
        nameActionButton(edit, action);
    });
    action->setVisible(!edit->text().isEmpty());
    QObject::connect(edit, &QLineEdit::textChanged, action,
                     [action](const QString& text) { action->setVisible(!text.isEmpty()); });
    // Checked shows the text as typed, unchecked masks it again.
    QObject::connect(action, &QAction::toggled, edit,
                     [edit](bool on) { edit->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    return action;
}

void maskPassword(QLineEdit* edit) {
    const auto actions = edit->actions();
    for (QAction* action : actions) {
        // Unchecking emits toggled(false), which masks the edit; the explicit setEchoMode below
        // also covers an edit with no checkable action or one that is already unchecked.
        if (action->isCheckable())
            action->setChecked(false);
    }
    edit->setEchoMode(QLineEdit::Password);
}

QIcon pathIcon(const QString& outline, const QString& fill) {
    // The normal look is the outline alone; the selected look strokes the same outline in the
    // selected colour over the fill.
    return QIcon(new OutlineIconEngine(outlineLook(outline, kIconColour),
                                       outlineLook(outline, kIconSelectedColour, fill, kIconSelectedFill)));
}

} // namespace vantorix
