/*
 * JSON conversion for TSimpleDBClass and TKKMObject through the shared vantorix::json writer and
 * reader, plus a date derived from the vendor id.
 */
#include "model/kkmobject.h"

namespace {

template <class T> QString asJson(const T& value, bool indent, bool universalTime, TMemberVisibilities visibilities) {
    // The writer's bytes are read as Latin-1; indenting and universal time are passed through with
    // the visibility filter.
    return QString::fromLatin1(vantorix::json::write(value, {indent, universalTime, visibilities}));
}

} // namespace

QString TSimpleDBClass::AsJSON(bool Ident, bool UniversalTime, TMemberVisibilities Visibilities) const {
    return asJson(*this, Ident, UniversalTime, Visibilities);
}

vantorix::json::Json TSimpleDBClass::AsJSONObject(TMemberVisibilities Visibilities) const {
    // AsJSONObject never indents and never converts to universal time; only the visibility filter
    // applies.
    return vantorix::json::toJson(*this, {false, false, Visibilities});
}

void TSimpleDBClass::AssignFromJSON(const QString& JSON, TMemberVisibilities Visibilities) {
    vantorix::json::fromJson(vantorix::json::parse(JSON), *this, Visibilities);
}

void TSimpleDBClass::AssignFromJSON(const vantorix::json::Json& JSON, TMemberVisibilities Visibilities) {
    vantorix::json::fromJson(JSON, *this, Visibilities);
}

QDateTime TKKMObject::manufacture_date() const {
    // The id needs something after its first five characters; a shorter id, or a tail that is not
    // a whole integer, gives a null QDateTime.
    if (vendor_id.size() <= 5)
        return QDateTime();
    bool ok = false;
    const qint64 ms = QStringView(vendor_id).mid(5).toLongLong(&ok);
    if (!ok)
        return QDateTime();
    // The tail counts milliseconds from midnight of the base day in local time, e.g. a tail of
    // 86400000 gives the next midnight.
    static const QDateTime base(QDate(2021, 1, 1), QTime(0, 0));
    return base.addMSecs(ms);
}

QString TKKMObject::AsJSON(bool Ident, bool UniversalTime, TMemberVisibilities Visibilities) const {
    return asJson(*this, Ident, UniversalTime, Visibilities);
}

vantorix::json::Json TKKMObject::AsJSONObject(TMemberVisibilities Visibilities) const {
    return vantorix::json::toJson(*this, {false, false, Visibilities});
}

void TKKMObject::AssignFromJSON(const QString& JSON, TMemberVisibilities Visibilities) {
    vantorix::json::fromJson(vantorix::json::parse(JSON), *this, Visibilities);
}

void TKKMObject::AssignFromJSON(const vantorix::json::Json& JSON, TMemberVisibilities Visibilities) {
    vantorix::json::fromJson(JSON, *this, Visibilities);
}
