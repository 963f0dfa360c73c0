// Prints a real receipt through the viewer on a real CUPS queue (cups-pdf) and checks what came out: every page of
// the PDF, stitched back together, must hold the whole receipt at the printable width, with a QR code that scans.
// The test brings up its own scheduler when none runs and stops it by its process id afterwards.
#include "app/shellglobals.h"
#include "base/documents/bandengine.h"
#include "base/documents/dmreport.h"
#include "base/settings/settings.h"
#include "gui/viewer/fmdocumentimage.h"
#include "support/paths.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using vantorix::json::Json;

namespace {

// Named per process: two test runs on one machine share its scheduler and must not take each other's queue.
const QString kQueue = u"VantorixTestPDF"_s + QString::number(::getpid());
const QString kDeviceName = u"vantorixtest"_s + QString::number(::getpid()); // cups-pdf reads cups-pdf-<name>.conf
const QString kConfigFile = u"/etc/cups/cups-pdf-"_s + kDeviceName + u".conf"_s;

struct Run {
    int exitCode = -1;
    QString output;
};

// Output is stdout, with stderr merged in unless the caller wants only the program's result text.
Run run(const QString& program, const QStringList& args, bool withErrors = true) {
    QProcess process;
    if (withErrors)
        process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1, u"timed out"_s};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput())};
}

bool schedulerRunning() {
    return run(u"lpstat"_s, {u"-r"_s}).output.contains(u"is running"_s);
}

QString finishedPdf(const QString& folder) {
    // cups-pdf creates the file first and fills it afterwards: wait until poppler can read it whole.
    const QFileInfoList files = QDir(folder).entryInfoList({u"*.pdf"_s}, QDir::Files);
    for (const QFileInfo& file : files)
        if (file.size() > 0 && run(u"pdfinfo"_s, {file.filePath()}).exitCode == 0)
            return file.filePath();
    return {};
}

} // namespace

class TestDocumentPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (geteuid() != 0)
            QSKIP("starting a CUPS scheduler and adding a queue needs root");
        for (const char* tool : {"cupsd", "lpadmin", "lpstat", "pdftoppm", "pdfinfo", "zbarimg"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool), {u"/usr/sbin"_s, u"/usr/bin"_s}).isEmpty())
                QSKIP(qPrintable(u"%1 is not installed"_s.arg(QLatin1String(tool))));
        if (!QFile::exists(u"/usr/lib/cups/backend/cups-pdf"_s))
            QSKIP("the cups-pdf backend is not installed");

        if (!schedulerRunning()) {
            m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
            m_cupsd.start(u"/usr/sbin/cupsd"_s, {u"-f"_s});
            if (!m_cupsd.waitForStarted())
                QSKIP("cupsd cannot be started here");
            QTRY_VERIFY_WITH_TIMEOUT(schedulerRunning() || m_cupsd.state() == QProcess::NotRunning, 30000);
            if (!schedulerRunning())
                QSKIP(qPrintable(u"cupsd does not run here: "_s + QString::fromLocal8Bit(m_cupsd.readAll())));
        }

        QVERIFY(m_output.isValid());
        QFile::setPermissions(m_output.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther);
        QFile config(kConfigFile);
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write((u"Out "_s + m_output.path() + u"\nAnonDirName "_s + m_output.path() + u"\n"_s).toUtf8());
        config.close();
        const Run added = run(u"lpadmin"_s, {u"-p"_s, kQueue, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s + kDeviceName, u"-m"_s,
                                             u"lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"_s});
        QVERIFY2(added.exitCode == 0, qPrintable(added.output));
        m_queueAdded = true;
    }

    void cleanupTestCase() {
        if (m_queueAdded)
            run(u"lpadmin"_s, {u"-x"_s, kQueue});
        QFile::remove(kConfigFile);
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate(); // SIGTERM to our own scheduler, by its pid
            if (!m_cupsd.waitForFinished(30000))
                m_cupsd.kill();
        }
    }

    void printsTheWholeReceiptFittedToThePage() {
        QTemporaryDir app;
        QVERIFY(app.isValid());
        vantorix::initShell(app.path());
        Settings->setPrinterName(kQueue);

        // A receipt built from a decoded answer, as the receipt page does it.
        QFile fixture(QDir(vantorix::test::testDataDir()).filePath(u"documents/ticket_response.json"_s));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const Json data = vantorix::json::parse(fixture.readAll());
        const auto response = vantorix::json::decode<TExtendedTicketResponse>(data);
        TRequest request;
        request.command = COMMAND_TICKET;
        vantorix::json::fromJson(response.body, request.ticket);
        TdmReport report(TmpPath);
        const QString bitmap = report.BuildTicket(response, request, *response.reg_info, response.vat_certificate,
                                                  u"880101300123"_s, u"Спасибо!"_s);

        TfmDocumentImage form(&vantorix::shellSession());
        form.setWindowTitle(u"Чек"_s);
        QVERIFY(form.loadDocument(bitmap));
        QSignalSpy listed(&form, &TfmDocumentImage::printersListed);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The remembered queue is installed: it is preselected and printing is possible as soon as the list is in.
        QVERIFY(listed.count() > 0 || listed.wait());
        QCOMPARE(form.cbPrinterId->currentText(), kQueue);
        QVERIFY(form.btnPrintDocument->isEnabled());
        QTest::mouseClick(form.btnPrintDocument, Qt::LeftButton);
        QVERIFY(form.isVisible());

        QString pdf;
        QTRY_VERIFY_WITH_TIMEOUT(!(pdf = finishedPdf(m_output.path())).isEmpty(), 120000);
        QCOMPARE(Settings->PrinterName(), kQueue);
        QFile settingsFile(Settings->fileName());
        QVERIFY(settingsFile.open(QIODevice::ReadOnly));
        QVERIFY(settingsFile.readAll().contains(kQueue.toUtf8()));

        // Stitch the printable areas of all pages back into one long strip and read it like a phone would.
        constexpr int dpi = 100;
        QTemporaryDir raster;
        const Run converted =
            run(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-png"_s, pdf, raster.filePath(u"p"_s)});
        QVERIFY2(converted.exitCode == 0, qPrintable(converted.output));
        QList<QImage> pages;
        for (const QString& name : QDir(raster.path()).entryList({u"p*.png"_s}, QDir::Files, QDir::Name))
            pages << QImage(raster.filePath(name));
        QVERIFY(!pages.isEmpty());

        QPrinter printer(QPrinterInfo::printerInfo(kQueue), QPrinter::HighResolution);
        const QRect paint = printer.pageLayout().paintRectPixels(dpi);
        const double scale = double(paint.width()) / report.image().width();
        const int expectedPages = int(std::ceil(report.image().height() / std::floor(paint.height() / scale) - 1e-9));
        QCOMPARE(pages.size(), expectedPages);

        QImage strip(paint.width(), paint.height() * int(pages.size()), QImage::Format_RGB32);
        strip.fill(Qt::white);
        {
            QPainter painter(&strip);
            for (int i = 0; i < pages.size(); ++i)
                painter.drawImage(QPoint(0, i * paint.height()), pages[i], paint);
        }
        // Fitted to the width: the rules of the receipt run across nearly the whole printable width (the template
        // keeps 24 of its 360 px as side margins), and nothing is cut on the right.
        int widest = 0;
        for (int y = 0; y < strip.height(); ++y) {
            int left = -1, right = -1;
            for (int x = 0; x < strip.width(); ++x)
                if (qGray(strip.pixel(x, y)) < 235) {
                    if (left < 0)
                        left = x;
                    right = x;
                }
            if (left >= 0)
                widest = std::max(widest, right - left + 1);
        }
        QVERIFY2(widest > paint.width() * 312 / 360 - 6 && widest <= paint.width() * 312 / 360 + 6,
                 qPrintable(u"widest line %1 px of %2"_s.arg(widest).arg(paint.width())));

        const QString stripFile = raster.filePath(u"strip.png"_s);
        QVERIFY(strip.save(stripFile));
        const Run scanned = run(u"zbarimg"_s, {u"--raw"_s, u"-q"_s, u"-Sbinary"_s, stripFile}, false);
        QCOMPARE(scanned.output.trimmed(), response.qr_code);
        vantorix::shutdownShell();
    }

    // A thermal receipt printer: an 80 mm roll with 72 mm printable at 203 dpi, one bit per dot. The receipt goes
    // through the viewer's fit-to-width path onto such a page of the queue; the page is rasterised at the printer's
    // resolution and thresholded, and must still scan and keep its rules.
    void survivesOneBitPrintingOnAnEightyMillimetreRoll() {
        QTemporaryDir app;
        QVERIFY(app.isValid());
        vantorix::initShell(app.path());
        for (const QFileInfo& old : QDir(m_output.path()).entryInfoList({u"*.pdf"_s}, QDir::Files))
            QFile::remove(old.filePath());

        QFile fixture(QDir(vantorix::test::testDataDir()).filePath(u"documents/ticket_response.json"_s));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const Json data = vantorix::json::parse(fixture.readAll());
        const auto response = vantorix::json::decode<TExtendedTicketResponse>(data);
        TRequest request;
        vantorix::json::fromJson(response.body, request.ticket);
        TdmReport report(TmpPath);
        report.BuildTicket(response, request, *response.reg_info, response.vat_certificate, {}, {});

        constexpr double kRollMm = 80, kPrintableMm = 72, kDpi = 203;
        QPrinter printer(QPrinterInfo::printerInfo(kQueue), QPrinter::HighResolution);
        printer.setPageSize(
            QPageSize(QSizeF(kRollMm, 297), QPageSize::Millimeter, u"Roll 80 mm"_s, QPageSize::ExactMatch));
        const double side = (kRollMm - kPrintableMm) / 2;
        printer.setPageMargins(QMarginsF(side, 0, side, 0), QPageLayout::Millimeter);
        QVERIFY(TfmDocumentImage::printBitmap(printer, report.image()));

        QString pdf;
        QTRY_VERIFY_WITH_TIMEOUT(!(pdf = finishedPdf(m_output.path())).isEmpty(), 120000);
        const QString info = run(u"pdfinfo"_s, {pdf}).output;
        qInfo("%s", qPrintable(info.section(u"Page size:"_s, 1).section(u'\n', 0, 0).trimmed()));

        // Rasterise so that the printable width the bitmap was fitted to is 72 mm at 203 dpi, whatever page size
        // the queue settled on, and threshold each pixel to one bit as the print head does.
        const QRectF paintMm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
        const double dpi = kDpi * kPrintableMm / paintMm.width();
        QTemporaryDir raster;
        const Run converted = run(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi, 'f', 3), u"-gray"_s, u"-png"_s,
                                                  u"-singlefile"_s, pdf, raster.filePath(u"page"_s)});
        QVERIFY2(converted.exitCode == 0, qPrintable(converted.output));
        const QImage page(raster.filePath(u"page.png"_s));
        QVERIFY(!page.isNull());
        const QRect printable(qRound(paintMm.left() / 25.4 * dpi), qRound(paintMm.top() / 25.4 * dpi),
                              qRound(kPrintableMm / 25.4 * kDpi), page.height() - qRound(paintMm.top() / 25.4 * dpi));
        QImage dots(printable.size(), QImage::Format_Mono);
        dots.setColor(0, qRgb(255, 255, 255));
        dots.setColor(1, qRgb(0, 0, 0));
        for (int y = 0; y < dots.height(); ++y)
            for (int x = 0; x < dots.width(); ++x) {
                const QPoint at = printable.topLeft() + QPoint(x, y);
                const bool inside = page.rect().contains(at);
                dots.setPixel(x, y, inside && qGray(page.pixel(at)) < 128 ? 1 : 0);
            }
        const QString dotsFile = raster.filePath(u"dots.png"_s);
        QVERIFY(dots.save(dotsFile));
        const Run scanned = run(u"zbarimg"_s, {u"--raw"_s, u"-q"_s, u"-Sbinary"_s, dotsFile}, false);
        QCOMPARE(scanned.output.trimmed(), response.qr_code);

        // Rows of ink: a rule crosses most of the width; text lines are the other runs of inked rows.
        auto inkWidth = [&](int y) {
            int left = -1, right = -1;
            for (int x = 0; x < dots.width(); ++x)
                if (dots.pixelIndex(x, y) == 1) {
                    if (left < 0)
                        left = x;
                    right = x;
                }
            return left < 0 ? 0 : right - left + 1;
        };
        int rules = 0;
        bool previousRule = false;
        for (int y = 0; y < dots.height(); ++y) {
            const bool rule = inkWidth(y) > dots.width() * 0.8;
            if (rule && !previousRule)
                ++rules;
            previousRule = rule;
        }
        QVERIFY2(rules >= 4, qPrintable(u"%1 rules survived"_s.arg(rules)));

        // The smallest text is 10 pt: the organisation's three lines at the top. Each line's inked rows are its
        // printed height.
        const double dotsPerTemplatePixel = kPrintableMm / 25.4 * kDpi / 360.0;
        QList<int> lines;
        int start = -1;
        for (int y = 0; y <= qRound(124 * dotsPerTemplatePixel); ++y) {
            const bool ink = inkWidth(y) > 0;
            if (ink && start < 0)
                start = y;
            if (!ink && start >= 0) {
                lines << y - start;
                start = -1;
            }
        }
        QCOMPARE(lines.size(), 3);
        const int smallest = *std::min_element(lines.begin(), lines.end());
        const QFontMetricsF metrics(vantorix::documents::documentFont(vantorix::documents::Typeface::Sans, 10));
        const double toDots = 96.0 / metrics.fontDpi() * dotsPerTemplatePixel;
        qInfo("10 pt text lines print %d dots high at the least (cap height %.1f dots, x-height %.1f dots)", smallest,
              metrics.capHeight() * toDots, metrics.xHeight() * toDots);
        QVERIFY2(smallest >= 12, qPrintable(u"a 10 pt line of %1 dots"_s.arg(smallest)));
        vantorix::shutdownShell();
    }

private:
    QProcess m_cupsd;
    QTemporaryDir m_output;
    bool m_queueAdded = false;
};

QTEST_MAIN(TestDocumentPrinting)
#include "tst_documentprinting.moc"
