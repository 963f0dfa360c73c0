// vantorix-cli as a script calls it: the whole process of `boxes --json` against the simulator, beside curl posting
// the same request with the same headers. The goal is the tool at most 1.5 times curl's time.
#include "support/simprocess.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <memory>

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

void BM_CliBoxesJson(benchmark::State& state) {
    SimProcess& sim = simulator();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"VANTORIX_PIN"_s, QString::fromLatin1(SimProcess::kAdminPin));
    runToEnd(state, QStringLiteral(VANTORIX_CLI_EXE),
             {u"--host"_s, sim.host(), u"--port"_s, QString::number(sim.port()), u"--json"_s, u"boxes"_s}, environment);
}
BENCHMARK(BM_CliBoxesJson)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_CurlBoxes(benchmark::State& state) {
    SimProcess& sim = simulator();
    runToEnd(state, u"curl"_s,
             {u"-s"_s, u"-X"_s, u"POST"_s, u"-H"_s, u"Content-Type: application/json"_s, u"-H"_s,
              u"Accept: application/json"_s, u"-H"_s, u"Authorization: Bearer "_s + QString::fromStdString(sim.token()),
              u"--data"_s, u"{\"pin\":\"%1\"}"_s.arg(QString::fromLatin1(SimProcess::kAdminPin)),
              sim.url() + u"GetKKMList"_s},
             QProcessEnvironment::systemEnvironment());
}
BENCHMARK(BM_CurlBoxes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

BENCHMARK_MAIN();
