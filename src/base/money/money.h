// Money as the receipt pages count it: an integer number of ten-thousandths of a tenge, so that sums, differences
// and comparisons are exact and a double never takes part in the arithmetic.
//
//     Money price = Money::parseOrZero(u"150.5");          // typed amounts read "." whatever the locale
//     Money sum = price.times(Money::fromDouble(2));       // 301.0000, product rounded to four decimals
//     QString shown = sum.format(QLocale()) + u" ₸"_s;     // "301.00" or "301,00"
//     double wire = sum.toDouble();                        // amounts travel as doubles in tenge
//
// The arithmetic rounds (from a double, a product, a quotient) to the nearest ten-thousandth, ties to even. What is
// shown rounds to the hundredth with ties away from zero, as tenge amounts are rounded on the printed documents:
// a VAT of 0.945 shows 0.95 on the page, as on the receipt.
//
// Nothing wraps around: results beyond ±10^14 tenge stay there. Amounts travel as doubles, which carry every
// ten-thousandth exactly only below 2^39 tenge; fitsWire() says whether an amount may be sent.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace vantorix {

class Money {
public:
    static constexpr qint64 kScale = 10000;
    // The clamp of every result: ±10^14 tenge.
    static constexpr qint64 kClampUnits = 1'000'000'000'000'000'000;
    // The largest amount a double carries to the ten-thousandth: below 2^39 tenge every such value reads back
    // unchanged, above it neighbours start to share one double.
    static constexpr qint64 kWireLimitUnits = (qint64(1) << 39) * kScale - 1;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(clamp(units)); }
    // The nearest ten-thousandth of `tenge` (the exact binary value, ties to even); 0 for NaN or infinity. Values
    // beyond ±10^14 tenge are clamped there: no receipt comes near it.
    static Money fromDouble(double tenge);
    // Digits with at most one "." and at least one digit ("12", "12.5", ".5", "5."); more than four decimals are
    // rounded, ties to even. Anything else, including a sign, a comma, a lone "." or over 14 integer digits, is
    // not a number.
    static std::optional<Money> parse(QStringView text);
    static Money parseOrZero(QStringView text) { return parse(text).value_or(Money()); }
    // A well-formed amount text (as parse() reads it, of any length) whose value the wire cannot carry.
    static bool exceedsWire(QStringView text);
    static constexpr Money wireLimit() { return Money(kWireLimitUnits); }

    constexpr qint64 units() const { return m_units; }
    constexpr bool fitsWire() const { return m_units >= -kWireLimitUnits && m_units <= kWireLimitUnits; }
    double toDouble() const;

    // The product rounded to four decimals.
    Money times(Money factor) const;
    // The value-added tax contained in this amount at `percent`: amount × p / (100 + p), rounded to four decimals.
    Money containedTax(int percent) const;

    // "%.2f": two decimals with the locale's decimal separator, no grouping; a tie rounds away from zero.
    QString format(const QLocale& locale) const;
    // Two decimals with "." ("150.00").
    QString formatDot() const;
    // Shortest text with "." that reads back as this value: 12.5 -> "12.5", 100 -> "100".
    QString toPlainText() const;

    // Sums and differences are exact within the clamp and stay at it beyond.
    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money other) const { return Money(clamp(__int128(m_units) + other.m_units)); }
    constexpr Money operator-(Money other) const { return Money(clamp(__int128(m_units) - other.m_units)); }
    constexpr Money& operator+=(Money other) { return *this = *this + other; }
    constexpr Money& operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money&) const = default;

    static constexpr qint64 clamp(__int128 units) {
        return units > kClampUnits ? kClampUnits : units < -kClampUnits ? -kClampUnits : qint64(units);
    }

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// Divide with rounding to the nearest integer, ties to even or away from zero; `denominator` must be positive. The
// quotient is clamped to ±10^14 tenge in units.
qint64 divideRoundingToEven(__int128 numerator, qint64 denominator);
qint64 divideRoundingAwayFromZero(__int128 numerator, qint64 denominator);

} // namespace vantorix
