// Money as the receipt pages count it: an integer number of ten-thousandths of a tenge, so that sums, differences
// and comparisons are exact and a double never takes part in the arithmetic.
//
//     Money price = Money::parseOrZero(u"150.5");          // typed amounts read "." whatever the locale
//     Money sum = price.times(Money::fromDouble(2));       // 301.0000, product rounded to four decimals
//     QString shown = sum.format(QLocale()) + u" ₸"_s;     // "301.00" or "301,00"
//     double wire = sum.toDouble();                        // amounts travel as doubles in tenge
//
// Every rounding (from a double, a product, a quotient, to two decimals for display) goes to the nearest value,
// ties to even.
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

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    // The nearest ten-thousandth of `tenge` (the exact binary value, ties to even); 0 for NaN or infinity. Values
    // beyond ±10^14 tenge are clamped there: no receipt comes near it.
    static Money fromDouble(double tenge);
    // Digits with at most one "." and at least one digit ("12", "12.5", ".5", "5."); more than four decimals are
    // rounded, ties to even. Anything else, including a sign, a comma, a lone "." or over 14 integer digits, is
    // not a number.
    static std::optional<Money> parse(QStringView text);
    static Money parseOrZero(QStringView text) { return parse(text).value_or(Money()); }

    constexpr qint64 units() const { return m_units; }
    double toDouble() const;

    // The product rounded to four decimals.
    Money times(Money factor) const;
    // The value-added tax contained in this amount at `percent`: amount × p / (100 + p), rounded to four decimals.
    Money containedTax(int percent) const;

    // "%.2f": two decimals with the locale's decimal separator, no grouping.
    QString format(const QLocale& locale) const;
    // Two decimals with "." ("150.00").
    QString formatDot() const;
    // Shortest text with "." that reads back as this value: 12.5 -> "12.5", 100 -> "100".
    QString toPlainText() const;

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money other) const { return Money(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return Money(m_units - other.m_units); }
    constexpr Money& operator+=(Money other) {
        m_units += other.m_units;
        return *this;
    }
    constexpr Money& operator-=(Money other) {
        m_units -= other.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// Divides with rounding to the nearest integer, ties to even; `denominator` must be positive.
qint64 divideRoundingToEven(__int128 numerator, qint64 denominator);

} // namespace vantorix
