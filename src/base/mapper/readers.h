// Typed readers of JSON values for the codecs: each takes the kinds a member of its type may hold and throws
// KindError for any other.
#pragma once

#include "base/mapper/basics.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <string>

namespace vantorix::json::detail {

[[noreturn]] void kindMismatch(const char* expected, const Json& got);
qint64 readInteger(const Json& value, qint64 min, qint64 max);
quint64 readUnsigned64(const Json& value);
double readDouble(const Json& value);
QString readText(const Json& value);
QDateTime readDateTime(const Json& value, const QDateTime& current);
QDate readDate(const Json& value, const QDate& current);
QTime readTime(const Json& value, const QTime& current);
bool keyMatches(const std::string& key, const std::string& lowerName);

} // namespace vantorix::json::detail
