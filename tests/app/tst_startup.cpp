// The program's own start-up sequence: the faces left out of the first paint must still arrive right after it,
// or dialogs and documents would quietly fall back to another font.
#include "app/applicationsetup.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "base/common/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void monoFacesFollowTheFirstPaint() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        vantorix::initShell(dir.path());
        vantorix::setUpApplicationLooks();
        QCOMPARE(QFontInfo(QApplication::font()).family(), u"IBM Plex Sans"_s);
        {
            TfmMain window;
            vantorix::completeFontsAfterFirstPaint(&window);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(QFontDatabase::families().contains(u"IBM Plex Mono"_s));
        }
        vantorix::shutdownShell();
        const QFont mono = vantorix::designFont(QString::fromLatin1(vantorix::kFontPlexMonoSemiBold), 12);
        QCOMPARE(QFontInfo(mono).family(), u"IBM Plex Mono"_s);
        QCOMPARE(QFontInfo(mono).weight(), int(QFont::DemiBold));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
