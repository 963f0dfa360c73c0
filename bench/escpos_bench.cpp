// What printing a receipt on an ESC/POS printer costs over rendering it: a 100-position receipt from the accepted
// answer to the printer's confirmation that it took the last byte (the fake printer on 127.0.0.1 parses the whole
// stream back into dots), against rendering the same answer alone. The goal: the print within 1.2 times the render,
// and the bytes sent within 1 % of the raster itself (the counter "overhead_pct").
#include "base/documents/dmreport.h"
#include "base/printing/escposprinter.h"
#include "support/fakeprinter.h"
#include "support/paths.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using vantorix::json::Json;

namespace {

constexpr int kPositions = 100;

struct Answer {
    TExtendedTicketResponse response;
    TRequest request;
};

// The receipt answer of the document tests with its first position repeated to a hundred.
const Answer& answer() {
    static const Answer built = [] {
        QFile file(QDir(vantorix::test::testDataDir()).filePath(u"documents/ticket_response.json"_s));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the receipt answer of the document tests is missing");
        Json data = vantorix::json::parse(file.readAll());
        Json items = Json::array();
        const Json position = data["body"]["itemsList"][0];
        for (int i = 0; i < kPositions; ++i) {
            Json item = position;
            item["commodity"]["name"] = "Товар номер " + std::to_string(i + 1);
            items.push_back(item);
        }
        data["body"]["itemsList"] = items;
        Answer answer;
        answer.response = vantorix::json::decode<TExtendedTicketResponse>(data);
        answer.request.command = COMMAND_TICKET;
        vantorix::json::fromJson(answer.response.body, answer.request.ticket);
        return answer;
    }();
    return built;
}

QTemporaryDir& outputDir() {
    static QTemporaryDir dir;
    return dir;
}

QString render(TdmReport& report) {
    const Answer& a = answer();
    return report.BuildTicket(a.response, a.request, *a.response.reg_info, a.response.vat_certificate, {}, {});
}

void Receipt100_Render(benchmark::State& state) {
    for (auto _ : state) {
        TdmReport report(outputDir().path());
        benchmark::DoNotOptimize(render(report));
    }
}

void print(benchmark::State& state, int paperDots, vantorix::RasterMode mode) {
    vantorix::test::FakePrinter printer;
    vantorix::PrinterProfile profile;
    profile.address = *vantorix::parsePrinterAddress(printer.address()).address;
    profile.paperDots = paperDots;
    profile.mode = mode;
    vantorix::printing::PrintResult result;
    for (auto _ : state) {
        TdmReport report(outputDir().path());
        render(report);
        result = vantorix::printing::printDocument({profile, report.image(), report.rollRenderer(), true});
        if (!result.printed)
            state.SkipWithError(result.status.detail.toStdString().c_str());
    }
    state.counters["bytes_sent"] = double(result.bytesSent);
    state.counters["raster_bytes"] = double(result.rasterBytes);
    state.counters["overhead_pct"] = 100.0 * double(result.bytesSent - result.rasterBytes) / double(result.rasterBytes);
}

void Receipt100_RenderAndPrint80mm(benchmark::State& state) {
    print(state, vantorix::kPaper80Dots, vantorix::RasterMode::Raster);
}

void Receipt100_RenderAndPrint80mmColumns(benchmark::State& state) {
    print(state, vantorix::kPaper80Dots, vantorix::RasterMode::Column);
}

// 58 mm lays the document out a second time, at the roll's width.
void Receipt100_RenderAndPrint58mm(benchmark::State& state) {
    print(state, vantorix::kPaper58Dots, vantorix::RasterMode::Raster);
}

} // namespace

BENCHMARK(Receipt100_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(Receipt100_RenderAndPrint80mm)->Unit(benchmark::kMillisecond);
BENCHMARK(Receipt100_RenderAndPrint80mmColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(Receipt100_RenderAndPrint58mm)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
