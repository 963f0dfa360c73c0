#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "core/fonts.h"
#include "ui/stylebook.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vantorix::initShell(QCoreApplication::applicationDirPath());
    vantorix::registerDesignFonts();
    QApplication::setFont(vantorix::designFont(QString::fromLatin1(vantorix::kFontPlexSans), 10));
    vantorix::applyStyleBook();

    int rc = 0;
    {
        TfmMain window;
        window.show();
        rc = app.exec();
    }
    vantorix::shutdownShell();
    return rc;
}
