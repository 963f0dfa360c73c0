// The simulator reads every amount from the decimal text the request wrote, never from the double nearest it, and
// rounds as the receipt page shows amounts (a half tiyn away from zero): 1.005 is charged 1.01, whereas the double
// 1.005 lies below the tie. Requests are sent as raw text, so that the spelling of each number is the test's.
#include "support/simprocess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kHall = 100101; // demo cash box 1, open shift

// A sale of one position; each argument is a number as the request spells it.
std::string sale(const std::string& price, const std::string& quantity, const std::string& sum,
                 const std::string& total, const std::string& discount = "0") {
    return R"({"kkm_ofd_id":100101,"pin":"6183","operation":2,"items":[{"type":1,"commodity":{"name":"Товар",)"
           R"("section_code":"Секция 1","quantity":)" +
           quantity + R"(,"price":)" + price + R"(,"sum":)" + sum +
           R"(,"taxes":[],"measure_unit_code":"796"},"discount":{"name":"","sum":)" + discount +
           R"(}}],"payments":[{"type":0,"sum":100000}],"taxes":[],"amounts":{"total":)" + total + "}}";
}

std::string placement(const std::string& sum) {
    return R"({"kkm_ofd_id":100101,"pin":"6183","operation":0,"sum":)" + sum + "}";
}

// Whole tiyn of a fiscal money object.
long long tiyn(const Json& money) {
    return money["bills"].get<long long>() * 100 + money["coins"].get<long long>();
}

long long drawer(const SimProcess& sim) {
    const auto reply = sim.post("GetKKMList", {}, SimProcess::kAdminPin);
    for (const auto& box : reply.data())
        if (box["ofd_id"] == kHall)
            return std::llround(box["cash_sum"].get<double>() * 100);
    return -1;
}

class ExactAmounts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.start()) << sim.errorString().toStdString(); }
    SimProcess::Reply post(const std::string& method, const std::string& text) const {
        return sim.postRaw(method, text, "Bearer " + sim.token());
    }
    SimProcess sim;
};

} // namespace

TEST_F(ExactAmounts, ReceiptAmountsComeFromTheirText) {
    const struct {
        const char* what;
        std::string price, quantity, sum, total, discount;
        long long charged, discounted, paid; // tiyn of the position, its discount and the receipt's total
    } cases[] = {
        {"0.5 x 2.01, the tie below which the double lies", "2.01", "0.5", "1.005", "1.005", "0", 101, 0, 101},
        {"the same in exponent spelling", "201e-2", "5E-1", "1.005e0", "100.5E-2", "0", 101, 0, 101},
        {"ten thousand times larger", "20000.01", "0.5", "10000.005", "10000.005", "0", 1000001, 0, 1000001},
        {"a fifth decimal beyond the tie rounds up first", "2.0099", "0.5", "1.00495", "1.00495", "0", 101, 0, 101},
        {"digits beyond a double's", "2.01", "0.5", "1.00500000000000000000001", "1.005", "0", 101, 0, 101},
        {"just below the tie", "2.0098", "0.5", "1.0049", "1.0049", "0", 100, 0, 100},
        // 10 - 0.005 = 9.995: the total is rounded once, as the page rounds its amount to pay.
        {"a discount of half a tiyn", "10", "1", "10", "9.995", "0.005", 1000, 1, 1000},
    };
    for (const auto& c : cases) {
        const long long before = drawer(sim);
        const auto reply = post("TradeOperation", sale(c.price, c.quantity, c.sum, c.total, c.discount));
        ASSERT_EQ(reply.code(), 0) << c.what << ": " << reply.body;
        const Json& body = reply.data()["body"];
        const Json& item = body["itemsList"][0];
        EXPECT_EQ(tiyn(item["commodity"]["sum"]), c.charged) << c.what;
        if (c.discounted != 0) {
            EXPECT_EQ(tiyn(body["itemsList"][1]["discount"]["sum"]), c.discounted) << c.what;
        }
        EXPECT_EQ(tiyn(body["amounts"]["total"]), c.paid) << c.what;
        EXPECT_EQ(drawer(sim) - before, c.paid) << c.what << ": the drawer takes what the receipt states";
    }
}

TEST_F(ExactAmounts, PlacementsAndRefusalsReadTheTextToo) {
    const struct {
        const char* what;
        std::string sum;
        int code;
        long long moved;
    } cases[] = {
        {"half a tiyn counts as one", "0.005", 0, 1},
        {"a tie written with more digits", "10.00500", 0, 1001},
        {"below half a tiyn is nothing, and nothing is refused", "0.00004", 53, 0},
        {"a number no double holds", "1e400", 73, 0},
        {"more than a trillion", "1000000000000.01", 73, 0},
    };
    for (const auto& c : cases) {
        const long long before = drawer(sim);
        const auto reply = post("MoneyPlacement", placement(c.sum));
        EXPECT_EQ(reply.code(), c.code) << c.what << ": " << reply.body;
        EXPECT_EQ(drawer(sim) - before, c.moved) << c.what;
    }
    // A member of the wrong kind is still one, whatever its spelling.
    EXPECT_EQ(post("MoneyPlacement", R"({"kkm_ofd_id":100101,"pin":"6183","operation":0.0,"sum":5})").code(), 73);
    EXPECT_EQ(post("MoneyPlacement", R"({"kkm_ofd_id":100101,"pin":6183.5,"operation":0,"sum":5})").code(), 73);
}
