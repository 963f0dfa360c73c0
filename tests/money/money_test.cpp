// Fixed-point money: conversions from doubles and typed texts, products and contained VAT, and display.
#include "base/money/money.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

using vantorix::Money;

namespace {

struct FromDoubleCase {
    double value;
    // Expected value in ten-thousandths: 150 becomes 1500000.
    qint64 units;
};

class MoneyFromDouble : public testing::TestWithParam<FromDoubleCase> {};

// Rounding works on the exact binary value of the double. 0.03125 is 312.5 units and goes to the
// even 312, while 0.09375 (937.5 units) goes to 938. NaN and infinity give 0.
TEST_P(MoneyFromDouble, RoundsToTheNearestTenThousandthTiesToEven) {
    EXPECT_EQ(Money::fromDouble(GetParam().value).units(), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyFromDouble,
    testing::Values(FromDoubleCase{0, 0}, FromDoubleCase{150, 1500000}, FromDoubleCase{0.335, 3350},
                    FromDoubleCase{1.005, 10050},
                    // 300 × 12 / 112 = 32.142857…: nearest is 32.1429
                    FromDoubleCase{300.0 * 12 / 112, 321429},
                    // exact binary ties: 0.03125 and 0.09375 go to the even neighbour
                    FromDoubleCase{0.03125, 312}, FromDoubleCase{0.09375, 938}, FromDoubleCase{-0.03125, -312},
                    // near-ties decide by the stored value: 1.00005 lies a little above, 2.00005 a little below
                    FromDoubleCase{1.00005, 10001}, FromDoubleCase{2.00005, 20000}, FromDoubleCase{0.00015, 1},
                    FromDoubleCase{-2.5, -25000}, FromDoubleCase{std::numeric_limits<double>::quiet_NaN(), 0},
                    FromDoubleCase{std::numeric_limits<double>::infinity(), 0}));

struct ParseCase {
    const char16_t* text;
    // nullopt means the text must be rejected.
    std::optional<qint64> units;
};

class MoneyParse : public testing::TestWithParam<ParseCase> {};

// Plain digits with at most one point and digits on at least one side of it. A sign, comma, space,
// second point or an integer part that is too large is rejected. Extra decimals round to even on
// the exact decimal: 0.33335 is 3333.5 units and gives 3334, 0.33345 is 3334.5 and also gives
// 3334, and 0.333451 is above the tie and gives 3335.
TEST_P(MoneyParse, ReadsDigitsWithOnePointOnly) {
    const auto parsed = Money::parse(QStringView(GetParam().text));
    ASSERT_EQ(parsed.has_value(), GetParam().units.has_value());
    if (parsed) {
        EXPECT_EQ(parsed->units(), *GetParam().units);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyParse,
                         testing::Values(ParseCase{u"150", 1500000}, ParseCase{u"12.5", 125000}, ParseCase{u".5", 5000},
                                         ParseCase{u"5.", 50000}, ParseCase{u"0", 0}, ParseCase{u"007.10", 71000},
                                         ParseCase{u"0.33335", 3334}, ParseCase{u"0.33345", 3334},
                                         ParseCase{u"0.333451", 3335}, ParseCase{u"", std::nullopt},
                                         ParseCase{u".", std::nullopt}, ParseCase{u"1.2.3", std::nullopt},
                                         ParseCase{u"1,5", std::nullopt}, ParseCase{u"-5", std::nullopt},
                                         ParseCase{u" 5", std::nullopt}, ParseCase{u"123456789012345", std::nullopt},
                                         ParseCase{u"00000000000000012", 120000}));

TEST(Money, ProductsAndContainedTaxRoundToFourDecimals) {
    // A product is rounded to four decimals: 0.335 × 3 = 1.005, which is 10050 units.
    EXPECT_EQ(Money::parseOrZero(u"0.335").times(Money::fromDouble(3)).units(), 10050);
    EXPECT_EQ(Money::parseOrZero(u"150").times(Money::fromDouble(2)).units(), 3000000);
    // 0.0001 × 0.5 = 0.00005: a tie, to even (0)
    EXPECT_EQ(Money::fromUnits(1).times(Money::parseOrZero(u"0.5")).units(), 0);
    EXPECT_EQ(Money::fromUnits(3).times(Money::parseOrZero(u"0.5")).units(), 2);
    // containedTax(12) is amount × 12 / 112: 450 gives 48.2142857…, rounded to 482143 units, and
    // 112 gives exactly 12.
    EXPECT_EQ(Money::parseOrZero(u"450").containedTax(12).units(), 482143); // 48.2142857…
    EXPECT_EQ(Money::parseOrZero(u"112").containedTax(12).units(), 120000);
    EXPECT_EQ(Money::parseOrZero(u"300").containedTax(12).units(), 321429);
}

// Display uses two decimals, the locale's decimal separator and no grouping. Ties go away from
// zero on the exact fixed-point value, so 1.005 shows as 1.01.
TEST(Money, DisplaysTwoDecimalsWithTheLocaleSeparatorTiesAwayFromZero) {
    const QLocale comma(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(Money::parseOrZero(u"48.2143").format(QLocale::c()), QStringLiteral("48.21"));
    EXPECT_EQ(Money::parseOrZero(u"48.2143").format(comma), QStringLiteral("48,21"));
    EXPECT_EQ(Money::parseOrZero(u"1234567.5").format(comma), QStringLiteral("1234567,50")); // no grouping
    const struct {
        const char16_t* value;
        const char* shown;
    } ties[] = {{u"0.125", "0.13"},  {u"0.135", "0.14"}, {u"1.005", "1.01"}, {u"0.945", "0.95"},
                {u"0.1249", "0.12"}, {u"2.5", "2.50"},   {u"0", "0.00"}};
    for (const auto& t : ties) {
        const Money value = Money::parseOrZero(QStringView(t.value));
        EXPECT_EQ(value.formatDot(), QString::fromLatin1(t.shown));
        // A negative value mirrors the positive with a leading minus; zero shows 0.00 without a
        // sign.
        EXPECT_EQ((-value).formatDot(),
                  value.units() == 0 ? QStringLiteral("0.00") : u'-' + QString::fromLatin1(t.shown));
    }
}

// Amounts travel as doubles: up to the limit each ten-thousandth reads back unchanged, and nothing wraps around.
TEST(Money, WireLimitAndNoWrapAround) {
    const qint64 limit = Money::kWireLimitUnits;
    // Each value converted to a double and back must return the same units, up to the wire limit
    // and also at 2^52 units.
    for (const qint64 units : {limit, limit - 1, limit - 4999, (qint64(1) << 39) * 10000 - 12345, qint64(1) << 52})
        EXPECT_EQ(Money::fromDouble(Money::fromUnits(units).toDouble()).units(), units) << units;
    EXPECT_TRUE(Money::wireLimit().fitsWire());
    EXPECT_TRUE((-Money::wireLimit()).fitsWire());
    // One unit beyond the limit no longer fits the wire.
    EXPECT_FALSE((Money::wireLimit() + Money::fromUnits(1)).fitsWire());

    const struct {
        const char16_t* text;
        bool exceeds;
    } texts[] = {{u"549755813887.9999", false},
                 {u"549755813888", true},
                 {u"99999999999999999999", true},
                 {u"1000000000000.5", true},
                 {u"0000000000000001", false},
                 {u"150.5", false},
                 {u"1.2.3", false},
                 {u".", false},
                 {u"", false}};
    for (const auto& t : texts)
        EXPECT_EQ(Money::exceedsWire(QStringView(t.text)), t.exceeds) << QString::fromUtf16(t.text).toStdString();

    // 10 000 000 × 1 000 000 000 is 10^16 tenge: it stays at the clamp, positive and beyond the wire.
    const Money product = Money::parseOrZero(u"10000000").times(Money::fromDouble(1e9));
    // 10^16 tenge is 10^20 units, beyond qint64, so the product saturates at kClampUnits instead
    // of wrapping.
    EXPECT_EQ(product.units(), Money::kClampUnits);
    EXPECT_FALSE(product.fitsWire());
    // Adding or subtracting saturated values stays at ±kClampUnits.
    EXPECT_EQ((product + product).units(), Money::kClampUnits);
    EXPECT_EQ((-product - product).units(), -Money::kClampUnits);
    // fromUnits clamps its input as well.
    EXPECT_EQ(Money::fromUnits(std::numeric_limits<qint64>::max()).units(), Money::kClampUnits);
}

TEST(Money, PlainTextKeepsOnlyTheDecimalsNeededAndReadsBack) {
    // toPlainText keeps only the decimals needed (12.5, 100), and a value converted to a double
    // and back through fromDouble must compare equal.
    for (const char16_t* text : {u"12.5", u"100", u"0.335", u"0.0001", u"999999.9999"}) {
        const Money value = Money::parseOrZero(QStringView(text));
        EXPECT_EQ(value.toPlainText(), QString::fromUtf16(text));
        EXPECT_EQ(Money::fromDouble(value.toDouble()), value) << value.toPlainText().toStdString();
    }
}

} // namespace
