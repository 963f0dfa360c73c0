#pragma once
// Local time for the wire model, through a time zone read once.
//
// Qt's own local time asks the C library for every conversion, and glibc re-reads /etc/localtime (a stat at the
// least) on each of them while TZ is unset: thousands of system calls for one list of cash boxes. Everything the
// mapping and the wire types turn between local time and UTC goes through here instead.
//
//   QDateTime t = vantorix::localzone::at(date, time);     // wall time in the local zone; invalid in a DST gap
//   QDateTime u = vantorix::localzone::toUtc(t);          // the same moment in UTC
//   vantorix::localzone::setZone(QTimeZone("Europe/Berlin")); // a test's zone; QTimeZone() reads the system's again
//
// Values made here carry the zone itself (Qt::TimeZone), so later arithmetic on them keeps its daylight-saving
// rules without asking the C library either. They compare equal to Qt::LocalTime values of the same moment.
// Qt tells nothing on Linux when the system zone changes; a caller that learns of it calls setZone(QTimeZone()).

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

namespace vantorix::localzone {

// The zone local times are in: the system's, read at the first use, unless set.
QTimeZone zone();
// Replaces the zone (thread-safe); an invalid zone makes the next use read the system's again.
void setZone(const QTimeZone& zone);

// The wall time `time` on `date` in the local zone. Invalid for a wall time that a spring-forward skips; in an
// autumn fold, the later (standard-time) moment.
QDateTime at(QDate date, QTime time);
// The moment `msecs` after 1970-01-01T00:00Z, as local time.
QDateTime fromMSecsSinceEpoch(qint64 msecs);
// Any date-time as UTC: a Qt::LocalTime value is taken as a wall time in the local zone (see at()).
QDateTime toUtc(const QDateTime& value);
// The current moment as local time.
QDateTime now();

} // namespace vantorix::localzone
