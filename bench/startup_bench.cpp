// Start-up of the configurator to its first painted main window, next to a minimal Qt Widgets window built and shown
// the same way in the same run (offscreen platform). Two views:
//   *_Process: what main() does, application object included (created and destroyed per iteration);
//   *_Window:  the window alone, in a running application with the fonts and style book in place.
// The ratio configurator / minimal is what matters; compare the pairs of the same view. The configurator side makes
// the same calls as main(), so work that main() leaves until after the first paint is left out here too.
#include "app/applicationsetup.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

int g_argc = 1;
char g_arg0[] = "startup_bench";
char* g_argv[] = {g_arg0, nullptr};

class PaintWatcher : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Shows the window and runs the event loop's work until its first paint has been delivered.
void showUntilPainted(QWidget* window) {
    PaintWatcher watcher;
    window->installEventFilter(&watcher);
    window->show();
    QElapsedTimer guard;
    guard.start();
    while (!watcher.painted && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window->removeEventFilter(&watcher);
}

std::unique_ptr<QWidget> minimalWindow() {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("minimal"));
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel(QStringLiteral("Hello"), window.get()));
    window->resize(800, 600);
    return window;
}

QTemporaryDir& appFolder() {
    static QTemporaryDir dir;
    return dir;
}

void configuratorWindowOnce() {
    vantorix::initShell(appFolder().path());
    {
        TfmMain window;
        vantorix::completeFontsAfterFirstPaint(&window);
        showUntilPainted(&window);
    }
    vantorix::shutdownShell();
}

void BM_Configurator_Window(benchmark::State& state) {
    auto app = std::make_unique<QApplication>(g_argc, g_argv);
    vantorix::setUpApplicationLooks();
    for (auto _ : state)
        configuratorWindowOnce();
}

void BM_Minimal_Window(benchmark::State& state) {
    auto app = std::make_unique<QApplication>(g_argc, g_argv);
    vantorix::setUpApplicationLooks();
    for (auto _ : state) {
        auto window = minimalWindow();
        showUntilPainted(window.get());
    }
}

void BM_Configurator_Process(benchmark::State& state) {
    for (auto _ : state) {
        QApplication app(g_argc, g_argv);
        vantorix::setUpApplicationLooks();
        configuratorWindowOnce();
    }
}

void BM_Minimal_Process(benchmark::State& state) {
    for (auto _ : state) {
        QApplication app(g_argc, g_argv);
        auto window = minimalWindow();
        showUntilPainted(window.get());
    }
}

// Where the configurator's process start goes besides its window: application object, fonts and style book.
void BM_Breakdown_AppFontsStyle(benchmark::State& state) {
    for (auto _ : state) {
        QApplication app(g_argc, g_argv);
        vantorix::setUpApplicationLooks();
    }
}

} // namespace

BENCHMARK(BM_Breakdown_AppFontsStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Minimal_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Configurator_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Minimal_Process)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Configurator_Process)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
