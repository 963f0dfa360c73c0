// Texts in a table of test cases written as plain UTF-8 literals, {"Итого", "НДС 12%"}, where the strict build
// allows no implicit conversion from const char* to QString.
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace vantorix::test {

struct Utf8List : QStringList {
    Utf8List() = default;
    Utf8List(std::initializer_list<const char*> texts) {
        for (const char* text : texts)
            append(QString::fromUtf8(text));
    }
};

} // namespace vantorix::test
