// Receipts per second through the simulator over loopback (1 and 4 clients, each receipt committed durably
// before its answer), next to the same number of bare SQLite inserts of the same document rows, with the same
// journal and sync settings, so the cost of HTTP, checking and the running totals shows as a ratio.
#include "support/simprocess.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;

namespace {

// Both loopback runs send this many receipts in total: 400 on one client, or 100 on each of 4
// clients; the bare inserts write the same number of rows.
constexpr int kReceipts = 400;

// Set in main once the simulator is up, before any benchmark runs, and cleared after the last one,
// so every benchmark can use it without a check.
SimProcess* g_sim = nullptr;

// One position of 180 with a tax of 12 % inside the total, paid with 200. The same text goes into
// every request, so each iteration sends identical bytes.
std::string receiptBody() {
    Json position = {{"type", 1},
                     {"commodity",
                      {{"name", "Хлеб"},
                       {"section_code", "1"},
                       {"quantity", 1},
                       {"price", 180},
                       {"sum", 180},
                       {"taxes", Json::array({{{"taxation_type", 101}, {"percent", 12}, {"is_in_total_sum", true}}})},
                       {"measure_unit_code", "796"}}}};
    Json body = {{"kkm_ofd_id", 100101},
                 {"pin", SimProcess::kSeniorPin},
                 {"operation", 2},
                 {"items", Json::array({position})},
                 {"payments", Json::array({{{"type", 0}, {"sum", 200}}})},
                 {"taxes", Json::array()},
                 {"amounts", {{"total", 180}}}};
    return body.dump();
}

void BM_ReceiptsOverLoopback(benchmark::State& state) {
    // Each benchmark thread builds its own client. Keep-alive reuses one connection across
    // iterations, so connection set-up is not timed per receipt; no-delay sends the small request
    // at once.
    httplib::Client client(g_sim->host().toStdString(), g_sim->port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const httplib::Headers headers{{"Authorization", "Bearer " + g_sim->token()}};
    const std::string body = receiptBody();
    for (auto _ : state) {
        auto result = client.Post("/TradeOperation", headers, body, "application/json");
        // The first refused or failed request marks the run as an error and ends the loop, so no
        // timing is reported for it.
        if (!result || result->status != 200) {
            state.SkipWithError("a receipt was refused");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time rather than processor time, because most of each iteration is spent waiting for the
// simulator's answer.
BENCHMARK(BM_ReceiptsOverLoopback)->Iterations(kReceipts)->Threads(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptsOverLoopback)->Iterations(kReceipts / 4)->Threads(4)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareSqliteInserts(benchmark::State& state) {
    // One real answer of the simulator is the row's payload, as the simulator stores it.
    const auto sample = g_sim->postRaw("TradeOperation", receiptBody(), "Bearer " + g_sim->token());
    const std::string answer = sample.body;
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.filePath(QStringLiteral("bare.db")).toUtf8().constData(), &db);
    // The same journal and sync settings as the simulator, so each commit is as durable as a
    // receipt's.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE documents (id INTEGER PRIMARY KEY AUTOINCREMENT, kkm_id INTEGER, shift_number INTEGER,"
                 " document_number INTEGER, kind INTEGER, operation INTEGER, operator_id INTEGER, created TEXT,"
                 " total INTEGER, cash_delta INTEGER, answer TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO documents (kkm_id, shift_number, document_number, kind, operation,"
                       " operator_id, created, total, cash_delta, answer) VALUES (1, 14, ?, 1, 2, 2,"
                       " '2026-01-01T10:00:00.000', 18000, 18000, ?)",
                       -1, &insert, nullptr);
    int number = 0;
    for (auto _ : state) {
        // Each row is its own transaction, like a receipt committed before its answer. The write
        // lock is taken at BEGIN rather than at the first write.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Numbers run 1, 2, 3 and so on; only the number and the answer are bound per row.
        sqlite3_bind_int(insert, 1, ++number);
        // SQLite reads the buffer without copying it, which works because answer lives until after
        // the statement is finalized.
        sqlite3_bind_text(insert, 2, answer.data(), int(answer.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSqliteInserts)->Iterations(kReceipts)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SimProcess sim;
    if (!sim.start()) {
        std::fprintf(stderr, "cannot start the simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    g_sim = &sim;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cleared before sim goes out of scope, so the pointer never outlives the simulator.
    g_sim = nullptr;
    return 0;
}
