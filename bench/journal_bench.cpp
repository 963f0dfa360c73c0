// The journal page over 100 000 documents (or as many as --documents=N says; a shop keeps some 200 000 a year):
// opening it and each search or filter change, measured from the UI thread's request to its first rows back on the
// UI thread from the reader connection's thread, against the very statement the journal runs for it, bare on a
// connection of its own (prepare, bind, step, read each column). The goal is 10 ms for each at 100 000 documents and 50
// ms at 1 000 000; the ratio says what the page adds. The database's size per document is printed once, from a fill of
// real answers of the simulator: at most 1.5 KB.
#include "base/journal/journal.h"
#include "base/journal/journalentry.h"
#include "base/journal/journalservice.h"
#include "base/model/jsonmapper.h"
#include "support/simprocess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

// The filters of the cases name only what they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace Qt::StringLiterals;
using vantorix::journal::Filter;
using vantorix::journal::Kind;

namespace {

int g_documents = 100000;
// The rows the page asks for at a time, and one more that says whether there are more.
constexpr int kPageSize = 200;

struct Fixture {
    QTemporaryDir dir;
    QString path;
    QByteArray receiptRequest, receiptAnswer, placementAnswer, reportAnswer;
    QString someFiscalNumber;
    bool ready = false;
};
Fixture* g_fixture = nullptr;

QByteArray answerOf(vantorix::test::SimProcess& sim, const char* method, const nlohmann::ordered_json& body) {
    return QByteArray::fromStdString(sim.post(method, body, vantorix::test::SimProcess::kAdminPin).body);
}

// Real answers of each kind, repeated with varied rows: about nine receipts to one other document, as a shop's day.
bool fill(Fixture& f) {
    vantorix::test::SimProcess sim;
    if (!sim.start())
        return false;
    const nlohmann::ordered_json item = {{"type", 1},
                                         {"commodity",
                                          {{"name", "Молоко 3,2%"},
                                           {"section_code", "1"},
                                           {"quantity", 2},
                                           {"price", 450},
                                           {"sum", 900},
                                           {"taxes", nlohmann::ordered_json::array()},
                                           {"measure_unit_code", "796"}}}};
    const nlohmann::ordered_json sale = {{"kkm_ofd_id", 100101},
                                         {"operation", 2},
                                         {"items", {item, item, item}},
                                         {"payments", {{{"type", 0}, {"sum", 2700}}}},
                                         {"taxes", nlohmann::ordered_json::array()},
                                         {"amounts", {{"total", 2700}, {"taken", 0}, {"change", 0}}}};
    f.receiptAnswer = answerOf(sim, "TradeOperation", sale);
    // A receipt is kept with its request as sent, in the wire's text form.
    f.receiptRequest = vantorix::json::dump(vantorix::json::parse(QByteArray::fromStdString(sale.dump())));
    f.placementAnswer =
        answerOf(sim, "MoneyPlacement", {{"kkm_ofd_id", 100101}, {"pin", "6183"}, {"operation", 0}, {"sum", 5000}});
    f.reportAnswer = answerOf(sim, "ZXReport",
                              {{"kkm_ofd_id", 100101}, {"pin", "6183"}, {"is_printable", true}, {"report_type", 1}});
    const QStringList goods = {u"Молоко 3,2%"_s,  u"Хлеб белый"_s,      u"Сок яблочный"_s, u"Чай черный"_s, u"Сахар"_s,
                               u"Кофе молотый"_s, u"Масло сливочное"_s, u"Сыр"_s,          u"Шоколад"_s,    u"Вода"_s};
    QRandomGenerator random(26);
    vantorix::journal::Journal journal;
    if (!journal.open(f.path).isEmpty())
        return false;
    // Each kind's answer is read once; the documents vary in what the list shows and searches.
    std::map<int, vantorix::journal::Record> made;
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    std::vector<vantorix::journal::Record> batch;
    for (int i = 0; i < g_documents; ++i) {
        vantorix::journal::Source source;
        const int pick = random.bounded(100);
        source.operation = pick < 90   ? vantorix::journal::Source::Receipt
                           : pick < 95 ? vantorix::journal::Source::MoneyPlacement
                                       : vantorix::journal::Source::Report;
        source.cashBoxId = 100101 + quint32(random.bounded(5));
        source.cashBoxName = u"Касса %1"_s.arg(source.cashBoxId);
        source.operatorId = 1 + random.bounded(3);
        source.operatorName = u"Оператор %1"_s.arg(source.operatorId);
        source.issuedAt = start.addSecs(qint64(i) * 300);
        if (source.operation == vantorix::journal::Source::Receipt)
            source.request = f.receiptRequest;
        const QByteArray& answer = source.operation == vantorix::journal::Source::Receipt          ? f.receiptAnswer
                                   : source.operation == vantorix::journal::Source::MoneyPlacement ? f.placementAnswer
                                                                                                   : f.reportAnswer;
        auto known = made.find(int(source.operation));
        if (known == made.end()) {
            auto entry = vantorix::journal::recordOf(source, answer);
            if (!entry)
                return false;
            known = made.emplace(int(source.operation), std::move(*entry)).first;
        }
        vantorix::journal::Record record = known->second;
        record.row.cashBoxId = source.cashBoxId;
        record.row.cashBoxName = source.cashBoxName;
        record.row.operatorId = source.operatorId;
        record.row.operatorName = source.operatorName;
        record.row.issuedAt = source.issuedAt;
        if (source.operation == vantorix::journal::Source::Receipt) {
            record.row.fiscalNumber = u"%1"_s.arg(1000000000 + i);
            record.row.total = 100 * (1 + random.bounded(50000));
            record.goods = goods[random.bounded(goods.size())] + u'\n' + goods[random.bounded(goods.size())];
        }
        if (i == g_documents / 2)
            f.someFiscalNumber = record.row.fiscalNumber;
        batch.push_back(std::move(record));
        if (batch.size() == 20000) {
            if (!journal.append(std::span(batch)))
                return false;
            batch.clear();
        }
    }
    if (!batch.empty() && !journal.append(std::span(batch)))
        return false;
    journal.close();
    // The size as the file stays: the write-ahead log folded back in.
    sqlite3* db = nullptr;
    sqlite3_open(f.path.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const qint64 size = QFileInfo(f.path).size();
    std::printf("journal of %d documents: %.1f MB, %.0f bytes per document (goal: at most 1536; answers: receipt "
                "%lld, placement %lld, report %lld, receipt's request %lld bytes)\n",
                g_documents, double(size) / 1e6, double(size) / g_documents, qint64(f.receiptAnswer.size()),
                qint64(f.placementAnswer.size()), qint64(f.reportAnswer.size()), qint64(f.receiptRequest.size()));
    return true;
}

// What the page asks for, by the benchmark's argument.
Filter filterOf(int index) {
    switch (index) {
    case 1:
        return {.text = u"сок ябл"_s};
    case 2:
        return {.text = g_fixture->someFiscalNumber};
    case 3:
        return {.text = u"1500"_s};
    case 4:
        return {.cashBox = 100103u};
    case 5:
        return {.kind = Kind::XReport};
    case 6:
        return {.from = QDate(2026, 6, 1), .to = QDate(2026, 6, 30)};
    case 7:
        return {.operatorId = 3};
    case 8:
        return {.text = u"нет такого товара"_s};
    case 9:
        return {.text = u"ыр"_s};
    case 10:
        return {.text = u"7"_s};
    case 11:
        return {.text = u"щъ"_s};
    default:
        return {};
    }
}

const char* const kCases[] = {"open",       "goods",   "fiscal number", "amount",      "cash box",  "X kind",
                              "June dates", "cashier", "no match",      "two letters", "one digit", "no match, two"};

// The page's way to its rows: the journal's reader connection on a thread of its own, asked from the UI thread,
// its rows handed back to the UI thread by a queued call.
void BM_Page(benchmark::State& state) {
    // Through the service the page reads with: its reader connection on its own thread, the rows handed back here.
    vantorix::journal::JournalService journal(g_fixture->path);
    QObject context;
    const Filter filter = filterOf(int(state.range(0)));
    qsizetype rows = 0;
    for (auto _ : state) {
        QEventLoop loop;
        journal.list(filter, 0, kPageSize, &context,
                     [&loop, &rows](const vantorix::journal::Answer<vantorix::journal::RowPage>& page) {
                         rows = page.value.rows.size();
                         loop.quit();
                     });
        loop.exec();
    }
    state.SetLabel(kCases[state.range(0)]);
    state.counters["rows"] = double(rows);
}

void BM_Bare(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_fixture->path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The same page cache as the journal's own connections, so that the comparison is of the code alone.
    sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    vantorix::journal::Journal journal;
    journal.open(g_fixture->path, true);
    const vantorix::journal::Clause statement = journal.listStatement(filterOf(int(state.range(0))), 0, kPageSize + 1);
    const QByteArray sql = statement.sql.toUtf8();
    std::vector<QByteArray> texts;
    for (const QVariant& v : statement.values)
        texts.push_back(v.toString().toUtf8());
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr);
        for (int i = 0; i < statement.values.size(); ++i) {
            if (statement.values[i].typeId() == QMetaType::QString)
                sqlite3_bind_text(s, i + 1, texts[size_t(i)].constData(), int(texts[size_t(i)].size()), SQLITE_STATIC);
            else
                sqlite3_bind_int64(s, i + 1, statement.values[i].toLongLong());
        }
        rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < 17; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            ++rows;
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    state.SetLabel(kCases[state.range(0)]);
    state.counters["rows"] = rows;
}

BENCHMARK(BM_Page)->DenseRange(0, int(std::size(kCases)) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bare)->DenseRange(0, int(std::size(kCases)) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Real time per case, the fastest repetition, and the ratio of the page to the bare query.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double t = run.GetAdjustedRealTime();
            auto [it, inserted] = m_ms.emplace(run.benchmark_name(), t);
            if (!inserted)
                it->second = std::min(it->second, t);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        for (int i = 0; i < int(std::size(kCases)); ++i) {
            const auto page = m_ms.find("BM_Page/" + std::to_string(i) + "/real_time");
            const auto bare = m_ms.find("BM_Bare/" + std::to_string(i) + "/real_time");
            if (page == m_ms.end() || bare == m_ms.end() || bare->second <= 0)
                continue;
            std::printf("%-14s page %7.2f ms, bare query %7.2f ms, ratio %.2fx (goal: page <= %d ms)\n", kCases[i],
                        page->second, bare->second, page->second / bare->second, g_documents > 100000 ? 50 : 10);
        }
    }

private:
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char** argv) {
    // --documents=N is this benchmark's own; the rest are Google Benchmark's.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--documents=", 12) != 0)
            continue;
        g_documents = std::max(1, std::atoi(argv[i] + 12));
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        break;
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Fixture fixture;
    fixture.path = fixture.dir.filePath(u"journal.db"_s);
    g_fixture = &fixture;
    if (!fill(fixture)) {
        std::fprintf(stderr, "could not fill the journal\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
