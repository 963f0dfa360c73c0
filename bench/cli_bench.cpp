// vantorix-cli as a script calls it: the whole process of `boxes --json` against the simulator, beside curl posting
// the same request with the same headers. The goal is the tool at most 1.5 times curl's time, held to the paired
// view (BM_CliVsCurl); the single-side ones are there for profiling one side.
#include "support/simprocess.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using vantorix::test::SimProcess;

namespace {

SimProcess& simulator() {
    static std::unique_ptr<SimProcess> sim = [] {
        auto started = std::make_unique<SimProcess>();
        started->start();
        return started;
    }();
    return *sim;
}

void runToEnd(benchmark::State& state, const QString& program, const QStringList& arguments,
              const QProcessEnvironment& environment) {
    qint64 bytes = 0;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            state.SkipWithError("the process failed");
            return;
        }
        bytes = process.readAllStandardOutput().size();
    }
    state.counters["stdout_bytes"] = static_cast<double>(bytes);
}

struct Command {
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
};

Command cliBoxes() {
    SimProcess& sim = simulator();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"VANTORIX_PIN"_s, QString::fromLatin1(SimProcess::kAdminPin));
    return {QStringLiteral(VANTORIX_CLI_EXE),
            {u"--host"_s, sim.host(), u"--port"_s, QString::number(sim.port()), u"--json"_s, u"boxes"_s},
            environment};
}

Command curlBoxes() {
    SimProcess& sim = simulator();
    return {u"curl"_s,
            {u"-s"_s, u"-X"_s, u"POST"_s, u"-H"_s, u"Content-Type: application/json"_s, u"-H"_s,
             u"Accept: application/json"_s, u"-H"_s, u"Authorization: Bearer "_s + QString::fromStdString(sim.token()),
             u"--data"_s, u"{\"pin\":\"%1\"}"_s.arg(QString::fromLatin1(SimProcess::kAdminPin)),
             sim.url() + u"GetKKMList"_s},
            QProcessEnvironment::systemEnvironment()};
}

void BM_CliBoxesJson(benchmark::State& state) {
    const Command cli = cliBoxes();
    runToEnd(state, cli.program, cli.arguments, cli.environment);
}
BENCHMARK(BM_CliBoxesJson)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_CurlBoxes(benchmark::State& state) {
    const Command curl = curlBoxes();
    runToEnd(state, curl.program, curl.arguments, curl.environment);
}
BENCHMARK(BM_CurlBoxes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// Milliseconds from the start of the process to its end; negative when it failed.
double timedRun(const Command& command) {
    QProcess process;
    process.setProcessEnvironment(command.environment);
    QElapsedTimer timer;
    timer.start();
    process.start(command.program, command.arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Both commands in turn, in alternating order, so that the machine's changing load falls on both alike: run in
// blocks, one after the other, the ratio of the same two programs swung between 1.5 and 1.9 on a shared machine.
// Reports both medians and the median of the ratios within a pair; the iteration time is the tool's.
void BM_CliVsCurl(benchmark::State& state) {
    const Command cli = cliBoxes();
    const Command curl = curlBoxes();
    std::vector<double> cliMs, curlMs, ratios;
    bool curlFirst = true;
    for (auto _ : state) {
        double curlTime = 0;
        double cliTime = 0;
        if (curlFirst) {
            curlTime = timedRun(curl);
            cliTime = timedRun(cli);
        } else {
            cliTime = timedRun(cli);
            curlTime = timedRun(curl);
        }
        curlFirst = !curlFirst;
        if (cliTime < 0 || curlTime < 0) {
            state.SkipWithError("the process failed");
            return;
        }
        cliMs.push_back(cliTime);
        curlMs.push_back(curlTime);
        ratios.push_back(cliTime / curlTime);
        state.SetIterationTime(cliTime / 1e3);
    }
    if (ratios.empty())
        return;
    state.counters["cli_ms"] = median(cliMs);
    state.counters["curl_ms"] = median(curlMs);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_CliVsCurl)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

} // namespace

BENCHMARK_MAIN();
