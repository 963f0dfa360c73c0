// Our exact text form of JSON: parsing with line and column in the error, and writing compact or indented, pure
// ASCII with \u escapes, numbers and date-times in the wire's spelling.
#pragma once

#include "base/mapper/basics.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace vantorix::json {

QByteArray dump(const Json& value, bool indent = false);
Json parse(std::string_view text);
inline Json parse(const QByteArray& text) {
    return parse(std::string_view(text.constData(), size_t(text.size())));
}
inline Json parse(const QString& text) {
    return parse(text.toUtf8());
}

// The number spelling of the text form.
QByteArray formatDouble(double value);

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

} // namespace vantorix::json
