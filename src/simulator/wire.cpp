#include "simulator/wire.h"

#include "base/model/jsonmapper.h"

#include <cmath>
#include <cstdio>

namespace vantorix::sim {

void throwBadMember(std::string_view key, std::string_view expected) {
    throw ServiceError(code::kDeserializationError, 400,
                       "member \"" + std::string(key) + "\" must be " + std::string(expected));
}

void refuse(int errorCode, const std::string& why) {
    throw ServiceError(errorCode, 400, why);
}
void deny(int errorCode, const std::string& why) {
    throw ServiceError(errorCode, 403, why);
}

namespace {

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

const Json* findMember(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (sameKey(it.key(), key))
            return &it.value();
    return nullptr;
}

bool hasMember(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    return value && !value->is_null();
}

std::string readText(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    if (!value || value->is_null())
        return {};
    if (!value->is_string())
        throwBadMember(key, "a string");
    return value->get<std::string>();
}

std::int64_t readInteger(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    if (!value || value->is_null())
        return 0;
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
            throwBadMember(key, "an integer in range");
        return std::int64_t(value->get<std::uint64_t>());
    }
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    throwBadMember(key, "an integer");
}

std::int64_t readInteger(const Json& object, std::string_view key, std::int64_t min, std::int64_t max) {
    const std::int64_t value = readInteger(object, key);
    if (value < min || value > max)
        throwBadMember(key, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

double readNumber(const Json& object, std::string_view key) {
    const Json* value = findMember(object, key);
    if (!value || value->is_null())
        return 0;
    if (!value->is_number())
        throwBadMember(key, "a number");
    return value->get<double>();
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

bool nestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > limit)
                return false;
        } else if (c == '}' || c == ']')
            --depth;
    }
    return true;
}

Json parseRequestObject(std::string_view text) {
    // The JSON parser recurses per nesting level; a hostile body of nested brackets must not exhaust the stack.
    if (!nestingWithin(text, 64))
        throw ServiceError(code::kDeserializationError, 400, "the body nests too deeply");
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded())
        throw ServiceError(code::kDeserializationError, 400, "the body is not JSON");
    if (!parsed.is_object())
        throw ServiceError(code::kDeserializationError, 400, "the body is not a JSON object");
    return parsed;
}

Tiyn toTiyn(double tenge, std::string_view key) {
    // A trillion tenge is far beyond any receipt; the bound keeps every later sum inside 64 bits.
    if (!std::isfinite(tenge) || std::fabs(tenge) > 1e12)
        throwBadMember(key, "an amount in tenge");
    return Tiyn(std::llround(tenge * 100.0));
}

double toTenge(Tiyn tiyn) {
    return double(tiyn) / 100.0;
}

Json money(Tiyn tiyn) {
    const Tiyn magnitude = tiyn < 0 ? -tiyn : tiyn;
    Json value = Json::object();
    value["bills"] = std::uint64_t(magnitude / 100);
    value["coins"] = std::uint32_t(magnitude % 100);
    return value;
}

std::string dateTimeText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

QDateTime parseDateTimeText(const std::string& text) {
    return QDateTime::fromString(QString::fromStdString(text), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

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
