// The date-time forms of the wire: ISO 8601 spellings and the day counts, converted through the local zone read
// once (base/mapper/localzone.h), not through the C library per value.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>
#include <string_view>

namespace vantorix::json {

// 1899-12-30, day 0 of the day counts and the date of the "not set" moment.
const QDate& dayZero();

// The date and time spellings of the text form.
QByteArray formatDateTime(const QDateTime& value, bool universalTime = false);
QByteArray formatDate(const QDate& value);
QByteArray formatTime(const QTime& value, bool universalTime = false);
// The same into a caller's buffer of at least 32 bytes; returns the length.
size_t formatDateTimeTo(char* buffer, const QDateTime& value, bool universalTime);

// A date, date-time or time recognised in a string (ISO 8601 forms of the wire), already converted to local time.
struct Moment {
    enum Form { DateOnly, DateAndTime, TimeOnly } form;
    QDate date; // 1899-12-30 for a time alone
    QTime time; // 00:00 for a date alone
};
std::optional<Moment> parseMoment(std::string_view text);

// The day count since 1899-12-30 00:00 (local) with the time as fraction, as the cash core's day counts are.
QDateTime dateTimeFromDays(double days);
double daysFromDateTime(const QDateTime& value);

} // namespace vantorix::json
