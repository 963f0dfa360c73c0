#include "base/model/jsonmapper.h"
#include "base/model/localzone.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vantorix::json {

namespace {

// Milliseconds in a day (24*60*60*1000), used to turn fractional day counts into times of day and
// back.
constexpr qint64 MsPerDay = 86400000;

// The date that day counts are measured from, which also means "no value" when reading or
// formatting; the function-local static is built once, on first use.
const QDate& dayZero() {
    static const QDate zero(1899, 12, 30);
    return zero;
}

std::string describeKind(const Json& value) {
    switch (value.type()) {
    case Json::value_t::number_float:
        return "a fraction";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    default:
        return value.type_name();
    }
}

const char HexDigits[] = "0123456789abcdef";

// Printable ASCII without quote and backslash; every other unit, including DEL (0x7F) and any
// non-ASCII, must be escaped.
inline bool plainAscii(char32_t c) {
    return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\';
}

// Writes one UTF-16 code unit in the wire's escaped ASCII spelling; returns the number of bytes written (2 or 6).
inline size_t escapeUnit(char* out, char16_t unit) {
    char shortForm = 0;
    switch (unit) {
    case u'"':
        shortForm = '"';
        break;
    case u'\\':
        shortForm = '\\';
        break;
    case u'\b':
        shortForm = 'b';
        break;
    case u'\t':
        shortForm = 't';
        break;
    case u'\n':
        shortForm = 'n';
        break;
    case u'\f':
        shortForm = 'f';
        break;
    case u'\r':
        shortForm = 'r';
        break;
    default:
        break;
    }
    out[0] = '\\';
    if (shortForm) {
        out[1] = shortForm;
        return 2;
    }
    out[1] = 'u';
    // Four nibbles, highest first.
    out[2] = HexDigits[(unit >> 12) & 0xF];
    out[3] = HexDigits[(unit >> 8) & 0xF];
    out[4] = HexDigits[(unit >> 4) & 0xF];
    out[5] = HexDigits[unit & 0xF];
    return 6;
}

// Strings are assembled in a small stack buffer and appended in chunks: most of the text is plain ASCII.
class QuotedWriter {
public:
    // The opening quote goes in now and the closing quote only in the destructor, so the text in
    // out is complete only once the writer goes out of scope.
    explicit QuotedWriter(std::string& out) : m_out(out) { m_buf[m_n++] = '"'; }
    ~QuotedWriter() {
        m_buf[m_n++] = '"';
        m_out.append(m_buf, m_n);
    }
    // The caller guarantees c needs no escaping.
    void plain(char c) {
        reserve();
        m_buf[m_n++] = c;
    }
    void unit(char16_t u) {
        reserve();
        if (plainAscii(u))
            m_buf[m_n++] = char(u);
        else
            m_n += escapeUnit(m_buf + m_n, u);
    }
    void codePoint(char32_t cp) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(char16_t(0xD800 + (cp >> 10)));
            unit(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            unit(char16_t(cp));
        }
    }

private:
    // Flushes once more than 504 bytes are used, so a 6-byte escape always fits, and the
    // destructor's closing quote (written without reserve) still fits at index 511 at most.
    void reserve() {
        if (m_n > sizeof m_buf - 8) {
            m_out.append(m_buf, m_n);
            m_n = 0;
        }
    }
    std::string& m_out;
    char m_buf[512];
    size_t m_n = 0;
};

// The text of a string ends at its first NUL, as the peer's strings do.
void appendQuotedUtf8(std::string& out, std::string_view s) {
    // Opened here, closed when w is destroyed at the end of this function.
    QuotedWriter w(out);
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        // Bytes from the first NUL onward are dropped, even though the view runs on.
        if (c == 0)
            break;
        // ASCII control characters, quote and backslash go through unit to be escaped.
        if (c < 0x80) {
            if (plainAscii(c))
                w.plain(char(c));
            else
                w.unit(c);
            ++p;
            continue;
        }
        // The lead byte sets the length; a stray continuation byte or 0xF8 and above leaves len at
        // 0, which is rejected below.
        int len = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        }
        // A sequence cut short by the end of the text is invalid.
        bool ok = len > 0 && end - p >= len;
        for (int i = 1; ok && i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Rejects overlong forms (C0 80 decodes to 0 with len 2), values past U+10FFFF, and the
        // UTF-16 surrogate range.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        // Only the lead byte is consumed, so the bytes after it are examined again, and each stray
        // continuation byte yields its own U+FFFD.
        if (!ok) {
            // Broken UTF-8 can only come from code building trees by hand; never pass it on raw.
            w.unit(u'\xFFFD');
            ++p;
            continue;
        }
        w.codePoint(cp);
        p += len;
    }
}

void appendQuoted(std::string& out, const QString& s) {
    QuotedWriter w(out);
    const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
    const char16_t* end = p + s.size();
    for (; p < end && *p != 0; ++p)
        w.unit(*p);
}

// 24 bytes hold the 20 characters of the most negative qint64.
void appendInteger(std::string& out, qint64 v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void appendDouble(std::string& out, double v) {
    if (!std::isfinite(v)) {
        // JSON has no spelling for these; null reads back as 0 on the other side.
        out += "null";
        return;
    }
    // Also catches -0.0, which is written as plain 0.
    if (v == 0) {
        out += '0';
        return;
    }
    // Whole values are written as integers, so 3.0 gives "3"; the 1e15 bound also keeps the qint64
    // cast in range.
    if (std::fabs(v) < 1e15 && v == double(qint64(v))) {
        appendInteger(out, qint64(v));
        return;
    }
    // Fifteen significant digits, then trailing zeros dropped.
    char buf[40];
    // 14 digits after the point make 15 significant digits, e.g. 0.1 gives "1.00000000000000e-01";
    // digits below holds the 15 of them.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const char* p = buf;
    const char* stop = r.ptr;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    char digits[16];
    int n = 0;
    while (p < stop && *p != 'e') {
        if (*p != '.')
            digits[n++] = *p;
        ++p;
    }
    int exponent = 0;
    // The exponent follows 'e'; a leading '+' is skipped because from_chars does not accept it.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), stop, exponent);
    while (n > 1 && digits[n - 1] == '0')
        --n;
    if (negative)
        out += '-';
    // Very small or very large magnitudes keep scientific form with a capital E: 1.5e20 gives
    // "1.5E20" and 1e-7 gives "1E-7".
    if (exponent < -5 || exponent >= 15) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits + 1, size_t(n - 1));
        }
        out += 'E';
        appendInteger(out, exponent);
        return;
    }
    // Leading zeros come from the exponent: 0.00123 has exponent -3, so "0." plus two zeros plus
    // "123".
    if (exponent < 0) {
        out += "0.";
        out.append(size_t(-exponent - 1), '0');
        out.append(digits, size_t(n));
        return;
    }
    // 123.456 has digits 123456 and exponent 2, giving 3 integer digits: "123.456". Rounding to 15
    // digits can leave no fraction, e.g. 123456789012345.6 gives "123456789012346".
    const int intDigits = exponent + 1;
    if (n <= intDigits) {
        out.append(digits, size_t(n));
        out.append(size_t(intDigits - n), '0');
    } else {
        out.append(digits, size_t(intDigits));
        out += '.';
        out.append(digits + intDigits, size_t(n - intDigits));
    }
}

// Expects 0..99; append3 expects 0..999.
void append2(char*& p, int v) {
    *p++ = char('0' + v / 10);
    *p++ = char('0' + v % 10);
}

void append3(char*& p, int v) {
    *p++ = char('0' + v / 100);
    append2(p, v % 100);
}

// yyyy-mm-dd; years outside 0..9999 have no four-digit spelling and are clamped rather than garbled.
void appendDateChars(char*& p, const QDate& d) {
    // The year is written as two two-digit halves, e.g. 2024 as 20 then 24.
    const int y = std::clamp(d.year(), 0, 9999);
    append2(p, y / 100);
    append2(p, y % 100);
    *p++ = '-';
    append2(p, d.month());
    *p++ = '-';
    append2(p, d.day());
}

// Always hh:mm:ss.zzz, milliseconds included.
void appendTimeChars(char*& p, const QTime& t) {
    append2(p, t.hour());
    *p++ = ':';
    append2(p, t.minute());
    *p++ = ':';
    append2(p, t.second());
    *p++ = '.';
    append3(p, t.msec());
}

// Requires exactly count ASCII digits at pos; false if the text is too short. value may be partly
// set on failure.
bool digitsAt(std::string_view s, size_t pos, size_t count, int& value) {
    if (pos + count > s.size())
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// hh:mm:ss[.f{1,3}][Z][(+|-)hh:mm] from pos to the end; zone in seconds east of UTC when given.
bool parseTimePart(std::string_view s, size_t pos, QTime& time, std::optional<int>& zone) {
    int h, m, sec;
    // Each bounds check comes before the index it guards.
    if (!digitsAt(s, pos, 2, h) || pos + 2 >= s.size() || s[pos + 2] != ':' || !digitsAt(s, pos + 3, 2, m) ||
        pos + 5 >= s.size() || s[pos + 5] != ':' || !digitsAt(s, pos + 6, 2, sec))
        return false;
    pos += 8;
    int ms = 0;
    // One to three fraction digits, scaled to milliseconds: ".5" gives 500 and ".05" gives 50. A
    // fourth digit stops the loop and then fails the end-of-text check.
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < s.size() && digits < 3 && s[pos] >= '0' && s[pos] <= '9') {
            ms = ms * 10 + (s[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0)
            return false;
        for (int i = digits; i < 3; ++i)
            ms *= 10;
    }
    // A Z followed by an offset is accepted; the offset replaces the 0.
    if (pos < s.size() && s[pos] == 'Z') {
        zone = 0;
        ++pos;
    }
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos] == '-' ? -1 : 1;
        int oh, om;
        if (!digitsAt(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' || !digitsAt(s, pos + 4, 2, om))
            return false;
        if (oh > 23 || om > 59)
            return false;
        zone = sign * (oh * 3600 + om * 60);
        pos += 6;
    }
    // Trailing text is rejected, and QTime::isValid rejects values such as hour 24 or second 60.
    if (pos != s.size() || !QTime::isValid(h, m, sec, ms))
        return false;
    time = QTime(h, m, sec, ms);
    return true;
}

} // namespace

// --- errors -----------------------------------------------------------------------------------------------------

KindError::KindError(const std::string& member, const std::string& problem)
    : Error(member.empty() ? problem : "member \"" + member + "\": " + problem), m_member(member), m_problem(problem) {}

// Builds the member path from the outside in: outer "items" with member "[2]" gives "items[2]",
// with member "name" gives "items.name", and an empty member leaves just "items".
KindError KindError::withOuter(const std::string& outer) const {
    std::string path = outer;
    if (!m_member.empty())
        path += m_member.front() == '[' ? m_member : "." + m_member;
    return KindError(path, m_problem);
}

// --- text form --------------------------------------------------------------------------------------------------

QByteArray formatDouble(double value) {
    std::string s;
    appendDouble(s, value);
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Writes no terminator and at most 24 bytes (date, T, time, Z). An invalid value is written as day
// zero at midnight, converted to UTC when universalTime is set.
size_t formatDateTimeTo(char* buffer, const QDateTime& value, bool universalTime) {
    QDate date = dayZero();
    QTime time(0, 0);
    if (universalTime) {
        const QDateTime v = value.isValid() ? localzone::toUtc(value) : localzone::at(date, time).toUTC();
        date = v.date();
        time = v.time();
    } else if (value.isValid()) {
        date = value.date();
        time = value.time();
    }
    char* p = buffer;
    appendDateChars(p, date);
    *p++ = 'T';
    appendTimeChars(p, time);
    if (universalTime)
        *p++ = 'Z';
    return size_t(p - buffer);
}

QByteArray formatDateTime(const QDateTime& value, bool universalTime) {
    char buf[32];
    return QByteArray(buf, qsizetype(formatDateTimeTo(buf, value, universalTime)));
}

// An invalid date is written as 1899-12-30.
QByteArray formatDate(const QDate& value) {
    char buf[16];
    char* p = buf;
    appendDateChars(p, value.isValid() ? value : dayZero());
    return QByteArray(buf, p - buf);
}

QByteArray formatTime(const QTime& value, bool universalTime) {
    QTime t = value.isValid() ? value : QTime(0, 0);
    // The UTC shift uses the local offset on day zero, and the date part is discarded.
    if (universalTime)
        t = localzone::at(dayZero(), t).toUTC().time();
    char buf[16];
    char* p = buf;
    appendTimeChars(p, t);
    if (universalTime)
        *p++ = 'Z';
    return QByteArray(buf, p - buf);
}

// Accepts yyyy-mm-dd, yyyy-mm-ddThh:mm:ss..., or a bare time, with spaces trimmed at both ends.
std::optional<Moment> parseMoment(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() < 5)
        return std::nullopt;
    // Parts that are absent keep day zero and midnight.
    Moment m{Moment::DateOnly, dayZero(), QTime(0, 0)};
    std::optional<int> zone;
    int y, mo, d;
    // digitsAt checks its own bounds; the size check guards the fixed indexes 4 and 7.
    if (digitsAt(text, 0, 4, y) && text.size() >= 10 && text[4] == '-' && digitsAt(text, 5, 2, mo) && text[7] == '-' &&
        digitsAt(text, 8, 2, d)) {
        if (!QDate::isValid(y, mo, d))
            return std::nullopt;
        m.date = QDate(y, mo, d);
        if (text.size() == 10)
            return m;
        if (text[10] != 'T' || !parseTimePart(text, 11, m.time, zone))
            return std::nullopt;
        m.form = Moment::DateAndTime;
    } else if (parseTimePart(text, 0, m.time, zone)) {
        m.form = Moment::TimeOnly;
    } else {
        return std::nullopt;
    }
    // With a zone the instant is converted to local wall time, which can move the date, even for a
    // bare time placed on day zero. Without a zone the fields are already local.
    if (zone) {
        const QDateTime local =
            localzone::fromMSecsSinceEpoch(QDateTime(m.date, m.time, Qt::OffsetFromUTC, *zone).toMSecsSinceEpoch());
        m.date = local.date();
        m.time = local.time();
    }
    return m;
}

// Zero, non-finite values and magnitudes beyond 3e6 days give an invalid QDateTime. 1.5 gives
// 1899-12-31 12:00, and -1.25 gives 1899-12-29 06:00.
QDateTime dateTimeFromDays(double days) {
    if (!std::isfinite(days) || days == 0 || std::fabs(days) > 3.0e6)
        return QDateTime();
    // Before day zero the time of day is still counted forward from midnight, as the peer's day counts are.
    const double whole = std::trunc(days);
    const qint64 ms = qint64(std::llround(std::fabs(days - whole) * double(MsPerDay)));
    return localzone::at(dayZero().addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
}

// The inverse of dateTimeFromDays: before day zero the fraction is subtracted, so 1899-12-29 06:00
// gives -1.25. Day zero at midnight gives 0, which dateTimeFromDays reads back as invalid.
double daysFromDateTime(const QDateTime& value) {
    if (!value.isValid())
        return 0;
    const qint64 day = dayZero().daysTo(value.date());
    const double fraction = double(value.time().msecsSinceStartOfDay()) / double(MsPerDay);
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

// --- parsing ----------------------------------------------------------------------------------------------------

Json parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // Turn the byte position into the line and column a person can find.
        const size_t at = e.byte == 0 ? 0 : std::min(text.size(), size_t(e.byte - 1));
        int line = 1;
        int column = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // Drops the message prefix up to the first ": ", keeping only the description.
        const auto colon = what.find(": ");
        if (colon != std::string::npos)
            what = what.substr(colon + 2);
        char where[64];
        std::snprintf(where, sizeof where, ". (Line: %d Col: %d)", line, column);
        throw ParseError(what + where, line, column);
    }
}

// --- writing ----------------------------------------------------------------------------------------------------

namespace {

// Replays a tree as emitter calls; object members come out in the tree's iteration order, and any
// kind not listed is written as null.
void emitTree(const Json& v, Emitter& e) {
    switch (v.type()) {
    case Json::value_t::object:
        e.beginObject();
        for (const auto& [key, item] : v.items()) {
            e.key(key);
            emitTree(item, e);
        }
        e.endObject();
        break;
    case Json::value_t::array:
        e.beginArray();
        for (const auto& item : v)
            emitTree(item, e);
        e.endArray();
        break;
    case Json::value_t::string:
        e.string(v.get_ref<const std::string&>());
        break;
    case Json::value_t::boolean:
        e.boolean(v.get<bool>());
        break;
    case Json::value_t::number_integer:
        e.integer(v.get<qint64>());
        break;
    case Json::value_t::number_unsigned: {
        // Integers are written in plain decimal whatever their size: passed through, 18446744073709551615 must
        // come back as itself, not as a rounded 1.84467440737096E19.
        const quint64 u = v.get<quint64>();
        if (u <= quint64(std::numeric_limits<qint64>::max()))
            e.integer(qint64(u));
        else
            e.unsignedInteger(u);
        break;
    }
    case Json::value_t::number_float:
        e.number(v.get<double>());
        break;
    default:
        e.null();
        break;
    }
}

} // namespace

// indent selects the CRLF, two-space layout of TextEmitter.
QByteArray dump(const Json& value, bool indent) {
    TextEmitter e(indent);
    emitTree(value, e);
    return e.take();
}

// Clears the buffer so the emitter can be reused for new output.
QByteArray TextEmitter::take() {
    QByteArray result(m_out.data(), qsizetype(m_out.size()));
    m_out.clear();
    return result;
}

// Two spaces per nesting level.
void TextEmitter::newline(size_t depth) {
    m_out += "\r\n";
    m_out.append(depth * 2, ' ');
}

// m_empty holds, for each open container, whether nothing has been written in it yet; indented
// [1,2] becomes "[\r\n  1,\r\n  2\r\n]". A value right after a key gets no separator, and a
// top-level value gets none either.
void TextEmitter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_empty.empty())
        return;
    if (!m_empty.back())
        m_out += ',';
    m_empty.back() = false;
    if (m_indent)
        newline(m_empty.size());
}

// The pushed true means the first child gets no comma.
void TextEmitter::open(char bracket) {
    beforeValue();
    m_out += bracket;
    m_empty.push_back(true);
}

// Requires a matching open. An empty container stays on one line as {} or []; otherwise the
// bracket goes on a new line at the parent's depth.
void TextEmitter::close(char bracket) {
    const bool wasEmpty = m_empty.back();
    m_empty.pop_back();
    if (m_indent && !wasEmpty)
        newline(m_empty.size());
    m_out += bracket;
}

void TextEmitter::beginObject() {
    open('{');
}
void TextEmitter::endObject() {
    close('}');
}
void TextEmitter::beginArray() {
    open('[');
}
void TextEmitter::endArray() {
    close(']');
}

// Keys go through beforeValue like values, which supplies the comma between members; m_afterKey
// then keeps the member's value on the same line.
void TextEmitter::key(std::string_view name) {
    beforeValue();
    appendQuotedUtf8(m_out, name);
    m_out += m_indent ? ": " : ":";
    m_afterKey = true;
}

void TextEmitter::null() {
    beforeValue();
    m_out += "null";
}

void TextEmitter::boolean(bool value) {
    beforeValue();
    m_out += value ? "true" : "false";
}

void TextEmitter::integer(qint64 value) {
    beforeValue();
    appendInteger(m_out, value);
}

// Covers values above the qint64 maximum, which integer cannot take.
void TextEmitter::unsignedInteger(quint64 value) {
    beforeValue();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    m_out.append(buf, r.ptr);
}

void TextEmitter::number(double value) {
    beforeValue();
    appendDouble(m_out, value);
}

void TextEmitter::string(std::string_view utf8) {
    beforeValue();
    appendQuotedUtf8(m_out, utf8);
}

void TextEmitter::string(const QString& text) {
    beforeValue();
    appendQuoted(m_out, text);
}

void TextEmitter::tree(const Json& value) {
    emitTree(value, *this);
}

namespace detail {

// With no open container the value becomes the root, replacing any earlier one. Arrays append it;
// objects store it under m_key, replacing a member of the same name. The returned pointer
// addresses the stored copy inside the tree.
Json* TreeEmitter::place(Json value) {
    if (m_stack.empty()) {
        m_root = std::move(value);
        return &m_root;
    }
    Json& top = *m_stack.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return &top.back();
    }
    Json& slot = top[m_key];
    slot = std::move(value);
    return &slot;
}

// --- reading ----------------------------------------------------------------------------------------------------

void kindMismatch(const char* expected, const Json& got) {
    // The member is left empty; callers add the path through withOuter.
    throw KindError("", std::string("expected ") + expected + ", got " + describeKind(got));
}

// Folds only ASCII capitals in key; lowerName must already be lowercase, and other bytes must
// match exactly.
bool keyMatches(const std::string& key, const std::string& lowerName) {
    const size_t n = key.size();
    if (n != lowerName.size())
        return false;
    const char* a = key.data();
    const char* b = lowerName.data();
    for (size_t i = 0; i < n; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != b[i])
            return false;
    }
    return true;
}

// null gives 0 before the range check, even when 0 lies outside min..max. A float 1E3 gives 1000,
// while 2.5 throws "expected an integer, got a fraction".
qint64 readInteger(const Json& value, qint64 min, qint64 max) {
    qint64 v = 0;
    switch (value.type()) {
    case Json::value_t::null:
        return 0;
    case Json::value_t::number_integer:
        v = value.get<qint64>();
        break;
    case Json::value_t::number_unsigned: {
        const quint64 u = value.get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            throw KindError("", "integer " + std::to_string(u) + " is out of range");
        v = qint64(u);
        break;
    }
    case Json::value_t::number_float: {
        // 5.0 or 1E3 still name a whole number; a real fraction does not.
        const double d = value.get<double>();
        if (d != std::trunc(d) || std::fabs(d) > 9.0e15)
            kindMismatch("an integer", value);
        v = qint64(d);
        break;
    }
    default:
        kindMismatch("an integer", value);
    }
    // For example, 300 read with 0..255 reports "integer 300 is out of range 0..255".
    if (v < min || v > max)
        throw KindError("", "integer " + std::to_string(v) + " is out of range " + std::to_string(min) + ".." +
                                std::to_string(max));
    return v;
}

// Unsigned JSON numbers are taken whole; any other value goes through readInteger and is cast, so
// -1 becomes 18446744073709551615.
quint64 readUnsigned64(const Json& value) {
    if (value.is_number_unsigned())
        return value.get<quint64>();
    return quint64(readInteger(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()));
}

// null reads as 0; integers of either sign are converted to double.
double readDouble(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return 0;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return value.get<double>();
    default:
        kindMismatch("a number", value);
    }
}

// null gives a null QString; any other non-string kind throws.
QString readText(const Json& value) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    if (value.is_null())
        return QString();
    kindMismatch("a string", value);
}

namespace {

// A string that does not parse, like null, gives nullopt, which callers treat as "keep current".
// Numbers are handled by the callers before they get here.
std::optional<Moment> momentOf(const Json& value) {
    if (value.is_string())
        return parseMoment(value.get_ref<const std::string&>());
    if (value.is_null())
        return std::nullopt;
    kindMismatch("a date-time string or a day count", value);
}

} // namespace

// Numbers are day counts. Day zero at midnight, such as "1899-12-30", gives an invalid value
// rather than a real date.
QDateTime readDateTime(const Json& value, const QDateTime& current) {
    if (value.is_number())
        return dateTimeFromDays(value.get<double>());
    const auto m = momentOf(value);
    if (!m)
        return current;
    if (m->date == dayZero() && m->time == QTime(0, 0))
        return QDateTime();
    return localzone::at(m->date, m->time);
}

// A bare time string carries day zero as its date and so also yields a null QDate.
QDate readDate(const Json& value, const QDate& current) {
    if (value.is_number()) {
        const QDateTime dt = dateTimeFromDays(value.get<double>());
        return dt.isValid() ? dt.date() : QDate();
    }
    const auto m = momentOf(value);
    if (!m)
        return current;
    return m->date == dayZero() ? QDate() : m->date;
}

// A date-only string gives midnight; the number 0 gives an invalid QDateTime and so a null QTime.
QTime readTime(const Json& value, const QTime& current) {
    if (value.is_number()) {
        const QDateTime dt = dateTimeFromDays(value.get<double>());
        return dt.isValid() ? dt.time() : QTime();
    }
    const auto m = momentOf(value);
    if (!m)
        return current;
    return m->time;
}

} // namespace detail

} // namespace vantorix::json
