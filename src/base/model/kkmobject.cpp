/*
 * Instantiates the member tables of the cash box types once, defines the JSON operations of
 * TSimpleDBClass and TKKMObject over their own tables, and derives manufacture_date from
 * vendor_id.
 */
#include "base/model/kkmobject.h"
#include "base/mapper/localzone.h"

#include <charconv>

VANTORIX_WIRE_TYPE_INSTANTIATE(TPrinterEntity)
VANTORIX_WIRE_TYPE_INSTANTIATE(TProxyRecord)
VANTORIX_WIRE_TYPE_INSTANTIATE(TOfdRecord)
VANTORIX_WIRE_TYPE_INSTANTIATE(TSimpleDBClass)
VANTORIX_WIRE_TYPE_INSTANTIATE(TKKMObject)

VANTORIX_JSON_OPERATIONS(TSimpleDBClass)
VANTORIX_JSON_OPERATIONS(TKKMObject)

QDateTime TKKMObject::manufacture_date() const {
    // Five or fewer characters leave no tail to parse.
    if (vendor_id.size() <= 5)
        return QDateTime();
    // Only a plain decimal tail counts; anything else means the serial number carries no date.
    const QByteArray tail = QStringView(vendor_id).mid(5).toLatin1();
    qint64 ms = 0;
    const auto [end, error] = std::from_chars(tail.constData(), tail.constData() + tail.size(), ms);
    // Fails on a parse error, which includes a value beyond the qint64 range, and on any unparsed
    // trailing character: "123X" stops at X.
    if (error != std::errc() || end != tail.constData() + tail.size())
        return QDateTime();
    // Example: the tail "86400000" is 86400000 ms, one day, which gives 2021-01-02 00:00 local
    // time.
    return vantorix::localzone::at(QDate(2021, 1, 1), QTime(0, 0)).addMSecs(ms);
}
