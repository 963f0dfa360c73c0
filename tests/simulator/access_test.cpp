// Who may call what: the Bearer token, the PIN, roles and cash box bindings, and the catalogue's edges.
#include "support/simprocess.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;

namespace {

// Fixture sharing one simulator process across the whole suite. Every test here only reads data or
// is refused, so the order the tests run in does not change what any other test sees. The
// wrong-PIN cases stay well below the five that SimulatorPinGuard shows are needed to lock an
// address.
class SimulatorAccess : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The SimProcess is assigned before the
    // assertion, so TearDownTestSuite still deletes it when start() fails.
    static void SetUpTestSuite() {
        sim = new SimProcess;
        ASSERT_TRUE(sim->start()) << sim->errorString().toStdString();
    }
    // Runs once after the last test and resets the pointer to null, so no stale process is left
    // behind.
    static void TearDownTestSuite() {
        delete sim;
        sim = nullptr;
    }
    static SimProcess* sim;
};

// Out-of-class definition of the shared pointer; it stays null until SetUpTestSuite runs.
SimProcess* SimulatorAccess::sim = nullptr;

TEST_F(SimulatorAccess, VersionNeedsNeitherPinNorToken) {
    // Sent with an empty PIN. Status 200 and code 0 show that GetVersionInfo answers without the
    // credentials the other methods require.
    const auto reply = sim->post("GetVersionInfo", Json::object(), "", false);
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.code(), 0);
    EXPECT_TRUE(reply.data()["current"]["versionName"].is_string());
}

// Each row sends GetKKMList through postRaw, so the Authorization header is exactly the row's
// string. Token failures give code 403 and PIN failures give code 5, and both come back with HTTP
// 403.
TEST_F(SimulatorAccess, RefusesMissingOrWrongCredentials) {
    struct Case {
        const char* what;
        std::string pin;
        std::string authorization;
        int status;
        int code;
    };
    // A correct header is the scheme "Bearer " followed by the token. The "token without scheme"
    // row shows that the bare token alone is refused.
    const std::string good = "Bearer " + sim->token();
    const Case cases[] = {
        {"no Authorization header", SimProcess::kAdminPin, "", 403, 403},
        {"wrong token", SimProcess::kAdminPin, "Bearer zzzz", 403, 403},
        {"token without scheme", SimProcess::kAdminPin, sim->token(), 403, 403},
        {"no PIN", "", good, 403, 5},
        {"unknown PIN", "0000", good, 403, 5},
    };
    for (const auto& c : cases) {
        Json body = Json::object();
        // The "no PIN" row leaves the pin member out entirely rather than sending an empty string.
        if (!c.pin.empty())
            body["pin"] = c.pin;
        const auto reply = sim->postRaw("GetKKMList", body.dump(), c.authorization);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.code(), c.code) << c.what;
    }
}

// An administrator sees all three operators, the first being role 1 with its access_pin included.
// A cashier PIN gets a single record: its own, id 3, role 3.
TEST_F(SimulatorAccess, OperatorListShowsAdministratorsEverybodyOthersThemselves) {
    const auto admin = sim->post("GetOperatorList", {}, SimProcess::kAdminPin);
    ASSERT_EQ(admin.code(), 0);
    ASSERT_EQ(admin.data().size(), 3u);
    EXPECT_EQ(admin.data()[0]["access_pin"], SimProcess::kAdminPin);
    EXPECT_EQ(admin.data()[0]["role"], 1);

    const auto cashier = sim->post("GetOperatorList", {}, SimProcess::kCashierPin);
    ASSERT_EQ(cashier.code(), 0);
    ASSERT_EQ(cashier.data().size(), 1u);
    EXPECT_EQ(cashier.data()[0]["id"], 3);
    EXPECT_EQ(cashier.data()[0]["role"], 3);
}

TEST_F(SimulatorAccess, CashBoxListFollowsBindings) {
    // Collects ids in the order listed, so each comparison below also checks the order of the
    // list.
    auto ids = [](const SimProcess::Reply& reply) {
        std::vector<int> result;
        for (const auto& box : reply.data())
            result.push_back(box["id"].get<int>());
        return result;
    };
    // The admin sees all five boxes, the senior cashier only boxes 1 and 2, and the cashier only
    // box 1. Each list follows that operator's bindings.
    EXPECT_EQ(ids(sim->post("GetKKMList", {}, SimProcess::kAdminPin)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ids(sim->post("GetKKMList", {}, SimProcess::kSeniorPin)), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(sim->post("GetKKMList", {}, SimProcess::kCashierPin)), (std::vector<int>{1}));
}

// Code 72 marks a refusal by role and 71 a cash box outside the operator's bindings. Both come
// with HTTP 403. An unknown kkm_ofd_id gives HTTP 400 with code 61, even for the administrator.
TEST_F(SimulatorAccess, RolesAndBindingsLimitOperations) {
    struct Case {
        const char* what;
        const char* method;
        Json body;
        const char* pin;
        int status;
        int code;
    };
    const Case cases[] = {
        {"cashier adds an operator",
         "SaveOperator",
         {{"id", 0}, {"name", "X"}, {"access_pin", "1111"}, {"role", 3}},
         SimProcess::kCashierPin,
         403,
         72},
        {"senior cashier deletes a cash box", "DeleteKKM", {{"id", 3}}, SimProcess::kSeniorPin, 403, 72},
        {"cashier asks for serials",
         "GetVendorId",
         {{"ofd_uid", "76A41602F148468EA85FA0ECBA8B4BBB"}},
         SimProcess::kCashierPin,
         403,
         72},
        {"cashier asks for a report",
         "ZXReport",
         {{"kkm_ofd_id", 100101}, {"report_type", 1}},
         SimProcess::kCashierPin,
         403,
         72},
        {"cashier deposits into an unbound cash box",
         "MoneyPlacement",
         {{"kkm_ofd_id", 100102}, {"operation", 0}, {"sum", 10}},
         SimProcess::kCashierPin,
         403,
         71},
        {"unknown cash box",
         "MoneyPlacement",
         {{"kkm_ofd_id", 999}, {"operation", 0}, {"sum", 10}},
         SimProcess::kAdminPin,
         400,
         61},
    };
    // Each case's "what" is streamed into the failure message, so a failing row names itself.
    for (const auto& c : cases) {
        const auto reply = sim->post(c.method, c.body, c.pin);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.code(), c.code) << c.what;
    }
}

TEST_F(SimulatorAccess, UnknownMethodIs404WithCode3) {
    // Names must match exactly. An extra trailing letter, a different letter case and a path
    // containing a slash all get 404 with code 3.
    for (const char* method : {"GetKKMLists", "getkkmlist", "Nothing/Here"}) {
        const auto reply = sim->post(method, {}, SimProcess::kAdminPin);
        EXPECT_EQ(reply.status, 404) << method;
        EXPECT_EQ(reply.code(), 3) << method;
    }
}

} // namespace

namespace {

// Wrong PINs from one address: five are answered, then the address is refused for a while that doubles.
class SimulatorPinGuard : public ::testing::Test {
protected:
    // Each test owns its own process through the fixture member, so the wrong-PIN count starts at
    // zero. The first lockout length is set per test with --pin-lockout-ms.
    bool start(int firstLockoutMs) {
        return sim.start(SimProcess::Seed::Demo, {QStringLiteral("--pin-lockout-ms"), QString::number(firstLockoutMs)});
    }
    int code(const char* pin) { return sim.post("GetOperatorList", {}, pin).code(); }
    // A locked address answers with the same 403 and code 5. These assertions therefore hold
    // whether a guess lands before or during a lockout.
    void guessWrong(int times) {
        for (int i = 0; i < times; ++i) {
            const auto reply = sim.post("GetOperatorList", {}, "0000");
            ASSERT_EQ(reply.status, 403);
            ASSERT_EQ(reply.code(), 5);
        }
    }
    SimProcess sim;
};

TEST_F(SimulatorPinGuard, FiveWrongPinsLockOutEvenTheRightOne) {
    // A 60-second first lockout surely outlasts the rest of this test.
    ASSERT_TRUE(start(60000)) << sim.errorString().toStdString();
    guessWrong(4);
    // Four wrong guesses are not yet a lockout, and a right PIN forgets them.
    EXPECT_EQ(code(SimProcess::kAdminPin), 0);
    // The earlier right PIN cleared the four failures, so these five alone cause the lockout.
    guessWrong(5);
    // Right, empty and wrong PINs all get 403 with code 5 while the address is locked.
    for (const char* pin : {SimProcess::kAdminPin, SimProcess::kCashierPin, "", "0000"}) {
        const auto reply = sim.post("GetKKMList", {}, pin);
        EXPECT_EQ(reply.status, 403) << pin;
        EXPECT_EQ(reply.code(), 5) << pin;
    }
    // Nothing is answered, not even a fiscal operation with a right PIN.
    EXPECT_EQ(sim.post("MoneyPlacement", {{"kkm_ofd_id", 100101}, {"operation", 0}, {"sum", 10}}, SimProcess::kAdminPin)
                  .code(),
              5);
}

TEST_F(SimulatorPinGuard, LockoutDoublesAndASuccessResetsIt) {
    using Clock = std::chrono::steady_clock;
    // With 150 ms, the first lockout is over after the 200 ms sleep below. The second lockout must
    // then last at least 300 ms.
    constexpr int kFirstMs = 150;
    ASSERT_TRUE(start(kFirstMs)) << sim.errorString().toStdString();
    guessWrong(5);
    EXPECT_EQ(code(SimProcess::kAdminPin), 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(kFirstMs + 50));
    // The next wrong PIN after the first lockout locks again, for twice as long.
    const auto locked = Clock::now();
    guessWrong(1);
    // The 10-second deadline keeps the polling loop bounded if the lockout never ends.
    const auto deadline = locked + std::chrono::seconds(10);
    int answer = -1;
    // The answer is assigned inside the condition. It stays -1 only if the deadline passes before
    // the first poll.
    while (Clock::now() < deadline && (answer = code(SimProcess::kAdminPin)) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(answer, 0) << "the lockout did not end";
    // Elapsed time is measured from just before the wrong guess. Here it must be at least 2 × 150
    // = 300 ms.
    EXPECT_GE(Clock::now() - locked, std::chrono::milliseconds(2 * kFirstMs));
    // The success started the count afresh: four wrong PINs later the right one is still answered.
    guessWrong(4);
    EXPECT_EQ(code(SimProcess::kAdminPin), 0);
}

TEST(SimulatorTls, ServesHttpsWithTheGivenCertificate) {
    QTemporaryDir dir;
    const QString cert = dir.filePath(QStringLiteral("cert.pem")), key = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0);

    SimProcess sim;
    ASSERT_TRUE(
        sim.start(SimProcess::Seed::Demo, {QStringLiteral("--tls-cert"), cert, QStringLiteral("--tls-key"), key}))
        << sim.errorString().toStdString();
    // scheme() and url() reflect that TLS was chosen. The final request proves the simulator
    // answers over HTTPS.
    EXPECT_EQ(sim.scheme(), QStringLiteral("https"));
    EXPECT_TRUE(sim.url().startsWith(QStringLiteral("https://127.0.0.1:")));
    EXPECT_EQ(sim.post("GetKKMList", {}, SimProcess::kAdminPin).code(), 0);
}

TEST(SimulatorTls, RefusesToStartWithAnUnreadableCertificate) {
    SimProcess sim;
    // With certificate and key paths that do not exist, start() returns false instead of starting
    // without TLS.
    EXPECT_FALSE(sim.start(SimProcess::Seed::Demo, {QStringLiteral("--tls-cert"), QStringLiteral("/nonexistent.pem"),
                                                    QStringLiteral("--tls-key"), QStringLiteral("/nonexistent.key")}));
}

} // namespace
