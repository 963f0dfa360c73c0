/*
 * Converts between Qt date and time values and the wire's forms: fixed-width
 * yyyy-mm-ddThh:mm:ss.zzz text written by hand into small buffers, a parser for date, date-time
 * and time strings that moves any stated offset into local time, and fractional day counts from
 * dayZero(). Conversions between local wall time and UTC go only through localzone.
 */
#include "base/mapper/datetime.h"
#include "base/mapper/localzone.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vantorix::json {

namespace {

constexpr qint64 MsPerDay = 86400000;

void append2(char*& p, int v) {
    *p++ = char('0' + v / 10);
    *p++ = char('0' + v % 10);
}

// Three digits for milliseconds 0..999: 45 gives '0', then append2 writes "45", so "045".
void append3(char*& p, int v) {
    *p++ = char('0' + v / 100);
    append2(p, v % 100);
}

// yyyy-mm-dd; years outside 0..9999 have no four-digit spelling and are clamped rather than garbled.
void appendDateChars(char*& p, const QDate& d) {
    const int y = std::clamp(d.year(), 0, 9999);
    append2(p, y / 100);
    append2(p, y % 100);
    *p++ = '-';
    append2(p, d.month());
    *p++ = '-';
    append2(p, d.day());
}

void appendTimeChars(char*& p, const QTime& t) {
    append2(p, t.hour());
    *p++ = ':';
    append2(p, t.minute());
    *p++ = ':';
    append2(p, t.second());
    *p++ = '.';
    append3(p, t.msec());
}

// Reads exactly count ASCII digits from pos; a text that is too short or any non-digit fails, so
// no sign or space gets through.
bool digitsAt(std::string_view s, size_t pos, size_t count, int& value) {
    if (pos + count > s.size())
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// hh:mm:ss[.f{1,3}][Z][(+|-)hh:mm] from pos to the end; zone in seconds east of UTC when given.
bool parseTimePart(std::string_view s, size_t pos, QTime& time, std::optional<int>& zone) {
    int h, m, sec;
    if (!digitsAt(s, pos, 2, h) || pos + 2 >= s.size() || s[pos + 2] != ':' || !digitsAt(s, pos + 3, 2, m) ||
        pos + 5 >= s.size() || s[pos + 5] != ':' || !digitsAt(s, pos + 6, 2, sec))
        return false;
    pos += 8;
    int ms = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int digits = 0;
        // At most three fraction digits are consumed. A fourth digit stays at pos and makes the
        // end check below fail. Fewer digits are scaled up, so ".5" gives 500 ms and ".05" gives
        // 50.
        while (pos < s.size() && digits < 3 && s[pos] >= '0' && s[pos] <= '9') {
            ms = ms * 10 + (s[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0)
            return false;
        for (int i = digits; i < 3; ++i)
            ms *= 10;
    }
    if (pos < s.size() && s[pos] == 'Z') {
        zone = 0;
        ++pos;
    }
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos] == '-' ? -1 : 1;
        int oh, om;
        if (!digitsAt(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' || !digitsAt(s, pos + 4, 2, om))
            return false;
        if (oh > 23 || om > 59)
            return false;
        // Seconds east of UTC, e.g. "-05:30" gives -19800; an offset after Z replaces Z's zero.
        zone = sign * (oh * 3600 + om * 60);
        pos += 6;
    }
    // Anything left after the zone, or a value such as 24:00:00, rejects the whole string.
    if (pos != s.size() || !QTime::isValid(h, m, sec, ms))
        return false;
    time = QTime(h, m, sec, ms);
    return true;
}

} // namespace

const QDate& dayZero() {
    static const QDate zero(1899, 12, 30);
    return zero;
}

// Writes 24 bytes, or 23 without the Z, with no terminator. An invalid value is written as
// dayZero() midnight, local or turned to UTC, which the readers map back to the invalid not-set
// value.
size_t formatDateTimeTo(char* buffer, const QDateTime& value, bool universalTime) {
    QDate date = dayZero();
    QTime time(0, 0);
    if (universalTime) {
        const QDateTime v = value.isValid() ? localzone::toUtc(value) : localzone::at(date, time).toUTC();
        date = v.date();
        time = v.time();
    } else if (value.isValid()) {
        date = value.date();
        time = value.time();
    }
    char* p = buffer;
    appendDateChars(p, date);
    *p++ = 'T';
    appendTimeChars(p, time);
    if (universalTime)
        *p++ = 'Z';
    return size_t(p - buffer);
}

QByteArray formatDateTime(const QDateTime& value, bool universalTime) {
    char buf[32];
    return QByteArray(buf, qsizetype(formatDateTimeTo(buf, value, universalTime)));
}

QByteArray formatDate(const QDate& value) {
    char buf[16];
    char* p = buf;
    appendDateChars(p, value.isValid() ? value : dayZero());
    return QByteArray(buf, p - buf);
}

QByteArray formatTime(const QTime& value, bool universalTime) {
    QTime t = value.isValid() ? value : QTime(0, 0);
    if (universalTime)
        t = localzone::at(dayZero(), t).toUTC().time();
    char buf[16];
    char* p = buf;
    appendTimeChars(p, t);
    if (universalTime)
        *p++ = 'Z';
    return QByteArray(buf, p - buf);
}

std::optional<Moment> parseMoment(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() < 5)
        return std::nullopt;
    Moment m{Moment::DateOnly, dayZero(), QTime(0, 0)};
    std::optional<int> zone;
    int y, mo, d;
    if (digitsAt(text, 0, 4, y) && text.size() >= 10 && text[4] == '-' && digitsAt(text, 5, 2, mo) && text[7] == '-' &&
        digitsAt(text, 8, 2, d)) {
        // A string shaped like a date that names no real day, such as 2023-02-30, is rejected
        // outright and not tried as a time.
        if (!QDate::isValid(y, mo, d))
            return std::nullopt;
        m.date = QDate(y, mo, d);
        if (text.size() == 10)
            return m;
        if (text[10] != 'T' || !parseTimePart(text, 11, m.time, zone))
            return std::nullopt;
        m.form = Moment::DateAndTime;
    } else if (parseTimePart(text, 0, m.time, zone)) {
        m.form = Moment::TimeOnly;
    } else {
        return std::nullopt;
    }
    // Only forms that carried Z or an offset are moved. The moment is fixed in UTC through its
    // epoch milliseconds and read back in the local zone, so for a time alone the date may move a
    // day off dayZero().
    if (zone) {
        const QDateTime local =
            localzone::fromMSecsSinceEpoch(QDateTime(m.date, m.time, Qt::OffsetFromUTC, *zone).toMSecsSinceEpoch());
        m.date = local.date();
        m.time = local.time();
    }
    return m;
}

QDateTime dateTimeFromDays(double days) {
    // Zero, non-finite counts and counts beyond about 8200 years either way give the invalid,
    // not-set value.
    if (!std::isfinite(days) || days == 0 || std::fabs(days) > 3.0e6)
        return QDateTime();
    // Before day zero the time of day is still counted forward from midnight, as the peer's day counts are.
    const double whole = std::trunc(days);
    // Worked numbers: -1.25 has whole -1 and 0.25 of a day, 21600000 ms, so 1899-12-29 06:00; 2.5
    // gives 1900-01-01 12:00.
    const qint64 ms = qint64(std::llround(std::fabs(days - whole) * double(MsPerDay)));
    return localzone::at(dayZero().addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
}

double daysFromDateTime(const QDateTime& value) {
    if (!value.isValid())
        return 0;
    const qint64 day = dayZero().daysTo(value.date());
    const double fraction = double(value.time().msecsSinceStartOfDay()) / double(MsPerDay);
    // The inverse of dateTimeFromDays, taken from the value's own wall date and time: 1899-12-29
    // 06:00 gives day -1 and fraction 0.25, so -1.25. dayZero() midnight itself gives 0, which
    // reads back as not set.
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

} // namespace vantorix::json
