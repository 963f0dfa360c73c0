#include "app/applicationsetup.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "base/common/version.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

// --help and --version answer before the application object exists, so that they work without a display (in a
// terminal over ssh, in a package check). Anything else on the command line is the toolkit's (-platform, -style):
// QApplication takes those, and the parser then checks what is left.
void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Vantorix - Конфигуратор: настройка кассового ядра Vantorix"));
    parser.addHelpOption();
    parser.addVersionOption();
}

// A command line asking for help or the version is answered by a window-less application object, which prints the
// answer and ends the process.
void answerWithoutWindow(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describeOptions(parser);
    parser.parse(arguments); // the toolkit's own options are not known here; they are checked later
    if (!parser.isSet(QStringLiteral("help")) && !parser.isSet(QStringLiteral("help-all")) &&
        !parser.isSet(QStringLiteral("version")))
        return;
    QCoreApplication app(argc, argv);
    parser.process(app);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("vantorix"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(vantorix::kAppVersion));
    answerWithoutWindow(argc, argv);

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QString::fromLatin1(vantorix::kDesktopEntryId));
    {
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(app); // an unknown option ends the program with a message
    }
    vantorix::initShell(QCoreApplication::applicationDirPath());
    vantorix::setUpApplicationLooks();

    int rc = 0;
    {
        TfmMain window;
        vantorix::completeFontsAfterFirstPaint(&window);
        window.show();
        rc = app.exec();
    }
    vantorix::shutdownShell();
    return rc;
}
