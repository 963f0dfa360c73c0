#include "base/money/money.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

constexpr double kLimitUnits = double(Money::kClampUnits);

// The units as sign, whole tenge and the four-digit fraction.
struct Parts {
    bool negative;
    qint64 whole;
    qint64 fraction;
};

Parts split(qint64 units) {
    const bool negative = units < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    return {negative, qint64(magnitude / Money::kScale), qint64(magnitude % Money::kScale)};
}

} // namespace

qint64 divideRoundingToEven(__int128 numerator, qint64 denominator) {
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    if (remainder < 0) { // floor division, so that the remainder is never negative
        quotient -= 1;
        remainder += denominator;
    }
    const __int128 twice = remainder * 2;
    if (twice > denominator || (twice == denominator && (quotient & 1) != 0))
        quotient += 1;
    return Money::clamp(quotient);
}

qint64 divideRoundingAwayFromZero(__int128 numerator, qint64 denominator) {
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    __int128 quotient = magnitude / denominator;
    if ((magnitude % denominator) * 2 >= denominator)
        quotient += 1;
    return Money::clamp(negative ? -quotient : quotient);
}

Money Money::fromDouble(double tenge) {
    if (!std::isfinite(tenge))
        return Money();
    const double scaled = tenge * double(kScale);
    if (scaled >= kLimitUnits)
        return Money(kClampUnits);
    if (scaled <= -kLimitUnits)
        return Money(-kClampUnits);
    // `scaled` is the product rounded to a double; fma gives the exact error of that rounding. Only when the
    // rounded product lies exactly halfway between two integers can the error decide the direction.
    const double error = std::fma(tenge, double(kScale), -scaled);
    double rounded = std::nearbyint(scaled); // the current rounding mode: to nearest, ties to even
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5 && error != 0)
        rounded = error > 0 ? std::ceil(scaled) : std::floor(scaled);
    return Money(qint64(rounded));
}

std::optional<Money> Money::parse(QStringView text) {
    qint64 whole = 0;
    int wholeDigits = 0;
    qint64 fraction = 0; // the first four decimals
    int fractionDigits = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    int roundDigit = -1;        // the fifth decimal
    bool beyondNonZero = false; // a non-zero digit after the fifth
    for (const QChar c : text) {
        if (c == u'.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        anyDigit = true;
        if (!seenPoint) {
            if (whole != 0 || digit != 0) // leading zeros do not count
                ++wholeDigits;
            if (wholeDigits > 14)
                return std::nullopt;
            whole = whole * 10 + digit;
        } else if (fractionDigits < 4) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        } else if (roundDigit < 0) {
            roundDigit = digit;
        } else if (digit != 0) {
            beyondNonZero = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    for (int i = fractionDigits; i < 4; ++i)
        fraction *= 10;
    qint64 units = whole * kScale + fraction;
    if (roundDigit > 5 || (roundDigit == 5 && (beyondNonZero || (units & 1) != 0)))
        units += 1;
    return Money(units);
}

bool Money::exceedsWire(QStringView text) {
    // The whole part's significant digits decide first, so that a text too long for parse() still counts as too
    // large rather than as no number at all.
    qsizetype point = text.indexOf(u'.');
    if (point < 0)
        point = text.size();
    if (text.count(u'.') > 1 || text.size() == (point < text.size() ? 1 : 0))
        return false;
    int significant = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == point)
            continue;
        if (c < u'0' || c > u'9')
            return false;
        if (i < point && (significant > 0 || c != u'0'))
            ++significant;
    }
    if (significant > 12) // 10^12 tenge and more
        return true;
    const std::optional<Money> value = parse(text);
    return value && !value->fitsWire();
}

double Money::toDouble() const {
    // Whole and fraction separately: both are exact in a double, so the quotient is the double nearest the value.
    const Parts p = split(m_units);
    const double value = double(p.whole) + double(p.fraction) / double(kScale);
    return p.negative ? -value : value;
}

Money Money::times(Money factor) const {
    return Money(divideRoundingToEven(__int128(m_units) * factor.m_units, kScale));
}

Money Money::containedTax(int percent) const {
    return Money(divideRoundingToEven(__int128(m_units) * percent, 100 + percent));
}

QString Money::format(const QLocale& locale) const {
    const qint64 hundredths = divideRoundingAwayFromZero(m_units, kScale / 100);
    const bool negative = hundredths < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(hundredths) : quint64(hundredths);
    QString text = QString::number(magnitude / 100) + locale.decimalPoint() +
                   QString::number(magnitude % 100).rightJustified(2, u'0');
    return negative ? u"-"_s + text : text;
}

QString Money::formatDot() const {
    return format(QLocale::c());
}

QString Money::toPlainText() const {
    const Parts p = split(m_units);
    QString text = QString::number(p.whole);
    if (p.fraction != 0) {
        QString decimals = QString::number(p.fraction).rightJustified(4, u'0');
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return p.negative ? u"-"_s + text : text;
}

} // namespace vantorix
