#include "base/mapper/localzone.h"
#include "base/model/jsonmapper.h"
#include "base/model/kkmobject.h"
#include "modelfixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The mapping's local zone set to one with daylight saving for the length of a test; the process's TZ stays the
// fixture's fixed zone, so a conversion that still asked the C library would show.
class BerlinTime : public ::testing::Test {
protected:
    void SetUp() override {
        const QTimeZone berlin("Europe/Berlin");
        ASSERT_TRUE(berlin.isValid()) << "no time zone data for Europe/Berlin";
        vantorix::localzone::setZone(berlin);
    }
    void TearDown() override { vantorix::localzone::setZone(QTimeZone()); }
};

// 2024 in Berlin: clocks went from 02:00 to 03:00 on 31 March and from 03:00 back to 02:00 on 27 October.
TEST_F(BerlinTime, DateTimesAroundDaylightSavingChanges) {
    const struct {
        const char* label;
        const char* sent;      // the value of shift_open_date as it arrives
        const char* local;     // written back with local times
        const char* universal; // written back with UniversalTime
    } cases[] = {
        {"winter", "2024-01-15T12:00:00.000", "2024-01-15T12:00:00.000", "2024-01-15T11:00:00.000Z"},
        {"summer", "2024-07-15T12:00:00.000", "2024-07-15T12:00:00.000", "2024-07-15T10:00:00.000Z"},
        {"last moment before the gap", "2024-03-31T01:59:59.999", "2024-03-31T01:59:59.999",
         "2024-03-31T00:59:59.999Z"},
        // A wall time the clocks skipped names no moment: the member is not set, as Qt's local time had it.
        {"inside the gap", "2024-03-31T02:30:00", "1899-12-30T00:00:00.000", "1899-12-29T23:00:00.000Z"},
        {"end of the gap", "2024-03-31T03:00:00", "2024-03-31T03:00:00.000", "2024-03-31T01:00:00.000Z"},
        {"before the fold", "2024-10-27T01:59:59.999", "2024-10-27T01:59:59.999", "2024-10-26T23:59:59.999Z"},
        // A wall time that happened twice is taken as the later, standard-time moment.
        {"start of the fold", "2024-10-27T02:00:00", "2024-10-27T02:00:00.000", "2024-10-27T01:00:00.000Z"},
        {"inside the fold", "2024-10-27T02:30:00", "2024-10-27T02:30:00.000", "2024-10-27T01:30:00.000Z"},
        {"after the fold", "2024-10-27T03:00:00", "2024-10-27T03:00:00.000", "2024-10-27T02:00:00.000Z"},
        // UTC and offsets become the local wall time of that moment.
        {"first pass through the fold", "2024-10-27T00:30:00Z", "2024-10-27T02:30:00.000", "2024-10-27T01:30:00.000Z"},
        {"second pass through the fold", "2024-10-27T01:30:00Z", "2024-10-27T02:30:00.000", "2024-10-27T01:30:00.000Z"},
        {"moment just after the gap", "2024-03-31T01:30:00Z", "2024-03-31T03:30:00.000", "2024-03-31T01:30:00.000Z"},
        {"offset east of UTC", "2024-03-31T02:30:00+01:00", "2024-03-31T03:30:00.000", "2024-03-31T01:30:00.000Z"},
        // A day count is local midnight plus the elapsed fraction of 24 hours.
        {"day count on the spring day", "45382.5", "2024-03-31T13:00:00.000", "2024-03-31T11:00:00.000Z"},
        {"day count on the autumn day", "45592.5", "2024-10-27T11:00:00.000", "2024-10-27T10:00:00.000Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const bool isText = c.sent[0] != '4';
        const QByteArray json =
            QByteArray(R"({"shift_open_date":)") + (isText ? "\"" : "") + c.sent + (isText ? "\"" : "") + "}";
        TKKMObject box;
        vantorix::json::read(json, box);
        EXPECT_EQ(vantorix::json::formatDateTime(box.shift_open_date), QByteArray(c.local));
        EXPECT_EQ(vantorix::json::formatDateTime(box.shift_open_date, true), QByteArray(c.universal));
    }
}

TEST_F(BerlinTime, ValuesMadeByTheCallerAndByTheWireTypes) {
    // A Qt::LocalTime value from a page is taken as a wall time in the mapping's zone.
    EXPECT_EQ(vantorix::json::formatDateTime(QDateTime(QDate(2024, 7, 15), QTime(12, 0)), true),
              QByteArray("2024-07-15T10:00:00.000Z"));
    // A time alone is converted on day zero, in winter.
    EXPECT_EQ(vantorix::json::formatTime(QTime(9, 5, 3, 7), true), QByteArray("08:05:03.007Z"));
    // The serial number counts milliseconds from local midnight of 2021-01-01: 181 days later is summer time.
    TKKMObject box;
    box.vendor_id = QStringLiteral("VNTRX%1").arg(qint64(181) * 86400000);
    EXPECT_EQ(vantorix::json::formatDateTime(box.manufacture_date()), QByteArray("2021-07-01T01:00:00.000"));
    const QByteArray written = vantorix::json::write(box, {.universalTime = true});
    EXPECT_NE(written.indexOf(R"("manufacture_date":"2021-06-30T23:00:00.000Z")"), -1) << written.constData();
}

} // namespace
