// How long the UI thread stalls while a 100-position receipt is issued against the simulator and its document is
// shown, with the document painted on a worker (as the receipt page does) and, for comparison, painted on the UI
// thread. A stall is the time between two turns of the event loop, watched by a zero-interval timer; the counter
// max_stall_ms is the longest one over the iterations, the viewer's first paint included;
// max_stall_until_viewer_opens_ms stops at the moment the page opens the viewer; max_stall_cpu_ms counts the longest
// gap in the UI thread's own processor time. Goal: none over 16 ms.
// The simulator runs beside the benchmark on the same machine, so on a busy machine the wall-clock figures include
// waiting for a core; the processor-time figure does not, and compares runs on a busy machine.
// What the page does on each keystroke and each added position: RecomputeOnKeystroke types into the receipt's
// modifier edit with 10, 100 and 1000 positions in place (counter recompute_us_per_position: the time of one such
// recompute over the positions it covers); AppendPositions adds the positions of a receipt one after another
// (append_us_per_position).
#include "support/simprocess.h"

#include "app/shellglobals.h"
#include "base/common/fonts.h"
#include "base/documents/dmreport.h"
#include "base/model/jsonmapper.h"
#include "base/service/operationcalls.h"
#include "base/settings/settings.h"
#include "gui/kit/cashboxpicker.h"
#include "gui/pages/receipts/ticketpage.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/waitlayout.h"
#include "gui/viewer/fmdocumentimage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPositions = 100;

int g_argc = 1;
char g_arg0[] = "receipt_bench";
char* g_argv[] = {g_arg0, nullptr};

// Processor time of the calling thread, in nanoseconds.
qint64 threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The longest gap between two turns of the event loop while it runs.
class StallWatch {
public:
    StallWatch() {
        m_timer.setInterval(0);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            const qint64 cpuNow = threadCpuNs();
            m_longestCpu = std::max(m_longestCpu, cpuNow - m_lastCpu);
            m_lastCpu = cpuNow;
        });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_longestCpu = 0;
        m_lastCpu = threadCpuNs();
        m_timer.start();
    }
    double longestMs() const { return double(m_longest) / 1e6; }
    // The same gap counted in the UI thread's own processor time: what the thread did itself, without the time it
    // waited for a core while other processes ran.
    double longestCpuMs() const { return double(m_longestCpu) / 1e6; }
    double stopMs() {
        m_timer.stop();
        return longestMs();
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestCpu = 0;
};

// Runs the event loop until `done` holds (checked on every turn) or 60 s pass.
bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

struct Environment {
    QTemporaryDir dir;
    vantorix::test::SimProcess sim;
    std::unique_ptr<QWidget> window;
    TTicketPage* page = nullptr;

    bool start() {
        if (!dir.isValid() || !sim.start())
            return false;
        QDir::setCurrent(dir.path());
        vantorix::initShell(dir.path());
        Settings->setHost(u"127.0.0.1"_s);
        Settings->setPort(sim.port());
        Settings->setPinCode(QString::fromLatin1(vantorix::test::SimProcess::kAdminPin));
        window = std::make_unique<QWidget>();
        window->resize(480, 600);
        page = new TTicketPage(vantorix::shellSession(), window.get());
        page->resize(480, 600);
        window->show();
        page->RefreshKKMList();
        if (!spinUntil(
                [this] { return page->cbTicketCashBoxList->count() > 0 && !vantorix::waitLayoutOf(page)->busy(); }))
            return false;
        page->cbTicketCashBoxList->setCurrentIndex(
            page->cbTicketCashBoxList->findData(100101u, vantorix::cashbox::OfdIdRole));
        return true;
    }

    void compose(int positions = kPositions) {
        page->ClearTicket();
        for (int i = 0; i < positions; ++i) {
            TSimpleItem item;
            item.type = ITEM_TYPE_COMMODITY;
            item.commodity.name = u"Товар номер %1"_s.arg(i + 1);
            item.commodity.section_code = u"Секция 1"_s;
            item.commodity.price = 200;
            item.commodity.quantity = 1.5;
            item.commodity.sum = 300;
            item.commodity.measure_unit_code = u"796"_s;
            item.commodity.taxes = {TSimpleTax{101, 12, 300.0 * 12 / 112, true}};
            page->appendPosition(item);
        }
        page->cbOperationType->setCurrentIndex(2);
        page->edCash->setText(u"30000"_s);
    }
};

Environment* g_env = nullptr;

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

void IssueAndShowPaintedOnWorker(benchmark::State& state) {
    double worst = 0;
    double worstCpu = 0;
    double worstBeforeViewer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_env->compose();
        settle(); // the rows' layout and first paint belong to composing, not to issuing
        state.ResumeTiming();
        StallWatch watch;
        watch.start();
        // Up to the moment the viewer is opened: the page's own share, before the viewer's first paint.
        double beforeViewer = 0;
        const auto connection = QObject::connect(g_env->page, &TTicketPage::receiptShown,
                                                 [&watch, &beforeViewer] { beforeViewer = watch.longestMs(); });
        g_env->page->btnCompleteTIcket->click();
        spinUntil([] { return g_env->page->documentViewer() != nullptr; });
        QCoreApplication::processEvents(); // the first paint of the viewer
        const double stall = watch.stopMs();
        QObject::disconnect(connection);
        worst = std::max(worst, stall);
        worstCpu = std::max(worstCpu, watch.longestCpuMs());
        worstBeforeViewer = std::max(worstBeforeViewer, beforeViewer);
        state.PauseTiming();
        if (TfmDocumentImage* viewer = g_env->page->documentViewer())
            viewer->close();
        spinUntil([] { return g_env->page->documentViewer() == nullptr; });
        state.ResumeTiming();
    }
    state.counters["max_stall_ms"] = worst;
    state.counters["max_stall_cpu_ms"] = worstCpu;
    state.counters["max_stall_until_viewer_opens_ms"] = worstBeforeViewer;
}

void PaintedOnUiThread(benchmark::State& state) {
    // The same receipt's answer, painted and shown on the UI thread.
    QFile file(QDir::current().filePath(u"QVX_ticket_response.json"_s));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no saved answer: run IssueAndShowPaintedOnWorker first");
        return;
    }
    vantorix::ServiceReply reply;
    reply.envelope = vantorix::json::parse(file.readAll());
    const auto answer = vantorix::calls::decodeTradeOperation(reply);
    double worst = 0;
    double worstCpu = 0;
    for (auto _ : state) {
        StallWatch watch;
        watch.start();
        QTimer::singleShot(0, [&answer] {
            TdmReport report(TmpPath);
            const QString name = report.BuildTicket(answer.response, answer.message, answer.response.reg_info.value(),
                                                    answer.response.vat_certificate, {}, {});
            auto* viewer = new TfmDocumentImage(nullptr);
            viewer->setAttribute(Qt::WA_DeleteOnClose);
            viewer->setObjectName(u"benchViewer"_s);
            viewer->loadDocument(name);
            viewer->open();
        });
        QWidget* viewer = nullptr;
        spinUntil([&viewer] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == u"benchViewer"_s && top->isVisible())
                    viewer = top;
            return viewer != nullptr;
        });
        QCoreApplication::processEvents();
        worst = std::max(worst, watch.stopMs());
        worstCpu = std::max(worstCpu, watch.longestCpuMs());
        viewer->close();
        QCoreApplication::processEvents();
    }
    state.counters["max_stall_ms"] = worst;
    state.counters["max_stall_cpu_ms"] = worstCpu;
}

void RecomputeOnKeystroke(benchmark::State& state) {
    const int positions = int(state.range(0));
    g_env->compose(positions);
    settle();
    QLineEdit* modifier = g_env->page->edModifier;
    qint64 cpu = 0;
    qint64 typed = 0;
    for (auto _ : state) {
        const qint64 before = threadCpuNs();
        modifier->setText(typed % 2 == 0 ? u"12.5"_s : u"12"_s);
        cpu += threadCpuNs() - before;
        ++typed;
    }
    modifier->clear();
    state.counters["recompute_us_per_position"] = double(cpu) / 1e3 / double(typed) / positions;
}

void AppendPositions(benchmark::State& state) {
    const int positions = int(state.range(0));
    qint64 cpu = 0;
    qint64 appended = 0;
    for (auto _ : state) {
        const qint64 before = threadCpuNs();
        g_env->compose(positions);
        cpu += threadCpuNs() - before;
        appended += positions;
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    state.counters["append_us_per_position"] = double(cpu) / 1e3 / double(appended);
}

} // namespace

BENCHMARK(RecomputeOnKeystroke)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AppendPositions)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(IssueAndShowPaintedOnWorker)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PaintedOnUiThread)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(g_argc, g_argv);
    vantorix::registerDesignFonts();
    vantorix::registerInterfaceFonts();
    vantorix::applyStyleBook();
    Environment env;
    if (!env.start()) {
        fprintf(stderr, "receipt_bench: the simulator or the cash box list did not come up\n");
        return 1;
    }
    g_env = &env;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    env.window.reset();
    vantorix::shutdownShell();
    return 0;
}
