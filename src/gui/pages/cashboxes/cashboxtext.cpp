/*
 * Small text conversions the cash box pages share, each a free function without state: a
 * translated placeholder, fixed money and date formats, a test for unset dates, a digits parse
 * that falls back to 0, and the two directions of the advertising text's line endings.
 */
#include "gui/pages/cashboxes/cashboxtext.h"

#include <QCoreApplication>
#include <QStringList>

namespace vantorix::cashbox {

QString noData() {
    return QCoreApplication::translate("CashBoxText", "Нет данных");
}

QString formatMoney(double value) {
    // QString::number is locale-independent: always "." and never grouped.
    return QString::number(value, 'f', 2);
}

QString formatMoneyWithSign(double value) {
    return formatMoney(value) + QStringLiteral(" ₸");
}

QString formatDateTime(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isDateSet(const QDateTime& value) {
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return value.isValid() && value > epoch;
}

qint32 parseInt32OrZero(const QString& text) {
    bool ok = false;
    // toInt fails on empty text, on anything but digits and on values beyond the 32-bit range;
    // each failure gives 0.
    const qint32 value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QString advertisingTextFromMemo(const QString& memoText) {
    if (memoText.isEmpty())
        return {};
    QString result;
    const QStringList lines = memoText.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        result += line + QStringLiteral("\r\n");
    return result;
}

QString memoTextFromAdvertising(const QString& advertisingText) {
    QString text = advertisingText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A line break after the last line ends that line; it does not start an empty one.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace vantorix::cashbox
