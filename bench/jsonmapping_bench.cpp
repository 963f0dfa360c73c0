// Cost of the mapping against the bare JSON library on a GetKKMList answer of 1,000 cash boxes: decoding the text
// into cash box objects against parsing it alone, and writing the objects back against dumping the parsed tree in
// the same output form (every non-ASCII character escaped). Each benchmark runs 7 times; the ratios of the medians
// are printed after the table with their goals (bench/README.md).
//
// Each side measures the same data, made before the first benchmark starts, and starts warm. The allocator is held
// to one behaviour: by default glibc hands out a large block (the few megabytes of a written answer) as fresh
// pages from the kernel until a block of that size has once been freed, and each of those pages faults on first
// touch. Whichever benchmark ran first paid for that, and a benchmark's figure depended on what ran before it.

#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <malloc.h>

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

// The data every benchmark works on, made once before any of them runs.
struct Prepared {
    std::string text;              // the answer as the bare parser gets it
    QByteArray bytes;              // the same answer as the mapping gets it from the HTTP client
    Json tree;                     // parsed, for the bare dumps
    std::vector<TKKMObject> boxes; // decoded, for the mapped write
};
const Prepared* g_prepared = nullptr;

Prepared prepare() {
    Prepared p;
    p.text = R"({"response_code":0,"response_data":[)";
    for (int i = 0; i < BoxCount; ++i) {
        if (i)
            p.text += ',';
        p.text += vantorix::json::write(sampleBox(i)).toStdString();
    }
    p.text += "]}";
    p.bytes = QByteArray::fromStdString(p.text);
    p.tree = Json::parse(p.text);
    for (const Json& element : p.tree["response_data"]) {
        p.boxes.emplace_back();
        vantorix::json::fromJson(element, p.boxes.back());
    }
    return p;
}

void BM_BareParse(benchmark::State& state) {
    const std::string& text = g_prepared->text;
    for (auto _ : state) {
        Json tree = Json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_MappedDecode(benchmark::State& state) {
    const QByteArray& bytes = g_prepared->bytes;
    for (auto _ : state) {
        const Json answer = vantorix::json::parse(bytes);
        std::vector<TKKMObject> boxes;
        boxes.reserve(BoxCount);
        for (const Json& element : answer["response_data"]) {
            boxes.emplace_back();
            vantorix::json::fromJson(element, boxes.back());
        }
        benchmark::DoNotOptimize(boxes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_BareDump(benchmark::State& state) {
    const Json& tree = g_prepared->tree;
    for (auto _ : state) {
        std::string text = tree.dump();
        benchmark::DoNotOptimize(text);
    }
}

// The same output form as the mapping writes: pure ASCII, every other character as a \u escape.
void BM_BareDumpAscii(benchmark::State& state) {
    const Json& tree = g_prepared->tree;
    for (auto _ : state) {
        std::string text = tree.dump(-1, ' ', true);
        benchmark::DoNotOptimize(text);
    }
}

void BM_MappedWrite(benchmark::State& state) {
    const std::vector<TKKMObject>& boxes = g_prepared->boxes;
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

constexpr int Repetitions = 7;
constexpr double WarmUpSeconds = 0.2;
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->MinWarmUpTime(WarmUpSeconds);
BENCHMARK(BM_MappedDecode)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->MinWarmUpTime(WarmUpSeconds);
BENCHMARK(BM_BareDump)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->MinWarmUpTime(WarmUpSeconds);
BENCHMARK(BM_BareDumpAscii)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->MinWarmUpTime(WarmUpSeconds);
BENCHMARK(BM_MappedWrite)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->MinWarmUpTime(WarmUpSeconds);

// Keeps every repetition's CPU time per iteration (the machine is shared, so wall time is noisy) so that the ratios
// of the medians can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations != 0)
                m_seconds[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* mapped, const char* bare, double goal) const {
        const double m = median(mapped);
        const double b = median(bare);
        if (m > 0 && b > 0)
            std::printf("%s / %s = %.2fx (goal <= %.1fx)\n", mapped, bare, m / b, goal);
    }

private:
    double median(const std::string& name) const {
        const auto it = m_seconds.find(name);
        if (it == m_seconds.end() || it->second.empty())
            return 0;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    // Large blocks from the heap, never from fresh kernel pages, and the heap's top never given back between
    // iterations: the same allocator for every benchmark, whatever ran before it.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const Prepared prepared = prepare();
    g_prepared = &prepared;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_MappedDecode", "BM_BareParse", 1.2);
    reporter.printRatio("BM_MappedWrite", "BM_BareDumpAscii", 1.0);
    reporter.printRatio("BM_MappedWrite", "BM_BareDump", 2.0);
    benchmark::Shutdown();
    return 0;
}
