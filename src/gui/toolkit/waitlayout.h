// The busy indicator: dims the whole form and spins while a service call runs.
//
//     vantorix::waitLayoutOf(this)->Show();          // from any widget of the form
//     ... later, on the UI thread ...
//     vantorix::waitLayoutOf(this)->Hide();          // fades out, never blocks; Hide([]{ ... }) runs after it
//
// Each form owns one (objectName "WaitLayout"); `waitLayoutOf` finds the form's indicator from any child widget
// and creates it on first use. There is no nesting count: one Hide ends the busy state whatever number of Show
// calls preceded it. A click on the dimmed layer hides it (the call it stood for goes on). A Show during a pending
// fade-out cancels that fade-out; the procedures given to the cancelled Hide still run.
#pragma once

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QVariantAnimation;

namespace vantorix {
class DimRect;
class SpinnerWidget;
} // namespace vantorix

class TWaitLayout : public QWidget {
    Q_OBJECT
public:
    explicit TWaitLayout(QWidget* AOwner);

    // The text and the procedure are taken so that every caller can pass them alike; neither is shown nor run.
    void Show(const QString& aText = {}, const std::function<void()>& AProc = {});
    void Hide(const std::function<void()>& AProc = {});
    // Ends the busy state at once, without the fade-out.
    void HideNow();

    // True from Show until a Hide has completed.
    bool busy() const { return FVisible; }
    qreal dimOpacity() const;

signals:
    void hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finishHide();
    void layoutChildren();

    vantorix::DimRect* FRect;
    QFrame* FPanel;
    vantorix::SpinnerWidget* FIndicator;
    QLabel* FLabel;
    QVariantAnimation* FRectAnimation;
    bool FVisible = false;
    bool m_hiding = false;
    QList<std::function<void()>> m_afterHide;
};

namespace vantorix {

// The busy indicator of the form that holds `widget` (created there on first use).
TWaitLayout* waitLayoutOf(QWidget* widget);

// A circular activity indicator that turns only while enabled.
class SpinnerWidget : public QWidget {
public:
    explicit SpinnerWidget(QWidget* parent);
    bool spinning() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateSpinning();
    QVariantAnimation* m_rotation;
    int m_angle = 0;
};

} // namespace vantorix
