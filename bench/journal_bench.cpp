// The journal page over 100 000 documents: opening it and each search or filter change, measured from the model's
// reload to its first rows on the UI thread, against a bare SQLite query of the same rows on a connection of its own
// (prepare, bind, step, read each column). The goal is 50 ms for each; the ratio says what the page adds.
// The database's size per document is printed once, from a fill of real answers of the simulator.
#include "base/journal/journal.h"
#include "base/journal/journalentry.h"
#include "base/journal/journalservice.h"
#include "gui/pages/journal/journalmodel.h"
#include "support/simprocess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdio>
#include <map>

// The filters of the cases name only what they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace Qt::StringLiterals;
using vantorix::journal::Filter;
using vantorix::journal::Kind;

namespace {

constexpr int kDocuments = 100000;

struct Fixture {
    QTemporaryDir dir;
    QString path;
    QByteArray receiptAnswer, placementAnswer, reportAnswer;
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
    f.receiptAnswer = answerOf(sim, "TradeOperation",
                               {{"kkm_ofd_id", 100101},
                                {"operation", 2},
                                {"items", {item, item, item}},
                                {"payments", {{{"type", 0}, {"sum", 2700}}}},
                                {"taxes", nlohmann::ordered_json::array()},
                                {"amounts", {{"total", 2700}, {"taken", 0}, {"change", 0}}}});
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
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    std::vector<vantorix::journal::Record> batch;
    for (int i = 0; i < kDocuments; ++i) {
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
        const QByteArray& answer = source.operation == vantorix::journal::Source::Receipt          ? f.receiptAnswer
                                   : source.operation == vantorix::journal::Source::MoneyPlacement ? f.placementAnswer
                                                                                                   : f.reportAnswer;
        vantorix::journal::Record record = vantorix::journal::recordOf(source, answer);
        if (source.operation == vantorix::journal::Source::Receipt) {
            record.row.fiscalNumber = u"%1"_s.arg(1000000000 + i);
            record.row.total = 100 * (1 + random.bounded(50000));
            record.goods = goods[random.bounded(goods.size())] + u'\n' + goods[random.bounded(goods.size())];
        }
        if (i == kDocuments / 2)
            f.someFiscalNumber = record.row.fiscalNumber;
        batch.push_back(std::move(record));
        if (batch.size() == 5000) {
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
    std::printf("journal of %d documents: %.1f MB, %.0f bytes per document (answers: receipt %lld, placement %lld, "
                "report %lld bytes)\n",
                kDocuments, double(size) / 1e6, double(size) / kDocuments, qint64(f.receiptAnswer.size()),
                qint64(f.placementAnswer.size()), qint64(f.reportAnswer.size()));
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
    default:
        return {};
    }
}

const char* const kCases[] = {"open",   "goods",      "fiscal number", "amount",  "cash box",
                              "X kind", "June dates", "cashier",       "no match"};

void BM_Page(benchmark::State& state) {
    // Through the service the page reads with, as the page reads.
    vantorix::journal::JournalService journal(g_fixture->path);
    vantorix::journal_page::JournalModel model(&journal);
    const Filter filter = filterOf(int(state.range(0)));
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&model, &vantorix::journal_page::JournalModel::loaded, &loop, &QEventLoop::quit);
        model.reload(filter);
        loop.exec();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel(kCases[state.range(0)]);
    state.counters["rows"] = model.rowCount();
}

void BM_Bare(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_fixture->path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The same page cache as the journal's own connections, so that the comparison is of the code alone.
    sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    const vantorix::journal::Clause where = vantorix::journal::whereClause(filterOf(int(state.range(0))));
    const QByteArray sql =
        (u"SELECT id, kind, operation, cashbox_id, cashbox_name, serial_number, "
         u"registration_number, fiscal_number, shift_number, document_number, total, cash, card, "
         u"mobile, operator_id, operator_name, issued_at, original_fiscal_number FROM documents"_s +
         where.sql + u" ORDER BY id DESC LIMIT %1"_s.arg(vantorix::journal_page::JournalModel::kPageSize + 1))
            .toUtf8();
    std::vector<QByteArray> texts;
    for (const QVariant& v : where.values)
        texts.push_back(v.toString().toUtf8());
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr);
        for (int i = 0; i < where.values.size(); ++i) {
            if (where.values[i].typeId() == QMetaType::QString)
                sqlite3_bind_text(s, i + 1, texts[size_t(i)].constData(), int(texts[size_t(i)].size()), SQLITE_STATIC);
            else
                sqlite3_bind_int64(s, i + 1, where.values[i].toLongLong());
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

BENCHMARK(BM_Page)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bare)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime();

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
            std::printf("%-14s page %7.2f ms, bare query %7.2f ms, ratio %.2fx (goal: page <= 50 ms)\n", kCases[i],
                        page->second, bare->second, page->second / bare->second);
        }
    }

private:
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char** argv) {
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
