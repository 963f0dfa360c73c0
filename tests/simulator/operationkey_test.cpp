// Receipts, cash placements and Z reports sent with an idempotency key are done once, whatever number of times they
// are sent; and the VAT rates a receipt may carry are the ones the simulator was started with.
#include "support/simprocess.h"

#include <gtest/gtest.h>

#include <httplib.h>

using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kHall = 100101; // demo cash box 1, open shift

Json receipt(double price, double percent = -1) {
    Json taxes = Json::array();
    if (percent >= 0)
        taxes.push_back({{"taxation_type", 101}, {"percent", percent}, {"sum", 0}, {"is_in_total_sum", true}});
    Json item = {{"type", 1},
                 {"commodity",
                  {{"name", "Товар"},
                   {"section_code", "Секция 1"},
                   {"quantity", 1},
                   {"price", price},
                   {"sum", price},
                   {"taxes", taxes},
                   {"measure_unit_code", "796"}}}};
    return {{"pin", SimProcess::kAdminPin},
            {"kkm_ofd_id", kHall},
            {"operation", 2},
            {"items", Json::array({item})},
            {"payments", Json::array({{{"type", 0}, {"sum", price}}})},
            {"taxes", Json::array()},
            {"amounts", {{"total", price}}}};
}

struct Answer {
    int status = 0;
    Json body;
    int code() const { return body.value("response_code", -1); }
    const Json& data() const { return body["response_data"]; }
};

Answer send(const SimProcess& sim, const std::string& method, const Json& request, const std::string& key) {
    httplib::Client client(sim.host().toStdString(), sim.port());
    httplib::Headers headers{{"Authorization", "Bearer " + sim.token()}};
    if (!key.empty())
        headers.emplace("Idempotency-Key", key);
    const auto result = client.Post("/" + method, headers, request.dump(), "application/json");
    if (!result)
        return {};
    return {result->status, Json::parse(result->body, nullptr, false)};
}

Answer trade(const SimProcess& sim, const Json& request, const std::string& key) {
    return send(sim, "TradeOperation", request, key);
}

// The demo hall's cash box as the cash core lists it now.
Json hall(const SimProcess& sim) {
    const auto reply = sim.post("GetKKMList", {}, SimProcess::kAdminPin);
    for (const auto& box : reply.data())
        if (box["ofd_id"] == kHall)
            return box;
    return nullptr;
}

int documentNumber(const SimProcess& sim) {
    const Json box = hall(sim);
    return box.is_object() ? box["shift_document_number"].get<int>() : -1;
}

class ReceiptKey : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.start()) << sim.errorString().toStdString(); }
    SimProcess sim;
};

TEST_F(ReceiptKey, SameKeyAndReceiptGetTheStoredAnswerAndNothingMore) {
    const int before = documentNumber(sim);
    const Answer first = trade(sim, receipt(500), "0f1c7a52-5d3e-4f7a-9d0e-3b8c1a2f4e61");
    ASSERT_EQ(first.status, 200) << first.body.dump();
    ASSERT_EQ(first.code(), 0);
    const Answer again = trade(sim, receipt(500), "0f1c7a52-5d3e-4f7a-9d0e-3b8c1a2f4e61");
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.data(), first.data()) << "the same fiscal receipt, word for word";
    EXPECT_EQ(documentNumber(sim), before + 1) << "one receipt in the shift";

    // The key is kept in the ledger: a restart does not make the receipt issuable twice.
    ASSERT_TRUE(sim.restart());
    EXPECT_EQ(trade(sim, receipt(500), "0f1c7a52-5d3e-4f7a-9d0e-3b8c1a2f4e61").data()["fiscal_id"],
              first.data()["fiscal_id"]);
    EXPECT_EQ(documentNumber(sim), before + 1);

    // Without a key, or with another one, the same receipt is a sale of its own.
    EXPECT_EQ(trade(sim, receipt(500), "").code(), 0);
    EXPECT_EQ(trade(sim, receipt(500), "another-key").code(), 0);
    EXPECT_EQ(documentNumber(sim), before + 3);
}

TEST_F(ReceiptKey, KeyOfAnotherReceiptOrMalformedIsRefused) {
    ASSERT_EQ(trade(sim, receipt(500), "k-1").code(), 0);
    const int before = documentNumber(sim);
    const struct {
        const char* what;
        Json request;
        std::string key;
        int code;
    } cases[] = {
        {"same key, other amount", receipt(600), "k-1", 86},
        {"same key, other PIN",
         [] {
             Json r = receipt(500);
             r["pin"] = SimProcess::kSeniorPin;
             return r;
         }(),
         "k-1", 86},
        {"key too long", receipt(500), std::string(256, 'k'), 2},
    };
    for (const auto& c : cases) {
        const Answer answer = trade(sim, c.request, c.key);
        EXPECT_EQ(answer.status, 400) << c.what;
        EXPECT_EQ(answer.code(), c.code) << c.what;
    }
    EXPECT_EQ(documentNumber(sim), before);
}

using OperationKey = ReceiptKey;

Json placement(int operation, double sum) {
    return {{"kkm_ofd_id", kHall}, {"pin", SimProcess::kAdminPin}, {"operation", operation}, {"sum", sum}};
}

Json report(int type) {
    return {{"kkm_ofd_id", kHall},
            {"pin", SimProcess::kAdminPin},
            {"is_printable", true},
            {"image_width", 0},
            {"report_type", type}};
}

// A deposit or a withdrawal sent again after a lost answer moves the drawer once, across a restart too; another
// placement under the same key is refused and moves nothing.
TEST_F(OperationKey, PlacementSentAgainCountsOnce) {
    for (const int operation : {0, 1}) {
        const std::string key = "placement-" + std::to_string(operation);
        const double before = hall(sim)["cash_sum"].get<double>();
        const double moved = operation == 0 ? 250.5 : -250.5;
        const Answer first = send(sim, "MoneyPlacement", placement(operation, 250.5), key);
        ASSERT_EQ(first.code(), 0) << first.body.dump();
        const Answer again = send(sim, "MoneyPlacement", placement(operation, 250.5), key);
        ASSERT_EQ(again.status, 200);
        EXPECT_EQ(again.data(), first.data()) << "the same document, word for word";
        ASSERT_TRUE(sim.restart());
        EXPECT_EQ(send(sim, "MoneyPlacement", placement(operation, 250.5), key).data(), first.data());
        EXPECT_DOUBLE_EQ(hall(sim)["cash_sum"].get<double>(), before + moved);

        const Answer other = send(sim, "MoneyPlacement", placement(operation, 300), key);
        EXPECT_EQ(other.status, 400);
        EXPECT_EQ(other.code(), 86);
        EXPECT_DOUBLE_EQ(hall(sim)["cash_sum"].get<double>(), before + moved);
        // Without a key the same placement is one more.
        EXPECT_EQ(send(sim, "MoneyPlacement", placement(operation, 250.5), "").code(), 0);
        EXPECT_DOUBLE_EQ(hall(sim)["cash_sum"].get<double>(), before + 2 * moved);
    }
}

// A Z report sent again after a lost answer closes no second shift, even when a receipt has opened a new one
// since: the stored report comes back. Reports that change nothing are made afresh under any key.
TEST_F(OperationKey, ZReportSentAgainClosesOneShift) {
    const int shift = hall(sim)["fr_shift_number"].get<int>();
    const Answer z = send(sim, "ZXReport", report(0), "z-1");
    ASSERT_EQ(z.code(), 0) << z.body.dump();
    EXPECT_EQ(hall(sim)["shift_state"], 0);
    ASSERT_EQ(trade(sim, receipt(100), "").code(), 0); // opens the next shift
    ASSERT_EQ(hall(sim)["shift_state"], 1);

    const Answer again = send(sim, "ZXReport", report(0), "z-1");
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.data(), z.data());
    EXPECT_EQ(hall(sim)["shift_state"], 1) << "the new shift stays open";
    EXPECT_EQ(hall(sim)["fr_shift_number"], shift + 1);

    const Answer x = send(sim, "ZXReport", report(1), "z-1");
    EXPECT_EQ(x.status, 400);
    EXPECT_EQ(x.code(), 86) << "the key belongs to the Z report";
    for (int i = 0; i < 2; ++i) {
        const Answer interim = send(sim, "ZXReport", report(1), "x-1");
        ASSERT_EQ(interim.code(), 0);
        EXPECT_EQ(interim.data()["body"]["shift_number"], shift + 1);
    }
    // The X report's key was not kept: a Z report may take it.
    EXPECT_EQ(send(sim, "ZXReport", report(0), "x-1").code(), 0);
    EXPECT_EQ(hall(sim)["fr_shift_number"], shift + 2);
}

TEST(SimulatorVatRates, OnlyTheConfiguredRatesAreAccepted) {
    const struct {
        const char* what;
        QStringList arguments;
        double percent;
        int code;
    } cases[] = {
        {"12 by default", {}, 12, 0},
        {"0 by default", {}, 0, 0},
        {"16 not by default", {}, 16, 60},
        {"16 when listed", {QStringLiteral("--vat-rates"), QStringLiteral("0,12,16")}, 16, 0},
        {"12 when not listed", {QStringLiteral("--vat-rates"), QStringLiteral("16")}, 12, 60},
        {"a fraction of a listed rate", {QStringLiteral("--vat-rates"), QStringLiteral("16")}, 16.5, 60},
    };
    for (const auto& c : cases) {
        SimProcess sim;
        ASSERT_TRUE(sim.start(SimProcess::Seed::Demo, c.arguments)) << c.what;
        for (const bool onReceipt : {false, true}) {
            Json request = onReceipt ? receipt(116) : receipt(116, c.percent);
            if (onReceipt)
                request["taxes"] = Json::array({{{"taxation_type", 101}, {"percent", c.percent}, {"sum", 0}}});
            const Answer answer = trade(sim, request, "");
            EXPECT_EQ(answer.code(), c.code) << c.what << (onReceipt ? " on the receipt" : " on the position");
            if (c.code == 0 && c.percent == 16) {
                const Json& taxes = onReceipt ? answer.data()["body"]["taxesList"]
                                              : answer.data()["body"]["itemsList"][0]["commodity"]["taxesList"];
                ASSERT_EQ(taxes.size(), 1u);
                EXPECT_EQ(taxes[0]["percent"], 16000);
                EXPECT_EQ(taxes[0]["sum"]["bills"], 16);
            }
        }
    }
}

} // namespace
