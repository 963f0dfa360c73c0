// Overlay dialogs: messages, confirmations and help texts drawn inside the asking form over a dimmed background.
// The program never opens system message boxes; these are the only way pages talk to the user.
//
//     ShowInfoDialog(this, u"ПИН-код"_s, u"Введите ПИН-код ..."_s);                  // one "ОК", no callback
//     ShowDialog(this, u"Удалить кассу"_s, u"Вы действительно ...?"_s, 3, [this](int result) {
//         if (result == 1) deleteCashBox();                                       // 0 "Отмена", 1 "Удалить"
//     });
//
// `owner` may be any widget: the dialog covers `owner->window()` (the main window or a dialog form). There is at
// most one `TDialogLayout` per form (objectName "DialogLayout"), created on first use and reused; a second dialog
// replaces the first one's title, text, buttons and callback. A click on the dimmed background (or Esc) closes the
// dialog without calling anything.
//
// Kinds (buttons left to right, callback result = index):
//   0 "ОК" | 1 "ОК" "Отмена" | 3 "Отмена" "Удалить" | 4 "Отмена" "Очистить" | 5 "Отмена" "Закрыть"
//   2 and anything above 5 show nothing and never call back.
// Buttons carry objectNames "DialogLayoutButton0", "DialogLayoutButton1", ... so tests click them directly.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QVariantAnimation;

namespace vantorix {
class DimRect;
}

using TDialogCallback = std::function<void(int result)>;

class TDialogLayout : public QWidget {
    Q_OBJECT
public:
    enum Arrangement { Row = 0, Column = 1 };

    explicit TDialogLayout(QWidget* AOwner);

    void Show(const std::function<void()>& AProc = {});
    void Hide(const std::function<void()>& AProc = {});
    int GetDialogWidth() const;

    // Used by the dialog builder; pages call ShowDialog instead.
    void setContent(const QString& title, const QString& text);
    void setButtons(int arrangement, const QStringList& captions, const QStringList& styles);
    void setCallback(TDialogCallback callback) { FCallbackProc = std::move(callback); }

    QList<QPushButton*> buttons() const { return m_buttons; }
    qreal backgroundOpacity() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Call_Callback(QPushButton* Sender);
    void layoutPanel();

    vantorix::DimRect* FBackgroundRect;
    QFrame* FPanel;
    QLabel* FLabelTitle;
    QLabel* FLabelText;
    QVariantAnimation* FBackgroundAnimation;
    QFrame* FButtonPanel;
    QWidget* FButtonLayout;
    QGridLayout* m_grid;
    TDialogCallback FCallbackProc;
    QList<QPushButton*> m_buttons;
    int m_arrangement = Row;
};

// Height that `label`'s text takes in the label's font, word-wrapped at `width`, with unlimited height.
int GetTextHeight(QLabel* label, int width);

// Builds and shows the dialog on the owner's form. Empty captions give one Latin "OK"; empty styles give
// "ButtonstyleSecondary"; missing styles for further captions fall back to it as well.
TDialogLayout* ShowDialogLayout(QWidget* owner, const QString& title, const QString& text, int arrangement,
                                TDialogCallback callback, QStringList styles, QStringList captions);

// `text` is a format: each "%s" / "%d" takes the next of `args` in order, "%%" is a percent sign.
void ShowDialog(QWidget* owner, const QString& title, const QString& text, const QStringList& args, quint8 kind,
                TDialogCallback callback = {});
void ShowDialog(QWidget* owner, const QString& title, const QString& text, quint8 kind = 0,
                TDialogCallback callback = {});
void ShowInfoDialog(QWidget* owner, const QString& title, const QString& text, const QStringList& args = {});

namespace vantorix {

// The form's dialog if one has been shown there, else null; for tests and for closing a dialog from code.
TDialogLayout* dialogLayoutOf(QWidget* widget);

QString formatDialogText(const QString& text, const QStringList& args);

} // namespace vantorix
