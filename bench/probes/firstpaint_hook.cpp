// Linked into each start-up probe: when the first top-level window has finished its first paint, prints the
// monotonic clock in nanoseconds and ends the process at once (tear-down is not part of start-up).
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstPaintReporter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            m_seen = true;
            // The window's children paint in the same pass; a zero timer fires once that pass is over.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installFirstPaintReporter() {
    QCoreApplication::instance()->installEventFilter(new FirstPaintReporter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintReporter)
