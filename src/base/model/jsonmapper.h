#pragma once

// The one JSON mapping of every wire type, and our exact text form of JSON.
//
// How to use it:
//   QByteArray text = vantorix::json::write(obj);          // compact text, pure ASCII, local date-times
//   QByteArray text = vantorix::json::write(obj, {.indent = true}); // two-space indent, CR LF
//   QByteArray body = vantorix::json::requestBody(req);    // what a request sends: local date-times, no zone
//   vantorix::json::read(text, obj);                       // fills obj; absent keys leave members as they are
//   auto op = vantorix::json::decode<TKKMOperator>(text);  // value-initialised, then filled
//   vantorix::json::Json tree = vantorix::json::toJson(obj); // an nlohmann::ordered_json tree
//   vantorix::json::fromJson(tree["response_data"][0], obj);
//   QByteArray text = vantorix::json::dump(tree);           // any tree in the exact text form
//   vantorix::json::Json tree = vantorix::json::parse(text); // throws ParseError (". (Line: l Col: c)")
// Reading throws KindError naming the member (a dotted path for nested members) when a JSON value has a kind the
// member cannot take (a string for an integer, a fraction for an integer, a number for a text...). Both derive from
// vantorix::json::Error (a std::runtime_error; message() gives it as a QString).
//
// Value conventions of the wire types: texts QString, date-times QDateTime in local time, dates QDate, times QTime.
// An invalid QDateTime/QDate/QTime is the "not set" value 0 and is written as 1899-12-30T00:00:00.000 (and reading
// that moment gives an invalid value back). Text members keep exactly the string they were given; only date-time,
// date and time members interpret ISO 8601 strings.
//
// A type takes part by declaring its members once, in declaration order:
//   template <class B> static void describeWire(B& b) {
//       b.property("manufacture_date", &T::manufacture_date, mvPublished);    // read-only getter
//       b.field("vendor_id", &T::vendor_id, mvProtected);
//       b.jsonObject("custom_data", &T::custom_data, mvPublic);               // nlohmann tree, null = absent
//       b.inherit(); Base::describeWire(b);                                   // the base's members come last
//   }
// Message classes of the fiscal protocol also give tags: b.field("year", &TDate::year, 1, vantorix::json::Required).

#include "base/mapper/basics.h"
#include "base/mapper/codec.h"
#include "base/mapper/datetime.h"
#include "base/mapper/textform.h"

#include <QByteArray>

namespace vantorix::json {

// --- typed mapping ----------------------------------------------------------------------------------------------

template <detail::Described T> Json toJson(const T& value, const WriteOptions& options = {}) {
    detail::TreeEmitter e;
    detail::writeObject(value, e, Context{options.visibilities, options.universalTime});
    return e.take();
}

template <detail::Described T> QByteArray write(const T& value, const WriteOptions& options = {}) {
    TextEmitter e(options.indent);
    detail::writeObject(value, e, Context{options.visibilities, options.universalTime});
    return e.take();
}

// The body of a request as the cash core is to read it. Records are otherwise written with universal time (a list
// row's text, a copy), but what reaches the cash core for a date-time is local time without a zone designator; the
// transport passes date strings through as they are, so the body is written that way here, directly.
template <detail::Described T> QByteArray requestBody(const T& value) {
    return write(value, {.indent = false, .universalTime = false});
}

// Fills value from a JSON object; keys the object lacks leave their members unchanged.
template <detail::Described T>
void fromJson(const Json& json, T& value, TMemberVisibilities visibilities = WireVisibilities) {
    if (!json.is_object())
        throw KindError("", std::string("expected an object, got ") + json.type_name());
    detail::readObject(value, json, Context{visibilities, false});
}

template <detail::Described T>
void read(const QByteArray& text, T& value, TMemberVisibilities visibilities = WireVisibilities) {
    fromJson(parse(text), value, visibilities);
}

template <detail::Described T> T decode(const Json& json, TMemberVisibilities visibilities = WireVisibilities) {
    T value{};
    fromJson(json, value, visibilities);
    return value;
}

template <detail::Described T> T decode(const QByteArray& text, TMemberVisibilities visibilities = WireVisibilities) {
    return decode<T>(parse(text), visibilities);
}

} // namespace vantorix::json

// Defines the four serialisation operations of a class (AsJSON, AsJSONObject, both AssignFromJSON) on its
// own member list, so that a derived class keeps its own fields first.
#define VANTORIX_JSON_OPERATIONS(Class)                                                                                \
    QString Class::AsJSON(bool Ident, bool UniversalTime, TMemberVisibilities Visibilities) const {                    \
        return QString::fromLatin1(vantorix::json::write(*this, {Ident, UniversalTime, Visibilities}));                \
    }                                                                                                                  \
    vantorix::json::Json Class::AsJSONObject(TMemberVisibilities Visibilities) const {                                 \
        return vantorix::json::toJson(*this, {false, false, Visibilities});                                            \
    }                                                                                                                  \
    void Class::AssignFromJSON(const QString& JSON, TMemberVisibilities Visibilities) {                                \
        vantorix::json::fromJson(vantorix::json::parse(JSON), *this, Visibilities);                                    \
    }                                                                                                                  \
    void Class::AssignFromJSON(const vantorix::json::Json& JSON, TMemberVisibilities Visibilities) {                   \
        vantorix::json::fromJson(JSON, *this, Visibilities);                                                           \
    }

// Member tables are built in one translation unit per type: a header declares the type's table extern after the
// type, and the type's .cpp instantiates it. This keeps the mapping templates out of every file that uses a type.
#define VANTORIX_WIRE_TYPE_EXTERN(Type) extern template struct vantorix::json::detail::TypeInfo<Type>;
#define VANTORIX_WIRE_TYPE_INSTANTIATE(Type) template struct vantorix::json::detail::TypeInfo<Type>;
