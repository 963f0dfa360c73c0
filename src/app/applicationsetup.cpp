/*
 * Installs the interface fonts, the application font and the style book before the main window is
 * built. It also defers the rest of the design fonts until that window's first paint, through an
 * event filter owned by the window that removes itself on the first Paint event and deletes itself
 * after the fonts are registered. Every desktop URL goes through one replaceable function stored
 * in a function-local static, which falls back to QDesktopServices while it is empty.
 */
#include "app/applicationsetup.h"

#include "base/common/fonts.h"
#include "gui/toolkit/stylebook.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QTimer>
#include <QUrl>

#include <QWidget>
#include <utility>

namespace vantorix {

namespace {

class FirstPaintWatcher : public QObject {
public:
    // The window is the QObject parent, so if no paint ever arrives the watcher is destroyed along
    // with the window.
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

std::function<bool(const QUrl&)>& desktopUrlOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

} // namespace

void setUpApplicationLooks() {
    registerInterfaceFonts();
    QApplication::setFont(designFont(QString::fromLatin1(kFontPlexSans), 10));
    applyStyleBook();
}

void completeFontsAfterFirstPaint(QWidget* window) {
    new FirstPaintWatcher(window);
}

bool openDesktopUrl(const QUrl& url) {
    // An empty std::function tests false, so passing an empty opener to setDesktopUrlOpener brings
    // back QDesktopServices.
    if (const auto& opener = desktopUrlOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

void setDesktopUrlOpener(std::function<bool(const QUrl&)> opener) {
    desktopUrlOpener() = std::move(opener);
}

} // namespace vantorix
