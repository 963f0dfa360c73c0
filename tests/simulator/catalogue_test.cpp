// Cash boxes, operators, fiscal data operators and serial numbers as the configurator's pages manage them.
#include "support/simprocess.h"

#include "base/model/jsonmapper.h"

#include <gtest/gtest.h>

#include <QDateTime>

using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;

namespace {

// OFD uid used by default for new cash boxes and serial requests. The tests only compare it as
// written.
constexpr const char* kVpnOfd = "76A41602F148468EA85FA0ECBA8B4BBB";

// Builds a SaveKKM body with id 0 and reg_info null, which adds a new box. The advertising text's
// quotes and CRLF check that custom_data survives the round trip unchanged.
Json newCashBox(std::int64_t ofdId, std::int64_t token, const std::string& ofdUid = kVpnOfd) {
    return {{"reg_info", nullptr},
            {"shift_document_number", 1},
            {"fr_shift_number", 1},
            {"ofd_id", ofdId},
            {"ofd_token", token},
            {"ofd_uid", ofdUid},
            {"local_name", "Новая"},
            {"use_software_vpn", true},
            {"custom_data", {{"AdvertisingText", "Акция \"1+1\"\r\n"}}},
            {"id", 0}};
}

// Returns a null Json when no element has the id; DeletingACashBoxNeedsAClosedShift relies on that
// with is_null().
Json findById(const Json& list, std::int64_t id) {
    for (const auto& element : list)
        if (element["id"] == id)
            return element;
    return nullptr;
}

class SimulatorCatalogue : public ::testing::Test {
protected:
    // Each test starts a fresh default-seeded process, so the additions and deletions below never
    // reach another test.
    void SetUp() override { ASSERT_TRUE(sim.start()) << sim.errorString().toStdString(); }
    Json boxes() { return sim.post("GetKKMList", {}, SimProcess::kAdminPin).data(); }
    Json operators() { return sim.post("GetOperatorList", {}, SimProcess::kAdminPin).data(); }
    SimProcess sim;
};

// Asking for a uid moves that operator to the front. The size stays 3, so nothing is dropped or
// duplicated by the reordering.
TEST_F(SimulatorCatalogue, OfdListPutsTheAskedOperatorFirst) {
    const auto all = sim.post("GetOFDList", {}, SimProcess::kAdminPin);
    ASSERT_EQ(all.code(), 0);
    ASSERT_EQ(all.data().size(), 3u);
    const std::string last = all.data()[2]["uid"];
    const auto asked = sim.post("GetOFDList", {{"uid", last}}, SimProcess::kAdminPin);
    EXPECT_EQ(asked.data()[0]["uid"], last);
    EXPECT_FALSE(asked.data()[0]["name"].get<std::string>().empty());
    EXPECT_EQ(asked.data().size(), 3u);
}

TEST_F(SimulatorCatalogue, SerialNumbersAreFreshAndTellTheirMoment) {
    const auto first = sim.post("GetVendorId", {{"ofd_uid", kVpnOfd}}, SimProcess::kAdminPin);
    const auto second = sim.post("GetVendorId", {{"ofd_uid", kVpnOfd}}, SimProcess::kAdminPin);
    ASSERT_EQ(first.code(), 0);
    const std::string serial = first.data()["vendor_id"];
    EXPECT_NE(serial, second.data()["vendor_id"].get<std::string>());
    // The characters from index 5 onward are read as milliseconds since 2021-01-01 00:00 local
    // time; for example, 86400000 would mean 2021-01-02 00:00. stoll throws if they are not
    // digits, which fails the test.
    const QDateTime made = QDateTime(QDate(2021, 1, 1), QTime(0, 0)).addMSecs(std::stoll(serial.substr(5)));
    EXPECT_LT(std::llabs(made.msecsTo(QDateTime::currentDateTime())), 60000);
    // manufacture_date must be that same moment as formatDateTime renders it.
    EXPECT_EQ(first.data()["manufacture_date"], vantorix::json::formatDateTime(made).toStdString());
    EXPECT_EQ(sim.post("GetVendorId", {{"ofd_uid", "nope"}}, SimProcess::kAdminPin).code(), 78);
}

TEST_F(SimulatorCatalogue, AddingACashBoxChecksItsCredentials) {
    struct Case {
        const char* what;
        Json body;
        int code;
    };
    const Case cases[] = {
        {"unknown OFD", newCashBox(5, 6, "nope"), 78},
        {"no system identifier", newCashBox(0, 6), 17},
        {"no token", newCashBox(5, 0), 17},
        {"identifier of another cash box", newCashBox(100101, 6), 86},
    };
    // Each refusal is tried in turn. The count check afterwards shows that none of them added a
    // box.
    for (const auto& c : cases)
        EXPECT_EQ(sim.post("SaveKKM", c.body, SimProcess::kAdminPin).code(), c.code) << c.what;
    EXPECT_EQ(boxes().size(), 5u);

    // The serial is requested before saving. The new box must then carry it both as vendor_id and
    // as its registration serial number.
    const auto serial = sim.post("GetVendorId", {{"ofd_uid", kVpnOfd}}, SimProcess::kAdminPin).data()["vendor_id"];
    ASSERT_EQ(sim.post("SaveKKM", newCashBox(555, 777), SimProcess::kAdminPin).code(), 0);
    // New boxes are appended, so the added one is last in the list.
    const Json added = boxes().back();
    EXPECT_EQ(added["ofd_id"], 555);
    EXPECT_EQ(added["ofd_token"], 777);
    EXPECT_EQ(added["local_name"], "Новая");
    EXPECT_EQ(added["vendor_id"], serial); // the serial handed out for this OFD
    EXPECT_EQ(added["reg_info"]["kkm"]["serial_number"], serial);
    EXPECT_FALSE(added["reg_info"]["kkm"]["fns_kkm_id"].get<std::string>().empty());
    EXPECT_FALSE(added["reg_info"]["org"]["inn"].get<std::string>().empty());
    EXPECT_EQ(added["custom_data"]["AdvertisingText"], "Акция \"1+1\"\r\n");
    EXPECT_EQ(added["shift_state"], 0);
}

TEST_F(SimulatorCatalogue, SavingAKnownCashBoxKeepsTheEngineState) {
    Json box = findById(boxes(), 1);
    const Json original = box;
    box["local_name"] = "Переименована";
    box["ofd_token"] = 123;
    box["vat_certificate"] = {{"series", "S"}, {"number", "N"}, {"is_printable", false}};
    box["custom_data"] = {{"AdvertisingText", ""}};
    box["auto_withdraw_money"] = true;
    // What the configurator must not change, whatever it sends.
    box["cash_sum"] = 1e9;
    box["fr_shift_number"] = 99;
    box["ofd_id"] = 1;
    box["shift_state"] = 0;
    box["reg_info"] = nullptr;
    ASSERT_EQ(sim.post("SaveKKM", box, SimProcess::kAdminPin).code(), 0);
    // The fields a configurator may edit are taken as sent; the engine-owned fields reverted above
    // must match the stored copy.
    Json saved = findById(boxes(), 1);
    EXPECT_EQ(saved["local_name"], "Переименована");
    EXPECT_EQ(saved["ofd_token"], 123);
    EXPECT_EQ(saved["vat_certificate"]["series"], "S");
    EXPECT_EQ(saved["custom_data"]["AdvertisingText"], "");
    EXPECT_EQ(saved["auto_withdraw_money"], true);
    // revenue, non_nullable_sums and vendor_id were sent unchanged and must also stay as they
    // were.
    for (const char* key : {"cash_sum", "fr_shift_number", "ofd_id", "shift_state", "reg_info", "revenue",
                            "non_nullable_sums", "vendor_id"})
        EXPECT_EQ(saved[key], original[key]) << key;
    // An id that matches no box is refused with code 7 rather than being created.
    EXPECT_EQ(sim.post("SaveKKM", {{"id", 42}, {"ofd_token", 1}}, SimProcess::kAdminPin).code(), 7);
}

TEST_F(SimulatorCatalogue, DeletingACashBoxNeedsAClosedShift) {
    // Box 1 is refused with code 76 and box 2 is deleted. An id that matches nothing gives code
    // 10.
    EXPECT_EQ(sim.post("DeleteKKM", findById(boxes(), 1), SimProcess::kAdminPin).code(), 76);
    EXPECT_EQ(sim.post("DeleteKKM", {{"id", 77}}, SimProcess::kAdminPin).code(), 10);
    ASSERT_EQ(sim.post("DeleteKKM", findById(boxes(), 2), SimProcess::kAdminPin).code(), 0);
    EXPECT_TRUE(findById(boxes(), 2).is_null());
    EXPECT_EQ(boxes().size(), 4u);
}

TEST_F(SimulatorCatalogue, OperatorsAreAddedEditedAndDeletedWithinTheRules) {
    struct Case {
        const char* what;
        Json body;
        int code;
    };
    const Case refusals[] = {
        {"no name", {{"id", 0}, {"name", ""}, {"access_pin", "1212"}, {"role", 3}}, 2},
        {"no PIN", {{"id", 0}, {"name", "Б"}, {"access_pin", ""}, {"role", 3}}, 2},
        {"PIN of another operator", {{"id", 0}, {"name", "Б"}, {"access_pin", "2741"}, {"role", 3}}, 12},
        {"unknown operator", {{"id", 99}, {"name", "Б"}, {"access_pin", "1212"}, {"role", 3}}, 15},
        {"last administrator demoted", {{"id", 1}, {"name", "А"}, {"access_pin", "6183"}, {"role", 2}}, 14},
    };
    for (const auto& c : refusals)
        EXPECT_EQ(sim.post("SaveOperator", c.body, SimProcess::kAdminPin).code(), c.code) << c.what;

    // The duplicate binding 1 is stored once, as checked below. Id 0 makes the simulator assign
    // the next id, 4, after the three seeded operators.
    Json added = {{"id", 0},     {"name", "Сейткали Дана"}, {"access_pin", "8080"},  {"role", 3}, {"owner_id", 0},
                  {"email", ""}, {"bindings", {1, 1, 2}},   {"custom_data", nullptr}};
    ASSERT_EQ(sim.post("SaveOperator", added, SimProcess::kAdminPin).code(), 0);
    const Json stored = operators().back();
    EXPECT_EQ(stored["id"], 4);
    EXPECT_EQ(stored["bindings"], Json({1, 2}));
    // The new PIN works at once and sees its own record only.
    const auto own = sim.post("GetOperatorList", {}, "8080");
    ASSERT_EQ(own.data().size(), 1u);
    EXPECT_EQ(own.data()[0]["name"], "Сейткали Дана");

    Json edited = stored;
    edited["name"] = "Сейткали Дана Ерлановна";
    edited["role"] = 2;
    ASSERT_EQ(sim.post("SaveOperator", edited, SimProcess::kAdminPin).code(), 0);
    EXPECT_EQ(findById(operators(), 4)["role"], 2);
    // Saving an operator with its own unchanged PIN is no clash.
    EXPECT_EQ(sim.post("SaveOperator", edited, SimProcess::kAdminPin).code(), 0);

    // Deleting operator 1, the only administrator, is refused with code 16. The edited operator is
    // then deleted, and its PIN stops working with code 5.
    EXPECT_EQ(sim.post("DeleteOperator", findById(operators(), 1), SimProcess::kAdminPin).code(), 16);
    ASSERT_EQ(sim.post("DeleteOperator", edited, SimProcess::kAdminPin).code(), 0);
    EXPECT_EQ(sim.post("GetOperatorList", {}, "8080").code(), 5);
}

// Every row must be refused with HTTP 400 and code 73, and the operator and box lists must stay
// byte-for-byte equal. This means a refused value was never narrowed and stored.
TEST_F(SimulatorCatalogue, IntegersOutsideTheirTypeAreRefusedAsReceived) {
    const Json before = operators();
    const Json boxesBefore = boxes();
    struct Case {
        const char* what;
        const char* method;
        Json body;
    };
    // Starts from a valid new-operator body; update() overwrites or adds the case's members.
    auto op = [](Json changes) {
        Json body = {{"id", 0}, {"name", "Б"}, {"access_pin", "1212"}, {"role", 3}};
        body.update(changes);
        return body;
    };
    const Case cases[] = {
        // 4294967297 narrowed to 32 bits is 1, the administrator's role.
        {"role beyond 32 bits", "SaveOperator", op({{"role", 4294967297ll}})},
        {"role 4", "SaveOperator", op({{"role", 4}})},
        {"role -1", "SaveOperator", op({{"role", -1}})},
        {"operator id beyond 32 bits", "SaveOperator", op({{"id", 4294967298ll}})},
        {"owner beyond 32 bits", "SaveOperator", op({{"owner_id", 2147483648ll}})},
        {"binding beyond 64 bits", "SaveOperator", op({{"bindings", {18446744073709551615ull}}})},
        {"cash box id beyond 32 bits", "SaveKKM", {{"id", 4294967297ll}, {"ofd_token", 1}}},
        {"deleted cash box id beyond 32 bits", "DeleteKKM", {{"id", 4294967299ll}}},
        {"deleted operator id beyond 32 bits", "DeleteOperator", {{"id", 4294967298ll}}},
        {"system identifier beyond 32 bits",
         "MoneyPlacement",
         {{"kkm_ofd_id", 4295067397ll}, {"operation", 0}, {"sum", 10}}},
    };
    for (const auto& c : cases) {
        const auto reply = sim.post(c.method, c.body, SimProcess::kAdminPin);
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_EQ(reply.code(), 73) << c.what << ": " << reply.body;
    }
    EXPECT_EQ(operators(), before);
    EXPECT_EQ(boxes(), boxesBefore);
}

TEST_F(SimulatorCatalogue, CustomDataIntegersArePassedThroughWhateverTheirSize) {
    // Sent as text, so that the integers reach the simulator exactly as spelt.
    const std::string custom = R"({"AdvertisingText":"","max":18446744073709551615,"min":-9223372036854775808})";
    // The box is dumped without custom_data. The custom text is then spliced in before the closing
    // brace, and the pin right after the opening brace. This works because ordered_json's dump()
    // of a non-empty object starts with "{" and ends with "}".
    Json box = findById(boxes(), 2);
    box.erase("custom_data");
    std::string text = box.dump();
    text.insert(text.size() - 1, ",\"custom_data\":" + custom);
    text.insert(1, "\"pin\":\"" + std::string(SimProcess::kAdminPin) + "\",");
    ASSERT_EQ(sim.postRaw("SaveKKM", text, "Bearer " + sim.token()).code(), 0);
    // The raw reply body is searched, so the integers are compared as spelt and never parsed
    // again.
    const std::string listed = sim.post("GetKKMList", {}, SimProcess::kAdminPin).body;
    EXPECT_NE(listed.find("\"custom_data\":" + custom), std::string::npos) << listed;
}

TEST(SimulatorSeed, EmptySeedHasOnlyTheAdministrator) {
    SimProcess sim;
    // The empty seed has no boxes and one operator, but still lists three OFDs.
    ASSERT_TRUE(sim.start(SimProcess::Seed::Empty)) << sim.errorString().toStdString();
    EXPECT_EQ(sim.post("GetKKMList", {}, SimProcess::kAdminPin).data(), Json::array());
    EXPECT_EQ(sim.post("GetOperatorList", {}, SimProcess::kAdminPin).data().size(), 1u);
    EXPECT_EQ(sim.post("GetOFDList", {}, SimProcess::kAdminPin).data().size(), 3u);
}

TEST(SimulatorSeed, ResetStartsFromFreshData) {
    SimProcess sim;
    ASSERT_TRUE(sim.start()) << sim.errorString().toStdString();
    ASSERT_EQ(sim.post("DeleteKKM", {{"id", 3}}, SimProcess::kAdminPin).code(), 0);
    // Stops the process, then restarts it on the same database with --reset. The box deleted
    // before must be back, making five again.
    ASSERT_TRUE(sim.stop());
    ASSERT_TRUE(sim.startWithDatabase(sim.dbPath(), {QStringLiteral("--reset")}));
    EXPECT_EQ(sim.post("GetKKMList", {}, SimProcess::kAdminPin).data().size(), 5u);
}

TEST(SimulatorSeed, OwnTokenReplacesTheDefault) {
    SimProcess sim;
    // After --token abcd, a header carrying another token, vtrx, is refused with HTTP 403.
    ASSERT_TRUE(sim.start(SimProcess::Seed::Demo, {QStringLiteral("--token"), QStringLiteral("abcd")}));
    EXPECT_EQ(sim.post("GetKKMList", {}, SimProcess::kAdminPin).code(), 0);
    EXPECT_EQ(sim.postRaw("GetKKMList", "{\"pin\":\"6183\"}", "Bearer vtrx").status, 403);
}

} // namespace
