/*
 * Builds the small pieces that pages share: a styled heading band, a "?" help button that opens an
 * info dialog, wheel blocking for a widget, and trailing line-edit actions that clear the text or
 * reveal a hidden entry. Icons are drawn rather than loaded. Path data becomes SVG path elements
 * with fixed colours, each wrapped in a 24-unit document, then rasterised at the screen's pixel
 * ratio. Each line-edit action is shown only while its edit holds text, driven by textChanged.
 */
#include "ui/widgethelpers.h"

#include "ui/dialoglayout.h"
#include "ui/stylebook.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

constexpr auto kIconColour = "#5B6475";
constexpr auto kIconSelectedColour = "#1D4ED8";
constexpr auto kIconSelectedFill = "#BFD3FB";

// Returning true stops the watched widget from handling the wheel itself, so a spin box or combo
// box does not change value under a passing scroll.
class WheelBlocker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            // Ignored here, the event travels on to the parent, so a scroll area around the list still scrolls.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The pixmap has side × ratio device pixels but reports `side` logical pixels, so at ratio 2 a
// 24-pixel icon is stored as 48×48 and stays sharp. An SVG the renderer rejects leaves a
// transparent pixmap.
QPixmap renderSvg(const QString& svg, int side) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(svg.toUtf8());
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    return pixmap;
}

QString svgDocument(const QString& body) {
    return uR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">%1</svg>)"_s.arg(
        body);
}

// The path data is HTML-escaped so a quote or ampersand in it cannot break out of the d attribute.
QString strokedPath(const QString& data, const char* colour) {
    return uR"(<path d="%1" fill="none" stroke="%2" stroke-width="1.6" stroke-linecap="round" )"
           uR"(stroke-linejoin="round"/>)"_s.arg(data.toHtmlEscaped(), QLatin1StringView(colour));
}

QString filledPath(const QString& data, const char* colour) {
    return uR"(<path d="%1" fill="%2" stroke="none"/>)"_s.arg(data.toHtmlEscaped(), QLatin1StringView(colour));
}

// The edit shows an action through a tool button of its own; screen readers read that button, not the action.
void nameActionButton(QLineEdit* edit, QAction* action) {
    // This runs right after addAction, and it names only a tool button whose default action is
    // this very action. A button created later would stay unnamed.
    const auto buttons = edit->findChildren<QToolButton*>();
    for (QToolButton* button : buttons)
        if (button->defaultAction() == action)
            button->setAccessibleName(action->text());
}

QIcon drawnIcon(const QString& svgBody) {
    return QIcon(renderSvg(svgDocument(svgBody), 24));
}

} // namespace

// The label comes first and the stretch after it, so the title sits at the left edge. A null
// titleLabel skips handing the label back.
QWidget* createPageHeading(const QString& title, QWidget* parent, QLabel** titleLabel) {
    auto* band = new QWidget(parent);
    band->setAttribute(Qt::WA_StyledBackground);
    setStyleLookup(band, u"PageHeaderStyle"_s);
    band->setFixedHeight(64);
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(24, 0, 24, 0);
    auto* label = new QLabel(title, band);
    setStyleLookup(label, u"PageTitleStyle"_s);
    label->setAccessibleName(title);
    layout->addWidget(label);
    layout->addStretch();
    if (titleLabel)
        *titleLabel = label;
    return band;
}

QPushButton* createHelpButton(QWidget* parent, const QString& title, const QString& text, const QString& objectName) {
    auto* button = new QPushButton(u"?"_s, parent);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    setStyleLookup(button, u"HelpButtonStyle"_s);
    button->setAccessibleName(u"Справка: "_s + title);
    button->setToolTip(title);
    button->setCursor(Qt::PointingHandCursor);
    // The lambda keeps copies of the title and text, and the button is the connection's context,
    // so the connection ends when the button is destroyed.
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, title, text] { ShowInfoDialog(button, title, text); });
    return button;
}

void ignoreWheel(QWidget* widget) {
    widget->setFocusPolicy(Qt::StrongFocus); // keep the wheel from stealing focus as well
    // The blocker is parented to the widget and is deleted with it.
    widget->installEventFilter(new WheelBlocker(widget));
}

QAction* addClearAction(QLineEdit* edit, const QString& objectName, const QString& accessibleName) {
    const QString cross = u"M7 7l10 10M17 7L7 17"_s;
    auto* action = edit->addAction(drawnIcon(strokedPath(cross, kIconColour)), QLineEdit::TrailingPosition);
    action->setObjectName(objectName);
    action->setText(accessibleName);
    action->setToolTip(accessibleName);
    // Visibility is set once here for text already present, because textChanged only reports later
    // edits.
    action->setVisible(!edit->text().isEmpty());
    nameActionButton(edit, action);
    QObject::connect(edit, &QLineEdit::textChanged, action,
                     [action](const QString& text) { action->setVisible(!text.isEmpty()); });
    // Focus returns to the emptied edit so typing can continue without a click.
    QObject::connect(action, &QAction::triggered, edit, [edit] {
        edit->clear();
        edit->setFocus(Qt::OtherFocusReason);
    });
    return action;
}

QAction* addPasswordAction(QLineEdit* edit, const QString& objectName, const QString& accessibleName) {
    const QString eye = u"M2 12s3.6-6 10-6 10 6 10 6-3.6 6-10 6S2 12 2 12zM12 15a3 3 0 1 0 0-6a3 3 0 0 0 0 6z"_s;
    const QString shown = accessibleName.isEmpty() ? u"Показать ПИН-код"_s : accessibleName;
    // Password echo is set before the action exists, so the unchecked state and the hidden echo
    // agree from the start. A checked action means plain text.
    edit->setEchoMode(QLineEdit::Password);
    auto* action = edit->addAction(drawnIcon(strokedPath(eye, kIconColour)), QLineEdit::TrailingPosition);
    action->setObjectName(objectName);
    action->setCheckable(true);
    action->setText(shown);
    action->setToolTip(shown);
    action->setVisible(!edit->text().isEmpty());
    nameActionButton(edit, action);
    QObject::connect(edit, &QLineEdit::textChanged, action,
                     [action](const QString& text) { action->setVisible(!text.isEmpty()); });
    QObject::connect(action, &QAction::toggled, edit,
                     [edit](bool on) { edit->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    return action;
}

QIcon pathIcon(const QString& outline, const QString& fill) {
    QIcon icon;
    icon.addPixmap(renderSvg(svgDocument(strokedPath(outline, kIconColour)), 24), QIcon::Normal);
    // The fill is drawn before the outline so the selected stroke sits on top of it. An empty fill
    // gives a selected icon that only recolours the outline.
    const QString selected =
        (fill.isEmpty() ? QString() : filledPath(fill, kIconSelectedFill)) + strokedPath(outline, kIconSelectedColour);
    icon.addPixmap(renderSvg(svgDocument(selected), 24), QIcon::Selected);
    return icon;
}

} // namespace vantorix
