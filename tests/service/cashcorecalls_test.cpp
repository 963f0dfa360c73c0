// The typed cash core calls: each request as it reaches a real cash core (the simulator) and each answer decoded
// into wire types, and the decoders' refusal of answers of the wrong shape before anything is changed.
#include "base/service/cashcorecalls.h"

#include "base/model/kkmobject.h"
#include "base/model/kkmoperator.h"
#include "support/simprocess.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Qt::StringLiterals;
using vantorix::ServiceReply;
using vantorix::ServiceRequest;
using vantorix::test::SimProcess;
namespace calls = vantorix::calls;
using Json = nlohmann::ordered_json;

namespace {

ServiceReply answer(const Json& data) {
    ServiceReply reply;
    reply.response.Status_Code = 200;
    reply.envelope = {{"response_code", 0}, {"response_data", data}};
    return reply;
}

class CashCoreCalls : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.start()) << sim.errorString().toStdString(); }

    ServiceReply send(const ServiceRequest& request, const QString& pin = QString::fromLatin1(SimProcess::kAdminPin)) {
        vantorix::ConnectionSnapshot connection;
        connection.url = sim.url();
        connection.pinCode = pin;
        connection.bearerToken = QString::fromStdString(sim.token());
        ServiceReply reply = vantorix::sendServiceRequest(request, connection);
        const auto outcome = vantorix::classifyReply(reply, request.completion);
        EXPECT_EQ(outcome, vantorix::ReplyOutcome::Succeeded) << reply.response.Response_Body.toStdString();
        return reply;
    }

    SimProcess sim;
};

TEST_F(CashCoreCalls, CashBoxesAreListedSavedAndDeleted) {
    auto boxes = calls::decodeKKMList(send(calls::kkmList()));
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0]->ofd_id, 100101u);
    EXPECT_FALSE(boxes[2]->reg_info.has_value());

    TKKMObject edited = *boxes[1];
    edited.local_name = u"Касса у окна"_s;
    edited.custom_data = calls::advertisingCustomData(u"Акция \"1+1\"\r\n"_s);
    send(calls::saveKKM(edited));
    boxes = calls::decodeKKMList(send(calls::kkmList()));
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[1]->local_name, u"Касса у окна"_s);
    EXPECT_EQ(calls::advertisingText(*boxes[1]), u"Акция \"1+1\"\r\n"_s);

    send(calls::deleteKKM(*boxes[2]));
    EXPECT_EQ(calls::decodeKKMList(send(calls::kkmList())).size(), 4u);
}

// With a call log, the answer is read once for the log and that reading is what the caller classifies; a body
// replaced after the call is read anew, not answered from the log's reading.
TEST_F(CashCoreCalls, TheLogsReadingOfTheAnswerIsReusedOnlyForTheSameBody) {
    QTemporaryDir logs;
    vantorix::ConnectionSnapshot connection;
    connection.url = sim.url();
    connection.pinCode = QString::fromLatin1(SimProcess::kAdminPin);
    connection.bearerToken = QString::fromStdString(sim.token());
    const struct {
        const char* name;
        QString replacedBody; // empty: the body as it came
        vantorix::ReplyOutcome outcome;
        qint32 responseCode;
    } cases[] = {
        {"as received", {}, vantorix::ReplyOutcome::Succeeded, 0},
        {"replaced", u"{\"response_code\": 4, \"response_data\": null}"_s, vantorix::ReplyOutcome::Refused, 4},
        {"replaced by no JSON", u"{\"response_code\": "_s, vantorix::ReplyOutcome::Unreadable, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceReply reply = vantorix::sendServiceRequest(calls::kkmList(), connection, logs.path());
        ASSERT_EQ(reply.response.Status_Code, 200);
        if (!c.replacedBody.isEmpty())
            reply.response.Response_Body = c.replacedBody;
        EXPECT_EQ(vantorix::classifyReply(reply, vantorix::CompletionForm::Standard), c.outcome);
        EXPECT_EQ(reply.responseCode(), c.responseCode);
        if (c.replacedBody.isEmpty()) {
            EXPECT_EQ(calls::decodeKKMList(reply).size(), 5u);
        }
    }
}

TEST_F(CashCoreCalls, FiscalDataOperatorsAndSerialNumbers) {
    const auto all = calls::decodeOfdList(send(calls::ofdList()));
    ASSERT_EQ(all.size(), 3u);
    for (const TOfdRecord& ofd : all) {
        EXPECT_FALSE(ofd.uid.isEmpty());
        EXPECT_FALSE(ofd.name.isEmpty());
    }
    // The details page asks for the operator of one cash box; it comes first.
    const auto asked = calls::decodeOfdList(send(calls::ofdOfCashBox(all[2].uid)));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().uid, all[2].uid);

    const auto serial = calls::decodeVendorId(send(calls::vendorId(all[0].uid)));
    EXPECT_FALSE(serial.vendorId.isEmpty());
    ASSERT_TRUE(serial.manufactureYear.has_value());
    EXPECT_GE(*serial.manufactureYear, 2021);
}

TEST_F(CashCoreCalls, OperatorsAreListedSavedAndDeleted) {
    const auto op = calls::decodeConnectionCheck(
        send(calls::connectionCheck(QString::fromLatin1(SimProcess::kSeniorPin)), u"0000"_s));
    ASSERT_TRUE(op.has_value());
    EXPECT_EQ(op->id, 2);
    EXPECT_EQ(op->role, lrSeniorCashier);

    TKKMOperator added;
    added.name = u"Жанар Сейтова"_s;
    added.access_pin = u"4455"_s;
    added.role = lrCashier;
    added.bindings = {1, 2};
    send(calls::saveOperator(added));
    auto operators = calls::decodeOperatorList(send(calls::operatorList()));
    const auto found = std::find_if(operators.begin(), operators.end(),
                                    [](const TKKMOperator& o) { return o.name == u"Жанар Сейтова"_s; });
    ASSERT_NE(found, operators.end());
    EXPECT_EQ(found->bindings, (QList<qint64>{1, 2}));

    const auto before = operators.size();
    send(calls::deleteOperator(*found));
    EXPECT_EQ(calls::decodeOperatorList(send(calls::operatorList())).size(), before - 1);
}

TEST_F(CashCoreCalls, VersionIsAskedWithoutPinOrAuthorization) {
    const ServiceRequest request = calls::versionInfo();
    EXPECT_FALSE(request.sendPin);
    EXPECT_FALSE(request.authorization);
    EXPECT_TRUE(calls::decodeVersionInfo(send(request)).endsWith(u"-sim"_s));
}

// Only an array names the operator who connected; anything else must leave the PIN and the operator as they were.
TEST(ConnectionCheckAnswer, OnlyAnArrayOfOperatorsIsAccepted) {
    EXPECT_FALSE(calls::decodeConnectionCheck(answer(Json::array())).has_value());
    const auto op = calls::decodeConnectionCheck(
        answer(Json::array({{{"id", 7}, {"name", "Айгуль"}, {"role", 2}}, {{"id", 8}, {"role", 1}}})));
    ASSERT_TRUE(op.has_value());
    EXPECT_EQ(op->id, 7);
    EXPECT_EQ(op->name, u"Айгуль"_s);

    const Json refused[] = {
        Json::object(),
        Json({{"id", 1}, {"name", "Админ"}, {"role", 1}}), // an operator, but not in a list
        Json(nullptr),
        Json("operators"),
        Json::array({{{"id", nullptr}, {"name", nullptr}, {"role", nullptr}}}),
        Json::array({"Админ"}),
        Json::array({{{"name", "Админ"}}}),
    };
    for (const Json& data : refused)
        EXPECT_THROW(calls::decodeConnectionCheck(answer(data)), std::exception) << data.dump();
}

TEST(CallAnswers, ListsOfTheWrongShapeAreRefused) {
    const Json wrong[] = {Json::object(), Json(nullptr), Json::array({1, 2})};
    for (const Json& data : wrong) {
        EXPECT_THROW(calls::decodeKKMList(answer(data)), std::exception) << data.dump();
        EXPECT_THROW(calls::decodeOfdList(answer(data)), std::exception) << data.dump();
        EXPECT_THROW(calls::decodeOperatorList(answer(data)), std::exception) << data.dump();
    }
    EXPECT_THROW(calls::decodeVendorId(answer(Json::array())), std::exception);
    EXPECT_THROW(calls::decodeVersionInfo(answer({{"previous", {{"versionName", "1.0"}}}})), std::exception);
}

TEST(CallAnswers, KeysAreMatchedWithoutRegardToCaseAndUnreadableDatesGiveNoYear) {
    const auto ofds = calls::decodeOfdList(answer(Json::array({{{"UID", "A1"}, {"Name", "ТОО Оператор"}}})));
    ASSERT_EQ(ofds.size(), 1u);
    EXPECT_EQ(ofds[0].name, u"ТОО Оператор"_s);
    EXPECT_EQ(ofds[0].uid, u"A1"_s);

    const auto dated =
        calls::decodeVendorId(answer({{"vendor_id", "VTX01"}, {"manufacture_date", "2024-03-05T10:00:00"}}));
    EXPECT_EQ(dated.vendorId, u"VTX01"_s);
    EXPECT_EQ(dated.manufactureYear, 2024);
    const auto undated = calls::decodeVendorId(answer({{"vendor_id", "VTX02"}, {"manufacture_date", "soon"}}));
    EXPECT_EQ(undated.vendorId, u"VTX02"_s);
    EXPECT_FALSE(undated.manufactureYear.has_value());
}

} // namespace
