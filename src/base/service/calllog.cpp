/*
 * Writes one tab-separated line per cash core call to a file per day, and prunes old days.
 * appendCallRecord builds the line before taking the shared mutex. Under the lock it creates the
 * folder if needed and appends the line. When that day's file did not exist before the write, it
 * also deletes files older than the window. User info, query and fragment are stripped from the
 * address before it reaches the line.
 */
#include "base/service/calllog.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace vantorix {

namespace {

const QString kPrefix = u"calls-"_s;
const QString kSuffix = u".log"_s;

// Calls end on several workers at once; their lines must not interleave.
QMutex& logMutex() {
    static QMutex mutex;
    return mutex;
}

void removeOldFiles(QDir dir, const QDate& today) {
    // For day D with kCallLogDays 30, days D-29 through D are kept: 30 files.
    const QDate oldestKept = today.addDays(-(kCallLogDays - 1));
    const QStringList files = dir.entryList({kPrefix + u"*"_s + kSuffix}, QDir::Files);
    for (const QString& name : files) {
        // The text between prefix and suffix must parse as a date; files that do not match stay
        // untouched.
        const QDate day =
            QDate::fromString(name.mid(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size()), u"yyyy-MM-dd"_s);
        if (day.isValid() && day < oldestKept)
            dir.remove(name);
    }
}

} // namespace

QString addressWithoutSecrets(const QString& url) {
    QUrl parsed(url, QUrl::StrictMode);
    // An address that does not parse is replaced whole, so none of its text reaches the log.
    if (!parsed.isValid())
        return u"(адрес не разобран)"_s;
    return parsed.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString callLogLine(const CallRecord& record) {
    return u"%1\t%2\t%3\tstatus=%4\tcode=%5\tduration_ms=%6\trequest_bytes=%7\tanswer_bytes=%8"_s
        .arg(record.time.toString(Qt::ISODateWithMs), record.method, addressWithoutSecrets(record.address))
        .arg(record.status)
        .arg(record.responseCode ? QString::number(*record.responseCode) : u"-"_s)
        .arg(record.durationMs)
        .arg(record.requestBytes)
        .arg(record.answerBytes);
}

QString callLogFile(const QString& folder, const QDate& day) {
    return QDir(folder).filePath(kPrefix + day.toString(u"yyyy-MM-dd"_s) + kSuffix);
}

void appendCallRecord(const QString& folder, const CallRecord& record) {
    if (folder.isEmpty())
        return;
    // The line is built before locking, so the locked section covers only the disk work.
    const QByteArray line = callLogLine(record).toUtf8() + '\n';
    const QDate day = record.time.date();
    QMutexLocker lock(&logMutex());
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        return;
    const QString path = callLogFile(folder, day);
    // Checked before opening, because opening with Append creates the file.
    const bool newDay = !QFile::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line);
    file.close();
    if (newDay)
        removeOldFiles(dir, day);
}

} // namespace vantorix
