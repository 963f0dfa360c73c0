// The reflection codecs: a type's member table (built once from its describeWire), one codec per member type, and
// the object walk that writes to an emitter or reads from a tree. Included through base/model/jsonmapper.h.
#pragma once

#include "base/mapper/basics.h"
#include "base/mapper/datetime.h"
#include "base/mapper/readers.h"

namespace vantorix::json {

namespace detail {

template <class T> struct TypeInfo;
template <class T> class Builder;

// A type joins the object walk when it has a static describeWire taking a Builder of itself; such
// types get the Record codec.
template <class T>
concept Described = requires(Builder<T>& b) {
    T::describeWire(b);
};

// These traits choose the codec: optional for nullable objects, std::array for fixed arrays and
// QList for growing arrays.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsQList : std::false_type {};
template <class T> struct IsQList<QList<T>> : std::true_type {};

// Arrays of protocol messages are replaced on reading (one fresh message per element); other arrays are resized.
template <class T>
concept ProtocolMessage = requires(T& t) {
    // A protocol message is recognized by SetFieldHasValue(tag, flag); the walk then marks as set
    // each scalar field it has read.
    t.SetFieldHasValue(1, true);
};

// The primary template is only declared, so a member type with no matching specialization fails to
// compile instead of being skipped.
template <class M, class Enable = void> struct Codec;

template <> struct Codec<bool> {
    static constexpr MemberKind kind = MemberKind::Boolean;
    static void write(const bool& v, Emitter& e, const Context&) { e.boolean(v); }
    // A null reads as false; any other non-boolean value is reported through kindMismatch.
    static void read(bool& v, const Json& j, const Context&) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_null())
            v = false;
        else
            kindMismatch("true or false", j);
    }
};

// Enumerations travel as their number. Reading passes the underlying type's minimum and maximum to
// readInteger, for example -128 and 127 for a signed 8-bit one.
template <class M> struct Codec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static constexpr MemberKind kind = MemberKind::Enumeration;
    static void write(const M& v, Emitter& e, const Context&) { e.integer(qint64(v)); }
    static void read(M& v, const Json& j, const Context&) {
        using U = std::underlying_type_t<M>;
        v = M(readInteger(j, qint64(std::numeric_limits<U>::min()), qint64(std::numeric_limits<U>::max())));
    }
};

// Covers integers narrower than 8 bytes, with bool left to its own codec. For example, quint16
// reads with the bounds 0 and 65535.
template <class M>
struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool> && (sizeof(M) < 8)>> {
    static constexpr MemberKind kind = MemberKind::Integer;
    static void write(const M& v, Emitter& e, const Context&) { e.integer(qint64(v)); }
    static void read(M& v, const Json& j, const Context&) {
        v = M(readInteger(j, qint64(std::numeric_limits<M>::min()), qint64(std::numeric_limits<M>::max())));
    }
};

// For an unsigned member above the signed maximum, writing yields a negative number: 2^64-1 is
// written as -1. Reading an unsigned member goes through readUnsigned64 instead of the signed
// bounds.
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

// float and double are written widened to double and narrowed back to M when read.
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

// Only the first character of the text is kept; an empty string leaves the member as it was.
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
        // The formatter fills the stack buffer and returns the length it used, which sizes the
        // view passed to the emitter.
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
        // Times take universalTime from the context, as date-times do; dates are written without
        // it.
        const QByteArray s = formatTime(v, c.universalTime);
        e.string(std::string_view(s.constData(), size_t(s.size())));
    }
    static void read(QTime& v, const Json& j, const Context&) { v = readTime(j, v); }
};

template <class M> void writeObject(const M& v, Emitter& e, const Context& c);
template <class M> void readObject(M& v, const Json& j, const Context& c);

// Described types nest as objects. A null leaves the member untouched, and any other non-object is
// a kind mismatch.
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
            // The value is created only when needed and then read into, so an existing value keeps
            // the fields the JSON omits. A null never resets the optional to nullopt.
            if (!v)
                v.emplace();
            Codec<V>::read(*v, j, c);
        } else if (!j.is_null()) {
            kindMismatch("an object", j);
        }
    }
};

// What the fixed and the growing arrays share: the writer, the check that an answer holds an array, and reading one
// element with its index added to any error.
template <class M> struct ArrayCodec {
    using V = typename M::value_type;
    static void write(const M& v, Emitter& e, const Context& c) {
        e.beginArray();
        for (const V& item : v)
            Codec<V>::write(item, e, c);
        e.endArray();
    }
    // False for a null, which leaves the member as it is.
    static bool holdsArray(const Json& j) {
        if (j.is_null())
            return false;
        if (!j.is_array())
            kindMismatch("an array", j);
        return true;
    }
    // Traced through withOuter, a problem in member "price" of element 2 becomes "[2].price".
    // readObject's own catch for the member "items" then turns it into "items[2].price", because a
    // path starting with '[' is appended without a dot.
    static void readElement(V& item, const Json& j, size_t index, const Context& c) {
        try {
            Codec<V>::read(item, j, c);
        } catch (const KindError& e) {
            throw e.withOuter("[" + std::to_string(index) + "]");
        }
    }
};

template <class M> struct Codec<M, std::enable_if_t<IsStdArray<M>::value>> : ArrayCodec<M> {
    static constexpr MemberKind kind = MemberKind::FixedArray;
    static void read(M& v, const Json& j, const Context& c) {
        if (!ArrayCodec<M>::holdsArray(j))
            return;
        // Only as many elements are read as both sides have. Five JSON elements into a std::array
        // of 3 fill the first 3; with 2 elements, slot 2 keeps its value.
        const size_t n = std::min(v.size(), j.size());
        for (size_t i = 0; i < n; ++i)
            ArrayCodec<M>::readElement(v[i], j[i], i, c);
    }
};

template <class M> struct Codec<M, std::enable_if_t<IsQList<M>::value>> : ArrayCodec<M> {
    static constexpr MemberKind kind = MemberKind::DynamicArray;
    static void read(M& v, const Json& j, const Context& c) {
        if (!ArrayCodec<M>::holdsArray(j))
            return;
        // Protocol messages are cleared first, so each element is a freshly constructed message
        // without stale fields or set marks. Other element types are resized in place, and
        // existing elements keep the fields the JSON omits.
        if constexpr (ProtocolMessage<typename M::value_type>)
            v.clear();
        v.resize(qsizetype(j.size()));
        for (size_t i = 0; i < j.size(); ++i)
            ArrayCodec<M>::readElement(v[qsizetype(i)], j[i], i, c);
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
    // A value of the wrong kind, null included, leaves the stored tree unchanged without any
    // error.
    static void read(Json& v, const Json& j, const Context&) {
        if ((Object && j.is_object()) || (!Object && j.is_array()))
            v = j;
    }
};

// Type-erased access to one member of T. Each holds its info and a lower-cased copy of its name,
// which readObject passes to keyMatches when it looks up keys.
template <class T> class MemberBase {
public:
    explicit MemberBase(MemberInfo info) : m_info(std::move(info)) {
        // Only ASCII A to Z are lowered; all other bytes, UTF-8 sequences included, stay as they
        // are.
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

// A data member reached through a pointer to a member of Owner, which may be T or a base of T. C
// is the codec fixed when the member was added: Codec<M> or a JSON-handle codec.
template <class T, class M, class Owner, class C> class FieldMember final : public MemberBase<T> {
public:
    FieldMember(MemberInfo info, M Owner::*ptr) : MemberBase<T>(std::move(info)), m_ptr(ptr) {}
    void write(const T& obj, Emitter& e, const Context& c) const override { C::write(obj.*m_ptr, e, c); }
    void read(T& obj, const Json& j, const Context& c) const override {
        C::read(obj.*m_ptr, j, c);
        if constexpr (ProtocolMessage<T>) {
            // Only scalar keys mark their field as set; nested messages and arrays mark nothing.
            constexpr MemberKind k = C::kind;
            // Tag 0 means the field has no protocol number, so nothing is marked.
            if (this->info().tag > 0 && k != MemberKind::Record && k != MemberKind::Object &&
                k != MemberKind::FixedArray && k != MemberKind::DynamicArray)
                obj.SetFieldHasValue(this->info().tag, true);
        }
    }

private:
    M Owner::*m_ptr;
};

// A property reached through its getter and, unless Setter is nullptr_t, through its setter.
template <class T, class M, class Owner, class Setter> class PropertyMember final : public MemberBase<T> {
public:
    PropertyMember(MemberInfo info, M (Owner::*getter)() const, Setter setter)
        : MemberBase<T>(std::move(info)), m_getter(getter), m_setter(setter) {}
    void write(const T& obj, Emitter& e, const Context& c) const override {
        Codec<std::decay_t<M>>::write((obj.*m_getter)(), e, c);
    }
    void read(T& obj, const Json& j, const Context& c) const override {
        if constexpr (!std::is_same_v<Setter, std::nullptr_t>) {
            // Reading starts from the getter's current value, so a nested read that omits keys
            // keeps the rest. The whole value then goes to the setter.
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

// Collects members in the order describeWire declares them, with the current depth and a bitmask
// of required protocol tags.
template <class T> class Builder {
public:
    template <class M, class Owner>
    void field(const char* name, M Owner::*ptr, TMemberVisibility visibility = mvPublic) {
        add<M, Owner, Codec<M>>(name, ptr, visibility, 0, false);
    }
    // Tagged fields are always public. This overload is chosen when the third argument is an int
    // rather than a visibility.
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
        // A getter-only property is recorded as not writable, and read leaves the object
        // untouched.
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

    // Moves the members out and leaves the builder empty; build calls this once.
    std::vector<std::unique_ptr<MemberBase<T>>> takeMembers() { return std::move(m_members); }
    quint64 requiredMask() const { return m_requiredMask; }

private:
    template <class M, class Owner, class C>
    void add(const char* name, M Owner::*ptr, TMemberVisibility visibility, int tag, bool required) {
        MemberInfo info{name, C::kind, visibility, false, true, m_depth, tag, required};
        // Only tags 1 to 63 fit the 64-bit mask; a required field outside that range is not
        // recorded in it.
        if (required && tag > 0 && tag < 64)
            m_requiredMask |= quint64(1) << tag;
        m_members.push_back(std::make_unique<FieldMember<T, M, Owner, C>>(info, ptr));
    }

    std::vector<std::unique_ptr<MemberBase<T>>> m_members;
    int m_depth = 0;
    quint64 m_requiredMask = 0;
};

// members and infos run in the same order, position for position; infos is what members<T>()
// returns.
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
    // Built on the first use for each T. The function-local static is initialized once, even when
    // the first calls are concurrent.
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
        // Properties go first, then lower depth. For own field x, then inherit(), then base field
        // y and property p, the order is p, x, y; stable_sort keeps declaration order among equal
        // keys.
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
        // Members whose visibility bit is missing from the context's set are skipped on writing,
        // and readObject skips them the same way; with WireVisibilities only private ones drop.
        if (!(c.visibilities & visibilityBit(m->info().visibility)))
            continue;
        e.key(m->info().name);
        m->write(v, e, c);
    }
    e.endObject();
}

template <class M> void readObject(M& v, const Json& j, const Context& c) {
    // get_ref throws unless j is an object; the codecs in this header call readObject only after
    // checking is_object.
    const auto& object = j.template get_ref<const Json::object_t&>();
    const auto* items = object.data(); // by position: the map's own operator[] looks keys up
    const size_t count = object.size();
    size_t cursor = 0; // the JSON usually lists keys in member order: try the next unread one first
    for (const auto& m : TypeInfo<M>::get().members) {
        if (!(c.visibilities & visibilityBit(m->info().visibility)))
            continue;
        const Json* value = nullptr;
        // In the fast path, keys a, b, c read against members a, b, c are each found with one
        // comparison.
        if (cursor < count && keyMatches(items[cursor].first, m->lowerName())) {
            value = &items[cursor].second;
            ++cursor;
        } else {
            // Keys before the cursor were taken by earlier members, whose names differ from this one.
            for (size_t i = cursor; i < count; ++i) {
                // A match found by the scan leaves the cursor where it was, so later members still
                // try the key at the cursor first.
                if (keyMatches(items[i].first, m->lowerName())) {
                    value = &items[i].second;
                    break;
                }
            }
        }
        // A member without a key keeps its current value; a missing key is not an error.
        if (!value)
            continue;
        try {
            m->read(v, *value, c);
        } catch (const KindError& e) {
            // The member's name goes in front of the inner error's path, so nested failures name
            // the whole route.
            throw e.withOuter(m->info().name);
        }
    }
}

// Builds a Json tree from emitter calls; m_stack holds pointers to the open containers, and the
// top one receives each placed value. Nothing is added to a container's parent while it is open,
// which keeps its pointer valid.
class TreeEmitter final : public Emitter {
public:
    // Moves the root out; call it after the outermost endObject or endArray.
    Json take() { return std::move(m_root); }
    void beginObject() override { open(Json::object()); }
    // Closing only pops, because the container already sits in its parent.
    void endObject() override { m_stack.pop_back(); }
    void beginArray() override { open(Json::array()); }
    void endArray() override { m_stack.pop_back(); }
    // The key is kept until the next value placed into an object uses it; values placed into an
    // array ignore it.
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
    // A container is placed like any value and then pushed, so the values that follow go inside
    // it.
    void open(Json value) { m_stack.push_back(place(std::move(value))); }

    Json m_root;
    std::vector<Json*> m_stack;
    std::string m_key;
};

} // namespace detail

// --- typed mapping ----------------------------------------------------------------------------------------------

template <class T> const std::vector<MemberInfo>& members() {
    // The member descriptions in walk order: properties first, then fields, each group by depth.
    return detail::TypeInfo<T>::get().infos;
}

// Bit n is set for each required protocol tag n that is below 64.
template <class T> quint64 requiredTags() {
    return detail::TypeInfo<T>::get().requiredMask;
}

} // namespace vantorix::json
