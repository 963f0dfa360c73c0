// The demo data: what trainers and page tests rely on is really there, and its documents are ones the
// configurator can show.
#include "support/simprocess.h"

#include "base/reference/units.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;

namespace {

// Every stored answer of one kind of document, straight from the ledger file.
std::vector<Json> storedAnswers(const SimProcess& sim, int kind) {
    std::vector<Json> result;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(sim.dbPath().toStdString().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << sim.dbPath().toStdString();
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT answer FROM documents WHERE kind = ? ORDER BY id", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kind);
    while (sqlite3_step(st) == SQLITE_ROW)
        result.push_back(Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

TEST(SimulatorDemoData, ReceiptsHoldTheirPositionsWithUnitsOfTheTable) {
    SimProcess sim;
    ASSERT_TRUE(sim.start()) << sim.errorString().toStdString();
    const std::vector<Json> receipts = storedAnswers(sim, 1);
    // Four in the open shift of cash box 1, three unsent ones of cash box 5.
    ASSERT_EQ(receipts.size(), 7u);
    const size_t positions[] = {2, 1, 1, 1, 1, 1, 1};
    for (size_t i = 0; i < receipts.size(); ++i) {
        size_t commodities = 0;
        for (const auto& item : receipts[i]["body"]["itemsList"]) {
            if (item["type"] != 1)
                continue;
            ++commodities;
            const std::string unit = item["commodity"]["measure_unit_code"];
            EXPECT_FALSE(GetMeasureNameByCode(QString::fromStdString(unit)).isEmpty())
                << "receipt " << i << " sells in unit \"" << unit << "\", which no unit of the table has";
        }
        EXPECT_EQ(commodities, positions[i]) << "receipt " << i;
    }
}

} // namespace
