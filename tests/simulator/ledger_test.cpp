// The ledger: receipts, cash movements and reports add up, refusals change nothing, restarts and crashes lose
// nothing that was answered.
#include "support/simprocess.h"

#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kHall = 100101; // demo cash box 1, open shift, bound to every demo operator

Json position(double quantity, double price, const char* section = "1", double discount = 0, double markup = 0,
              Json taxes = Json::array()) {
    return {{"type", 1},
            {"commodity",
             {{"name", "Товар"},
              {"section_code", section},
              {"quantity", quantity},
              {"price", price},
              {"sum", quantity * price},
              {"taxes", taxes},
              {"measure_unit_code", "796"}}},
            {"markup", {{"name", ""}, {"sum", markup}}},
            {"discount", {{"name", ""}, {"sum", discount}}}};
}

Json receipt(int operation, Json items, double total, Json payments, int kkm = kHall) {
    return {{"kkm_ofd_id", kkm},
            {"operation", operation},
            {"is_printable", false},
            {"items", std::move(items)},
            {"payments", std::move(payments)},
            {"taxes", Json::array()},
            {"amounts", {{"total", total}, {"taken", 0}, {"change", 0}}}};
}

Json pay(int type, double sum) {
    return {{"type", type}, {"sum", sum}};
}

double money(const Json& m) {
    return double(m.value("bills", 0ull)) + m.value("coins", 0) / 100.0;
}

Json cashBox(const SimProcess& sim, int ofdId) {
    const auto reply = sim.post("GetKKMList", {}, SimProcess::kAdminPin);
    for (const auto& box : reply.data())
        if (box["ofd_id"] == ofdId)
            return box;
    return nullptr;
}

class SimulatorLedger : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.start()) << sim.errorString().toStdString(); }
    SimProcess sim;
};

TEST_F(SimulatorLedger, ReceiptAnswerCarriesTheIssuedDocument) {
    Json vat = Json::array({{{"taxation_type", 101}, {"percent", 12}, {"sum", 0}, {"is_in_total_sum", true}}});
    Json items = Json::array({position(1.5, 200, "2", 20, 0, vat)});
    const auto reply =
        sim.post("TradeOperation", receipt(2, items, 280, Json::array({pay(0, 500)})), SimProcess::kSeniorPin);
    ASSERT_EQ(reply.status, 200) << reply.body;
    ASSERT_EQ(reply.code(), 0);
    const Json& data = reply.data();
    EXPECT_FALSE(data["qr_code"].get<std::string>().empty());
    EXPECT_EQ(data["ofd_name"], "АО «Казахтелеком»");
    EXPECT_EQ(data["reg_info"]["kkm"]["fns_kkm_id"], "600300123456");
    const Json& body = data["body"];
    EXPECT_EQ(body["operation"], 2);
    EXPECT_EQ(body["operator"]["name"], "Жумабаева Айгерим Нурлановна");
    ASSERT_EQ(body["itemsList"].size(), 2u);
    const Json& commodity = body["itemsList"][0]["commodity"];
    EXPECT_EQ(commodity["quantity"], 1500);
    EXPECT_EQ(money(commodity["price"]), 200);
    EXPECT_EQ(money(commodity["sum"]), 300);
    EXPECT_EQ(commodity["taxesList"][0]["percent"], 12000);
    EXPECT_EQ(money(commodity["taxesList"][0]["sum"]), 30); // 280 * 12 / 112
    EXPECT_EQ(body["itemsList"][1]["type"], 5);
    EXPECT_EQ(money(body["itemsList"][1]["discount"]["sum"]), 20);
    EXPECT_EQ(money(body["amounts"]["total"]), 280);
    EXPECT_EQ(money(body["amounts"]["taken"]), 500);
    EXPECT_EQ(money(body["amounts"]["change"]), 220);
    EXPECT_EQ(body["fr_shift_number"], 14);
    EXPECT_FALSE(body["printed_document_number_old"].get<std::string>().empty());
    // Every character beyond ASCII travels escaped, as the configurator's own writer does.
    EXPECT_EQ(reply.body.find_first_of("\x80\xd0\xd1"), std::string::npos);
    EXPECT_NE(reply.body.find("\\u0416"), std::string::npos);
}

TEST_F(SimulatorLedger, MixedRunAddsUpInReportsAndCashBox) {
    const Json before = cashBox(sim, kHall);
    ASSERT_TRUE(before.is_object()) << sim.post("GetKKMList", {}, SimProcess::kAdminPin).body.substr(0, 300);
    const auto xBefore = sim.post("ZXReport", {{"kkm_ofd_id", kHall}, {"report_type", 1}}, SimProcess::kSeniorPin);
    ASSERT_EQ(xBefore.code(), 0);
    ASSERT_TRUE(xBefore.data().is_object()) << xBefore.body;
    const Json& start = xBefore.data()["body"];

    struct Op {
        const char* method;
        Json body;
    };
    const Op ops[] = {
        {"TradeOperation",
         receipt(2, Json::array({position(2, 150.25), position(1, 99.5, "3")}), 400, Json::array({pay(0, 500)}))},
        {"TradeOperation", receipt(2, Json::array({position(3, 100, "2", 0, 15)}), 315, Json::array({pay(1, 315)}))},
        {"MoneyPlacement", {{"kkm_ofd_id", kHall}, {"operation", 0}, {"sum", 1000.5}}},
        {"TradeOperation", receipt(3, Json::array({position(1, 99.5, "3")}), 99.5, Json::array({pay(0, 99.5)}))},
        {"TradeOperation", receipt(0, Json::array({position(10, 12.3)}), 123, Json::array({pay(0, 123)}))},
        {"TradeOperation", receipt(1, Json::array({position(1, 12.3)}), 12.3, Json::array({pay(4, 12.3)}))},
        {"MoneyPlacement", {{"kkm_ofd_id", kHall}, {"operation", 1}, {"sum", 300}}},
    };
    double revenue = 0, cash = 0;
    double perOperation[4] = {0, 0, 0, 0};
    for (const auto& op : ops) {
        const auto reply = sim.post(op.method, op.body, SimProcess::kSeniorPin);
        ASSERT_EQ(reply.code(), 0) << op.method << " " << reply.body;
        const Json& body = reply.data()["body"];
        if (std::string(op.method) == "MoneyPlacement") {
            cash += (body["operation"] == 0 ? 1 : -1) * money(body["sum"]);
            continue;
        }
        const int operation = body["operation"];
        const int direction = (operation == 2 || operation == 1) ? 1 : -1;
        const double total = money(body["amounts"]["total"]);
        perOperation[operation] += total;
        revenue += direction * total;
        for (const auto& p : body["paymentsList"])
            if (p["type"] == 0)
                cash += direction * money(p["sum"]);
    }
    const Json after = cashBox(sim, kHall);
    EXPECT_NEAR(after["cash_sum"].get<double>(), before["cash_sum"].get<double>() + cash, 1e-6);
    EXPECT_NEAR(after["revenue"].get<double>(), before["revenue"].get<double>() + revenue, 1e-6);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(after["non_nullable_sums"][i].get<double>(),
                    before["non_nullable_sums"][i].get<double>() + perOperation[i], 1e-6)
            << "operation " << i;
    EXPECT_EQ(after["shift_document_number"], before["shift_document_number"].get<int>() + 7);

    const auto z = sim.post("ZXReport", {{"kkm_ofd_id", kHall}, {"report_type", 0}}, SimProcess::kSeniorPin);
    ASSERT_EQ(z.code(), 0) << z.body;
    const Json& report = z.data()["body"];
    EXPECT_NEAR(money(report["cash_sum"]), after["cash_sum"].get<double>(), 1e-6);
    const double sign = report["revenue"]["is_negative"] ? -1 : 1;
    EXPECT_NEAR(sign * money(report["revenue"]["sum"]), after["revenue"].get<double>(), 1e-6);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(money(report["total_resultList"][i]["sum"]),
                    money(start["total_resultList"][i]["sum"]) + perOperation[i], 1e-6);
        EXPECT_NEAR(money(report["non_nullable_sumsList"][i]["sum"]), after["non_nullable_sums"][i].get<double>(),
                    1e-6);
    }
    // Sections and payments of the shift add up to the same turnover as the receipts.
    double sections = 0, payments = 0, receipts = 0;
    for (const auto& s : report["sectionsList"])
        for (const auto& o : s["operationsList"])
            sections += money(o["sum"]);
    for (const auto& t : report["ticket_operationsList"]) {
        receipts += money(t["tickets_sum"]);
        for (const auto& p : t["paymentsList"])
            payments += money(p["sum"]);
    }
    EXPECT_NEAR(payments, receipts, 1e-6);
    EXPECT_NEAR(sections, receipts, 1e-6); // no receipt-level modifiers in this shift

    const Json closed = cashBox(sim, kHall);
    EXPECT_EQ(closed["shift_state"], 0);
    EXPECT_EQ(closed["fr_shift_number"], 15);
    EXPECT_NE(closed["shift_close_date"], "1899-12-30T00:00:00.000");
    EXPECT_EQ(sim.post("ZXReport", {{"kkm_ofd_id", kHall}, {"report_type", 0}}, SimProcess::kSeniorPin).code(), 29);

    // The next receipt opens shift 15, whose start sums are the closing sums of shift 14.
    ASSERT_EQ(sim.post("TradeOperation", receipt(2, Json::array({position(1, 10)}), 10, Json::array({pay(0, 10)})),
                       SimProcess::kSeniorPin)
                  .code(),
              0);
    const Json reopened = cashBox(sim, kHall);
    EXPECT_EQ(reopened["shift_state"], 1);
    EXPECT_EQ(reopened["fr_shift_number"], 15);
    EXPECT_EQ(reopened["start_shift_non_nullable_sums"], closed["non_nullable_sums"]);
    EXPECT_EQ(reopened["revenue"], 10);
}

TEST_F(SimulatorLedger, ReceiptModifierIsSpreadOverPositionsAndTaxedAfterIt) {
    constexpr int kStore = 100102; // demo cash box 2: its shift is closed, so the first receipt opens a clean one
    const Json vat12 = Json::array({{{"taxation_type", 101}, {"percent", 12}, {"sum", 0}, {"is_in_total_sum", true}}});
    auto withModifier = [](Json r, const char* kind, double sum) {
        r["amounts"][kind] = {{"name", "Сумма общей скидки"}, {"sum", sum}};
        return r;
    };
    struct Case {
        const char* what;
        Json receipt;
        double vat;                   // VAT of the receipt's taxed positions
        double turnover;              // their turnover
        std::vector<double> sections; // sections "1", "2", "3" in order
    };
    const Case cases[] = {
        {"discount 500 on 1000 at 12 %",
         withModifier(
             receipt(2, Json::array({position(1, 1000, "1", 0, 0, vat12)}), 500, Json::array({pay(0, 500)}), kStore),
             "discount", 500),
         53.57,
         500,
         {500}},
        {"markup 120 on 1000 at 12 %",
         withModifier(
             receipt(2, Json::array({position(1, 1000, "1", 0, 0, vat12)}), 1120, Json::array({pay(0, 1120)}), kStore),
             "markup", 120),
         120,
         1120,
         {1120}},
        {"discount 100 on a taxed 600 and an untaxed 400",
         withModifier(receipt(2, Json::array({position(1, 600, "1", 0, 0, vat12), position(1, 400, "2")}), 900,
                              Json::array({pay(0, 900)}), kStore),
                      "discount", 100),
         57.86,
         540,
         {540, 360}},
        // A third of a tiyn each: the one tiyn left over goes to the first of equal remainders, none is lost.
        {"discount 1.00 on three positions of 1.00",
         withModifier(receipt(2, Json::array({position(1, 1, "1"), position(1, 1, "2"), position(1, 1, "3")}), 2,
                              Json::array({pay(0, 2)}), kStore),
                      "discount", 1),
         0,
         0,
         {0.66, 0.67, 0.67}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto x0 = sim.post("ZXReport", {{"kkm_ofd_id", kStore}, {"report_type", 2}}, SimProcess::kAdminPin);
        const auto reply = sim.post("TradeOperation", c.receipt, SimProcess::kAdminPin);
        ASSERT_EQ(reply.code(), 0) << reply.body;
        const Json& body = reply.data()["body"];
        double positionVat = 0;
        for (const auto& item : body["itemsList"])
            if (item["type"] == 1)
                for (const auto& t : item["commodity"]["taxesList"])
                    positionVat += money(t["sum"]);
        EXPECT_NEAR(positionVat, c.vat, 1e-9);

        // The section report's sections and taxes grew by exactly this receipt.
        const auto x1 = sim.post("ZXReport", {{"kkm_ofd_id", kStore}, {"report_type", 2}}, SimProcess::kAdminPin);
        ASSERT_EQ(x1.code(), 0);
        auto sectionSum = [](const Json& report, const std::string& code) {
            double sum = 0;
            for (const auto& s : report["body"]["sectionsList"])
                if (s["section_code"] == code)
                    for (const auto& o : s["operationsList"])
                        sum += money(o["sum"]);
            return sum;
        };
        auto taxSums = [](const Json& report) {
            std::pair<double, double> sums{0, 0};
            for (const auto& t : report["body"]["taxesList"])
                if (t["percent"] == 12000)
                    for (const auto& o : t["operationsList"]) {
                        sums.first += money(o["sum"]);
                        sums.second += money(o["turnover"]);
                    }
            return sums;
        };
        double sections = 0;
        for (size_t i = 0; i < c.sections.size(); ++i) {
            const std::string code = std::to_string(i + 1);
            const double grown = sectionSum(x1.data(), code) - sectionSum(x0.data(), code);
            EXPECT_NEAR(grown, c.sections[i], 1e-9) << "section " << code;
            sections += grown;
        }
        EXPECT_NEAR(sections, money(body["amounts"]["total"]), 1e-9);
        EXPECT_NEAR(taxSums(x1.data()).first - taxSums(x0.data()).first, c.vat, 1e-9);
        EXPECT_NEAR(taxSums(x1.data()).second - taxSums(x0.data()).second, c.turnover, 1e-9);
    }
    // Sections and cashiers both add up to the shift's receipts.
    const auto sections = sim.post("ZXReport", {{"kkm_ofd_id", kStore}, {"report_type", 2}}, SimProcess::kAdminPin);
    const auto cashiers = sim.post("ZXReport", {{"kkm_ofd_id", kStore}, {"report_type", 3}}, SimProcess::kAdminPin);
    auto sumOfSections = [](const Json& report) {
        double sum = 0;
        for (const auto& s : report["body"]["sectionsList"])
            for (const auto& o : s["operationsList"])
                sum += money(o["sum"]);
        return sum;
    };
    const double receipts = money(sections.data()["body"]["total_resultList"][2]["sum"]);
    EXPECT_NEAR(receipts, 500 + 1120 + 900 + 2, 1e-9);
    EXPECT_NEAR(sumOfSections(sections.data()), receipts, 1e-9);
    EXPECT_NEAR(sumOfSections(cashiers.data()), receipts, 1e-9);
}

TEST_F(SimulatorLedger, BlockedCashBoxTakesNoFiscalOperationUntilTheBlockIsLifted) {
    constexpr int kBlocked = 100104;
    const Json listed = cashBox(sim, kBlocked);
    ASSERT_TRUE(listed.is_object());
    EXPECT_EQ(listed["is_blocked"], true);
    EXPECT_FALSE(listed["blocked_info"].get<std::string>().empty());

    struct Case {
        const char* what;
        const char* method;
        Json body;
    };
    const Case cases[] = {
        {"receipt", "TradeOperation",
         receipt(2, Json::array({position(1, 100)}), 100, Json::array({pay(0, 100)}), kBlocked)},
        {"deposit", "MoneyPlacement", {{"kkm_ofd_id", kBlocked}, {"operation", 0}, {"sum", 100}}},
        {"Z report", "ZXReport", {{"kkm_ofd_id", kBlocked}, {"report_type", 0}}},
        {"X report", "ZXReport", {{"kkm_ofd_id", kBlocked}, {"report_type", 1}}},
        {"section report", "ZXReport", {{"kkm_ofd_id", kBlocked}, {"report_type", 2}}},
        {"cashier report", "ZXReport", {{"kkm_ofd_id", kBlocked}, {"report_type", 3}}},
    };
    for (const auto& c : cases) {
        const auto reply = sim.post(c.method, c.body, SimProcess::kAdminPin);
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_EQ(reply.code(), 62) << c.what << ": " << reply.body;
    }
    EXPECT_EQ(cashBox(sim, kBlocked), listed);

    // The cash box as the configurator sends it back keeps its block; a save that clears it lifts it.
    ASSERT_EQ(sim.post("SaveKKM", listed, SimProcess::kAdminPin).code(), 0);
    EXPECT_EQ(cashBox(sim, kBlocked), listed);
    Json lifted = listed;
    lifted["is_blocked"] = false;
    lifted["blocked_info"] = "";
    ASSERT_EQ(sim.post("SaveKKM", lifted, SimProcess::kAdminPin).code(), 0);
    EXPECT_EQ(sim.post("MoneyPlacement", cases[1].body, SimProcess::kAdminPin).code(), 0);
    EXPECT_EQ(cashBox(sim, kBlocked)["is_blocked"], false);
}

TEST_F(SimulatorLedger, OfflineCashBoxNumbersItsUnsentReceipts) {
    constexpr int kOffline = 100105;
    const Json box = cashBox(sim, kOffline);
    ASSERT_TRUE(box.is_object());
    EXPECT_EQ(box["is_offline"], true);
    EXPECT_NE(box["offline_start_date"], "1899-12-30T00:00:00.000");
    EXPECT_EQ(box["offline_ticket_number"], 3);
    EXPECT_EQ(box["shift_state"], 1);
    const auto reply = sim.post("TradeOperation",
                                receipt(2, Json::array({position(1, 100)}), 100, Json::array({pay(0, 100)}), kOffline),
                                SimProcess::kAdminPin);
    ASSERT_EQ(reply.code(), 0) << reply.body;
    EXPECT_EQ(reply.data()["is_offline"], true);
    EXPECT_EQ(reply.data()["body"]["offline_ticket_number"], 4);
    EXPECT_EQ(cashBox(sim, kOffline)["offline_ticket_number"], 4);
}

TEST_F(SimulatorLedger, ShiftRunsFromXToZAndTheNextOperationOpensTheNext) {
    auto report = [&](int type) {
        return sim.post("ZXReport", {{"kkm_ofd_id", kHall}, {"report_type", type}}, SimProcess::kSeniorPin);
    };
    auto place = [&](int operation, double sum) {
        return sim.post("MoneyPlacement", {{"kkm_ofd_id", kHall}, {"operation", operation}, {"sum", sum}},
                        SimProcess::kSeniorPin);
    };
    const Json open = cashBox(sim, kHall);
    ASSERT_EQ(open["shift_state"], 1);
    // X reports on the open shift change nothing.
    ASSERT_EQ(report(1).code(), 0);
    EXPECT_EQ(report(1).data()["shift_state"], 1);
    EXPECT_EQ(cashBox(sim, kHall), open);

    // Withdrawals: nothing or less is refused, the whole drawer can go, a tiyn more cannot.
    const double drawer = open["cash_sum"].get<double>();
    EXPECT_EQ(place(1, 0).code(), 53);
    EXPECT_EQ(place(1, -1).code(), 53);
    EXPECT_EQ(place(1, drawer + 0.01).code(), 58);
    ASSERT_EQ(place(1, drawer).code(), 0);
    EXPECT_EQ(cashBox(sim, kHall)["cash_sum"], 0);
    EXPECT_EQ(place(1, 0.01).code(), 58);

    const auto z = report(0);
    ASSERT_EQ(z.code(), 0);
    EXPECT_EQ(z.data()["shift_state"], 0);
    EXPECT_EQ(z.data()["body"]["shift_number"], 14);
    const Json closed = cashBox(sim, kHall);
    EXPECT_EQ(closed["shift_state"], 0);
    EXPECT_EQ(closed["fr_shift_number"], 15);
    EXPECT_EQ(closed["revenue"], 0);

    // A deposit opens shift 15: the drawer and the non-nullable sums carry over, the shift's own totals start at 0.
    ASSERT_EQ(place(0, 250.75).code(), 0);
    const Json next = cashBox(sim, kHall);
    EXPECT_EQ(next["shift_state"], 1);
    EXPECT_EQ(next["fr_shift_number"], 15);
    EXPECT_EQ(next["cash_sum"], 250.75);
    EXPECT_EQ(next["non_nullable_sums"], closed["non_nullable_sums"]);
    EXPECT_EQ(next["start_shift_non_nullable_sums"], closed["non_nullable_sums"]);
    const auto x = report(1);
    EXPECT_EQ(x.data()["body"]["shift_number"], 15);
    for (const auto& t : x.data()["body"]["ticket_operationsList"])
        EXPECT_EQ(t["tickets_count"], 0);
}

TEST_F(SimulatorLedger, RefusedReceiptsChangeNothing) {
    const Json one = Json::array({position(1, 100)});
    const Json cash100 = Json::array({pay(0, 100)});
    Json itemTax = Json::array({position(1, 100, "1", 0, 0, Json::array({{{"percent", 12}}}))});
    Json receiptTax = receipt(2, itemTax, 100, cash100);
    receiptTax["taxes"] = Json::array({{{"percent", 12}}});
    Json twiceTax = receipt(2, one, 100, cash100);
    twiceTax["taxes"] = Json::array({{{"percent", 12}}, {{"percent", 12}}});
    Json noItems = receipt(2, one, 100, cash100);
    noItems.erase("items");
    Json noSection = receipt(2, one, 100, cash100);
    noSection["items"][0]["commodity"]["section_code"] = "";
    Json noUnit = receipt(2, one, 100, cash100);
    noUnit["items"][0]["commodity"]["measure_unit_code"] = "";
    Json bothModifiers = receipt(2, one, 100, cash100);
    bothModifiers["amounts"]["discount"] = {{"sum", 5}};
    bothModifiers["amounts"]["markup"] = {{"sum", 5}};
    Json wrongKind = receipt(2, one, 100, cash100);
    wrongKind["items"][0]["commodity"]["quantity"] = "1";
    struct Case {
        const char* what;
        Json body;
        int status;
        int code;
    };
    const Case cases[] = {
        {"no items member", noItems, 400, 44},
        {"empty items", receipt(2, Json::array(), 0, Json::array()), 400, 45},
        {"negative quantity", receipt(2, Json::array({position(-1, 100)}), -100, cash100), 400, 47},
        {"card above total", receipt(2, one, 100, Json::array({pay(1, 150)})), 400, 55},
        {"paid less than total", receipt(2, one, 100, Json::array({pay(0, 50), pay(1, 20)})), 400, 57},
        {"return above the drawer", receipt(3, Json::array({position(1, 1e7)}), 1e7, Json::array({pay(0, 1e7)})), 400,
         58},
        {"negative position discount", receipt(2, Json::array({position(1, 100, "1", -5)}), 105, cash100), 400, 63},
        {"negative position markup", receipt(2, Json::array({position(1, 100, "1", 0, -5)}), 95, cash100), 400, 64},
        {"discount and markup", bothModifiers, 400, 65},
        {"no section", noSection, 400, 82},
        {"no unit", noUnit, 400, 81},
        {"position and receipt taxes", receiptTax, 400, 88},
        {"same percent twice", twiceTax, 400, 89},
        {"total that does not match", receipt(2, one, 90, cash100), 400, 2},
        {"sum that is not price times quantity",
         receipt(2, Json::array({[] {
                     Json p = position(2, 100);
                     p["commodity"]["sum"] = 150;
                     return p;
                 }()}),
                 150, Json::array({pay(0, 150)})),
         400, 2},
        {"unknown operation", receipt(7, one, 100, cash100), 400, 73},
        {"unregistered cash box", receipt(2, one, 100, cash100, 100103), 400, 61},
        {"quantity as text", wrongKind, 400, 73},
    };
    const Json before = cashBox(sim, kHall);
    for (const auto& c : cases) {
        const auto reply = sim.post("TradeOperation", c.body, SimProcess::kAdminPin);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.code(), c.code) << c.what << ": " << reply.body;
    }
    // The cashier is bound to cash box 1 only.
    const auto unbound = sim.post("TradeOperation", receipt(2, one, 100, cash100, 100102), SimProcess::kCashierPin);
    EXPECT_EQ(unbound.status, 403);
    EXPECT_EQ(unbound.code(), 71);
    const Json placements[] = {
        {{"kkm_ofd_id", kHall}, {"operation", 0}, {"sum", 0}},
        {{"kkm_ofd_id", kHall}, {"operation", 0}, {"sum", -10}},
        {{"kkm_ofd_id", kHall}, {"operation", 1}, {"sum", 1e9}},
        {{"kkm_ofd_id", kHall}, {"operation", 2}, {"sum", 10}},
    };
    const int placementCodes[] = {53, 53, 58, 73};
    for (size_t i = 0; i < std::size(placements); ++i)
        EXPECT_EQ(sim.post("MoneyPlacement", placements[i], SimProcess::kAdminPin).code(), placementCodes[i]) << i;
    EXPECT_EQ(sim.post("ZXReport", {{"kkm_ofd_id", kHall}, {"report_type", 4}}, SimProcess::kAdminPin).code(), 34);
    EXPECT_EQ(cashBox(sim, kHall), before);
}

TEST_F(SimulatorLedger, MalformedRequestsAreRefusedAndChangeNothing) {
    const Json before = sim.post("GetKKMList", {}, SimProcess::kAdminPin).json;
    const std::string auth = "Bearer " + sim.token();
    struct Case {
        const char* what;
        const char* method;
        std::string text;
        int status;
        int code;
    };
    const Case cases[] = {
        {"not JSON", "TradeOperation", "{\"pin\":\"6183\",", 400, 73},
        {"an array", "SaveKKM", "[1,2]", 400, 73},
        {"deep nesting", "SaveKKM", std::string(100000, '[') + std::string(100000, ']'), 400, 73},
        {"pin as a number", "GetKKMList", "{\"pin\":6183}", 400, 73},
        {"id as text", "DeleteKKM", "{\"pin\":\"6183\",\"id\":\"3\"}", 400, 73},
        {"bindings of text", "SaveOperator",
         "{\"pin\":\"6183\",\"id\":0,\"name\":\"A\",\"access_pin\":\"9\",\"bindings\":[\"x\"]}", 400, 73},
        {"over a mebibyte", "SaveKKM", "{\"pin\":\"6183\",\"x\":\"" + std::string(1100000, 'a') + "\"}", 400, 2},
    };
    for (const auto& c : cases) {
        const auto reply = sim.postRaw(c.method, c.text, auth);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.code(), c.code) << c.what;
    }
    EXPECT_EQ(sim.post("GetKKMList", {}, SimProcess::kAdminPin).json, before);
    EXPECT_EQ(sim.post("GetOperatorList", {}, SimProcess::kAdminPin).data().size(), 3u);
}

TEST_F(SimulatorLedger, RestartKeepsEverything) {
    ASSERT_EQ(sim.post("TradeOperation", receipt(2, Json::array({position(1, 77)}), 77, Json::array({pay(0, 77)})),
                       SimProcess::kSeniorPin)
                  .code(),
              0);
    ASSERT_EQ(sim.post("SaveOperator", {{"id", 0}, {"name", "Новый"}, {"access_pin", "4444"}, {"role", 3}},
                       SimProcess::kAdminPin)
                  .code(),
              0);
    const std::string boxes = sim.post("GetKKMList", {}, SimProcess::kAdminPin).body;
    const std::string operators = sim.post("GetOperatorList", {}, SimProcess::kAdminPin).body;
    ASSERT_TRUE(sim.stop());
    ASSERT_TRUE(sim.restart()) << sim.errorString().toStdString();
    EXPECT_EQ(sim.post("GetKKMList", {}, SimProcess::kAdminPin).body, boxes);
    EXPECT_EQ(sim.post("GetOperatorList", {}, SimProcess::kAdminPin).body, operators);
}

TEST_F(SimulatorLedger, KillLosesNoAnsweredReceipt) {
    std::mutex mutex;
    std::condition_variable enough;
    int answered = 0;
    int lastNumber = 0;
    std::atomic<bool> stop = false;
    std::thread client([&] {
        while (!stop) {
            const auto reply =
                sim.post("TradeOperation", receipt(2, Json::array({position(1, 5)}), 5, Json::array({pay(0, 5)})),
                         SimProcess::kSeniorPin);
            if (reply.code() != 0)
                break;
            std::lock_guard lock(mutex);
            ++answered;
            lastNumber = reply.data()["body"]["shift_document_number"];
            enough.notify_one();
        }
    });
    {
        std::unique_lock lock(mutex);
        enough.wait(lock, [&] { return answered >= 25; });
    }
    sim.kill(); // while the client keeps posting
    stop = true;
    client.join();
    ASSERT_TRUE(sim.restart()) << sim.errorString().toStdString();
    const Json box = cashBox(sim, kHall);
    EXPECT_GT(box["shift_document_number"].get<int>(), lastNumber);
    const auto x = sim.post("ZXReport", {{"kkm_ofd_id", kHall}, {"report_type", 1}}, SimProcess::kSeniorPin);
    // Four demo receipts were already in the shift.
    EXPECT_GE(x.data()["body"]["ticket_operationsList"][2]["tickets_count"].get<int>(), 3 + answered);
}

// Receipts of several clients share one commit; none may be answered before it, and a reader between them must not
// see one that is not on the disk yet.
TEST_F(SimulatorLedger, KillLosesNoReceiptAnsweredFromASharedCommit) {
    constexpr int kClients = 4;
    std::mutex mutex;
    std::condition_variable enough;
    int answered = 0;
    int highestAnswered = 0;
    int highestSeen = 0; // by the reading client
    int refused = 0;     // receipt clients that stopped on a refusal
    std::atomic<bool> stop = false;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&] {
            while (!stop) {
                const auto reply =
                    sim.post("TradeOperation", receipt(2, Json::array({position(1, 5)}), 5, Json::array({pay(0, 5)})),
                             SimProcess::kSeniorPin);
                std::lock_guard lock(mutex);
                if (reply.code() != 0) {
                    ++refused;
                    enough.notify_one();
                    break;
                }
                ++answered;
                highestAnswered = std::max(highestAnswered, reply.data()["body"]["shift_document_number"].get<int>());
                enough.notify_one();
            }
        });
    clients.emplace_back([&] {
        while (!stop) {
            const auto reply = sim.post("GetKKMList", {}, SimProcess::kAdminPin);
            if (reply.code() != 0)
                break;
            for (const Json& box : reply.data())
                if (box["ofd_id"] == kHall) {
                    std::lock_guard lock(mutex);
                    highestSeen = std::max(highestSeen, box["shift_document_number"].get<int>());
                }
        }
    });
    {
        std::unique_lock lock(mutex);
        enough.wait(lock, [&] { return answered >= 60 || refused > 0; });
        EXPECT_EQ(refused, 0) << "a receipt was refused before the kill";
    }
    sim.kill(); // while every client keeps posting
    stop = true;
    for (auto& t : clients)
        t.join();
    ASSERT_TRUE(sim.restart()) << sim.errorString().toStdString();
    const int next = cashBox(sim, kHall)["shift_document_number"].get<int>();
    EXPECT_GT(next, highestAnswered);
    EXPECT_GE(next, highestSeen);
    const auto x = sim.post("ZXReport", {{"kkm_ofd_id", kHall}, {"report_type", 1}}, SimProcess::kSeniorPin);
    // Four demo receipts were already in the shift.
    EXPECT_GE(x.data()["body"]["ticket_operationsList"][2]["tickets_count"].get<int>(), 3 + answered);
}

TEST_F(SimulatorLedger, ConcurrentClientsKeepTotalsEqualToDocuments) {
    const Json before = cashBox(sim, kHall);
    constexpr int kClients = 4, kEach = 15;
    std::atomic<int> accepted = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&] {
            for (int i = 0; i < kEach; ++i)
                if (sim.post("TradeOperation",
                             receipt(2, Json::array({position(1, 2.5)}), 2.5, Json::array({pay(0, 3)})),
                             SimProcess::kSeniorPin)
                        .code() == 0)
                    ++accepted;
        });
    for (auto& t : clients)
        t.join();
    ASSERT_EQ(accepted, kClients * kEach);
    const Json after = cashBox(sim, kHall);
    EXPECT_NEAR(after["cash_sum"].get<double>() - before["cash_sum"].get<double>(), 2.5 * accepted, 1e-6);
    EXPECT_EQ(after["shift_document_number"], before["shift_document_number"].get<int>() + accepted);
}

TEST_F(SimulatorLedger, CashBoxListDecodesIntoTheWireModel) {
    const auto reply = sim.post("GetKKMList", {}, SimProcess::kAdminPin);
    ASSERT_EQ(reply.code(), 0);
    for (const auto& element : reply.data()) {
        TKKMObject box;
        box.AssignFromJSON(element);
        EXPECT_EQ(box.ofd_id, element["ofd_id"].get<quint32>());
        // What the configurator writes back has exactly the keys, in the order, that the simulator sent.
        const Json written = box.AsJSONObject();
        std::vector<std::string> sentKeys, writtenKeys;
        for (auto it = element.begin(); it != element.end(); ++it)
            sentKeys.push_back(it.key());
        for (auto it = written.begin(); it != written.end(); ++it)
            writtenKeys.push_back(it.key());
        EXPECT_EQ(sentKeys, writtenKeys);
        EXPECT_EQ(written["manufacture_date"], element["manufacture_date"]);
    }
}

} // namespace
