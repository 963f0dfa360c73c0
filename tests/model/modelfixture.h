#pragma once

#include "support/paths.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace vantorix::test {

// Golden texts are compared byte for byte; the files carry no trailing newline.
inline QByteArray modelData(const char* name) {
    QFile file(testDataDir() + QStringLiteral("/model/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    return file.readAll();
}

// A fixed zone five hours east of UTC with no daylight saving, so that conversions to and from UTC are visible
// and the same on every machine.
inline const bool fixedLocalZone = [] {
    setenv("TZ", "<+05>-5", 1);
    tzset();
    return true;
}();

} // namespace vantorix::test
