// Paths the build gives the tests: the simulator executable, the fixtures folder, the build folder.
#include <QString>

namespace vantorix::test {

QString simulatorExecutable() {
    return QStringLiteral(VANTORIX_SIM_EXE);
}
QString testDataDir() {
    return QStringLiteral(VANTORIX_TEST_DATA);
}
QString binaryDir() {
    return QStringLiteral(VANTORIX_BINARY_DIR);
}

} // namespace vantorix::test
