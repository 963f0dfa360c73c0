// What every part of the JSON mapping shares: the tree type, the errors, the description of a member, the write
// options and the emitter a written member goes to. Included through base/model/jsonmapper.h.
#pragma once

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

} // namespace vantorix::json
