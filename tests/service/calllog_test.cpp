// The call log's lines and files without any call: what an address keeps, and which days' files stay.
#include "base/service/calllog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

TEST(CallLog, AddressKeepsNeitherUserInfoNorQuery) {
    const struct {
        QString url;
        QString logged;
    } cases[] = {
        {u"http://127.0.0.1:8080/GetKKMList"_s, u"http://127.0.0.1:8080/GetKKMList"_s},
        {u"https://admin:secret@kassa.local:443/TradeOperation"_s, u"https://kassa.local:443/TradeOperation"_s},
        {u"http://127.0.0.1:8080/GetKKMList?pin=6183#top"_s, u"http://127.0.0.1:8080/GetKKMList"_s},
        {u"http://user@[::1]:8080/ZXReport"_s, u"http://[::1]:8080/ZXReport"_s},
        {u"http://bad host:8080/x y"_s, u"(адрес не разобран)"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vantorix::addressWithoutSecrets(c.url), c.logged) << c.url.toStdString();
}

TEST(CallLog, FirstLineOfADayRemovesFilesOlderThanThirtyDays) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"logs"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDate today(2026, 12, 13);
    for (int back : {1, 29, 30, 45})
        QFile(vantorix::callLogFile(folder, today.addDays(-back))).open(QIODevice::WriteOnly);
    QFile(QDir(folder).filePath(u"notes.txt"_s)).open(QIODevice::WriteOnly);

    vantorix::CallRecord record{
        QDateTime(today, QTime(10, 0)), u"GetKKMList"_s, u"http://127.0.0.1:8080/GetKKMList"_s, 200, 0, 12, 20, 300};
    vantorix::appendCallRecord(folder, record);
    record.responseCode.reset();
    record.status = 0;
    vantorix::appendCallRecord(folder, record);

    EXPECT_TRUE(QFile::exists(vantorix::callLogFile(folder, today.addDays(-1))));
    EXPECT_TRUE(QFile::exists(vantorix::callLogFile(folder, today.addDays(-29))));
    EXPECT_FALSE(QFile::exists(vantorix::callLogFile(folder, today.addDays(-30))));
    EXPECT_FALSE(QFile::exists(vantorix::callLogFile(folder, today.addDays(-45))));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(u"notes.txt"_s))) << "only the log's own files go";

    QFile file(vantorix::callLogFile(folder, today));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"2026-12-13T10:00:00.000\tGetKKMList\thttp://127.0.0.1:8080/GetKKMList\tstatus=200\tcode=0\t"
              u"duration_ms=12\trequest_bytes=20\tanswer_bytes=300\n"
              u"2026-12-13T10:00:00.000\tGetKKMList\thttp://127.0.0.1:8080/GetKKMList\tstatus=0\tcode=-\t"
              u"duration_ms=12\trequest_bytes=20\tanswer_bytes=300\n"_s);
}

} // namespace
