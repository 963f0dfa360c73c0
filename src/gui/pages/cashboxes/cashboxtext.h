#pragma once

// Text forms the cash box pages share: money, dates, numbers typed into digit-only edits and the advertising text
// that travels in a cash box's custom_data.

#include <QDateTime>
#include <QString>

namespace vantorix::cashbox {

// "Нет данных": what every label shows when the cash core gave nothing to show.
QString noData();

// Money on the pages always uses "." and no digit grouping, whatever the user's regional settings say, because
// the same figures are compared with printed documents and the cash core's own output.
QString formatMoney(double value);              // "1250.50"
QString formatMoneyWithSign(double value);      // "1250.50 ₸"
QString formatDateTime(const QDateTime& value); // "2024-05-01 09:05:03"

// A date-time member left at "not set" by the cash core (day count 0 or earlier, or no value at all).
bool isDateSet(const QDateTime& value);

// The digits of an identifier or token edit as a 32-bit signed number; 0 for empty text or text that does not fit,
// as the cash core treats 0 as "not given".
qint32 parseInt32OrZero(const QString& text);

// The memo keeps lines separated by line feeds; on the wire every line is followed by CR LF, so a text read back
// from the cash core and saved unchanged stays byte-for-byte the same.
QString advertisingTextFromMemo(const QString& memoText);
QString memoTextFromAdvertising(const QString& advertisingText);

} // namespace vantorix::cashbox
