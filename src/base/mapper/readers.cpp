/*
 * Turns single JSON values into integers, doubles, strings and dates for the codecs. Null yields
 * the type's empty value, or the caller's current value for dates and times. Any other kind that
 * is not accepted goes to kindMismatch, which throws KindError naming the expected and the actual
 * kind.
 */
#include "base/mapper/readers.h"
#include "base/mapper/datetime.h"
#include "base/mapper/localzone.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vantorix::json {

namespace {

// Tells fractions from integers, so the message says "got a fraction" when 2.5 was given for an
// integer.
std::string describeKind(const Json& value) {
    switch (value.type()) {
    case Json::value_t::number_float:
        return "a fraction";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    default:
        return value.type_name();
    }
}

} // namespace

namespace detail {

// --- reading ----------------------------------------------------------------------------------------------------

void kindMismatch(const char* expected, const Json& got) {
    throw KindError("", std::string("expected ") + expected + ", got " + describeKind(got));
}

// Only ASCII A-Z in key is folded to lower case. lowerName is compared as it is, so it must
// already be lower case.
bool keyMatches(const std::string& key, const std::string& lowerName) {
    const size_t n = key.size();
    if (n != lowerName.size())
        return false;
    const char* a = key.data();
    const char* b = lowerName.data();
    for (size_t i = 0; i < n; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != b[i])
            return false;
    }
    return true;
}

qint64 readInteger(const Json& value, qint64 min, qint64 max) {
    qint64 v = 0;
    switch (value.type()) {
    // Null reads as 0 before the range check below.
    case Json::value_t::null:
        return 0;
    case Json::value_t::number_integer:
        v = value.get<qint64>();
        break;
    case Json::value_t::number_unsigned: {
        const quint64 u = value.get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            throw KindError("", "integer " + std::to_string(u) + " is out of range");
        v = qint64(u);
        break;
    }
    case Json::value_t::number_float: {
        // 5.0 or 1E3 still name a whole number; a real fraction does not.
        const double d = value.get<double>();
        // The 9e15 bound stays below 2^53, where every whole double is exact: 1E3 gives 1000, and
        // 2.5 is a kind mismatch.
        if (d != std::trunc(d) || std::fabs(d) > 9.0e15)
            kindMismatch("an integer", value);
        v = qint64(d);
        break;
    }
    default:
        kindMismatch("an integer", value);
    }
    if (v < min || v > max)
        throw KindError("", "integer " + std::to_string(v) + " is out of range " + std::to_string(min) + ".." +
                                std::to_string(max));
    return v;
}

quint64 readUnsigned64(const Json& value) {
    if (value.is_number_unsigned())
        return value.get<quint64>();
    return quint64(readInteger(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()));
}

double readDouble(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return 0;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return value.get<double>();
    default:
        kindMismatch("a number", value);
    }
}

QString readText(const Json& value) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    // Null gives a null QString, while "" gives an empty one.
    if (value.is_null())
        return QString();
    kindMismatch("a string", value);
}

namespace {

// Null and a string that parseMoment cannot read both give nullopt, so the readers below keep
// current in either case.
std::optional<Moment> momentOf(const Json& value) {
    if (value.is_string())
        return parseMoment(value.get_ref<const std::string&>());
    if (value.is_null())
        return std::nullopt;
    kindMismatch("a date-time string or a day count", value);
}

} // namespace

QDateTime readDateTime(const Json& value, const QDateTime& current) {
    if (value.is_number())
        return dateTimeFromDays(value.get<double>());
    const auto m = momentOf(value);
    if (!m)
        return current;
    // dayZero() midnight is how the not-set moment is spelled, so it reads as an invalid
    // QDateTime. A wall time that a spring-forward skips also comes back invalid from
    // localzone::at.
    if (m->date == dayZero() && m->time == QTime(0, 0))
        return QDateTime();
    return localzone::at(m->date, m->time);
}

QDate readDate(const Json& value, const QDate& current) {
    if (value.is_number()) {
        const QDateTime dt = dateTimeFromDays(value.get<double>());
        // A day count of 0 means not set and gives a null QDate; 2.75 gives 1900-01-01.
        return dt.isValid() ? dt.date() : QDate();
    }
    const auto m = momentOf(value);
    if (!m)
        return current;
    return m->date == dayZero() ? QDate() : m->date;
}

QTime readTime(const Json& value, const QTime& current) {
    if (value.is_number()) {
        const QDateTime dt = dateTimeFromDays(value.get<double>());
        // Only the fraction matters: 1.5 and 0.5 both give 12:00 and 1.0 gives 00:00, while 0
        // gives a null QTime.
        return dt.isValid() ? dt.time() : QTime();
    }
    const auto m = momentOf(value);
    if (!m)
        return current;
    // A date alone gives 00:00 here, the Moment's default.
    return m->time;
}

} // namespace detail

} // namespace vantorix::json
