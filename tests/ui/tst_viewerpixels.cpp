// The document viewer and the outline icons on a high-density screen. Runs at a device pixel ratio of 2 unless the
// environment names another (the test command runs it at 1.5 as well): the receipt is shown dot for dot, every pixel
// on the screen one of the document's own and never a smoothed grey between them, its QR code scans from a grab of
// the window, and an icon painted into a widget is drawn at the widget's device pixels, not blown up.
#include "base/common/fonts.h"
#include "base/documents/dmreport.h"
#include "documents/docsupport.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/widgethelpers.h"
#include "gui/viewer/fmdocumentimage.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class ViewerPixelsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QImage receipt() {
        vantorix::json::Json data = vantorix::test::documentFixture("ticket_response.json");
        const auto response = vantorix::json::decode<TExtendedTicketResponse>(data);
        TRequest request;
        request.command = COMMAND_TICKET;
        vantorix::json::fromJson(response.body, request.ticket);
        TdmReport report(m_dir.path());
        report.BuildTicket(response, request, *response.reg_info, response.vat_certificate, {}, {});
        return report.image();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        vantorix::registerDesignFonts();
        vantorix::applyStyleBook();
        QVERIFY2(qApp->devicePixelRatio() > 1, "runs on a high-density screen (QT_SCALE_FACTOR)");
    }

    void receiptIsShownDotForDotAndItsCodeScans() {
        const QImage document = receipt();
        QVERIFY(!document.isNull());
        TfmDocumentImage form;
        form.setBitmap(document);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const qreal ratio = form.devicePixelRatioF();
        QCOMPARE(ratio, qApp->devicePixelRatio());

        const QImage shown = form.Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.width(), qRound(form.Image->width() * ratio));
        QSet<QRgb> own;
        const QImage source = document.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                own.insert(source.pixel(x, y));
        int foreign = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                foreign += own.contains(shown.pixel(x, y)) ? 0 : 1;
        QVERIFY2(foreign == 0, qPrintable(u"%1 pixels are not the document's own"_s.arg(foreign)));

        const QString file = m_dir.filePath(u"shown.png"_s);
        QVERIFY(shown.save(file));
        const auto decoded = vantorix::test::decodeQr(file);
        if (!decoded)
            QSKIP("zbarimg (zbar-tools) is not installed");
        QCOMPARE(*decoded, u"http://consumer.test-ofd.kz?i=3817465920&f=010102030405&s=1150.00&t=20240908T192800"_s);
    }

    // What a widget's icon paints at this ratio is the icon drawn at that many device pixels.
    void iconsAreDrawnAtDevicePixels() {
        const QIcon icon = vantorix::pathIcon(u"M6 3h12v18l-3-2-3 2-3-2-3 2zM9 8h6M9 12h6"_s, QString());
        const qreal ratio = qApp->devicePixelRatio();
        const QSize device = (QSizeF(24, 24) * ratio).toSize();
        QImage painted(device, QImage::Format_ARGB32_Premultiplied);
        painted.setDevicePixelRatio(ratio);
        painted.fill(Qt::transparent);
        {
            QPainter painter(&painted);
            icon.paint(&painter, QRect(0, 0, 24, 24));
        }
        const QImage drawn =
            icon.pixmap(QSize(24, 24), ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(drawn.size(), device);
        QCOMPARE(painted, drawn);
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ViewerPixelsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewerpixels.moc"
