/*
 * Runs the per-form busy layer: a TWaitLayout covers its owner with a DimRect, whose opacity one
 * animation moves between 0 and 0.4, and centres a square panel that holds a SpinnerWidget. Show
 * runs the animation forward. Hide runs it backward from wherever it stands, and the animation's
 * finished signal then calls finishHide, which hides the layer, runs the queued procedures and
 * emits hidden. An event filter on the owner lays the layer out again on each resize. waitLayoutOf
 * finds or creates the layer on a widget's window, and the spinner turns only while it is both
 * enabled and visible.
 */
#include "gui/toolkit/waitlayout.h"

#include "gui/toolkit/dimrect.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {
// kDimmed is the layer's opacity at the end of the fade-in; kFadeMs is the length of the fade in
// both directions.
constexpr qreal kDimmed = 0.4;
constexpr int kFadeMs = 200;
} // namespace

TWaitLayout::TWaitLayout(QWidget* AOwner) : QWidget(AOwner) {
    setObjectName(u"WaitLayout"_s);
    setAttribute(Qt::WA_NoSystemBackground);

    FRect = new vantorix::DimRect(this);
    FRect->setObjectName(u"WaitLayoutRect"_s);
    // A click on the dimmed layer goes through Hide, so it fades out and runs the queued
    // procedures like any other hide.
    FRect->onClicked = [this] { Hide(); };

    FPanel = new QFrame(this);
    FPanel->setObjectName(u"WaitLayoutBottomPanel"_s);
    vantorix::setStyleLookup(FPanel, u"WaitPanelStyle"_s);
    vantorix::retranslate(FPanel, [this] { FPanel->setAccessibleName(tr("Выполняется запрос")); });

    FIndicator = new vantorix::SpinnerWidget(FPanel);
    FIndicator->setObjectName(u"WaitLayoutIndicator"_s);
    // Disabled until Show, so the spinner does not turn while the layer is idle.
    FIndicator->setEnabled(false);

    FLabel = new QLabel(FPanel);
    FLabel->setObjectName(u"WaitLayoutLabel"_s);
    // The label is kept hidden: Show stores its text here, but it never appears.
    FLabel->hide();

    FRectAnimation = new QVariantAnimation(this);
    FRectAnimation->setStartValue(0.0);
    FRectAnimation->setEndValue(kDimmed);
    FRectAnimation->setDuration(kFadeMs);
    connect(FRectAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { FRect->setOpacity(value.toReal()); });
    // The fade-out's end is signalled by the animation itself, so the UI thread never waits for it.
    connect(FRectAnimation, &QVariantAnimation::finished, this, [this] {
        // finished also fires at the end of every fade-in; only a fade-out that Hide started
        // (m_hiding) may complete the hide.
        if (m_hiding)
            finishHide();
    });

    // The owner's resize events reach eventFilter, which keeps the layer covering the whole form.
    AOwner->installEventFilter(this);
    layoutChildren();
    hide();
}

qreal TWaitLayout::dimOpacity() const {
    return FRect->opacity();
}

void TWaitLayout::Show(const QString& aText, const std::function<void()>&) {
    FLabel->setText(aText);
    if (m_hiding) {
        // The pending fade-out is cancelled; what waited on it must not be lost.
        m_hiding = false;
        // The list is emptied before the procedures run, so a procedure that calls Hide again adds
        // to a fresh list and not to the one being walked.
        const auto pending = std::exchange(m_afterHide, {});
        for (const auto& proc : pending)
            proc();
    }
    FRectAnimation->stop();
    FIndicator->setEnabled(true);
    // Every Show restarts the fade-in from 0, even when it interrupts a half-done fade-out.
    FRect->setOpacity(0.0);
    layoutChildren();
    raise();
    show();
    FVisible = true;
    FRectAnimation->setDirection(QAbstractAnimation::Forward);
    FRectAnimation->start();
}

void TWaitLayout::Hide(const std::function<void()>& AProc) {
    if (AProc)
        m_afterHide.append(AProc);
    FIndicator->setEnabled(false);
    // Without a visible layer there is nothing to fade, so the procedures run and hidden is
    // emitted before Hide returns.
    if (!isVisible()) {
        finishHide();
        return;
    }
    if (m_hiding)
        return; // the running fade-out will run this procedure too
    m_hiding = true;
    // Fade from wherever the fade-in has got to, so a quick answer does not flash the layer at full grey.
    const int elapsed = FRectAnimation->state() == QAbstractAnimation::Running ? FRectAnimation->currentTime()
                                                                               : FRectAnimation->duration();
    FRectAnimation->stop();
    FRectAnimation->setDirection(QAbstractAnimation::Backward);
    FRectAnimation->start();
    // A backward start resets the current time to the end, so the position is set only after
    // start.
    FRectAnimation->setCurrentTime(elapsed);
}

void TWaitLayout::HideNow() {
    // The stopped animation emits no finished signal, so finishHide is called directly and the
    // queued procedures still run.
    FRectAnimation->stop();
    FIndicator->setEnabled(false);
    finishHide();
}

void TWaitLayout::finishHide() {
    m_hiding = false;
    hide();
    FRect->setOpacity(0.0);
    FVisible = false;
    const auto pending = std::exchange(m_afterHide, {});
    for (const auto& proc : pending)
        proc();
    emit hidden();
}

void TWaitLayout::layoutChildren() {
    QWidget* form = parentWidget();
    setGeometry(form->rect());
    FRect->setGeometry(rect());
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    // Example: a 1080-pixel-high screen gives 108, and a 90-pixel-high form caps that at 86.
    // Without any screen the side is 72, and it never drops below 48.
    const int side = qBound(48, screen ? screen->geometry().height() / 10 : 72, qMax(48, height() - 4));
    FPanel->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
    // The spinner fills the panel less a 2-pixel margin on each side.
    FIndicator->setGeometry(2, 2, side - 4, side - 4);
}

bool TWaitLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        layoutChildren();
    return QWidget::eventFilter(watched, event);
}

namespace vantorix {

// A null widget gives null. The search looks only at the window's direct children, by the object
// name the constructor sets.
TWaitLayout* waitLayoutOf(QWidget* widget) {
    if (!widget)
        return nullptr;
    QWidget* form = widget->window();
    if (auto* existing = form->findChild<TWaitLayout*>(u"WaitLayout"_s, Qt::FindDirectChildrenOnly))
        return existing;
    return new TWaitLayout(form);
}

SpinnerWidget::SpinnerWidget(QWidget* parent) : QWidget(parent), m_rotation(new QVariantAnimation(this)) {
    m_rotation->setStartValue(0);
    m_rotation->setEndValue(360);
    m_rotation->setDuration(900);
    // One turn every 900 ms; a loop count of -1 repeats it until stopped.
    m_rotation->setLoopCount(-1);
    connect(m_rotation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toInt();
        update();
    });
    // Mouse events pass to the widget beneath the spinner.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool SpinnerWidget::spinning() const {
    return m_rotation->state() == QAbstractAnimation::Running;
}

// Spinning costs repaints, so it runs only while the indicator is both enabled and on screen.
void SpinnerWidget::updateSpinning() {
    const bool want = isEnabled() && isVisible();
    if (want && !spinning())
        m_rotation->start();
    else if (!want && spinning())
        m_rotation->stop();
}

void SpinnerWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        updateSpinning();
    QWidget::changeEvent(event);
}

void SpinnerWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateSpinning();
}

void SpinnerWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateSpinning();
}

void SpinnerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    const qreal pen = qMax(3.0, side / 14.0);
    // Example: a side of 100 gives a 50x50 ring, inset 25 from each edge, with a 7.14-pixel pen.
    const QRectF box((width() - side) / 2.0 + side * 0.25, (height() - side) / 2.0 + side * 0.25, side * 0.5,
                     side * 0.5);
    painter.setPen(QPen(QColor(0xE3, 0xE6, 0xEC), pen, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(box);
    painter.setPen(QPen(QColor(0x25, 0x63, 0xEB), pen, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // grey ring is drawn first, then a 100-degree blue arc runs clockwise from a start point that
    // moves clockwise as m_angle grows; at angle 0 it starts at twelve o'clock.
    painter.drawArc(box, (90 - m_angle) * 16, -100 * 16);
}

} // namespace vantorix
