/*
 * Fixes the exact text form of the JSON layer: string escaping to pure ASCII, spelling of doubles
 * and integers, date and time formats, day-count conversion, indented layout, parse-error
 * positions and which strings count as moments. Many cases run through both the typed writer
 * (write of a record) and the tree writer (dump of a Json), which must agree character for
 * character. Expected times assume the fixed +05 zone from modelfixture.h.
 */
#include "base/model/jsonmapper.h"
#include "base/model/operationrecords.h"
#include "modelfixture.h"

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vantorix::json::Json;

struct EscapeCase {
    const char* label;
    QString text;
    // label feeds SCOPED_TRACE; written is the expected JSON string, quotes included.
    const char* written; // the JSON string as it must appear, quotes included
};

// Builds "ab", NUL, "cd" by appending, so the NUL is part of the QString and the writer's stop at
// the first NUL can be observed.
QString withNul() {
    QString s = QStringLiteral("ab");
    s.append(QChar(0));
    s.append(QStringLiteral("cd"));
    return s;
}

TEST(TextForm, StringsAreWrittenAsPureAsciiWithLowerCaseEscapes) {
    const EscapeCase cases[] = {
        {"cyrillic and tenge", QStringLiteral(u"Касса ₸"), R"("\u041a\u0430\u0441\u0441\u0430 \u20b8")"},
        {"kazakh letters", QStringLiteral(u"Әнұр"), R"("\u04d8\u043d\u04b1\u0440")"},
        {"quote backslash tab", QStringLiteral("a\"b\\c\td"), R"("a\"b\\c\td")"},
        {"short escapes", QStringLiteral("\b\f\n\r"), R"("\b\f\n\r")"},
        {"other controls and DEL", QStringLiteral("\x01\x1f\x7f"), R"("\u0001\u001f\u007f")"},
        {"slash stays", QStringLiteral("http://x/y"), R"("http://x/y")"},
        {"outside the BMP", QStringLiteral(u"😀"), R"("\ud83d\ude00")"},
        {"ends at NUL", withNul(), R"("ab")"},
        {"empty", QString(), R"("")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Typed members are written from UTF-16, trees from UTF-8: both must spell it the same.
        TSimplePair pair{c.text, QString()};
        EXPECT_EQ(vantorix::json::write(pair), QByteArray(R"({"key":)") + c.written + R"(,"value":""})");
        // toStdString gives UTF-8, so this runs the same text through the tree writer's UTF-8
        // path.
        EXPECT_EQ(vantorix::json::dump(Json(c.text.toStdString())), QByteArray(c.written));
    }
}

TEST(TextForm, KeysAreEscapedLikeValues) {
    Json tree = Json::object();
    tree[QStringLiteral(u"ключ").toStdString()] = 1;
    // Keys follow the same ASCII escaping as values.
    EXPECT_EQ(vantorix::json::dump(tree), QByteArray(R"({"\u043a\u043b\u044e\u0447":1})"));
}

TEST(TextForm, BrokenUtf8InATreeNeverLeavesRaw) {
    EXPECT_EQ(vantorix::json::dump(Json(std::string("a\xC3"
                                                    "b\xFF"))),
              QByteArray(R"("a\ufffdb\ufffd")"));
}

TEST(TextForm, DoublesUseTheShortestGeneralFormWithFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1500, "1500"},
        {0.5, "0.5"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {32.14, "32.14"},
        {-0.25, "-0.25"},
        {1e20, "1E20"},
        {-1e20, "-1E20"},
        {1.5e-6, "1.5E-6"},
        {0.00001, "0.00001"},
        {0.000123, "0.000123"},
        {9.9e-6, "9.9E-6"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {100.1, "100.1"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {123456.789, "123456.789"},
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vantorix::json::formatDouble(c.value), QByteArray(c.text));
        EXPECT_EQ(vantorix::json::dump(Json(c.value)), QByteArray(c.text));
    }
}

TEST(TextForm, IntegersArePlainAndUnsigned64TravelsSigned) {
    EXPECT_EQ(vantorix::json::dump(Json::parse("[-5,0,9223372036854775807]")),
              QByteArray("[-5,0,9223372036854775807]"));
    TSimpleTicketAdInfo info;
    info.version = std::numeric_limits<quint64>::max();
    // A quint64 member is written as the signed 64-bit value with the same bits, so the maximum
    // appears as -1 and reads back as the maximum.
    EXPECT_EQ(vantorix::json::write(info), QByteArray(R"({"type":0,"version":-1})"));
    TSimpleTicketAdInfo back;
    vantorix::json::read(R"({"version":-1})", back);
    EXPECT_EQ(back.version, std::numeric_limits<quint64>::max());
}

TEST(TextForm, DatesTimesAndDateTimes) {
    const QDateTime moment(QDate(2024, 5, 1), QTime(9, 5, 3, 7));
    EXPECT_EQ(vantorix::json::formatDateTime(moment), QByteArray("2024-05-01T09:05:03.007"));
    // The test zone is five hours east of UTC.
    EXPECT_EQ(vantorix::json::formatDateTime(moment, true), QByteArray("2024-05-01T04:05:03.007Z"));
    // An invalid QDateTime or QDate is written as the day-zero date 1899-12-30.
    EXPECT_EQ(vantorix::json::formatDateTime(QDateTime()), QByteArray("1899-12-30T00:00:00.000"));
    EXPECT_EQ(vantorix::json::formatDate(QDate(2024, 5, 1)), QByteArray("2024-05-01"));
    EXPECT_EQ(vantorix::json::formatDate(QDate()), QByteArray("1899-12-30"));
    EXPECT_EQ(vantorix::json::formatTime(QTime(9, 5, 3, 7)), QByteArray("09:05:03.007"));
    // A time alone is converted to UTC as if on day zero: 09:05 at +05 gives 04:05Z.
    EXPECT_EQ(vantorix::json::formatTime(QTime(9, 5, 3, 7), true), QByteArray("04:05:03.007Z"));
}

TEST(TextForm, DayCountsMatchThePeers) {
    // Day counts run from 1899-12-30, and the fraction is a share of 24 hours.
    EXPECT_EQ(vantorix::json::dateTimeFromDays(45413.5), QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
    // The integer part picks the day and the fraction's magnitude is the time of day, so -1.25 is
    // 1899-12-29 06:00, not 1899-12-28 18:00.
    EXPECT_EQ(vantorix::json::dateTimeFromDays(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_FALSE(vantorix::json::dateTimeFromDays(0).isValid());
    EXPECT_DOUBLE_EQ(vantorix::json::daysFromDateTime(QDateTime(QDate(2024, 5, 1), QTime(18, 0))), 45413.75);
    EXPECT_DOUBLE_EQ(vantorix::json::daysFromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(TextForm, IndentedLayoutUsesTwoSpacesAndCrLf) {
    const Json tree = Json::parse(R"({"a":[1,{"b":null},[]],"c":{}})");
    EXPECT_EQ(vantorix::json::dump(tree), QByteArray(R"({"a":[1,{"b":null},[]],"c":{}})"));
    // The indented form uses two spaces per level, CRLF line breaks and ": " after keys; empty
    // containers stay {} and [] on one line.
    EXPECT_EQ(vantorix::json::dump(tree, true), QByteArray("{\r\n  \"a\": [\r\n    1,\r\n    {\r\n      \"b\": null\r\n"
                                                           "    },\r\n    []\r\n  ],\r\n  \"c\": {}\r\n}"));
}

TEST(TextForm, ParseErrorsNameLineAndColumn) {
    try {
        vantorix::json::parse(QByteArray("{\n  \"a\": ,\n}"));
        FAIL() << "no error";
    } catch (const vantorix::json::ParseError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.column(), 8);
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(". (Line: 2 Col: 8)"))) << e.what();
    }
    // Empty input is a parse error, not an empty tree.
    EXPECT_THROW(vantorix::json::parse(QByteArray()), vantorix::json::ParseError);
}

TEST(TextForm, MomentsAreRecognisedOnlyInTheirIsoForms) {
    using M = vantorix::json::Moment;
    const struct {
        const char* text;
        bool recognised;
        M::Form form;
        QDate date;
        QTime time;
    } cases[] = {
        {"2024-05-01T10:00:00.000", true, M::DateAndTime, {2024, 5, 1}, {10, 0}},
        {"2024-05-01T10:00:00", true, M::DateAndTime, {2024, 5, 1}, {10, 0}},
        {"2024-05-01T10:00:00.5", true, M::DateAndTime, {2024, 5, 1}, {10, 0, 0, 500}},
        {" 2024-05-01T10:00:00 ", true, M::DateAndTime, {2024, 5, 1}, {10, 0}},
        {"2024-05-01T10:00:00Z", true, M::DateAndTime, {2024, 5, 1}, {15, 0}},
        {"2024-05-01T22:00:00Z", true, M::DateAndTime, {2024, 5, 2}, {3, 0}},
        {"2024-05-01T10:00:00+02:00", true, M::DateAndTime, {2024, 5, 1}, {13, 0}},
        {"2024-05-01T10:00:00.250-01:30", true, M::DateAndTime, {2024, 5, 1}, {16, 30, 0, 250}},
        {"2024-05-01", true, M::DateOnly, {2024, 5, 1}, {0, 0}},
        {"12:30:00", true, M::TimeOnly, {1899, 12, 30}, {12, 30}},
        {"2024-05-01 10:00:00", false, {}, {}, {}},
        {"2024-02-30", false, {}, {}, {}},
        {"2024-05-01T24:00:00", false, {}, {}, {}},
        {"2024-05-01T10:00", false, {}, {}, {}},
        {"2024-05-01T10:00:00.1234", false, {}, {}, {}},
        {"12:30", false, {}, {}, {}},
        {"1234", false, {}, {}, {}},
        {"Иванов", false, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto m = vantorix::json::parseMoment(c.text);
        ASSERT_EQ(m.has_value(), c.recognised);
        if (!m)
            continue;
        EXPECT_EQ(m->form, c.form);
        EXPECT_EQ(m->date, c.date);
        EXPECT_EQ(m->time, c.time);
    }
}

} // namespace
