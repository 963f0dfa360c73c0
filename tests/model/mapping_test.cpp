/*
 * Tests the JSON mapping of cash-box, operator, ticket and response records in both directions.
 * Writing goes through write, toJson, dump or requestBody and is compared byte for byte with
 * golden fixture texts from modelData or with literal snippets, so key order and number spelling
 * both matter. Reading goes through read, decode or AssignFromJSON and is checked member by
 * member, including case-insensitive key lookup, constructor defaults kept for absent keys, and
 * KindError reports that name the failing member path. Expected wall times assume the fixed zone
 * five hours east of UTC that modelfixture.h sets, except where ZoneGuard swaps TZ for one test
 * and restores it afterwards.
 */
#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"
#include "base/model/kkmoperator.h"
#include "base/model/operationrecords.h"
#include "modelfixture.h"

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vantorix::json::Json;
using vantorix::test::modelData;

TEST(CashBox, FreshObjectWritesEveryMemberWithIdLast) {
    // A default-constructed object must reproduce the fixture exactly, so adding, renaming or
    // reordering a member means updating cashbox_fresh.json.
    EXPECT_EQ(vantorix::json::write(TKKMObject()), modelData("cashbox_fresh.json"));
}

TEST(CashBox, ListedObjectSurvivesDecodeAndReencodeByteForByte) {
    const QByteArray text = modelData("cashbox_listed.json");
    const auto box = vantorix::json::decode<TKKMObject>(text);
    EXPECT_EQ(box.local_name, QStringLiteral(u"Касса №1"));
    EXPECT_EQ(box.shift_state, ssOpened);
    EXPECT_EQ(box.local_state, lsValuesConflict);
    EXPECT_EQ(box.shift_open_date, QDateTime(QDate(2024, 5, 1), QTime(9, 5, 3, 7)));
    ASSERT_TRUE(box.reg_info.has_value());
    EXPECT_EQ(box.reg_info->kkm.fns_kkm_id, QStringLiteral("010203040506"));
    EXPECT_EQ(box.custom_data["AdvertisingText"].get<std::string>(), QStringLiteral(u"Акция: − 10% ₸").toStdString());
    // Byte equality after a decode and re-encode only holds if the fixture is already in the
    // writer's own form: the same member order, escapes and number spelling.
    EXPECT_EQ(vantorix::json::write(box), text);
    // The copy the settings page edits is made the same way and must not share state with the original.
    TKKMObject copy;
    // AssignFromJSON of AsJSON is the copy path the settings page uses; the copy is then edited
    // through its own reg_info.
    copy.AssignFromJSON(box.AsJSON());
    copy.reg_info->org.inn = QStringLiteral("1");
    QByteArray expected = text;
    // replace edits expected in place, which is fine because it is a separate QByteArray from
    // text. toLatin1 loses nothing here because the writer escapes every non-ASCII character (see
    // textform_test).
    EXPECT_EQ(copy.AsJSON().toLatin1(), expected.replace("123456789012", "1"));
}

TEST(CashBox, ReadingKeepsConstructorDefaultsForAbsentKeys) {
    TKKMObject box;
    // Only ofd_id arrives, so every other member must keep its constructor value; comparing the
    // two whole written texts checks all of them at once.
    vantorix::json::read(R"({"ofd_id":7})", box);
    TKKMObject expected;
    expected.ofd_id = 7;
    EXPECT_EQ(vantorix::json::write(box), vantorix::json::write(expected));
    // These counters start at 1 rather than 0, so a reader that zeroed absent members would fail
    // here.
    EXPECT_EQ(box.fr_shift_number, 1);
    EXPECT_EQ(box.shift_document_number, 1);
}

// The digits after the "VNTRX" prefix count milliseconds from 2021-01-01 00:00. For example,
// 94608000000 ms is 1095 days, which is three 365-day years, giving 2024-01-01. An empty tail, a
// non-digit or a space gives an invalid QDateTime.
TEST(CashBox, ManufactureDateComesFromTheSerialNumberTail) {
    const struct {
        const char* vendorId;
        QDateTime expected;
    } cases[] = {
        {"VNTRX1000", QDateTime(QDate(2021, 1, 1), QTime(0, 0, 1))},
        {"VNTRX0", QDateTime(QDate(2021, 1, 1), QTime(0, 0))},
        {"VNTRX94608000000", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        {"", QDateTime()},
        {"VNTRX", QDateTime()},
        {"VNTRX12x", QDateTime()},
        {"VNTRX 12", QDateTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vendorId);
        TKKMObject box;
        box.vendor_id = QString::fromLatin1(c.vendorId);
        EXPECT_EQ(box.manufacture_date(), c.expected);
    }
    // Written, never read back.
    TKKMObject box;
    // manufacture_date is ignored when reading: the written value is derived from vendor_id (1000
    // ms gives 00:00:01), not from the 2030 value sent, and it is the first key.
    vantorix::json::read(R"({"manufacture_date":"2030-01-01T00:00:00.000","vendor_id":"VNTRX1000"})", box);
    EXPECT_TRUE(vantorix::json::write(box).startsWith(R"({"manufacture_date":"2021-01-01T00:00:01.000",)"));
}

TEST(Operator, NewOperatorIsWrittenInWireOrder) {
    TKKMOperator op;
    op.name = QStringLiteral(u"Иванова Айгерим");
    op.access_pin = QStringLiteral("0420");
    op.role = lrSeniorCashier;
    // The third call repeats 3, so the written bindings depend on how addUnique treats duplicates,
    // as recorded in operator_new.json.
    vantorix::addUnique(op.bindings, 3);
    vantorix::addUnique(op.bindings, 7);
    vantorix::addUnique(op.bindings, 3);
    EXPECT_EQ(vantorix::json::write(op), modelData("operator_new.json"));
    const auto back = vantorix::json::decode<TKKMOperator>(modelData("operator_new.json"));
    EXPECT_EQ(back.name, op.name);
    EXPECT_EQ(back.role, lrSeniorCashier);
    // A custom_data that the fixture does not fill stays a null tree, not an empty object.
    EXPECT_TRUE(back.custom_data.is_null());
}

TEST(Operator, TextMembersKeepDateLikeStringsExactly) {
    // Text members are never parsed as moments, even when they look like ISO dates, times or
    // offsets; the surrounding spaces in the last case must survive too.
    for (const char* name : {"12:30:00", "2024-05-01T10:00:00Z", "2024-05-01", " 2024-05-01T10:00:00+02:00 "}) {
        SCOPED_TRACE(name);
        Json in = {{"name", name}};
        const auto op = vantorix::json::decode<TKKMOperator>(vantorix::json::dump(in));
        EXPECT_EQ(op.name, QString::fromLatin1(name));
        EXPECT_TRUE(vantorix::json::write(op).contains(QByteArray(R"("name":")") + name + '"'));
    }
}

TEST(Operator, RepeatedBindingsAreKeptOnReading) {
    // Reading keeps duplicates as sent; only addUnique filters them.
    const auto op = vantorix::json::decode<TKKMOperator>(QByteArray(R"({"bindings":[5,5,2]})"));
    EXPECT_EQ(op.bindings, (QList<qint64>{5, 5, 2}));
}

// One sale position carrying one tax entry, which is repeated at ticket level. The indented output
// must match the golden file, and the compact output, once decoded and re-indented, must match it
// as well.
TEST(TicketRequest, OnePositionWithVatIndented) {
    TSimpleTicketRequest req;
    req.kkm_ofd_id = 4000123;
    req.pin = QStringLiteral("0420");
    req.operation = OPERATION_SELL;
    TSimpleItem item;
    item.type = ITEM_TYPE_COMMODITY;
    item.commodity.name = QStringLiteral(u"Хлеб \"Бородинский\"");
    item.commodity.section_code = QStringLiteral(u"Отдел 1");
    item.commodity.quantity = 1.5;
    item.commodity.price = 200;
    item.commodity.sum = 300;
    // 32.14 equals 300 × 12 / 112 rounded to two decimals.
    const TSimpleTax vat{101, 12, 32.14, true};
    item.commodity.taxes = {vat};
    item.commodity.barcode = QStringLiteral("4870001234567");
    item.commodity.measure_unit_code = QStringLiteral("796");
    req.items = {item};
    req.payments = {TSimplePayment{PAYMENT_CASH, 300}};
    req.taxes = {vat};
    req.amounts.total = 300;
    const QByteArray golden = modelData("ticket_request_indented.json");
    EXPECT_EQ(vantorix::json::write(req, {.indent = true}), golden);
    // Layout carries no meaning: the compact form reads back to the same record.
    const auto back = vantorix::json::decode<TSimpleTicketRequest>(vantorix::json::write(req));
    EXPECT_EQ(vantorix::json::write(back, {.indent = true}), golden);
}

TEST(Records, KeysAreFoundWithoutRegardToCaseFirstMatchWins) {
    TKKMObject box;
    // Key lookup ignores case, and the first matching key wins, so "Local_Name" gives "A" and the
    // later "local_name" is ignored. Nested records (PRINTER.NAME) are matched the same way.
    vantorix::json::read(R"({"OFD_ID":7,"Local_Name":"A","local_name":"B","PRINTER":{"NAME":"P"}})", box);
    EXPECT_EQ(box.ofd_id, 7u);
    EXPECT_EQ(box.local_name, QStringLiteral("A"));
    EXPECT_EQ(box.printer.name, QStringLiteral("P"));
    // Keys out of member order are found as well.
    const auto op = vantorix::json::decode<TKKMOperator>(QByteArray(R"({"role":3,"zzz":1,"NAME":"x","id":4})"));
    EXPECT_EQ(op.id, 4);
    EXPECT_EQ(op.name, QStringLiteral("x"));
    EXPECT_EQ(op.role, lrCashier);
}

TEST(Records, FixedArraysTakeAtMostTheirLength) {
    const struct {
        const char* json;
        TSimpleNonNullableSum expected;
    } cases[] = {
        {R"({"non_nullable_sums":[9,8,7,6,5]})", {9, 8, 7, 6}},
        {R"({"non_nullable_sums":[9]})", {9, 2, 3, 4}},
        {R"({"non_nullable_sums":[]})", {1, 2, 3, 4}},
        {R"({"non_nullable_sums":null})", {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        TKKMObject box;
        // The preset 1..4 makes any untouched position visible in the result.
        box.non_nullable_sums = {1, 2, 3, 4};
        vantorix::json::read(c.json, box);
        EXPECT_EQ(box.non_nullable_sums, c.expected);
    }
}

TEST(Records, CustomDataTakesOnlyAnObject) {
    const Json previous = {{"AdvertisingText", "old"}};
    const struct {
        const char* json;
        Json expected;
    } cases[] = {
        {R"({"custom_data":"text"})", previous},
        {R"({"custom_data":[1]})", previous},
        {R"({"custom_data":5})", previous},
        {R"({"custom_data":null})", previous},
        {R"({"custom_data":{"AdvertisingText":"new","x":[1]}})", Json::parse(R"({"AdvertisingText":"new","x":[1]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        TKKMObject box;
        box.custom_data = previous;
        vantorix::json::read(c.json, box);
        EXPECT_EQ(box.custom_data, c.expected);
    }
}

TEST(Records, DateTimeMembersReadIsoFormsAndDayCounts) {
    const QDateTime sentinel(QDate(2000, 1, 1), QTime(1, 2, 3));
    const struct {
        const char* value;
        QDateTime expected;
    } cases[] = {
        {R"("2024-05-01T10:00:00.000")", QDateTime(QDate(2024, 5, 1), QTime(10, 0))},
        {R"("2024-05-01T10:00:00Z")", QDateTime(QDate(2024, 5, 1), QTime(15, 0))},
        {R"("2024-05-01")", QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
        {R"("10:30:00")", QDateTime(QDate(1899, 12, 30), QTime(10, 30))},
        {"45413.5", QDateTime(QDate(2024, 5, 1), QTime(12, 0))},
        {R"("1899-12-30T00:00:00.000")", QDateTime()},
        {"0", QDateTime()},
        {R"("2024-05-01 10:00:00")", sentinel},
        {R"("soon")", sentinel},
        {"null", sentinel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TKKMObject box;
        box.shift_open_date = sentinel;
        vantorix::json::read(QByteArray(R"({"shift_open_date":)") + c.value + "}", box);
        EXPECT_EQ(box.shift_open_date, c.expected);
    }
}

TEST(Records, ZoneDesignatorsNeverReachTheCashCore) {
    TKKMObject box;
    // 22:30 at +03:00 is 19:30 UTC, which is 00:30 the next day at +05. It is written as a wall
    // time with no designator.
    vantorix::json::read(R"({"shift_close_date":"2024-05-01T22:30:00+03:00"})", box);
    EXPECT_TRUE(vantorix::json::write(box).contains(R"("shift_close_date":"2024-05-02T00:30:00.000")"));
}

TEST(Records, IncompatibleKindsFailNamingTheMember) {
    const struct {
        const char* json;
        const char* member;
    } cases[] = {
        {R"({"shift_state":"ssOpened"})", "shift_state"},
        {R"({"ofd_id":"7"})", "ofd_id"},
        {R"({"ofd_id":7.5})", "ofd_id"},
        {R"({"ofd_id":-1})", "ofd_id"},
        {R"({"req_num":70000})", "req_num"},
        {R"({"local_name":5})", "local_name"},
        {R"({"is_offline":1})", "is_offline"},
        {R"({"cash_sum":"1.5"})", "cash_sum"},
        {R"({"shift_open_date":true})", "shift_open_date"},
        {R"({"printer":{"type":"ptVCL"}})", "printer.type"},
        {R"({"printer":[]})", "printer"},
        {R"({"bindings":[1,"2"]})", "bindings[1]"},
        {R"({"ads_info":[{"info":{"version":"x"}}]})", "ads_info[0].info.version"},
        {R"({"non_nullable_sums":{}})", "non_nullable_sums"},
        {R"({"non_nullable_sums":[1,"2"]})", "non_nullable_sums[1]"},
        {R"({"reg_info":5})", "reg_info"},
        {R"({"reg_info":{"org":{"tenantId":"5"}}})", "reg_info.org.tenantId"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        TKKMObject box;
        try {
            vantorix::json::read(c.json, box);
            ADD_FAILURE() << "no error";
        } catch (const vantorix::json::KindError& e) {
            EXPECT_EQ(e.member(), c.member);
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.member))) << e.what();
        }
    }
    // Members read before the failing one keep their new values; whole-valued numbers are still integers.
    TKKMObject box;
    // Reading is not all-or-nothing: req_num is already set to 5 when shift_state fails, and
    // ofd_id, which comes after the failure, is never reached.
    EXPECT_THROW(vantorix::json::read(R"({"req_num":5,"shift_state":"x","ofd_id":9})", box), vantorix::json::KindError);
    EXPECT_EQ(box.req_num, 5);
    EXPECT_EQ(box.ofd_id, 0u);
    // A whole-valued double such as 7.0 is accepted for an integer member, and null for a bool or
    // string member raises no error.
    vantorix::json::read(R"({"shift_state":1,"ofd_id":7.0,"is_offline":null,"local_name":null})", box);
    EXPECT_EQ(box.shift_state, ssOpened);
    EXPECT_EQ(box.ofd_id, 7u);
    // The top level must be an object; an array fails.
    EXPECT_THROW(vantorix::json::read("[1]", box), vantorix::json::KindError);
}

TEST(Responses, DerivedFieldsComeBeforeInheritedOnesAndAbsentKeysStayEmpty) {
    const Json data = Json::parse(R"({"fiscal_id":"F1","ofd_name":"KT","fr_shift_number":12,
        "body":{"operation":2},"reg_info":{"org":{"inn":"123456789012"}}})");
    TExtendedTicketResponse resp;
    // Keys absent from the data (qr_code here) leave members empty. body is kept as a raw tree.
    resp.AssignFromJSON(data);
    EXPECT_TRUE(resp.qr_code.isEmpty());
    EXPECT_EQ(resp.fr_shift_number, 12);
    ASSERT_TRUE(resp.reg_info.has_value());
    EXPECT_EQ(resp.reg_info->org.inn, QStringLiteral("123456789012"));
    EXPECT_EQ(resp.body, Json::parse(R"({"operation":2})"));
    const Json written = resp.AsJSONObject();
    std::vector<std::string> keys;
    // The check relies on the written tree keeping keys in the order the writer inserted them: the
    // derived class's fields first, and ads_info last.
    for (const auto& [k, v] : written.items())
        keys.push_back(k);
    ASSERT_GE(keys.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
              (std::vector<std::string>{"fiscal_id", "qr_code", "ofd_name", "ofd_url", "command_type"}));
    EXPECT_EQ(keys.back(), "ads_info");

    TExtendedReportResponse report;
    report.AssignFromJSON(QStringLiteral(R"({"report_type":2,"total_payments":[1.5,2]})"));
    EXPECT_EQ(report.report_type, 2);
    // reg_info stays an empty optional when its key is missing. The mixed 1.5 and 2 both read into
    // the list of doubles.
    EXPECT_FALSE(report.reg_info.has_value());
    EXPECT_EQ(report.total_payments, (QList<double>{1.5, 2}));
}

TEST(Records, VisibilitySetFiltersMembers) {
    // With only mvPublic in the mask, vendor_id and the derived manufacture_date are left out,
    // while ofd_id and id remain.
    const Json publicOnly = vantorix::json::toJson(TKKMObject(), {.visibilities = visibilityBit(mvPublic)});
    EXPECT_FALSE(publicOnly.contains("vendor_id"));
    EXPECT_FALSE(publicOnly.contains("manufacture_date"));
    EXPECT_TRUE(publicOnly.contains("ofd_id"));
    EXPECT_TRUE(publicOnly.contains("id"));
    // Reading with the same set leaves the protected members alone.
    TKKMObject box;
    // The same mask on reading skips vendor_id even though it was sent.
    vantorix::json::read(R"({"vendor_id":"X","ofd_id":3})", box, visibilityBit(mvPublic));
    EXPECT_TRUE(box.vendor_id.isEmpty());
    EXPECT_EQ(box.ofd_id, 3u);
}

TEST(Records, TreeAndTextWritersAgree) {
    const auto box = vantorix::json::decode<TKKMObject>(modelData("cashbox_listed.json"));
    // The tree writer (toJson then dump) and the direct text writer must produce identical bytes,
    // both compact and indented, so a change to one must be made in the other.
    EXPECT_EQ(vantorix::json::dump(vantorix::json::toJson(box)), vantorix::json::write(box));
    EXPECT_EQ(vantorix::json::dump(vantorix::json::toJson(box), true), vantorix::json::write(box, {.indent = true}));
}

} // namespace

namespace {

TEST(Wire, IntegersOfAnySizeTravelInPlainDecimal) {
    // These literals cover the unsigned 64-bit maximum, one past the signed maximum, the signed
    // maximum, the signed minimum and zero, several of them beyond a double's exact range; each
    // must come back digit for digit.
    const char* const literals[] = {"18446744073709551615", "9223372036854775808", "9223372036854775807",
                                    "-9223372036854775808", "0"};
    for (const char* literal : literals) {
        SCOPED_TRACE(literal);
        const std::string member = std::string("\"n\":") + literal;
        const QByteArray sent = QByteArray::fromStdString("{\"custom_data\":{" + member + "}}");
        TKKMObject box;
        vantorix::json::read(sent, box);
        // Through the object's own writer, its tree and the transport's rewriting of a parsed body alike.
        EXPECT_TRUE(vantorix::json::write(box).toStdString().find(member) != std::string::npos)
            << vantorix::json::write(box).toStdString();
        EXPECT_EQ(vantorix::json::toJson(box)["custom_data"], Json::parse("{" + member + "}"));
        // parse then dump of the whole body must also reproduce it unchanged.
        EXPECT_EQ(vantorix::json::dump(vantorix::json::parse(sent)), sent);
    }
}

// Sets the process's time zone for one test and puts the previous one back.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // If TZ is unset, m_old stays empty and the destructor sets TZ to an empty string.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        // tzset makes the C library re-read TZ; without it, local-time conversions would keep the
        // previous zone.
        tzset();
    }
    ~ZoneGuard() {
        setenv("TZ", m_old.c_str(), 1);
        tzset();
    }

private:
    std::string m_old;
};

TEST(RequestBody, DateTimesReachTheCashCoreAsLocalTimeWithoutAZone) {
    const ZoneGuard almaty("Asia/Almaty");
    // Guards against missing zone data: in a UTC zone, a writer that converted to UTC would pass
    // unnoticed.
    ASSERT_NE(QDateTime(QDate(2024, 5, 1), QTime(9, 0)).offsetFromUtc(), 0) << "the zone must not be UTC";
    const struct {
        QDateTime value;
        const char* expected;
    } cases[] = {
        {QDateTime(), R"("date_time":"1899-12-30T00:00:00.000")"}, // left 0, as the receipt page leaves it
        {QDateTime(QDate(2024, 5, 1), QTime(9, 5, 3, 7)), R"("date_time":"2024-05-01T09:05:03.007")"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 30)), R"("date_time":"2024-12-31T23:30:00.000")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        TSimpleTicketRequest request;
        request.date_time = c.value;
        const std::string body = vantorix::json::requestBody(request).toStdString();
        EXPECT_NE(body.find(c.expected), std::string::npos) << body;
        // No value in the body may carry a UTC designator.
        EXPECT_EQ(body.find("Z\""), std::string::npos) << body;
    }
}

} // namespace
