/*
 * Implements overlay dialogs as a child widget that covers its form: a dimming DimRect over the
 * whole form and a centred panel holding a title, a text and a grid of buttons. ShowDialog turns a
 * kind into captions and styles and formats the text; ShowDialogLayout then finds or creates the
 * form's layout and calls setCallback, setContent and setButtons before Show. Show lays out the
 * panel, fades the background in and moves focus to the first button. A button click hides the
 * layout first and only then calls a copy of the callback with the button's index. A file-level
 * hash remembers, for each layout, where focus was before it opened.
 */
#include "gui/toolkit/dialoglayout.h"

#include "gui/toolkit/dimrect.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVariantAnimation>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

// Panel width in pixels; the constants below are the margins above and below the title, the side
// margins, the space under the text, the minimum button-panel height and the height of one button
// row.
constexpr int kPanelWidth = 320;
constexpr int kTitleTop = 25, kTitleBottom = 10, kSide = 25, kTextBottom = 25;
constexpr int kButtonPanelHeight = 80;
constexpr int kButtonRowHeight = 32;
constexpr int kGridSide = 20, kGridPadding = 5;

const QString kSecondary = u"ButtonstyleSecondary"_s;
const QString kDestructive = u"ButtonstyleDestructive"_s;

// Captions and styles in button order: entry i of both describes button i, and i is also the
// callback result.
struct DialogKind {
    QStringList captions;
    QStringList styles;
};

QString dialogText(const char* source) {
    return QCoreApplication::translate("TDialogLayout", source);
}

// "ОК" is spelt with the Cyrillic capitals U+041E U+041A, as the rest of the interface is Russian. The captions are
// read when a dialog is shown, so they are in the language of that moment.
bool dialogKind(quint8 kind, DialogKind& out) {
    const QString ok = dialogText(QT_TRANSLATE_NOOP("TDialogLayout", "ОК")),
                  cancel = dialogText(QT_TRANSLATE_NOOP("TDialogLayout", "Отмена"));
    switch (kind) {
    case 0:
        out = {{ok}, {kSecondary}};
        return true;
    case 1:
        out = {{ok, cancel}, {kSecondary, kSecondary}};
        return true;
    case 3:
        out = {{cancel, dialogText(QT_TRANSLATE_NOOP("TDialogLayout", "Удалить"))}, {kSecondary, kDestructive}};
        return true;
    case 4:
        out = {{cancel, dialogText(QT_TRANSLATE_NOOP("TDialogLayout", "Очистить"))}, {kSecondary, kDestructive}};
        return true;
    case 5:
        out = {{cancel, dialogText(QT_TRANSLATE_NOOP("TDialogLayout", "Закрыть"))}, {kSecondary, kDestructive}};
        return true;
    // Any other kind, 2 included, returns false, and ShowDialog then shows nothing.
    default:
        return false;
    }
}

// Where the keyboard was when each dialog opened; it goes back there when the dialog closes.
QHash<const TDialogLayout*, QPointer<QWidget>>& returnFocus() {
    // A function-local static, created on first use. Entries are removed when their layout is
    // destroyed (see the constructor), and QPointer becomes null if the remembered widget is
    // deleted first.
    static QHash<const TDialogLayout*, QPointer<QWidget>> places;
    return places;
}

} // namespace

TDialogLayout::TDialogLayout(QWidget* AOwner) : QWidget(AOwner) {
    setObjectName(u"DialogLayout"_s);
    setAttribute(Qt::WA_NoSystemBackground);

    FBackgroundRect = new vantorix::DimRect(this);
    FBackgroundRect->setObjectName(u"DialogLayoutBackgroundRect"_s);
    // A click on the dimmed area hides the dialog without calling the callback.
    FBackgroundRect->onClicked = [this] { Hide(); };

    FPanel = new QFrame(this);
    FPanel->setObjectName(u"DialogLayoutPanel"_s);
    vantorix::setStyleLookup(FPanel, u"DialogPanelStyle"_s);
    vantorix::retranslate(FPanel, [this] { FPanel->setAccessibleDescription(tr("Диалог")); });

    FLabelTitle = new QLabel(FPanel);
    FLabelTitle->setObjectName(u"DialogLayoutLabelTitle"_s);
    FLabelTitle->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    FLabelTitle->setWordWrap(true);
    vantorix::setStyleLookup(FLabelTitle, u"DialogTitleStyle"_s);

    FLabelText = new QLabel(FPanel);
    FLabelText->setObjectName(u"DialogLayoutLabelText"_s);
    FLabelText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FLabelText->setWordWrap(true);
    // Title and text are both plain text, so markup-like characters in a message are shown
    // literally.
    FLabelText->setTextFormat(Qt::PlainText);
    FLabelTitle->setTextFormat(Qt::PlainText);
    vantorix::setStyleLookup(FLabelText, u"DialogTextStyle"_s);

    FButtonPanel = new QFrame(FPanel);
    FButtonPanel->setObjectName(u"DialogLayoutButtonPanel"_s);
    vantorix::setStyleLookup(FButtonPanel, u"DialogButtonPanelStyle"_s);

    FButtonLayout = new QWidget(FButtonPanel);
    FButtonLayout->setObjectName(u"DialogLayoutButtonLayout"_s);
    m_grid = new QGridLayout(FButtonLayout);
    m_grid->setContentsMargins(kGridPadding, 0, kGridPadding, 0); // the grid's padding
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(0);

    // Each time the dialog is shown, the background opacity fades from 0 to 0.4 over 300 ms.
    FBackgroundAnimation = new QVariantAnimation(this);
    FBackgroundAnimation->setStartValue(0.0);
    FBackgroundAnimation->setEndValue(0.4);
    FBackgroundAnimation->setDuration(300);
    connect(FBackgroundAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { FBackgroundRect->setOpacity(value.toReal()); });

    // Watches the owner's resize events so the overlay keeps covering it; AOwner must be non-null.
    AOwner->installEventFilter(this);
    setGeometry(AOwner->rect());
    hide();
    // Drops this layout's remembered focus place when it is destroyed, so the static hash holds no
    // key for a deleted layout.
    connect(this, &QObject::destroyed, [this] { returnFocus().remove(this); });
}

int TDialogLayout::GetDialogWidth() const {
    return FPanel->width();
}

qreal TDialogLayout::backgroundOpacity() const {
    return FBackgroundRect->opacity();
}

void TDialogLayout::setContent(const QString& title, const QString& text) {
    FLabelTitle->setText(title);
    FLabelText->setText(text);
    FPanel->setAccessibleName(title);
    FLabelText->setAccessibleName(text);
}

// Deleting the old buttons also takes them out of the grid.
void TDialogLayout::setButtons(int arrangement, const QStringList& captions, const QStringList& styles) {
    for (QPushButton* button : std::as_const(m_buttons))
        delete button;
    m_buttons.clear();
    // A grid never forgets stretch factors of rows and columns that once held widgets.
    for (int i = 0; i < m_grid->columnCount(); ++i)
        m_grid->setColumnStretch(i, 0);
    for (int i = 0; i < m_grid->rowCount(); ++i)
        m_grid->setRowStretch(i, 0);
    // Any value other than Column is treated as Row.
    m_arrangement = arrangement == Column ? Column : Row;

    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions.at(i), FButtonLayout);
        button->setObjectName(u"DialogLayoutButton%1"_s.arg(i));
        button->setProperty("tag", i);
        button->setAccessibleName(captions.at(i));
        button->setFixedHeight(kButtonRowHeight);
        // A caption without a matching style gets the secondary style. For example, three captions
        // with one style give styles[0] and then the secondary style twice.
        vantorix::setStyleLookup(button, i < styles.size() ? styles.at(i) : kSecondary);
        // Captures the button so Call_Callback can read its tag, which is its index.
        connect(button, &QPushButton::clicked, this, [this, button] { Call_Callback(button); });
        button->installEventFilter(this); // Tab goes round the buttons
        if (m_arrangement == Column) {
            m_grid->addWidget(button, i, 0);
        } else if (captions.size() == 1) {
            // A lone button sits at the right, a little under half the dialog wide.
            button->setFixedWidth(qRound(kPanelWidth * 0.45));
            // qRound(320 × 0.45) gives 144 pixels. Right alignment in an unstretched column puts
            // the button at the right edge.
            m_grid->addWidget(button, 0, 0, Qt::AlignRight);
        } else {
            // Stretch 1 on every column of a multi-button row makes the buttons share the width
            // equally.
            m_grid->addWidget(button, 0, i);
            m_grid->setColumnStretch(i, 1);
        }
        m_buttons.append(button);
    }
    // Tab order follows button order; the event filter also wraps from the last button to the
    // first.
    for (int i = 0; i + 1 < m_buttons.size(); ++i)
        setTabOrder(m_buttons.at(i), m_buttons.at(i + 1));
}

void TDialogLayout::layoutPanel() {
    QWidget* form = parentWidget();
    setGeometry(form->rect());
    FBackgroundRect->setGeometry(rect());

    // The inner width is 320 − 2 × 25 = 270 pixels, which is the wrap width for both title and
    // text.
    const int innerWidth = kPanelWidth - 2 * kSide;
    const int titleHeight = GetTextHeight(FLabelTitle, innerWidth);
    const int textHeight = GetTextHeight(FLabelText, innerWidth);
    // In a column, each button takes a 32-pixel row, so three buttons need 96; a row arrangement
    // needs one row.
    const int gridHeight = m_arrangement == Column ? kButtonRowHeight * int(m_buttons.size()) : kButtonRowHeight;
    // The button panel is at least 80 high. Three column buttons need 96 + 2 × 5 = 106, which
    // exceeds 80 and is used.
    const int buttonPanelHeight = qMax(kButtonPanelHeight, gridHeight + 2 * kGridPadding);
    // Example: with a title of 24, a text of 40 and row buttons, the panel is 25 + 24 + 10 + 25 +
    // 80 + 40 = 204 pixels high.
    const int panelHeight = kTitleTop + titleHeight + kTitleBottom + kTextBottom + buttonPanelHeight + textHeight;

    FPanel->setGeometry((width() - kPanelWidth) / 2, (height() - panelHeight) / 2, kPanelWidth, panelHeight);
    FLabelTitle->setGeometry(kSide, kTitleTop, innerWidth, titleHeight);
    FLabelText->setGeometry(kSide, kTitleTop + titleHeight + kTitleBottom, innerWidth, textHeight);
    FButtonPanel->setGeometry(0, panelHeight - buttonPanelHeight, kPanelWidth, buttonPanelHeight);
    // The grid is inset 20 on each side and centred vertically; one row sits (80 − 32) / 2 = 24
    // pixels below the panel's top.
    FButtonLayout->setGeometry(kGridSide, (buttonPanelHeight - gridHeight) / 2, kPanelWidth - 2 * kGridSide,
                               gridHeight);
}

void TDialogLayout::Show(const std::function<void()>& AProc) {
    // A second dialog over the first keeps the place the first one came from.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window() && !isAncestorOf(focus))
        returnFocus()[this] = focus;
    // Lays out before showing, so the panel appears at its final size and position.
    layoutPanel();
    // The fade restarts from zero even if an earlier fade was still running.
    FBackgroundAnimation->stop();
    FBackgroundRect->setOpacity(0.0);
    // Raised above its siblings so the overlay covers the form's other children.
    raise();
    show();
    FBackgroundAnimation->start();
    // Keyboard users land on the first (the harmless) button; Esc closes like a click beside the dialog.
    if (!m_buttons.isEmpty())
        m_buttons.first()->setFocus(Qt::OtherFocusReason);
    // Announces the panel as an alert so a screen reader reads the new dialog.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(FPanel, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
    if (AProc)
        AProc();
}

void TDialogLayout::Hide(const std::function<void()>& AProc) {
    FBackgroundAnimation->stop();
    // Must be read before hide(), because hiding moves focus out of this widget's children.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    const QPointer<QWidget> back = returnFocus().value(this);
    // Focus returns only if it was inside the dialog and the remembered widget still exists, is
    // visible and is enabled.
    if (hadFocus && back && back->isVisible() && back->isEnabled())
        back->setFocus(Qt::OtherFocusReason);
    if (AProc)
        AProc();
}

void TDialogLayout::Call_Callback(QPushButton* Sender) {
    // The tag is the button's index in setButtons.
    const int result = Sender->property("tag").toInt();
    // The callback may show the next dialog on this same layout, which replaces the buttons: keep it alive by value.
    const TDialogCallback callback = FCallbackProc;
    // Hides before the callback, so the callback can show another dialog on this same layout.
    Hide();
    if (callback)
        callback(result);
}

bool TDialogLayout::eventFilter(QObject* watched, QEvent* event) {
    // The controls beneath are covered and out of the mouse's reach: the keyboard stays with the buttons too.
    if (auto* button = qobject_cast<QPushButton*>(watched);
        button && event->type() == QEvent::KeyPress && m_buttons.contains(button)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab usually arrives as Backtab; a Tab carrying Shift is accepted as well.
        const bool backward = key->key() == Qt::Key_Backtab ||
                              (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier));
        // Combinations with Ctrl or Alt are passed through.
        if ((key->key() == Qt::Key_Tab || backward) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const qsizetype count = m_buttons.size();
            const qsizetype at = m_buttons.indexOf(button);
            // Adding count − 1 steps back one place modulo count. With 2 buttons, going backward
            // from index 0 gives (0 + 1) % 2 = 1.
            m_buttons.at((at + (backward ? count - 1 : 1)) % count)
                ->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            // Consumed, so the normal focus chain does not move focus out of the dialog.
            return true;
        }
    }
    // While the dialog is visible, a form resize lays out the whole panel again; while it is
    // hidden, only the overlay's geometry follows.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        layoutPanel();
    else if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void TDialogLayout::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Esc hides the dialog without calling the callback.
    case Qt::Key_Escape:
        Hide();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter clicks only one of the dialog's own buttons when it has focus, which calls back
        // with that button's index; otherwise the key goes on to QWidget.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && m_buttons.contains(button)) {
            button->click();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TDialogLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FBackgroundRect->setGeometry(rect());
}

int GetTextHeight(QLabel* label, int width) {
    // Polishing first applies the style's font, so the measurement uses the font the label will be
    // drawn with.
    label->ensurePolished();
    // Empty text takes no height, so an empty title or text adds only the fixed margins.
    if (label->text().isEmpty())
        return 0;
    const QFontMetrics metrics(label->font());
    // A rect INT_MAX / 4 high leaves the height unlimited; qMax(1, width) keeps the wrap width
    // above zero.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, qMax(1, width), INT_MAX / 4),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
    return bounds.height();
}

namespace vantorix {

TDialogLayout* dialogLayoutOf(QWidget* widget) {
    if (!widget)
        return nullptr;
    // Only a direct child of the window named "DialogLayout" counts, which is where the
    // constructor puts it.
    return widget->window()->findChild<TDialogLayout*>(u"DialogLayout"_s, Qt::FindDirectChildrenOnly);
}

QString formatDialogText(const QString& text, const QStringList& args) {
    // With no arguments the text is returned unchanged, so "%%" stays doubled.
    if (args.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype next = 0;
    // A single pass: "%%" gives "%", "%s" or "%d" takes the next argument or is dropped once the
    // arguments run out, and any other "%" (including a trailing one) is copied. For example,
    // "Paid %s of %d" with {"5"} gives "Paid 5 of ".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' && i + 1 < text.size()) {
            const QChar spec = text.at(i + 1);
            if (spec == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (spec == u's' || spec == u'd') {
                if (next < args.size())
                    out += args.at(next++);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace vantorix

TDialogLayout* ShowDialogLayout(QWidget* owner, const QString& title, const QString& text, int arrangement,
                                TDialogCallback callback, QStringList styles, QStringList captions) {
    // A null owner shows nothing and returns null.
    if (!owner)
        return nullptr;
    if (captions.isEmpty())
        captions = {u"OK"_s};
    if (styles.isEmpty())
        styles = {kSecondary};
    QWidget* form = owner->window();
    TDialogLayout* dialog = vantorix::dialogLayoutOf(form);
    // The first dialog on a form creates its layout; later ones reuse it and replace its content,
    // buttons and callback.
    if (!dialog)
        dialog = new TDialogLayout(form);
    dialog->setCallback(std::move(callback));
    dialog->setContent(title, text);
    dialog->setButtons(arrangement, captions, styles);
    dialog->Show();
    return dialog;
}

void ShowDialog(QWidget* owner, const QString& title, const QString& text, const QStringList& args, quint8 kind,
                TDialogCallback callback) {
    DialogKind buttons;
    // An unknown kind returns before formatting: no dialog is shown and no callback is called.
    if (!dialogKind(kind, buttons))
        return;
    ShowDialogLayout(owner, title, vantorix::formatDialogText(text, args), TDialogLayout::Row, std::move(callback),
                     buttons.styles, buttons.captions);
}

void ShowDialog(QWidget* owner, const QString& title, const QString& text, quint8 kind, TDialogCallback callback) {
    ShowDialog(owner, title, text, QStringList{}, kind, std::move(callback));
}

void ShowInfoDialog(QWidget* owner, const QString& title, const QString& text, const QStringList& args) {
    // Kind 0 gives a single "ОК" button, and no callback is attached.
    ShowDialog(owner, title, text, args, 0);
}
