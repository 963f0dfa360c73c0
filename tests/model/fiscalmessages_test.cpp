/*
 * Checks how JSON fiscal bodies decode into the protocol message types through vantorix::json, and
 * how MoneyToDouble and ProtoDateTimeToDateTime turn the decoded parts into plain values. Amounts
 * are whole units plus hundredths. Dates either convert, come back as a null QDateTime when the
 * date is incomplete, or throw ConversionError when they are impossible. The ticket and Z-report
 * fixtures loaded by modelData are compared field by field in their stored units. The later tests
 * pin down the rules for repeated fields, the has-value and required flags, and values of the
 * wrong JSON kind.
 */
#include "base/model/fiscalmessages.h"
#include "base/model/jsonmapper.h"
#include "modelfixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using vantorix::json::Json;
using vantorix::test::modelData;

// Decodes a TMoney from a JSON literal so each money case stays one line.
TMoney money(const char* json) {
    return vantorix::json::decode<TMoney>(QByteArray(json));
}

// The value is bills plus coins divided by 100: 1234 and 5 give 1234.05. Missing keys count as
// zero, and negate flips the sign, so 10 and 50 give -10.5. The largest unsigned 64-bit bills
// value is compared only as the nearest double.
TEST(Money, BillsPlusHundredths) {
    const struct {
        const char* json;
        bool negate;
        double expected;
    } cases[] = {
        {R"({"bills":1234,"coins":5})", false, 1234.05},
        {R"({})", false, 0.0},
        {R"({"bills":0,"coins":99})", false, 0.99},
        {R"({"bills":10,"coins":50})", true, -10.5},
        {R"({"bills":18446744073709551615})", false, 18446744073709551615.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_DOUBLE_EQ(MoneyToDouble(money(c.json), c.negate), c.expected);
    }
}

// A date without a time gives midnight. A time without a date, year 0 or day 0 gives a null
// QDateTime rather than an error.
TEST(ProtoDateTime, ConvertsOrReportsNoDate) {
    const struct {
        const char* json;
        QDateTime expected;
    } cases[] = {
        {R"({"date":{"year":2024,"month":3,"day":1}})", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {R"({"date":{"year":2024,"month":5,"day":1},"time":{"hour":9,"minute":5,"second":3}})",
         QDateTime(QDate(2024, 5, 1), QTime(9, 5, 3))},
        {R"({"time":{"hour":9,"minute":5}})", QDateTime()},
        {R"({"date":{"year":0,"month":5,"day":1},"time":{"hour":9}})", QDateTime()},
        {R"({"date":{"year":2024,"month":5,"day":0}})", QDateTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ProtoDateTimeToDateTime(vantorix::json::decode<TDateTime>(QByteArray(c.json))), c.expected);
    }
    // Values that cannot exist must throw: 29 February of the non-leap year 2023, month 13, hour
    // 24 and second 60.
    for (const char* bad :
         {R"({"date":{"year":2023,"month":2,"day":29}})", R"({"date":{"year":2024,"month":13,"day":1}})",
          R"({"date":{"year":2024,"month":5,"day":1},"time":{"hour":24,"minute":0}})",
          R"({"date":{"year":2024,"month":5,"day":1},"time":{"hour":1,"minute":0,"second":60}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ProtoDateTimeToDateTime(vantorix::json::decode<TDateTime>(QByteArray(bad))), ConversionError);
    }
}

TEST(FiscalBodies, TicketBodyDecodesWithItsUnits) {
    TRequest request;
    request.command = COMMAND_TICKET;
    // Only the ticket member is filled, from the parsed fixture, through fromJson.
    vantorix::json::fromJson(vantorix::json::parse(modelData("ticket_body.json")), request.ticket);
    const TTicketRequest& t = request.ticket;

    EXPECT_EQ(t.operation, OPERATION_SELL);
    EXPECT_EQ(ProtoDateTimeToDateTime(t.date_time), QDateTime(QDate(2024, 5, 1), QTime(9, 5, 3)));
    EXPECT_EQ(t.operator_.name, QStringLiteral(u"Иванова Айгерим"));
    EXPECT_EQ(t.printed_document_number_old, QStringLiteral("1294758103"));
    // The old document number is text, while the new one holds the full unsigned 64-bit maximum
    // exactly.
    EXPECT_EQ(t.printed_document_number, 18446744073709551615ull);
    EXPECT_EQ(t.fr_shift_number, 12u);

    ASSERT_EQ(t.itemsList.size(), 3);
    const TCommodity& bread = t.itemsList[0].commodity;
    EXPECT_EQ(bread.name, QStringLiteral(u"Хлеб \"Бородинский\""));
    // Quantities are stored in thousandths, so 1500 reads back as 1.5.
    EXPECT_DOUBLE_EQ(bread.quantity / 1000.0, 1.5);
    EXPECT_DOUBLE_EQ(MoneyToDouble(bread.price), 200.0);
    EXPECT_DOUBLE_EQ(MoneyToDouble(bread.sum), 300.0);
    ASSERT_EQ(bread.taxesList.size(), 1);
    // Tax percents use thousandths too: 12000 is 12 percent.
    EXPECT_DOUBLE_EQ(bread.taxesList[0].percent / 1000.0, 12.0);
    EXPECT_DOUBLE_EQ(MoneyToDouble(bread.taxesList[0].sum), 32.14);
    // The protocol codes of a tax never come from JSON.
    EXPECT_EQ(bread.taxesList[0].tax_type, TTaxTypeEnum{});
    EXPECT_EQ(bread.taxesList[0].taxation_type, TTaxationTypeEnum{});
    EXPECT_EQ(bread.measure_unit_code, QStringLiteral("796"));

    // The discount line carries its sum in discount and leaves the commodity empty.
    EXPECT_EQ(t.itemsList[1].type, ITEM_TYPE_DISCOUNT);
    EXPECT_DOUBLE_EQ(MoneyToDouble(t.itemsList[1].discount.sum), 10.5);
    EXPECT_TRUE(t.itemsList[1].commodity.name.isEmpty());
    EXPECT_DOUBLE_EQ(t.itemsList[2].commodity.quantity / 1000.0, 2.0);
    EXPECT_DOUBLE_EQ(MoneyToDouble(t.itemsList[2].commodity.price), 15.25);

    ASSERT_EQ(t.paymentsList.size(), 2);
    EXPECT_EQ(t.paymentsList[1].type, PAYMENT_MOBILE);
    EXPECT_DOUBLE_EQ(MoneyToDouble(t.paymentsList[1].sum), 120.0);
    EXPECT_DOUBLE_EQ(MoneyToDouble(t.taxesList[0].sum), 34.29);
    EXPECT_DOUBLE_EQ(MoneyToDouble(t.amounts.total), 320.0);
    EXPECT_DOUBLE_EQ(MoneyToDouble(t.amounts.change), 0.0);
    EXPECT_DOUBLE_EQ(MoneyToDouble(t.amounts.markup.sum), 0.0);
}

TEST(FiscalBodies, ZReportBodyDecodesWithItsUnits) {
    const auto r = vantorix::json::decode<TZXReport>(modelData("zreport_body.json"));
    EXPECT_EQ(ProtoDateTimeToDateTime(r.date_time), QDateTime(QDate(2024, 5, 1), QTime(21, 0)));
    EXPECT_EQ(r.shift_number, 12u);
    ASSERT_EQ(r.sectionsList.size(), 2);
    EXPECT_EQ(r.sectionsList[1].section_code, QStringLiteral(u"Кассир [7]"));
    ASSERT_EQ(r.sectionsList[0].operationsList.size(), 2);
    EXPECT_EQ(r.sectionsList[0].operationsList[1].operation, OPERATION_SELL_RETURN);
    EXPECT_DOUBLE_EQ(MoneyToDouble(r.sectionsList[0].operationsList[1].sum), 100.05);
    ASSERT_EQ(r.taxesList.size(), 2);
    EXPECT_DOUBLE_EQ(r.taxesList[0].percent / 1000.0, 12.0);
    EXPECT_DOUBLE_EQ(MoneyToDouble(r.taxesList[0].operationsList[0].turnover), 900.0);
    EXPECT_DOUBLE_EQ(MoneyToDouble(r.taxesList[0].operationsList[0].sum), 96.43);
    ASSERT_EQ(r.ticket_operationsList.size(), 2);
    const TTicketOperation& sales = r.ticket_operationsList[0];
    EXPECT_EQ(sales.tickets_count, 3u);
    ASSERT_EQ(sales.paymentsList.size(), 2);
    EXPECT_EQ(sales.paymentsList[1].payment, PAYMENT_CARD);
    EXPECT_EQ(sales.paymentsList[1].count, 1u);
    EXPECT_DOUBLE_EQ(MoneyToDouble(sales.paymentsList[0].sum), 600.0);
    EXPECT_EQ(r.ticket_operationsList[1].tickets_count, 0u);
    EXPECT_DOUBLE_EQ(MoneyToDouble(r.cash_sum), 15250.75);
    // The sign comes from the separate is_negative flag, not from the sum itself.
    EXPECT_DOUBLE_EQ(MoneyToDouble(r.revenue.sum, r.revenue.is_negative), -10.5);
    ASSERT_EQ(r.non_nullable_sumsList.size(), 1);
    EXPECT_DOUBLE_EQ(MoneyToDouble(r.non_nullable_sumsList[0].sum), 125000.5);
    EXPECT_DOUBLE_EQ(MoneyToDouble(r.start_shift_non_nullable_sumsList[0].sum), 124100.5);
    EXPECT_EQ(r.money_placementsList[0].operation, MONEY_PLACEMENT_WITHDRAWAL);
    // A shift time missing from the body decodes to a date that converts to an invalid QDateTime.
    EXPECT_FALSE(ProtoDateTimeToDateTime(r.open_shift_time).isValid());
}

TEST(FiscalBodies, RepeatedFieldsAreReplacedAndMayBeAbsent) {
    // An absent, empty or null list all leave the repeated field empty.
    for (const char* body : {R"({"operation":1})", R"({"itemsList":[]})", R"({"itemsList":null})"}) {
        SCOPED_TRACE(body);
        const auto t = vantorix::json::decode<TTicketRequest>(QByteArray(body));
        EXPECT_TRUE(t.itemsList.isEmpty());
    }
    TTicketRequest t;
    t.itemsList.resize(3);
    t.itemsList[0].commodity.name = QStringLiteral("stale");
    // Reading a list replaces the old contents instead of merging with them, so the three stale
    // entries are gone and the one left carries no name.
    vantorix::json::read(R"({"itemsList":[{"type":1}]})", t);
    ASSERT_EQ(t.itemsList.size(), 1);
    EXPECT_TRUE(t.itemsList[0].commodity.name.isEmpty());
}

TEST(FiscalBodies, ScalarKeysMarkTheirFieldsAsSet) {
    TTicketRequest t;
    // Fields are addressed by number: field 1 of a ticket is required, field 5 is not.
    EXPECT_TRUE(t.GetFieldRequired(1));
    EXPECT_FALSE(t.GetFieldRequired(5));
    EXPECT_FALSE(t.AllRequiredFieldsValid());
    vantorix::json::read(R"({"operation":2,"date_time":{"date":{"year":2024}}})", t);
    EXPECT_TRUE(t.GetFieldHasValue(1));
    // A scalar key marks its own field as set, and within the nested date only year is marked.
    EXPECT_FALSE(t.GetFieldHasValue(2)); // a nested message marks nothing
    EXPECT_TRUE(t.date_time.date.FieldHasValue(1));
    EXPECT_FALSE(t.date_time.date.FieldHasValue(2));

    TMoney m;
    EXPECT_FALSE(m.AllRequiredFieldsValid());
    vantorix::json::read(R"({"bills":1,"coins":0})", m);
    EXPECT_TRUE(m.AllRequiredFieldsValid());
    // Clearing the flag of coins, a required field, makes the money invalid again even though its
    // value stays.
    m.SetFieldHasValue(2, false);
    EXPECT_FALSE(m.AllRequiredFieldsValid());
    EXPECT_TRUE(m.GetFieldRequired(2));

    // A message without required fields is valid from the start; required fields without a key count too.
    EXPECT_TRUE(TRegInfo().AllRequiredFieldsValid());
    EXPECT_TRUE(TTax().GetFieldRequired(1));
}

TEST(FiscalBodies, WrongKindsFollowTheMappingRules) {
    TZXReport r;
    try {
        // Bills given as a string instead of a number throw KindError, which names the member by
        // its dotted path.
        vantorix::json::read(R"({"cash_sum":{"bills":"12"}})", r);
        FAIL() << "no error";
    } catch (const vantorix::json::KindError& e) {
        EXPECT_EQ(e.member(), "cash_sum.bills");
    }
}

} // namespace
