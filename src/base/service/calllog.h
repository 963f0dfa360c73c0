// The call log support staff ask for: one line per cash core call in a file per day under the program's data
// folder ("logs/"), the last 30 days kept.
//
//     vantorix::CallRecord record{QDateTime::currentDateTime(), u"GetKKMList"_s, url, 200, 0, 35, 19, 2048};
//     vantorix::appendCallRecord(folder, record);   // on a worker thread: it touches the disk
//
// A line holds the time, the method, the address without user name, password, query or fragment, the HTTP status,
// the "response_code" (or "-"), the duration and the sizes of request and answer. Never a body, a PIN or a token:
// they are not even handed in.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vantorix {

inline constexpr int kCallLogDays = 30;

struct CallRecord {
    QDateTime time;
    QString method;
    QString address;
    int status = 0;
    std::optional<qint32> responseCode;
    qint64 durationMs = 0;
    qint64 requestBytes = 0;
    qint64 answerBytes = 0;
};

// `url` with only scheme, host, port and path left.
QString addressWithoutSecrets(const QString& url);
// The record as its line in the file, without the line feed.
QString callLogLine(const CallRecord& record);
// The file of `day` in `folder` ("calls-yyyy-MM-dd.log").
QString callLogFile(const QString& folder, const QDate& day);

// Appends the record's line to the file of its day in `folder` (created if missing); the first line of a day also
// removes the files of days more than kCallLogDays back. Safe from any thread; failures are dropped, as a log that
// cannot be written must never stop a call.
void appendCallRecord(const QString& folder, const CallRecord& record);

} // namespace vantorix
