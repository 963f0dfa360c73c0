/*
 * Helpers for the protocol messages: a 64-bit has-value mask, money as bills plus hundredths, and
 * a date-time conversion that rejects parts out of range.
 */
#include "model/fiscalmessages.h"

void TAbstractProtoBufClass::SetFieldHasValue(qint32 tag, bool value) {
    // Tags outside 0..63 have no bit in the mask and are ignored silently.
    if (tag < 0 || tag >= 64)
        return;
    if (value)
        m_hasValue |= quint64(1) << tag;
    else
        m_hasValue &= ~(quint64(1) << tag);
}

double MoneyToDouble(const TMoney& money, bool negate) {
    // E.g. 12 bills and 5 coins give 12.05.
    const double value = double(money.bills) + double(money.coins) / 100.0;
    return negate ? -value : value;
}

QDateTime ProtoDateTimeToDateTime(const TDateTime& value) {
    const TDate& d = value.date;
    // A date with any zero part means no value and gives a null QDateTime, and the time is not
    // checked.
    if (d.year == 0 || d.month == 0 || d.day == 0)
        return QDateTime();
    const TTime& t = value.time;
    if (d.year > 9999 || d.month > 12 || d.day > 31 || !QDate::isValid(int(d.year), int(d.month), int(d.day)))
        throw ConversionError(
            QStringLiteral("Invalid date: %1-%2-%3").arg(d.year).arg(d.month).arg(d.day).toStdString());
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        throw ConversionError(
            QStringLiteral("Invalid time: %1:%2:%3").arg(t.hour).arg(t.minute).arg(t.second).toStdString());
    return QDateTime(QDate(int(d.year), int(d.month), int(d.day)), QTime(int(t.hour), int(t.minute), int(t.second)));
}
