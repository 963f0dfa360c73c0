// Start-up of the configurator to its first painted main window, next to a minimal Qt Widgets window built and shown
// the same way in the same run (offscreen platform). Three views:
//   Exec:      a new process from exec to the end of its first paint: the configurator's own main() and a minimal
//              program, linked as their programs are (the probes in probes/); this is the start-up a user waits for
//              and the one the goal of at most 1.3 times the minimal window is held to;
//   InProcess / *_Process: what main() does, application object included (created and destroyed per iteration),
//              inside this process, so loading the libraries and Qt's once-per-process set-up are left out;
//   *_Window:  the window alone, in a running application with the fonts and style book in place.
// The *_vs_Minimal benchmarks run both sides in turn and report both medians and the ratio; the single-side ones are
// there for profiling one side (callgrind --toggle-collect). The configurator side makes the same calls as main(),
// so work that main() leaves until after the first paint is left out here too.
#include "app/applicationsetup.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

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

// What each main() does, application object included.
void configuratorProcessOnce() {
    QApplication app(g_argc, g_argv);
    vantorix::setUpApplicationLooks();
    configuratorWindowOnce();
}

void minimalProcessOnce() {
    QApplication app(g_argc, g_argv);
    auto window = minimalWindow();
    showUntilPainted(window.get());
}

void BM_Configurator_Process(benchmark::State& state) {
    for (auto _ : state)
        configuratorProcessOnce();
}

void BM_Minimal_Process(benchmark::State& state) {
    for (auto _ : state)
        minimalProcessOnce();
}

// Where the configurator's process start goes besides its window: application object, fonts and style book.
void BM_Breakdown_AppFontsStyle(benchmark::State& state) {
    for (auto _ : state) {
        QApplication app(g_argc, g_argv);
        vantorix::setUpApplicationLooks();
    }
}

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct ProbeRun {
    double wallMs = 0; // from just before the spawn to the end of the first paint
    double cpuMs = 0;  // the probe's own processor time, user and system; it ends right after the first paint
};

// Starts the probe, which reports the end of its first paint on its standard output in the same clock.
ProbeRun runProbe(const char* path) {
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(path), nullptr};
    const std::int64_t started = monotonicNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    rusage usage{};
    int status = 0;
    if (spawned == 0)
        wait4(child, &status, 0, &usage);
    if (spawned != 0 || text.empty())
        throw std::runtime_error(std::string("the probe did not report its first paint: ") + path);
    const auto milliseconds = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return {static_cast<double>(std::stoll(text) - started) / 1e6,
            milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime)};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <class Start> ProbeRun timedInProcess(Start start) {
    const std::int64_t wallStarted = monotonicNanoseconds();
    const double cpuStarted = processCpuMs();
    start();
    return {static_cast<double>(monotonicNanoseconds() - wallStarted) / 1e6, processCpuMs() - cpuStarted};
}

// Runs both starts in turn, in alternating order, so that drift in the machine's speed (frequency, other load, a
// virtual machine's share of its host) falls on both alike: measured back to back in blocks, whichever ran first
// was favoured, by as much as a third. Each side runs twice and only the second run counts: a start right after
// the other program was up to a third slower than one right after itself (caches still holding the other's code),
// which made single alternating runs swing between two modes. Reports the median times of both and the median
// ratio within a pair, of wall and of processor time; the iteration time is the configurator's.
template <class Minimal, class Configurator>
void runPaired(benchmark::State& state, Minimal minimalStart, Configurator configuratorStart) {
    std::vector<double> minimalWall, configuratorWall, minimalCpu, configuratorCpu;
    bool minimalFirst = true;
    for (auto _ : state) {
        try {
            const auto warmed = [](auto start) {
                start();
                return start();
            };
            ProbeRun minimal, configurator;
            if (minimalFirst) {
                minimal = warmed(minimalStart);
                configurator = warmed(configuratorStart);
            } else {
                configurator = warmed(configuratorStart);
                minimal = warmed(minimalStart);
            }
            minimalFirst = !minimalFirst;
            minimalWall.push_back(minimal.wallMs);
            configuratorWall.push_back(configurator.wallMs);
            minimalCpu.push_back(minimal.cpuMs);
            configuratorCpu.push_back(configurator.cpuMs);
            state.SetIterationTime(configurator.wallMs / 1e3);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    if (minimalWall.empty())
        return;
    // The ratio is taken within each pair, whose two runs are next to each other in time, and the median of those
    // is reported: the machine's speed drifts between phases, and a ratio of the two overall medians can pair a fast
    // phase of one side with a slow phase of the other.
    std::vector<double> wallRatios, cpuRatios;
    for (size_t i = 0; i < minimalWall.size(); ++i) {
        wallRatios.push_back(configuratorWall[i] / minimalWall[i]);
        cpuRatios.push_back(configuratorCpu[i] / minimalCpu[i]);
    }
    state.counters["minimal_ms"] = median(minimalWall);
    state.counters["configurator_ms"] = median(configuratorWall);
    state.counters["ratio"] = median(wallRatios);
    state.counters["cpu_ratio"] = median(cpuRatios);
}

// STARTUP_PROBE_CONFIGURATOR names another build's configurator probe, to compare two builds against the same
// minimal window.
const char* configuratorProbe() {
    const char* other = std::getenv("STARTUP_PROBE_CONFIGURATOR");
    return other && *other ? other : VANTORIX_PROBE_CONFIGURATOR;
}

// The start-up goal's measure: a new process from exec to the end of its first paint.
void BM_Exec_Configurator_vs_Minimal(benchmark::State& state) {
    runPaired(
        state, [] { return runProbe(VANTORIX_PROBE_MINIMAL); }, [] { return runProbe(configuratorProbe()); });
}

// The same pair inside this process: application object, main()'s set-up calls and the window to its first paint.
void BM_InProcess_Configurator_vs_Minimal(benchmark::State& state) {
    runPaired(
        state, [] { return timedInProcess(minimalProcessOnce); },
        [] { return timedInProcess(configuratorProcessOnce); });
}

} // namespace

BENCHMARK(BM_Exec_Configurator_vs_Minimal)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InProcess_Configurator_vs_Minimal)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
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
