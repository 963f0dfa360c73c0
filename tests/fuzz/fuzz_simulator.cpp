// The simulator's handling of one request: an input is the method name, a line break and the body. Each input
// meets the same demo ledger (copied in memory), so a crash replays from its input alone.
#include "fuzzsupport.h"
#include "simulator/seed.h"
#include "simulator/service.h"

#include <sqlite3.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

using namespace vantorix::sim;

namespace {

const std::string kToken = "fuzz";

// The demo ledger, made once. Should the demo data fail to go in (a compiler reading the seed's one-element lists
// differently), the empty seed still gives the administrator and the fiscal data operators to work on.
Database& demoLedger() {
    static Database* db = [] {
        auto* ledger = new Database(":memory:");
        migrate(*ledger);
        Service service(*ledger, kToken);
        try {
            seed(service, *ledger, SeedKind::Demo);
            return ledger;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fuzz_simulator: the demo seed failed (%s); using the empty seed\n", e.what());
        }
        delete ledger;
        ledger = new Database(":memory:");
        migrate(*ledger);
        Service empty(*ledger, kToken);
        seed(empty, *ledger, SeedKind::Empty);
        return ledger;
    }();
    return *db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Database& demo = demoLedger();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const std::string method(input.substr(0, lineEnd));
    const std::string_view body = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

    Database db(":memory:");
    sqlite3_backup* copy = sqlite3_backup_init(db.handle(), "main", demo.handle(), "main");
    VANTORIX_FUZZ_CHECK(copy != nullptr, "the demo ledger can be copied");
    sqlite3_backup_step(copy, -1);
    VANTORIX_FUZZ_CHECK(sqlite3_backup_finish(copy) == SQLITE_OK, "the demo ledger was copied");

    Service service(db, kToken);
    const std::string authorization = "Bearer " + kToken;
    const Reply reply = service.handle("127.0.0.1", method, &authorization, body);
    // Every answer, refusals included, is an envelope the configurator can read.
    const auto envelope = nlohmann::ordered_json::parse(reply.body, nullptr, false);
    VANTORIX_FUZZ_CHECK(envelope.is_object() && envelope.contains("response_code"), "the answer is an envelope");
    VANTORIX_FUZZ_CHECK(reply.status == 200 || reply.status == 400 || reply.status == 403 || reply.status == 404 ||
                            reply.status == 500 || reply.status == 501,
                        "the status is one the configurator knows");
    return 0;
}
