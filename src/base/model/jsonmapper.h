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

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

enum TMemberVisibility : quint8 { mvPrivate, mvProtected, mvPublic, mvPublished };
using TMemberVisibilities = quint8;

constexpr TMemberVisibilities visibilityBit(TMemberVisibility v) {
    return TMemberVisibilities(1u << v);
}
// Private members never travel; protected, public and published ones always do.
constexpr TMemberVisibilities WireVisibilities =
    visibilityBit(mvProtected) | visibilityBit(mvPublic) | visibilityBit(mvPublished);

namespace vantorix::json {

using Json = nlohmann::ordered_json;

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString message() const { return QString::fromUtf8(what()); }
};

// Text that is not JSON; line and column are 1-based.
class ParseError : public Error {
public:
    ParseError(const std::string& what, int line, int column) : Error(what), m_line(line), m_column(column) {}
    int line() const { return m_line; }
    int column() const { return m_column; }

private:
    int m_line;
    int m_column;
};

// A JSON value of a kind the member cannot take.
class KindError : public Error {
public:
    KindError(const std::string& member, const std::string& problem);
    const std::string& member() const { return m_member; }
    const std::string& problem() const { return m_problem; }
    KindError withOuter(const std::string& outer) const;

private:
    std::string m_member;
    std::string m_problem;
};

enum class MemberKind {
    Boolean,
    Enumeration,
    Integer,
    Int64,
    Float,
    DateTime,
    Date,
    Time,
    Character,
    Text,
    Record,
    Object,
    FixedArray,
    DynamicArray,
    JsonObject,
    JsonArray,
};

struct MemberInfo {
    std::string name;
    MemberKind kind;
    TMemberVisibility visibility;
    bool property; // a property (walked before all fields) rather than a field
    bool writable; // false for read-only properties: written, never read back
    int depth;     // 0 for the type's own members, 1 for its base's, ...
    int tag;       // protocol field number of a message field, 0 elsewhere
    bool required; // protocol field marked required
};

struct WriteOptions {
    bool indent = false;        // two spaces per level, CR LF between members
    bool universalTime = false; // date-times converted to UTC and marked with Z
    TMemberVisibilities visibilities = WireVisibilities;
};

inline constexpr bool Required = true;

// --- text form --------------------------------------------------------------------------------------------------

QByteArray dump(const Json& value, bool indent = false);
Json parse(std::string_view text);
inline Json parse(const QByteArray& text) {
    return parse(std::string_view(text.constData(), size_t(text.size())));
}
inline Json parse(const QString& text) {
    return parse(text.toUtf8());
}

// The number, date and time spellings of the text form.
QByteArray formatDouble(double value);
QByteArray formatDateTime(const QDateTime& value, bool universalTime = false);
QByteArray formatDate(const QDate& value);
QByteArray formatTime(const QTime& value, bool universalTime = false);
// The same into a caller's buffer of at least 32 bytes; returns the length.
size_t formatDateTimeTo(char* buffer, const QDateTime& value, bool universalTime);

// A date, date-time or time recognised in a string (ISO 8601 forms of the wire), already converted to local time.
struct Moment {
    enum Form { DateOnly, DateAndTime, TimeOnly } form;
    QDate date; // 1899-12-30 for a time alone
    QTime time; // 00:00 for a date alone
};
std::optional<Moment> parseMoment(std::string_view text);

// The day count since 1899-12-30 00:00 (local) with the time as fraction, as the cash core's day counts are.
QDateTime dateTimeFromDays(double days);
double daysFromDateTime(const QDateTime& value);

// --- emitters: where a written member goes ---------------------------------------------------------------------

class Emitter {
public:
    virtual ~Emitter() = default;
    virtual void beginObject() = 0;
    virtual void endObject() = 0;
    virtual void beginArray() = 0;
    virtual void endArray() = 0;
    virtual void key(std::string_view name) = 0;
    virtual void null() = 0;
    virtual void boolean(bool value) = 0;
    virtual void integer(qint64 value) = 0;
    // An integer above the signed 64-bit range (free-form JSON only: members are at most signed 64-bit).
    virtual void unsignedInteger(quint64 value) = 0;
    virtual void number(double value) = 0;
    virtual void string(std::string_view utf8) = 0;
    virtual void string(const QString& text) = 0;
    virtual void tree(const Json& value) = 0;
};

struct Context {
    TMemberVisibilities visibilities = WireVisibilities;
    bool universalTime = false;
};

namespace detail {

[[noreturn]] void kindMismatch(const char* expected, const Json& got);
qint64 readInteger(const Json& value, qint64 min, qint64 max);
quint64 readUnsigned64(const Json& value);
double readDouble(const Json& value);
QString readText(const Json& value);
QDateTime readDateTime(const Json& value, const QDateTime& current);
QDate readDate(const Json& value, const QDate& current);
QTime readTime(const Json& value, const QTime& current);
bool keyMatches(const std::string& key, const std::string& lowerName);

template <class T> struct TypeInfo;
template <class T> class Builder;

template <class T>
concept Described = requires(Builder<T>& b) {
    T::describeWire(b);
};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsQList : std::false_type {};
template <class T> struct IsQList<QList<T>> : std::true_type {};

// Arrays of protocol messages are replaced on reading (one fresh message per element); other arrays are resized.
template <class T>
concept ProtocolMessage = requires(T& t) {
    t.SetFieldHasValue(1, true);
};

template <class M, class Enable = void> struct Codec;

template <> struct Codec<bool> {
    static constexpr MemberKind kind = MemberKind::Boolean;
    static void write(const bool& v, Emitter& e, const Context&) { e.boolean(v); }
    static void read(bool& v, const Json& j, const Context&) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_null())
            v = false;
        else
            kindMismatch("true or false", j);
    }
};

template <class M> struct Codec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static constexpr MemberKind kind = MemberKind::Enumeration;
    static void write(const M& v, Emitter& e, const Context&) { e.integer(qint64(v)); }
    static void read(M& v, const Json& j, const Context&) {
        using U = std::underlying_type_t<M>;
        v = M(readInteger(j, qint64(std::numeric_limits<U>::min()), qint64(std::numeric_limits<U>::max())));
    }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool> && (sizeof(M) < 8)>> {
    static constexpr MemberKind kind = MemberKind::Integer;
    static void write(const M& v, Emitter& e, const Context&) { e.integer(qint64(v)); }
    static void read(M& v, const Json& j, const Context&) {
        v = M(readInteger(j, qint64(std::numeric_limits<M>::min()), qint64(std::numeric_limits<M>::max())));
    }
};

template <class M> struct Codec<M, std::enable_if_t<std::is_integral_v<M> && (sizeof(M) == 8)>> {
    static constexpr MemberKind kind = MemberKind::Int64;
    // An unsigned 64-bit member travels as its signed 64-bit reinterpretation.
    static void write(const M& v, Emitter& e, const Context&) { e.integer(qint64(v)); }
    static void read(M& v, const Json& j, const Context&) {
        if constexpr (std::is_signed_v<M>)
            v = M(readInteger(j, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()));
        else
            v = M(readUnsigned64(j));
    }
};

template <class M> struct Codec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static constexpr MemberKind kind = MemberKind::Float;
    static void write(const M& v, Emitter& e, const Context&) { e.number(double(v)); }
    static void read(M& v, const Json& j, const Context&) { v = M(readDouble(j)); }
};

template <> struct Codec<QString> {
    static constexpr MemberKind kind = MemberKind::Text;
    static void write(const QString& v, Emitter& e, const Context&) { e.string(v); }
    static void read(QString& v, const Json& j, const Context&) { v = readText(j); }
};

template <> struct Codec<QChar> {
    static constexpr MemberKind kind = MemberKind::Character;
    static void write(const QChar& v, Emitter& e, const Context&) { e.string(QString(v)); }
    static void read(QChar& v, const Json& j, const Context&) {
        const QString s = readText(j);
        if (!s.isEmpty())
            v = s.front();
    }
};

template <> struct Codec<QDateTime> {
    static constexpr MemberKind kind = MemberKind::DateTime;
    static void write(const QDateTime& v, Emitter& e, const Context& c) {
        char buffer[32];
        e.string(std::string_view(buffer, formatDateTimeTo(buffer, v, c.universalTime)));
    }
    static void read(QDateTime& v, const Json& j, const Context&) { v = readDateTime(j, v); }
};

template <> struct Codec<QDate> {
    static constexpr MemberKind kind = MemberKind::Date;
    static void write(const QDate& v, Emitter& e, const Context&) {
        const QByteArray s = formatDate(v);
        e.string(std::string_view(s.constData(), size_t(s.size())));
    }
    static void read(QDate& v, const Json& j, const Context&) { v = readDate(j, v); }
};

template <> struct Codec<QTime> {
    static constexpr MemberKind kind = MemberKind::Time;
    static void write(const QTime& v, Emitter& e, const Context& c) {
        const QByteArray s = formatTime(v, c.universalTime);
        e.string(std::string_view(s.constData(), size_t(s.size())));
    }
    static void read(QTime& v, const Json& j, const Context&) { v = readTime(j, v); }
};

template <class M> void writeObject(const M& v, Emitter& e, const Context& c);
template <class M> void readObject(M& v, const Json& j, const Context& c);

template <class M> struct Codec<M, std::enable_if_t<Described<M>>> {
    static constexpr MemberKind kind = MemberKind::Record;
    static void write(const M& v, Emitter& e, const Context& c) { writeObject(v, e, c); }
    static void read(M& v, const Json& j, const Context& c) {
        if (j.is_object())
            readObject(v, j, c);
        else if (!j.is_null())
            kindMismatch("an object", j);
    }
};

// A nullable object reference: std::nullopt is nil.
template <class M> struct Codec<M, std::enable_if_t<IsOptional<M>::value>> {
    using V = typename M::value_type;
    static constexpr MemberKind kind = MemberKind::Object;
    static void write(const M& v, Emitter& e, const Context& c) {
        if (v)
            Codec<V>::write(*v, e, c);
        else
            e.null();
    }
    static void read(M& v, const Json& j, const Context& c) {
        if (j.is_object()) {
            if (!v)
                v.emplace();
            Codec<V>::read(*v, j, c);
        } else if (!j.is_null()) {
            kindMismatch("an object", j);
        }
    }
};

template <class M> struct Codec<M, std::enable_if_t<IsStdArray<M>::value>> {
    using V = typename M::value_type;
    static constexpr MemberKind kind = MemberKind::FixedArray;
    static void write(const M& v, Emitter& e, const Context& c) {
        e.beginArray();
        for (const V& item : v)
            Codec<V>::write(item, e, c);
        e.endArray();
    }
    static void read(M& v, const Json& j, const Context& c) {
        if (j.is_null())
            return;
        if (!j.is_array())
            kindMismatch("an array", j);
        const size_t n = std::min(v.size(), j.size());
        for (size_t i = 0; i < n; ++i)
            readElement(v[i], j[i], i, c);
    }
    static void readElement(V& item, const Json& j, size_t index, const Context& c) {
        try {
            Codec<V>::read(item, j, c);
        } catch (const KindError& e) {
            throw e.withOuter("[" + std::to_string(index) + "]");
        }
    }
};

template <class M> struct Codec<M, std::enable_if_t<IsQList<M>::value>> {
    using V = typename M::value_type;
    static constexpr MemberKind kind = MemberKind::DynamicArray;
    static void write(const M& v, Emitter& e, const Context& c) {
        e.beginArray();
        for (const V& item : v)
            Codec<V>::write(item, e, c);
        e.endArray();
    }
    static void read(M& v, const Json& j, const Context& c) {
        if (j.is_null())
            return;
        if (!j.is_array())
            kindMismatch("an array", j);
        if constexpr (ProtocolMessage<V>)
            v.clear();
        v.resize(qsizetype(j.size()));
        for (size_t i = 0; i < j.size(); ++i)
            Codec<std::array<V, 1>>::readElement(v[qsizetype(i)], j[i], i, c);
    }
};

// Free-form JSON held as a tree; a null tree is the nil handle.
template <bool Object> struct JsonHandleCodec {
    static constexpr MemberKind kind = Object ? MemberKind::JsonObject : MemberKind::JsonArray;
    static void write(const Json& v, Emitter& e, const Context&) {
        if ((Object && v.is_object()) || (!Object && v.is_array()))
            e.tree(v);
        else
            e.null();
    }
    static void read(Json& v, const Json& j, const Context&) {
        if ((Object && j.is_object()) || (!Object && j.is_array()))
            v = j;
    }
};

template <class T> class MemberBase {
public:
    explicit MemberBase(MemberInfo info) : m_info(std::move(info)) {
        m_lowerName = m_info.name;
        for (char& ch : m_lowerName)
            if (ch >= 'A' && ch <= 'Z')
                ch = char(ch - 'A' + 'a');
    }
    virtual ~MemberBase() = default;
    virtual void write(const T& obj, Emitter& e, const Context& c) const = 0;
    virtual void read(T& obj, const Json& j, const Context& c) const = 0;
    const MemberInfo& info() const { return m_info; }
    const std::string& lowerName() const { return m_lowerName; }

private:
    MemberInfo m_info;
    std::string m_lowerName;
};

template <class T, class M, class Owner, class C> class FieldMember final : public MemberBase<T> {
public:
    FieldMember(MemberInfo info, M Owner::*ptr) : MemberBase<T>(std::move(info)), m_ptr(ptr) {}
    void write(const T& obj, Emitter& e, const Context& c) const override { C::write(obj.*m_ptr, e, c); }
    void read(T& obj, const Json& j, const Context& c) const override {
        C::read(obj.*m_ptr, j, c);
        if constexpr (ProtocolMessage<T>) {
            // Only scalar keys mark their field as set; nested messages and arrays mark nothing.
            constexpr MemberKind k = C::kind;
            if (this->info().tag > 0 && k != MemberKind::Record && k != MemberKind::Object &&
                k != MemberKind::FixedArray && k != MemberKind::DynamicArray)
                obj.SetFieldHasValue(this->info().tag, true);
        }
    }

private:
    M Owner::*m_ptr;
};

template <class T, class M, class Owner, class Setter> class PropertyMember final : public MemberBase<T> {
public:
    PropertyMember(MemberInfo info, M (Owner::*getter)() const, Setter setter)
        : MemberBase<T>(std::move(info)), m_getter(getter), m_setter(setter) {}
    void write(const T& obj, Emitter& e, const Context& c) const override {
        Codec<std::decay_t<M>>::write((obj.*m_getter)(), e, c);
    }
    void read(T& obj, const Json& j, const Context& c) const override {
        if constexpr (!std::is_same_v<Setter, std::nullptr_t>) {
            std::decay_t<M> value = (obj.*m_getter)();
            Codec<std::decay_t<M>>::read(value, j, c);
            (obj.*m_setter)(value);
        } else {
            (void)obj, (void)j, (void)c;
        }
    }

private:
    M (Owner::*m_getter)() const;
    Setter m_setter;
};

template <class T> class Builder {
public:
    template <class M, class Owner>
    void field(const char* name, M Owner::*ptr, TMemberVisibility visibility = mvPublic) {
        add<M, Owner, Codec<M>>(name, ptr, visibility, 0, false);
    }
    template <class M, class Owner> void field(const char* name, M Owner::*ptr, int tag, bool required = false) {
        add<M, Owner, Codec<M>>(name, ptr, mvPublic, tag, required);
    }
    template <class Owner>
    void jsonObject(const char* name, Json Owner::*ptr, TMemberVisibility visibility = mvPublic) {
        add<Json, Owner, JsonHandleCodec<true>>(name, ptr, visibility, 0, false);
    }
    template <class Owner> void jsonArray(const char* name, Json Owner::*ptr, TMemberVisibility visibility = mvPublic) {
        add<Json, Owner, JsonHandleCodec<false>>(name, ptr, visibility, 0, false);
    }
    // A property read through a getter; without a setter it is written but never read back.
    template <class M, class Owner>
    void property(const char* name, M (Owner::*getter)() const, TMemberVisibility visibility = mvPublished) {
        using V = std::decay_t<M>;
        MemberInfo info{name, Codec<V>::kind, visibility, true, false, m_depth, 0, false};
        m_members.push_back(std::make_unique<PropertyMember<T, M, Owner, std::nullptr_t>>(info, getter, nullptr));
    }
    template <class M, class Owner, class S>
    void property(const char* name, M (Owner::*getter)() const, void (Owner::*setter)(S),
                  TMemberVisibility visibility = mvPublished) {
        using V = std::decay_t<M>;
        MemberInfo info{name, Codec<V>::kind, visibility, true, true, m_depth, 0, false};
        m_members.push_back(std::make_unique<PropertyMember<T, M, Owner, void (Owner::*)(S)>>(info, getter, setter));
    }
    // A required protocol field that has no JSON key.
    void requiredTag(int tag) { m_requiredMask |= quint64(1) << tag; }
    // Members declared after this belong to the base type.
    void inherit() { ++m_depth; }

    std::vector<std::unique_ptr<MemberBase<T>>> takeMembers() { return std::move(m_members); }
    quint64 requiredMask() const { return m_requiredMask; }

private:
    template <class M, class Owner, class C>
    void add(const char* name, M Owner::*ptr, TMemberVisibility visibility, int tag, bool required) {
        MemberInfo info{name, C::kind, visibility, false, true, m_depth, tag, required};
        if (required && tag > 0 && tag < 64)
            m_requiredMask |= quint64(1) << tag;
        m_members.push_back(std::make_unique<FieldMember<T, M, Owner, C>>(info, ptr));
    }

    std::vector<std::unique_ptr<MemberBase<T>>> m_members;
    int m_depth = 0;
    quint64 m_requiredMask = 0;
};

template <class T> struct TypeInfo {
    std::vector<std::unique_ptr<MemberBase<T>>> members; // in walk order
    std::vector<MemberInfo> infos;
    quint64 requiredMask = 0;

    static const TypeInfo& get();

private:
    static TypeInfo build();
};

// Out of line, so that a type's extern table declaration keeps these from being compiled in every user.
template <class T> const TypeInfo<T>& TypeInfo<T>::get() {
    static const TypeInfo info = build();
    return info;
}

template <class T> TypeInfo<T> TypeInfo<T>::build() {
    Builder<T> b;
    T::describeWire(b);
    TypeInfo result;
    result.requiredMask = b.requiredMask();
    auto all = b.takeMembers();
    // Properties before fields; within each, the type's own members before its base's, in declaration order.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b2) {
        const MemberInfo& x = a->info();
        const MemberInfo& y = b2->info();
        if (x.property != y.property)
            return x.property;
        return x.depth < y.depth;
    });
    for (auto& m : all) {
        result.infos.push_back(m->info());
        result.members.push_back(std::move(m));
    }
    return result;
}

template <class M> void writeObject(const M& v, Emitter& e, const Context& c) {
    e.beginObject();
    for (const auto& m : TypeInfo<M>::get().members) {
        if (!(c.visibilities & visibilityBit(m->info().visibility)))
            continue;
        e.key(m->info().name);
        m->write(v, e, c);
    }
    e.endObject();
}

template <class M> void readObject(M& v, const Json& j, const Context& c) {
    const auto& object = j.template get_ref<const Json::object_t&>();
    const auto* items = object.data(); // by position: the map's own operator[] looks keys up
    const size_t count = object.size();
    size_t cursor = 0; // the JSON usually lists keys in member order: try the next unread one first
    for (const auto& m : TypeInfo<M>::get().members) {
        if (!(c.visibilities & visibilityBit(m->info().visibility)))
            continue;
        const Json* value = nullptr;
        if (cursor < count && keyMatches(items[cursor].first, m->lowerName())) {
            value = &items[cursor].second;
            ++cursor;
        } else {
            // Keys before the cursor were taken by earlier members, whose names differ from this one.
            for (size_t i = cursor; i < count; ++i) {
                if (keyMatches(items[i].first, m->lowerName())) {
                    value = &items[i].second;
                    break;
                }
            }
        }
        if (!value)
            continue;
        try {
            m->read(v, *value, c);
        } catch (const KindError& e) {
            throw e.withOuter(m->info().name);
        }
    }
}

class TreeEmitter final : public Emitter {
public:
    Json take() { return std::move(m_root); }
    void beginObject() override { open(Json::object()); }
    void endObject() override { m_stack.pop_back(); }
    void beginArray() override { open(Json::array()); }
    void endArray() override { m_stack.pop_back(); }
    void key(std::string_view name) override { m_key.assign(name); }
    void null() override { place(Json()); }
    void boolean(bool value) override { place(Json(value)); }
    void integer(qint64 value) override { place(Json(value)); }
    void unsignedInteger(quint64 value) override { place(Json(value)); }
    void number(double value) override { place(Json(value)); }
    void string(std::string_view utf8) override { place(Json(std::string(utf8))); }
    void string(const QString& text) override { place(Json(text.toStdString())); }
    void tree(const Json& value) override { place(value); }

private:
    Json* place(Json value);
    void open(Json value) { m_stack.push_back(place(std::move(value))); }

    Json m_root;
    std::vector<Json*> m_stack;
    std::string m_key;
};

} // namespace detail

// --- typed mapping ----------------------------------------------------------------------------------------------

template <class T> const std::vector<MemberInfo>& members() {
    return detail::TypeInfo<T>::get().infos;
}

template <class T> quint64 requiredTags() {
    return detail::TypeInfo<T>::get().requiredMask;
}

// Writes our exact text form: compact, or two spaces per level with CR LF; pure ASCII with \u escapes.
class TextEmitter final : public Emitter {
public:
    explicit TextEmitter(bool indent = false) : m_indent(indent) {}
    QByteArray take();
    void beginObject() override;
    void endObject() override;
    void beginArray() override;
    void endArray() override;
    void key(std::string_view name) override;
    void null() override;
    void boolean(bool value) override;
    void integer(qint64 value) override;
    void unsignedInteger(quint64 value) override;
    void number(double value) override;
    void string(std::string_view utf8) override;
    void string(const QString& text) override;
    void tree(const Json& value) override;

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void newline(size_t depth);

    std::string m_out;
    std::vector<char> m_empty; // per open container: nothing written into it yet
    bool m_indent;
    bool m_afterKey = false;
};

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
