/*
 * Holds one process-wide time zone behind a mutex, filled from the system on first use and
 * replaceable through setZone. Each helper builds its QDateTime from the copy that zone() returns,
 * taking the lock once per call.
 */
#include "base/mapper/localzone.h"

#include <mutex>

namespace vantorix::localzone {

namespace {

std::mutex& zoneMutex() {
    static std::mutex mutex;
    return mutex;
}

QTimeZone& cachedZone() {
    static QTimeZone zone;
    return zone;
}

} // namespace

QTimeZone zone() {
    std::lock_guard lock(zoneMutex());
    QTimeZone& cached = cachedZone();
    if (!cached.isValid()) {
        cached = QTimeZone::systemTimeZone();
        // A system without a readable zone still converts, as UTC, rather than turning every date invalid.
        if (!cached.isValid())
            cached = QTimeZone::utc();
    }
    return cached;
}

void setZone(const QTimeZone& zone) {
    std::lock_guard lock(zoneMutex());
    cachedZone() = zone;
}

QDateTime at(QDate date, QTime time) {
    return QDateTime(date, time, zone());
}

QDateTime fromMSecsSinceEpoch(qint64 msecs) {
    return QDateTime::fromMSecsSinceEpoch(msecs, zone());
}

QDateTime toUtc(const QDateTime& value) {
    // A Qt::LocalTime value is re-read as wall time in the cached zone instead of through the C
    // library; any other spec converts directly.
    if (value.timeSpec() == Qt::LocalTime)
        return at(value.date(), value.time()).toUTC();
    return value.toUTC();
}

QDateTime now() {
    return fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch());
}

} // namespace vantorix::localzone
