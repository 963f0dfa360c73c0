/*
 * Turns request bodies into JSON trees and reads typed members from them, and formats values for
 * answers. parseRequestObject limits nesting, then builds the tree through a SAX handler that
 * keeps each fractional or exponent number as its original text in a tagged binary node;
 * readAmount later converts that text to Money exactly, without going through a double. The read
 * helpers find keys without regard to ASCII case, treat a missing or null member as its empty
 * default, and throw a 400 ServiceError naming the member when the type is wrong. The rest
 * converts amounts between Money, tiyn and tenge and writes dates and the response envelope.
 */
#include "simulator/wire.h"

#include "base/model/jsonmapper.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace vantorix::sim {

// Every type mismatch in a request reads as a deserialization error with status 400, naming the
// member and the expected kind.
void throwBadMember(std::string_view key, std::string_view expected) {
    throw ServiceError(code::kDeserializationError, 400,
                       "member \"" + std::string(key) + "\" must be " + std::string(expected));
}

// refuse and deny throw with the caller's code, differing only in HTTP status: 400 for a bad
// request, 403 for a forbidden one.
void refuse(int errorCode, const std::string& why) {
    throw ServiceError(errorCode, 400, why);
}
void deny(int errorCode, const std::string& why) {
    throw ServiceError(errorCode, 403, why);
}

namespace {

// Compares keys ASCII case-insensitively, so "Amount" matches "amount"; other bytes must be equal.
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

const Json& emptyObject() {
    static const Json value = Json::object();
    return value;
}

const Json& emptyArray() {
    static const Json value = Json::array();
    return value;
}

} // namespace

// Linear scan taking the first member whose key matches without regard to case; a non-object gives
// nullptr.
const Json* findMember(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (sameKey(it.key(), key))
            return &it.value();
    return nullptr;
}

// A member holding an explicit null counts as absent, the same as a missing one.
bool hasMember(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    return value && !value->is_null();
}

// Missing or null gives an empty string; any other non-string type throws.
std::string readText(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    if (!value || value->is_null())
        return {};
    if (!value->is_string())
        throwBadMember(key, "a string");
    return value->get<std::string>();
}

// Missing or null reads as 0; a floating or decimal value throws rather than being truncated.
std::int64_t readInteger(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    if (!value || value->is_null())
        return 0;
    // nlohmann stores non-negative integers as unsigned, so values above INT64_MAX must be refused
    // before the cast.
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
            throwBadMember(key, "an integer in range");
        return std::int64_t(value->get<std::uint64_t>());
    }
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    throwBadMember(key, "an integer");
}

// Range check after the plain read, so a missing member gives 0 and fails when 0 lies outside
// [min, max].
std::int64_t readInteger(const Json& object, std::string_view key, std::int64_t min, std::int64_t max) {
    const std::int64_t value = readInteger(object, key);
    if (value < min || value > max)
        throwBadMember(key, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

namespace {

// The largest amount a request may state: a trillion, far beyond any receipt; it keeps every later sum inside 64
// bits.
constexpr std::int64_t kMaxAmountUnits = 1'000'000'000'000LL * Money::kScale;

// A JSON number's text ("-12.5e-3") as plain digits with at most one point, its sign apart; nothing when the
// magnitude has more whole digits than any amount.
std::optional<std::string> plainDigits(std::string_view text, bool& negative) {
    // Example "-12.5e-3": the sign is split off, the exponent is -3, digits become "125" with the
    // point after 2, and 2 - 3 = -1 gives "0.0125".
    negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    long long exponent = 0;
    // Only digits are expected after the sign here, since the text comes from the JSON parser's
    // number token.
    if (const size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view power = text.substr(e + 1);
        const bool down = !power.empty() && power.front() == '-';
        if (!power.empty() && (power.front() == '-' || power.front() == '+'))
            power.remove_prefix(1);
        for (char c : power) {
            exponent = exponent * 10 + (c - '0');
            // Stopping at 100000 keeps exponent within long long for exponents of any length;
            // anything that large is rejected or rounded to a tiny value below.
            if (exponent > 100000)
                break; // far beyond any amount either way
        }
        exponent = down ? -exponent : exponent;
        text = text.substr(0, e);
    }
    std::string digits;
    // point counts the whole digits; -1 means no point was seen, so every digit is whole.
    long long point = -1;
    for (char c : text) {
        if (c == '.')
            point = static_cast<long long>(digits.size());
        else
            digits += c;
    }
    if (point < 0)
        point = static_cast<long long>(digits.size());
    // Without its leading zeros, the point's place tells the size.
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return std::string("0");
    digits.erase(0, first);
    point = point - static_cast<long long>(first) + exponent;
    // More than 16 whole digits cannot be a permitted amount, so parsing stops before building a
    // huge string.
    if (point > 16)
        return std::nullopt;
    if (point <= 0) {
        // Far below a ten-thousandth only "not zero" matters for the rounding.
        if (point < -8)
            return std::string("0.000000001");
        return "0." + std::string(size_t(-point), '0') + digits;
    }
    // Example "1.5e2": digits "15", point 3, so a zero is appended and "150" results.
    if (size_t(point) >= digits.size())
        return digits + std::string(size_t(point) - digits.size(), '0');
    return digits.substr(0, size_t(point)) + "." + digits.substr(size_t(point));
}

// The plain digits go to Money::parse, then the magnitude is checked against kMaxAmountUnits
// before the sign is applied back.
Money decimalAmount(std::string_view text, std::string_view key) {
    bool negative = false;
    const std::optional<std::string> digits = plainDigits(text, negative);
    const std::optional<Money> value =
        digits ? Money::parse(QString::fromLatin1(digits->data(), qsizetype(digits->size()))) : std::nullopt;
    // Both a failed parse and a too-large magnitude report the same message, so the client sees
    // one rule for amounts.
    if (!value || value->units() > kMaxAmountUnits)
        throwBadMember(key, "an amount in tenge");
    return negative ? -*value : *value;
}

} // namespace

Money readAmount(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    if (!value || value->is_null())
        return Money();
    // Decimal nodes come from parseRequestObject and keep the number's text, so "0.1" becomes
    // Money from its digits rather than from a double.
    if (isDecimal(*value))
        return decimalAmount(decimalText(*value), key);
    // Integers count whole tenge, so the bound is the unit limit divided by the scale, which keeps
    // whole * kScale inside 64 bits.
    constexpr std::int64_t kMaxWhole = kMaxAmountUnits / Money::kScale;
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() > std::uint64_t(kMaxWhole))
            throwBadMember(key, "an amount in tenge");
        return Money::fromUnits(std::int64_t(value->get<std::uint64_t>()) * Money::kScale);
    }
    if (value->is_number_integer()) {
        const std::int64_t whole = value->get<std::int64_t>();
        if (whole > kMaxWhole || whole < -kMaxWhole)
            throwBadMember(key, "an amount in tenge");
        return Money::fromUnits(whole * Money::kScale);
    }
    // Requests built in this process (the demo seed) hold doubles: their nearest ten-thousandth.
    if (value->is_number_float()) {
        const double tenge = value->get<double>();
        if (!std::isfinite(tenge) || std::fabs(tenge) > double(kMaxWhole))
            throwBadMember(key, "an amount in tenge");
        return Money::fromDouble(tenge);
    }
    throwBadMember(key, "a number");
}

bool readBoolean(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    if (!value || value->is_null())
        return false;
    if (!value->is_boolean())
        throwBadMember(key, "true or false");
    return value->get<bool>();
}

const Json& readObject(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    if (!value || value->is_null())
        return emptyObject();
    if (!value->is_object())
        throwBadMember(key, "an object");
    return *value;
}

const Json& readArray(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    if (!value || value->is_null())
        return emptyArray();
    if (!value->is_array())
        throwBadMember(key, "an array");
    return *value;
}

// Counts depth over raw text, skipping brackets inside strings, so a 64-level limit refuses 65
// nested openers before any parsing. Malformed text is left for the parser to reject.
bool nestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash skips the next byte, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[') {
            // Returns at the first opener past the limit, without reading the rest of the text.
            if (++depth > limit)
                return false;
        } else if (c == '}' || c == ']')
            --depth;
    }
    return true;
}

namespace {

// Decimal nodes are binary values of this subtype holding the number's text; no JSON text spells a binary value.
constexpr std::uint8_t kDecimalSubtype = 0xDE;

// Builds the tree as nlohmann's own parser does, except that a number with a fraction or an exponent keeps its
// text. A member written twice keeps its last value, as there. Only the innermost open container grows, so the
// pointers on the stack stay valid.
class RequestBuilder : public nlohmann::json_sax<Json> {
public:
    explicit RequestBuilder(Json& root) : m_root(root) {}

    bool null() override { return put(Json()); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(number_integer_t value) override { return put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
    // The parser's own text of the number is kept as bytes tagged with kDecimalSubtype; the parsed
    // double is ignored.
    bool number_float(number_float_t, const string_t& text) override {
        return put(Json::binary(std::vector<std::uint8_t>(text.begin(), text.end()), kDecimalSubtype));
    }
    bool string(string_t& value) override { return put(Json(std::move(value))); }
    // JSON text never produces binary values; returning false aborts the parse.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& name) override {
        m_key = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // With no open container the value becomes the root; otherwise it is appended to the array, or
    // stored under the last key seen, so a repeated key overwrites the earlier value.
    Json* place(Json value) {
        if (m_stack.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& container = *m_stack.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        // operator[] inserts the key when missing and reuses the slot when present, which gives
        // the last-wins rule.
        Json& slot = container[m_key];
        slot = std::move(value);
        return &slot;
    }
    bool put(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json container) {
        m_stack.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        m_stack.pop_back();
        return true;
    }

    Json& m_root;
    std::vector<Json*> m_stack;
    std::string m_key;
};

} // namespace

// The subtype check tells decimal nodes from any other binary value that may appear in a tree.
bool isDecimal(const Json& value) {
    return value.is_binary() && value.get_binary().has_subtype() && value.get_binary().subtype() == kDecimalSubtype;
}

std::string_view decimalText(const Json& value) {
    const auto& bytes = value.get_binary();
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Body text to a tree that must be an object at the top; any failure is a 400 deserialization
// error.
Json parseRequestObject(std::string_view text) {
    // The JSON parser recurses per nesting level; a hostile body of nested brackets must not exhaust the stack.
    if (!nestingWithin(text, 64))
        throw ServiceError(code::kDeserializationError, 400, "the body nests too deeply");
    Json parsed;
    RequestBuilder builder(parsed);
    // A parse error returns false from the handler, which makes sax_parse return false rather than
    // throw.
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
        throw ServiceError(code::kDeserializationError, 400, "the body is not JSON");
    if (!parsed.is_object())
        throw ServiceError(code::kDeserializationError, 400, "the body is not a JSON object");
    return parsed;
}

// Copies the tree with every decimal node replaced by its double, for code that needs ordinary
// JSON numbers; other leaves are copied unchanged.
Json withNumbers(const Json& value) {
    if (isDecimal(value))
        return Json(std::strtod(std::string(decimalText(value)).c_str(), nullptr));
    if (!value.is_structured())
        return value;
    Json copy = value.is_object() ? Json::object() : Json::array();
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (value.is_object())
            copy[it.key()] = withNumbers(it.value());
        else
            copy.push_back(withNumbers(it.value()));
    }
    return copy;
}

std::string requestText(const Json& request) {
    if (isDecimal(request))
        return std::string(decimalText(request));
    if (!request.is_structured())
        return wireText(request);
    std::string text(1, request.is_object() ? '{' : '[');
    for (auto it = request.begin(); it != request.end(); ++it) {
        if (it != request.begin())
            text += ',';
        // Keys are escaped by serialising them as JSON strings, so quotes and control bytes inside
        // a key stay valid.
        if (request.is_object())
            text += wireText(Json(it.key())) + ':';
        text += requestText(it.value());
    }
    text += request.is_object() ? '}' : ']';
    return text;
}

// Money to hundredths: units divided by kScale / 100 through divideRoundingAwayFromZero.
Tiyn toTiyn(Money amount) {
    return divideRoundingAwayFromZero(amount.units(), Money::kScale / 100);
}

// The product is taken in 128 bits, so units times numerator cannot overflow before the division.
Money scaled(Money amount, std::int64_t numerator, std::int64_t denominator) {
    return Money::fromUnits(divideRoundingToEven(__int128(amount.units()) * numerator, denominator));
}

double toTenge(Tiyn tiyn) {
    return double(tiyn) / 100.0;
}

// Sign is dropped: -1250 tiyn gives bills 12 and coins 50, the same as 1250.
Json money(Tiyn tiyn) {
    const Tiyn magnitude = tiyn < 0 ? -tiyn : tiyn;
    Json value = Json::object();
    value["bills"] = std::uint64_t(magnitude / 100);
    value["coins"] = std::uint32_t(magnitude % 100);
    return value;
}

// Local time text with milliseconds, e.g. 2020-01-02T03:04:05.006; parseDateTimeText reads exactly
// this shape and gives an invalid QDateTime for any other.
std::string dateTimeText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

QDateTime parseDateTimeText(const std::string& text) {
    return QDateTime::fromString(QString::fromStdString(text), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// An invalid moment gives an empty object; milliseconds are not sent, only whole seconds.
Json dateTimeMessage(const QDateTime& moment) {
    Json value = Json::object();
    if (!moment.isValid())
        return value;
    const QDate date = moment.date();
    const QTime time = moment.time();
    value["date"] = {{"year", date.year()}, {"month", date.month()}, {"day", date.day()}};
    value["time"] = {{"hour", time.hour()}, {"minute", time.minute()}, {"second", time.second()}};
    return value;
}

// Every answer wraps its data under response_data next to the numeric response_code.
Json envelope(int responseCode, Json data) {
    Json value = Json::object();
    value["response_code"] = responseCode;
    value["response_data"] = std::move(data);
    return value;
}

std::string wireText(const Json& value) {
    return vantorix::json::dump(value).toStdString();
}

} // namespace vantorix::sim
