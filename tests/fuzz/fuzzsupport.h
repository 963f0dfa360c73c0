// What every fuzz target shares: the GUI application object that fonts and painting need, a check that stops the
// run like a crash (so libFuzzer keeps the input), and the JSON text of one input.
#pragma once

#include "base/model/jsonmapper.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vantorix::fuzz {

// Made once and never destroyed: libFuzzer ends the process through exit(), after Qt's own statics are gone, and
// a QGuiApplication torn down then crashes.
inline void ensureGuiApplication() {
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vantorix-fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// A property that must hold for every input; a failure aborts so that libFuzzer records the input.
#define VANTORIX_FUZZ_CHECK(condition, what)                                                                           \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, #condition);                                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Our own text of a wire object must read back into an object that writes the same text.
template <class T> void checkRoundTrip(const T& value, const char* what) {
    const QByteArray first = vantorix::json::write(value);
    const auto again = vantorix::json::decode<T>(first);
    VANTORIX_FUZZ_CHECK(vantorix::json::write(again) == first, what);
}

} // namespace vantorix::fuzz
