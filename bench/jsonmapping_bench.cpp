// Cost of the mapping against the bare JSON library on a GetKKMList answer of 1,000 cash boxes: decoding the text
// into cash box objects against parsing it alone, and writing the objects back against dumping the parsed tree.
// The ratios are printed after the table; the goal is at most 2. Run with --benchmark_repetitions=5 on a busy machine.

#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using vantorix::json::Json;

constexpr int BoxCount = 1000;

TKKMObject sampleBox(int i) {
    TKKMObject box;
    box.id = i + 1;
    box.vendor_id = QStringLiteral("VNTRX%1").arg(100000000 + i * 7919);
    box.req_num = quint16(i % 60000);
    box.shift_document_number = 1 + i % 40;
    box.fr_shift_number = 10 + i % 300;
    box.blocked_info = QString();
    box.offline_end_date = QDateTime(QDate(2024, 4, 30), QTime(23, 59, 59, 999));
    box.shift_state = i % 2 ? ssOpened : ssClosed;
    box.shift_open_date = QDateTime(QDate(2024, 5, 1), QTime(9, 5, 3, 7)).addSecs(i * 60);
    box.shift_close_date = QDateTime(QDate(2024, 4, 30), QTime(21, 0));
    box.cash_sum = 15250.75 + i;
    box.revenue = -10.5 * i;
    box.non_nullable_sums = {0, 120.5 * i, 125000.25 + i, 33.1};
    box.start_shift_non_nullable_sums = {0, 100.5 * i, 124100.5, 0};
    box.ads_info = {TSimpleTicketAD{{TICKET_AD_ORG, 3}, QStringLiteral(u"Спасибо за покупку!")}};
    box.owner_id = 9;
    box.ofd_id = quint32(4000000 + i);
    box.ofd_token = quint32(98765432 + i);
    box.ofd_uid = QStringLiteral("kazakhtelecom");
    box.local_name = QStringLiteral(u"Касса №%1").arg(i + 1);
    box.printer = {2, QStringLiteral("POS-80"), ptVCL};
    box.vat_certificate = {QStringLiteral("12345"), QStringLiteral("0012345"), true};
    box.custom_data = {{"AdvertisingText", QStringLiteral(u"Акция недели").toStdString()}};
    box.bindings = {1, 2, qint64(i)};
    TRegInfo reg;
    reg.kkm.fns_kkm_id = QStringLiteral("0102030405%1").arg(i);
    reg.kkm.serial_number = box.vendor_id;
    reg.pos.title = QStringLiteral(u"Магазин «Байтерек»");
    reg.pos.address = QStringLiteral(u"г. Астана, пр. Республики 1");
    reg.org.title = QStringLiteral(u"ТОО \"Ванторикс\"");
    reg.org.inn = QStringLiteral("123456789012");
    box.reg_info = reg;
    return box;
}

const std::string& listAnswer() {
    static const std::string text = [] {
        std::string s = R"({"response_code":0,"response_data":[)";
        for (int i = 0; i < BoxCount; ++i) {
            if (i)
                s += ',';
            s += vantorix::json::write(sampleBox(i)).toStdString();
        }
        s += "]}";
        return s;
    }();
    return text;
}

const std::vector<TKKMObject>& decodedBoxes() {
    static const std::vector<TKKMObject> boxes = [] {
        std::vector<TKKMObject> result;
        const Json answer = Json::parse(listAnswer());
        for (const Json& element : answer["response_data"]) {
            result.emplace_back();
            vantorix::json::fromJson(element, result.back());
        }
        return result;
    }();
    return boxes;
}

void BM_BareParse(benchmark::State& state) {
    for (auto _ : state) {
        Json tree = Json::parse(listAnswer());
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(listAnswer().size()));
}

void BM_MappedDecode(benchmark::State& state) {
    for (auto _ : state) {
        const Json answer = vantorix::json::parse(QByteArray::fromStdString(listAnswer()));
        std::vector<TKKMObject> boxes;
        boxes.reserve(BoxCount);
        for (const Json& element : answer["response_data"]) {
            boxes.emplace_back();
            vantorix::json::fromJson(element, boxes.back());
        }
        benchmark::DoNotOptimize(boxes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(listAnswer().size()));
}

void BM_BareDump(benchmark::State& state) {
    const Json tree = Json::parse(listAnswer());
    for (auto _ : state) {
        std::string text = tree.dump();
        benchmark::DoNotOptimize(text);
    }
}

void BM_MappedWrite(benchmark::State& state) {
    const auto& boxes = decodedBoxes();
    for (auto _ : state) {
        // The answer's shape: an envelope around the array of written cash boxes.
        vantorix::json::TextEmitter e;
        e.beginObject();
        e.key("response_code");
        e.integer(0);
        e.key("response_data");
        e.beginArray();
        for (const TKKMObject& box : boxes)
            vantorix::json::detail::writeObject(box, e, vantorix::json::Context{});
        e.endArray();
        e.endObject();
        QByteArray text = e.take();
        benchmark::DoNotOptimize(text);
    }
}

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MappedDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MappedWrite)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's best CPU time per iteration (the machine is shared, so wall time is noisy) so that the ratios
// can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            // The fastest repetition is the one least disturbed by other work.
            const double t = run.GetAdjustedCPUTime();
            auto [it, inserted] = m_seconds.emplace(run.run_name.function_name, t);
            if (!inserted)
                it->second = std::min(it->second, t);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* mapped, const char* bare) const {
        const auto m = m_seconds.find(mapped);
        const auto b = m_seconds.find(bare);
        if (m != m_seconds.end() && b != m_seconds.end() && b->second > 0)
            std::printf("%s / %s = %.2fx (goal <= 2x)\n", mapped, bare, m->second / b->second);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_MappedDecode", "BM_BareParse");
    reporter.printRatio("BM_MappedWrite", "BM_BareDump");
    benchmark::Shutdown();
    return 0;
}
