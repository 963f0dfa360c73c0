#include "app/applicationsetup.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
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
