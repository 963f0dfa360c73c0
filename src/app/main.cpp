#include <QCoreApplication>
#include <QTextStream>

#include "core/version.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "VantorixConfig " << vantorix::kAppVersion << ": the main window is not built yet\n";
    return 0;
}
