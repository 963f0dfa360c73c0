// The cash placement and shift report calls: the exact bytes they send (the PIN inside the record, no "pin"
// parameter, a printable report of width 0), what a real cash core answers to them decoded into wire types, and the
// refusal of answers the configurator has no document for.
#include "base/service/operationcalls.h"

#include "support/acceptloop.h"
#include "support/paths.h"
#include "support/simprocess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <httplib.h>

#include <mutex>
#include <stdexcept>

using namespace Qt::StringLiterals;
using vantorix::ServiceReply;
using vantorix::ServiceRequest;
using vantorix::test::SimProcess;
namespace calls = vantorix::calls;
using Json = nlohmann::ordered_json;

namespace {

// Keeps the path and body of every POST and answers each with an empty success.
class CapturingServer {
public:
    // Each POST overwrites the previous record under the mutex, so the accessors reflect only the
    // latest request; the handler runs on the accept-loop thread.
    CapturingServer() {
        m_server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            m_path = request.path;
            m_body = request.body;
            m_authorization = request.get_header_value("Authorization");
            m_key = request.get_header_value("Idempotency-Key");
            // An envelope with response_code 0 and an empty response_data, so every send gets a
            // 200 success.
            response.set_content(R"({"response_code":0,"response_data":{}})", "application/json");
        });
        // Binds a free loopback port; send builds its base URL from this port.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = vantorix::test::startAcceptLoop(m_server);
    }
    ~CapturingServer() {
        // Stopping first ends the accept loop, so the join can return.
        m_server.stop();
        m_thread.join();
    }
    // Sends `request` the way the call helper's worker does, with `connectionPin` as the accepted PIN.
    void send(const ServiceRequest& request, const QString& connectionPin = u"9999"_s) {
        // The base URL ends in a slash and sendServiceRequest adds the method name, which is why
        // the server sees paths like /MoneyPlacement. The bearer token abcd comes back as
        // Authorization: Bearer abcd.
        vantorix::ConnectionSnapshot connection;
        connection.url = u"http://127.0.0.1:%1/"_s.arg(m_port);
        connection.pinCode = connectionPin;
        connection.bearerToken = u"abcd"_s;
        const ServiceReply reply = vantorix::sendServiceRequest(request, connection);
        ASSERT_EQ(reply.response.Status_Code, 200);
    }
    // Each accessor copies its field under the lock because the server thread may still be writing
    // it.
    std::string path() const {
        std::lock_guard lock(m_mutex);
        return m_path;
    }
    std::string body() const {
        std::lock_guard lock(m_mutex);
        return m_body;
    }
    std::string authorization() const {
        std::lock_guard lock(m_mutex);
        return m_authorization;
    }
    std::string idempotencyKey() const {
        std::lock_guard lock(m_mutex);
        return m_key;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::string m_path, m_body, m_authorization, m_key;
};

// The golden files keep plain line ends, so that no checkout setting changes them; the wire breaks lines with CR LF.
std::string golden(const char* name) {
    // Files live under model/ in the test data directory; a missing one throws, and gtest reports
    // that as a failure of the test.
    QFile file(QDir(vantorix::test::testDataDir()).filePath(u"model/"_s + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing golden file ") + name);
    // For example, a file holding {\n "a": 1\n}\n becomes {\r\n "a": 1\r\n}: trimming drops the
    // final newline before the line ends are converted.
    return file.readAll().trimmed().replace("\n", "\r\n").toStdString();
}

// Builds a reply as if the call had succeeded: status 200 and an envelope with response_code 0
// around data. Only the envelope is filled, not Response_Body, so the decoders are tested on the
// envelope alone.
ServiceReply answer(const Json& data) {
    ServiceReply reply;
    reply.response.Status_Code = 200;
    reply.envelope = {{"response_code", 0}, {"response_data", data}};
    return reply;
}

// The record values 100101 and 6183 are the ones in the expected bodies below and in the golden
// files; the PIN differs from the connection PIN 9999 that CapturingServer::send uses.
TSimpleMoneyPlacementRequest placement(TMoneyPlacementEnum operation, double sum) {
    TSimpleMoneyPlacementRequest request;
    request.kkm_ofd_id = 100101;
    request.pin = u"6183"_s;
    request.operation = operation;
    request.sum = sum;
    return request;
}

// A printable report with image width 0; only report_type changes between calls.
TSimpleReportRequest report(TReportTypeEnum type) {
    TSimpleReportRequest request;
    request.kkm_ofd_id = 100101;
    request.pin = u"6183"_s;
    request.is_printable = true;
    request.image_width = 0;
    request.report_type = type;
    return request;
}

} // namespace

// Each send replaces the server's record, so the path and body checks must follow their own send
// immediately.
TEST(OperationCallBodies, PlacementAndReportsSendTheirRecordAndNoPinParameter) {
    CapturingServer server;
    // The connection's PIN differs from the record's: it must not reach the body as a parameter.
    server.send(calls::moneyPlacement(placement(MONEY_PLACEMENT_DEPOSIT, 1500.5)));
    EXPECT_EQ(server.path(), "/MoneyPlacement");
    EXPECT_EQ(server.body(), golden("money_placement_request.json"));
    EXPECT_EQ(server.authorization(), "Bearer abcd");

    server.send(calls::zxReport(report(REPORT_X)));
    EXPECT_EQ(server.path(), "/ZXReport");
    EXPECT_EQ(server.body(), golden("report_request.json"));

    // The enum values travel as numbers: withdrawal as operation 1, and Z, sections and operators
    // as report_type 0, 2 and 3. Comparing parsed JSON checks these values and the key order
    // without depending on the exact number spelling, which the golden files already cover.
    const struct {
        ServiceRequest request;
        Json body;
    } cases[] = {
        {calls::moneyPlacement(placement(MONEY_PLACEMENT_WITHDRAWAL, 0.0001)),
         {{"kkm_ofd_id", 100101}, {"pin", "6183"}, {"operation", 1}, {"sum", 0.0001}}},
        {calls::zxReport(report(REPORT_Z)),
         {{"kkm_ofd_id", 100101}, {"pin", "6183"}, {"is_printable", true}, {"image_width", 0}, {"report_type", 0}}},
        {calls::zxReport(report(REPORT_SECTIONS)),
         {{"kkm_ofd_id", 100101}, {"pin", "6183"}, {"is_printable", true}, {"image_width", 0}, {"report_type", 2}}},
        {calls::zxReport(report(REPORT_OPERATORS)),
         {{"kkm_ofd_id", 100101}, {"pin", "6183"}, {"is_printable", true}, {"image_width", 0}, {"report_type", 3}}},
    };
    for (const auto& c : cases) {
        server.send(c.request);
        EXPECT_EQ(Json::parse(server.body()), c.body) << server.body();
    }
}

// The key travels as a header: the bodies stay byte for byte those of the golden files.
TEST(OperationCallBodies, KeysGoAsAHeaderAndLeaveTheBodiesAlone) {
    CapturingServer server;
    // The second argument of each call builder is the idempotency key.
    server.send(calls::moneyPlacement(placement(MONEY_PLACEMENT_DEPOSIT, 1500.5), u"key-1"_s));
    EXPECT_EQ(server.body(), golden("money_placement_request.json"));
    EXPECT_EQ(server.idempotencyKey(), "key-1");
    server.send(calls::zxReport(report(REPORT_X), u"key-2"_s));
    EXPECT_EQ(server.body(), golden("report_request.json"));
    EXPECT_EQ(server.idempotencyKey(), "key-2");
    // Without a key the header is absent, and get_header_value reports an absent header as an
    // empty string.
    server.send(calls::zxReport(report(REPORT_X)));
    EXPECT_EQ(server.idempotencyKey(), "") << "no key, no header";

    // A lost answer to what changes the cash core is the page's to resolve; an X report changes nothing.
    EXPECT_EQ(calls::moneyPlacement(placement(MONEY_PLACEMENT_WITHDRAWAL, 1)).completion,
              vantorix::CompletionForm::OutcomeAsked);
    // Among the report kinds, only a Z report asks for the outcome when its answer is lost; the
    // loop checks that the other three are Standard.
    EXPECT_EQ(calls::zxReport(report(REPORT_Z)).completion, vantorix::CompletionForm::OutcomeAsked);
    for (TReportTypeEnum type : {REPORT_X, REPORT_SECTIONS, REPORT_OPERATORS})
        EXPECT_EQ(calls::zxReport(report(type)).completion, vantorix::CompletionForm::Standard) << type;

    // The key of the same placement stays; any change, or forget(), makes a new one.
    calls::OperationKey key;
    const QString first = key.keyFor(calls::moneyPlacement(placement(MONEY_PLACEMENT_DEPOSIT, 10)));
    EXPECT_EQ(key.keyFor(calls::moneyPlacement(placement(MONEY_PLACEMENT_DEPOSIT, 10))), first);
    const QString other = key.keyFor(calls::moneyPlacement(placement(MONEY_PLACEMENT_DEPOSIT, 10.01)));
    EXPECT_NE(other, first);
    key.forget();
    EXPECT_NE(key.keyFor(calls::moneyPlacement(placement(MONEY_PLACEMENT_DEPOSIT, 10.01))), other);
}

// The outcome is unknown when no cash core answer arrived: status 0, or any status whose body is
// empty or is not the JSON envelope. A body with a response_code settles the outcome whatever the
// HTTP status, whether 200, 400, 403 or 500.
TEST(OperationCallAnswers, OnlySilenceLeavesTheOutcomeOpen) {
    const struct {
        int status;
        const char* body;
        bool unknown;
    } cases[] = {
        {0, "{}", true},
        {404, "", true},
        {502, "<html>Bad Gateway</html>", true},
        {504, "", true},
        {200, R"({"response_code":0,"response_data":{}})", false},
        {200, R"({"response_code":58,"response_data":{}})", false},
        {400, R"({"response_code":53,"response_data":{}})", false},
        {500, R"({"response_code":29,"response_data":{}})", false},
        {403, R"({"response_code":5,"response_data":{}})", false},
    };
    for (const auto& c : cases) {
        ServiceReply reply;
        reply.response.Status_Code = c.status;
        reply.response.Response_Body = QString::fromLatin1(c.body);
        EXPECT_EQ(calls::outcomeUnknown(reply), c.unknown) << c.status << " " << c.body;
    }
}

TEST(OperationCallAnswers, ReportOfAnUnknownTypeIsRefusedBeforeItsBodyIsRead) {
    // Types 4 and 255 lie outside the report kinds used above. The data's body is a plain string,
    // so reading it would fail in a different way, and the caught exception must carry the type
    // number.
    for (int type : {4, 255}) {
        try {
            calls::decodeZXReport(answer({{"report_type", type}, {"body", "not a report"}}));
            ADD_FAILURE() << "type " << type << " was accepted";
        } catch (const calls::UnknownReportType& error) {
            EXPECT_EQ(error.type(), type);
        }
    }
    // Answers of the wrong shape are errors of their own, not an unknown type.
    EXPECT_THROW(calls::decodeZXReport(answer(Json::array())), std::runtime_error);
    EXPECT_THROW(calls::decodeZXReport(answer({{"report_type", 1}})), std::runtime_error);
    EXPECT_THROW(calls::decodeMoneyPlacement(answer({{"body", Json::array()}})), std::runtime_error);
    EXPECT_THROW(calls::decodeMoneyPlacement(answer(nullptr)), std::runtime_error);
}

class OperationCallsOnTheCashCore : public ::testing::Test {
protected:
    // Stops the test if the simulator process cannot start, and shows its error text.
    void SetUp() override { ASSERT_TRUE(sim.start()) << sim.errorString().toStdString(); }

    ServiceReply send(const ServiceRequest& request) {
        vantorix::ConnectionSnapshot connection;
        connection.url = sim.url();
        connection.pinCode = u"0000"_s; // a wrong accepted PIN: only the record's PIN may count
        connection.bearerToken = QString::fromStdString(sim.token());
        // The check is an EXPECT, so the reply is still returned and decoded when the
        // classification disagrees.
        ServiceReply reply = vantorix::sendServiceRequest(request, connection);
        EXPECT_EQ(vantorix::classifyReply(reply, request.completion), vantorix::ReplyOutcome::Succeeded)
            << reply.response.Response_Body.toStdString();
        return reply;
    }

    SimProcess sim;
};

// Order matters because the simulated cash core keeps shift state: the X and section reports read
// shift 14, the Z report closes it, and the next X report shows shift 15.
TEST_F(OperationCallsOnTheCashCore, PlacementAndReportsDecodeIntoTheirDocuments) {
    const auto deposit =
        calls::decodeMoneyPlacement(send(calls::moneyPlacement(placement(MONEY_PLACEMENT_DEPOSIT, 1500.5))));
    EXPECT_EQ(deposit.document.operation, MONEY_PLACEMENT_DEPOSIT);
    // The document holds the sum in a form that MoneyToDouble turns back into a double for this
    // comparison.
    EXPECT_DOUBLE_EQ(MoneyToDouble(deposit.document.sum), 1500.5);
    ASSERT_TRUE(deposit.response.reg_info.has_value());
    EXPECT_FALSE(deposit.response.reg_info->kkm.fns_kkm_id.isEmpty());

    const auto x = calls::decodeZXReport(send(calls::zxReport(report(REPORT_X))));
    EXPECT_EQ(x.response.report_type, REPORT_X);
    EXPECT_EQ(x.report.shift_number, 14u);
    const auto sections = calls::decodeZXReport(send(calls::zxReport(report(REPORT_SECTIONS))));
    EXPECT_EQ(sections.response.report_type, REPORT_SECTIONS);
    EXPECT_FALSE(sections.report.sectionsList.isEmpty());
    const auto z = calls::decodeZXReport(send(calls::zxReport(report(REPORT_Z))));
    EXPECT_EQ(z.response.report_type, REPORT_Z);
    EXPECT_EQ(z.report.shift_number, 14u);
    EXPECT_EQ(z.response.shift_state, ssClosed);
    EXPECT_EQ(calls::decodeZXReport(send(calls::zxReport(report(REPORT_X)))).report.shift_number, 15u);
}
