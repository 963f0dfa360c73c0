#pragma once
// Reading requests and writing answers of the simulated cash core.
//
// Requests come from a configurator or from anybody on the network, so every read checks the JSON kind of the
// member and turns a mismatch into a typed error instead of an exception from the JSON library.

#include "base/money/money.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantorix::sim {

using Json = nlohmann::ordered_json;

// Money inside the simulator: whole tiyn (hundredths of a tenge), so totals add up exactly.
using Tiyn = std::int64_t;

// A refusal with a code of the cash core's error table and the HTTP status it travels with.
class ServiceError : public std::runtime_error {
public:
    ServiceError(int code, int httpStatus, const std::string& what)
        : std::runtime_error(what), m_code(code), m_httpStatus(httpStatus) {}
    int code() const { return m_code; }
    int httpStatus() const { return m_httpStatus; }

private:
    int m_code;
    int m_httpStatus;
};

// Codes of the error table the simulator answers with.
namespace code {
inline constexpr int kInvalidFields = 2;
inline constexpr int kMethodNotFound = 3;
inline constexpr int kInvalidAccessCode = 5;
inline constexpr int kKkmSaveError = 7;
inline constexpr int kKkmDeleteError = 10;
inline constexpr int kAccessCodeAlreadyUsed = 12;
inline constexpr int kOperatorUpdateError = 14;
inline constexpr int kInvalidOperatorCode = 15;
inline constexpr int kOperatorDeleteError = 16;
inline constexpr int kInvalidKkmCredentials = 17;
inline constexpr int kDbError = 19;
inline constexpr int kOperationFailed = 29;
inline constexpr int kInvalidReportType = 34;
inline constexpr int kItemsListUndefined = 44;
inline constexpr int kItemsListIsEmpty = 45;
inline constexpr int kQuantityNegative = 47;
inline constexpr int kUnknownItemType = 50;
inline constexpr int kAmountsTotalNegative = 52;
inline constexpr int kMoneyValueNegative = 53;
inline constexpr int kCardSumGreaterThanTotal = 55;
inline constexpr int kPaidSumNegative = 56;
inline constexpr int kPaidSumLessThanTotal = 57;
inline constexpr int kNotEnoughCash = 58;
inline constexpr int kDiscountGreaterThanTotal = 59;
inline constexpr int kTaxationTypeIncorrect = 60;
inline constexpr int kInvalidKkmOfdId = 61;
inline constexpr int kKkmIsBlocked = 62;
inline constexpr int kDiscountNegative = 63;
inline constexpr int kMarkupNegative = 64;
inline constexpr int kDiscountAndMarkup = 65;
inline constexpr int kKkmAccessDenied = 71;
inline constexpr int kKkmInvalidBindings = 72;
inline constexpr int kDeserializationError = 73;
inline constexpr int kShiftIsNotClosed = 76;
inline constexpr int kInvalidOfdUid = 78;
inline constexpr int kMeasureUnitEmpty = 81;
inline constexpr int kSectionCodeEmpty = 82;
inline constexpr int kDuplicates = 86;
inline constexpr int kItemAndTicketTaxes = 88;
inline constexpr int kTaxPercentTwice = 89;
inline constexpr int kInvalidToken = 403;
} // namespace code

// A request member of the wrong JSON kind: HTTP 400 with code 73.
[[noreturn]] void throwBadMember(std::string_view key, std::string_view expected);
// A refusal of the request's content (HTTP 400) or of the caller's rights (HTTP 403).
[[noreturn]] void refuse(int errorCode, const std::string& why);
[[noreturn]] void deny(int errorCode, const std::string& why);

// Member lookup ignores the case of ASCII letters, as the configurator's own reader does; the first match wins.
const Json* findMember(const Json& object, std::string_view key);

// Typed reads: an absent member or null gives the zero value, any other kind of value is a bad member.
std::string readText(const Json& object, std::string_view key);
std::int64_t readInteger(const Json& object, std::string_view key);
// The same for a member whose type holds only [min, max] (an int32, an enumeration): the value is checked as it
// came, before anything narrows it, and a value outside is a bad member.
std::int64_t readInteger(const Json& object, std::string_view key, std::int64_t min, std::int64_t max);
inline std::int64_t readInt32(const Json& object, std::string_view key) {
    return readInteger(object, key, INT32_MIN, INT32_MAX);
}
// An amount (tenge, a quantity, a percent) to four decimals, read from the decimal text the request wrote, never
// from a double: digits beyond the fourth decimal round to the nearest, ties to even, as the receipt page rounds a
// product. An absent member or null is 0; a value beyond a trillion, or anything but a number, is a bad member.
Money readAmount(const Json& object, std::string_view key);
bool readBoolean(const Json& object, std::string_view key);
const Json& readObject(const Json& object, std::string_view key);
const Json& readArray(const Json& object, std::string_view key);
// True when the member is present and not null.
bool hasMember(const Json& object, std::string_view key);

// Rejects text that nests deeper than the limit before the recursive parser sees it.
bool nestingWithin(std::string_view text, int limit);
// Parses a request body that must be one JSON object; throws ServiceError 73 otherwise. A number with a fraction or
// an exponent stays the text it was written as (a "decimal" node, see isDecimal()), so that 1.005 is 1.005 and not
// the double just below it; whole numbers are integers as usual.
Json parseRequestObject(std::string_view text);
bool isDecimal(const Json& value);
std::string_view decimalText(const Json& value);
// A copy with the decimal nodes turned into ordinary JSON numbers, for data the simulator keeps and hands back as
// it came (custom_data).
Json withNumbers(const Json& value);
// The request's text as the wire model writes it, decimals as they were written: what makes two sends the same.
std::string requestText(const Json& request);

// An amount in tiyn, rounded as the receipt page shows amounts: to the nearest tiyn, a half tiyn away from zero.
Tiyn toTiyn(Money amount);
// Ten-thousandths of a tenge to four decimals: `amount` × `numerator` / `denominator`, ties to even.
Money scaled(Money amount, std::int64_t numerator, std::int64_t denominator);
double toTenge(Tiyn tiyn);
// The fiscal message money form: whole tenge in "bills", tiyn in "coins"; negative amounts keep their magnitude.
Json money(Tiyn tiyn);

// Date-time texts and messages in local time.
std::string dateTimeText(const QDateTime& moment);
QDateTime parseDateTimeText(const std::string& text);
Json dateTimeMessage(const QDateTime& moment);
inline constexpr const char* kZeroDateTime = "1899-12-30T00:00:00.000";

// The wire model's exact text form, which the configurator reads: compact, pure ASCII with \u escapes.
std::string wireText(const Json& value);

// The answer envelope.
Json envelope(int responseCode, Json data);

} // namespace vantorix::sim
