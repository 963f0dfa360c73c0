/*
 * Declares three accessors for paths that paths.cpp takes from compile-time macros the build
 * defines.
 */
#pragma once

#include <QString>

namespace vantorix::test {

QString simulatorExecutable();
QString testDataDir();
QString binaryDir();

} // namespace vantorix::test
