#include "app/applicationsetup.h"

#include "core/fonts.h"
#include "ui/stylebook.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vantorix {

namespace {

class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            watched->removeEventFilter(this);
            // Queued, so that the paint under way ends first.
            QTimer::singleShot(0, this, [this] {
                registerDesignFonts();
                deleteLater();
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

void setUpApplicationLooks() {
    registerInterfaceFonts();
    QApplication::setFont(designFont(QString::fromLatin1(kFontPlexSans), 10));
    applyStyleBook();
}

void completeFontsAfterFirstPaint(QWidget* window) {
    new FirstPaintWatcher(window);
}

} // namespace vantorix
