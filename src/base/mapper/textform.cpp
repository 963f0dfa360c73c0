#include "base/mapper/textform.h"
#include "base/mapper/datetime.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vantorix::json {

namespace {

const char HexDigits[] = "0123456789abcdef";

// Printable ASCII that JSON lets stand unescaped; the quote and the backslash always need escapes.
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
    out[2] = HexDigits[(unit >> 12) & 0xF];
    out[3] = HexDigits[(unit >> 8) & 0xF];
    out[4] = HexDigits[(unit >> 4) & 0xF];
    out[5] = HexDigits[unit & 0xF];
    return 6;
}

// Strings are assembled in a small stack buffer and appended in chunks: most of the text is plain ASCII.
class QuotedWriter {
public:
    // The opening quote is written at construction and the closing one with the final flush in the
    // destructor, so the quoted string reaches out only when the writer goes out of scope.
    explicit QuotedWriter(std::string& out) : m_out(out) { m_buf[m_n++] = '"'; }
    ~QuotedWriter() {
        m_buf[m_n++] = '"';
        m_out.append(m_buf, m_n);
    }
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
    void reserve() {
        // Flushes once more than 504 bytes are held, so at most 510 are in use after any write and
        // the closing quote still fits in 512.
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
    QuotedWriter w(out);
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c == 0)
            break;
        if (c < 0x80) {
            if (plainAscii(c))
                w.plain(char(c));
            else
                w.unit(c);
            ++p;
            continue;
        }
        // The lead byte gives the sequence length and its payload bits; a stray continuation byte,
        // or 0xF8 and above, leaves len at 0.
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
        bool ok = len > 0 && end - p >= len;
        for (int i = 1; ok && i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong spellings, values past U+10FFFF and surrogate values are refused along with
        // malformed sequences.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            // Broken UTF-8 can only come from code building trees by hand; never pass it on raw.
            w.unit(u'\xFFFD');
            // Only the lead byte is skipped, so each following byte of a broken sequence is
            // examined again and may yield its own U+FFFD.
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
    if (v == 0) {
        out += '0';
        return;
    }
    if (std::fabs(v) < 1e15 && v == double(qint64(v))) {
        appendInteger(out, qint64(v));
        return;
    }
    // Fifteen significant digits, then trailing zeros dropped.
    char buf[40];
    // Precision 14 in scientific form gives one digit before the point and fourteen after, e.g.
    // 0.1 becomes 1.00000000000000e-01.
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
    // A signed exponent follows the e. from_chars takes no leading plus, so the plus is skipped.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), stop, exponent);
    while (n > 1 && digits[n - 1] == '0')
        --n;
    if (negative)
        out += '-';
    // Exponents below -5, or 15 and up, keep the E form: 1.5e20 becomes 1.5E20 and 0.000001
    // becomes 1E-6.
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
    // Small values get zeros after the point: 0.1 has digits 1 and exponent -1, so 0.1; 0.00025
    // has digits 25 and exponent -4, so 0.00025.
    if (exponent < 0) {
        out += "0.";
        out.append(size_t(-exponent - 1), '0');
        out.append(digits, size_t(n));
        return;
    }
    const int intDigits = exponent + 1;
    // Rounding to fifteen digits can leave no fraction: 123456789012345.6 becomes digits
    // 123456789012346 with exponent 14 and is written as an integer, while 123.456 takes the other
    // branch.
    if (n <= intDigits) {
        out.append(digits, size_t(n));
        out.append(size_t(intDigits - n), '0');
    } else {
        out.append(digits, size_t(intDigits));
        out += '.';
        out.append(digits + intDigits, size_t(n - intDigits));
    }
}

} // namespace

QByteArray formatDouble(double value) {
    std::string s;
    appendDouble(s, value);
    return QByteArray(s.data(), qsizetype(s.size()));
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
        // Drops the library's prefix up to the first ": " and keeps the message itself.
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
    // Null and any other kind, such as binary or discarded values, are written as null.
    default:
        e.null();
        break;
    }
}

} // namespace

QByteArray dump(const Json& value, bool indent) {
    TextEmitter e(indent);
    emitTree(value, e);
    return e.take();
}

// Hands out the text so far and empties the buffer; the nesting state stays as it is.
QByteArray TextEmitter::take() {
    QByteArray result(m_out.data(), qsizetype(m_out.size()));
    m_out.clear();
    return result;
}

void TextEmitter::newline(size_t depth) {
    m_out += "\r\n";
    m_out.append(depth * 2, ' ');
}

// Puts the separator before any value or key. Nothing goes right after a key or at top level.
// Otherwise a comma goes in unless this is the container's first member, then a newline at the
// current depth when indenting.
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

// beforeValue runs first, so a nested container gets its comma as a member of its parent, and the
// new container starts out empty.
void TextEmitter::open(char bracket) {
    beforeValue();
    m_out += bracket;
    m_empty.push_back(true);
}

void TextEmitter::close(char bracket) {
    const bool wasEmpty = m_empty.back();
    m_empty.pop_back();
    // An empty container closes on the same line as {} or []. A filled one puts its bracket on a
    // new line at the parent's depth.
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

// Takes values above the qint64 range, which emitTree passes here so they keep every digit.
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
    // Emits a whole subtree through this emitter, so it gets the same commas and indentation as
    // values written one by one.
    emitTree(value, *this);
}

} // namespace vantorix::json
