// The document viewer without a printer queue: its layout, the fitting of the document, the printer list's prompt
// and button rules, the printing path on a PDF printer (fit to width, further pages when long), and saving and
// copying the document.
#include "app/shellglobals.h"
#include "base/documents/dmreport.h"
#include "base/settings/settings.h"
#include "docsupport.h"
#include "gui/viewer/fmdocumentimage.h"
#include "gui/viewer/savefiledialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A tall receipt-like bitmap: black border, a dark bar at the very top and one at the very bottom, so a test can
// tell whether the whole document reached the page.
QImage receiptLikeBitmap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < 20; ++y) {
            image.setPixel(x, y, qRgb(0, 0, 0));
            image.setPixel(x, height - 1 - y, qRgb(0, 0, 0));
        }
    }
    return image;
}

// Pages of a PDF rasterised by pdftoppm; empty when poppler is not installed.
QList<QImage> rasterise(const QString& pdf, const QString& folder, int dpi = 30) {
    const QString tool = QStandardPaths::findExecutable(u"pdftoppm"_s);
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {u"-r"_s, QString::number(dpi), u"-png"_s, pdf, folder + u"/page"_s});
    process.waitForFinished(60000);
    QList<QImage> pages;
    const QStringList files = QDir(folder).entryList({u"page*.png"_s}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages << QImage(QDir(folder).filePath(file));
    return pages;
}

// Horizontal extent of the dark pixels in one row.
std::pair<int, int> inkSpan(const QImage& page, int y) {
    int left = -1, right = -1;
    for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 100) {
            if (left < 0)
                left = x;
            right = x;
        }
    return {left, right};
}

// What a command-line tool prints; empty when it is not installed or fails.
QString toolOutput(const QString& tool, const QStringList& args) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return {};
    QProcess process;
    process.start(path, args);
    process.waitForFinished(60000);
    return process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

// A receipt built by the data module from the fixture answer, kept alive like the receipt page keeps it.
std::unique_ptr<TdmReport> buildReceipt(const QString& folder, QString* bitmapFile) {
    const auto data = vantorix::test::documentFixture("ticket_response.json");
    const auto response = vantorix::json::decode<TExtendedTicketResponse>(data);
    TRequest request;
    vantorix::json::fromJson(response.body, request.ticket);
    auto report = std::make_unique<TdmReport>(folder);
    *bitmapFile = report->BuildTicket(response, request, *response.reg_info, response.vat_certificate, {}, {});
    return report;
}

int firstInkRow(const QImage& page) {
    for (int y = 0; y < page.height(); ++y)
        if (inkSpan(page, y).first >= 0)
            return y;
    return -1;
}

} // namespace

class TestDocumentImage : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        vantorix::initShell(m_dir.path());
    }
    void cleanup() { vantorix::shutdownShell(); }

    void layoutAndPrompt() {
        TfmDocumentImage form(&vantorix::shellSession());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(360, 600));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        auto* list = form.findChild<QComboBox*>(u"cbPrinterId"_s);
        auto* print = form.findChild<QPushButton*>(u"btnPrintDocument"_s);
        QVERIFY(list && print && form.findChild<QScrollArea*>(u"VertScrollBox1"_s));
        QCOMPARE(list->placeholderText(), u"Выберите принтер чеков"_s);
        QCOMPARE(print->text(), u"Распечатать"_s);
        QCOMPARE(list->height(), 32);
        QCOMPARE(print->height(), 40);
        QCOMPARE(print->geometry().bottom(), 600 - 24 - 1);
        QCOMPARE(print->geometry().left(), 24);
    }

    void selectionEnablesPrintingAndTheWheelIsIgnored() {
        TfmDocumentImage form(&vantorix::shellSession());
        QSignalSpy listed(&form, &TfmDocumentImage::printersListed);
        form.show();
        QVERIFY(listed.wait());
        auto* list = form.cbPrinterId;
        // Entries as the system would list them; the rules only look at the selection.
        list->addItems({u"Receipt A"_s, u"Receipt B"_s});
        list->setCurrentIndex(-1);
        QVERIFY(!form.btnPrintDocument->isEnabled());
        list->setCurrentIndex(1);
        QVERIFY(form.btnPrintDocument->isEnabled());
        QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
        QCOMPARE(list->currentIndex(), 1);
        // A list that comes in again (the window shown anew) keeps the printer chosen so far.
        form.setPrinterNames({u"Receipt 0"_s, u"Receipt A"_s, u"Receipt B"_s});
        QCOMPARE(list->currentText(), u"Receipt B"_s);
        QVERIFY(form.btnPrintDocument->isEnabled());
        list->setCurrentIndex(-1);
        QVERIFY(!form.btnPrintDocument->isEnabled());
    }

    void rememberedPrinterThatIsGoneSelectsNothing() {
        Settings->setPrinterName(u"No such printer anywhere"_s);
        TfmDocumentImage form(&vantorix::shellSession());
        QSignalSpy listed(&form, &TfmDocumentImage::printersListed);
        form.show();
        QVERIFY(listed.wait());
        QCOMPARE(form.cbPrinterId->currentIndex(), -1);
        QVERIFY(!form.btnPrintDocument->isEnabled());
    }

    void wideBitmapIsFittedToTheAreaAndScrolls() {
        TfmDocumentImage form(&vantorix::shellSession());
        QVERIFY(form.loadDocument(u"/nonexistent/20240101000000.bmp"_s) == false);
        const QString file = m_dir.filePath(u"20240908192800.bmp"_s);
        QVERIFY(receiptLikeBitmap(563, 2000).save(file, "BMP"));
        QVERIFY(form.loadDocument(file));
        QCOMPARE(form.fileName, file);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const int area = form.VertScrollBox1->viewport()->width();
        QTRY_COMPARE(form.Image->width(), area - 1);
        QCOMPARE(form.Image->height(), qRound(2000.0 / 563.0 * (area - 1)));
        QVERIFY(form.VertScrollBox1->verticalScrollBar()->maximum() > 0);
        // The document is shown dot for dot: a black-and-white page stays black and white on the screen, with its
        // bar at the top, never smoothed into greys.
        const QImage shown = form.Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(shown.width() / 2, 0), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(255, 255, 255));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < shown.width(); x += 7)
                QVERIFY2(shown.pixel(x, y) == qRgb(0, 0, 0) || shown.pixel(x, y) == qRgb(255, 255, 255),
                         qPrintable(u"grey at %1,%2"_s.arg(x).arg(y)));
    }

    void printingFitsTheWidthAndContinuesOnNewPages() {
        const QString pdf = m_dir.filePath(u"out.pdf"_s);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A6));
        printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        // 563 px wide on a 95 mm printable width: the 6000 px document needs several A6 pages.
        const QImage bitmap = receiptLikeBitmap(563, 6000);
        QVERIFY(TfmDocumentImage::printBitmap(printer, bitmap));

        QTemporaryDir raster;
        const QList<QImage> pages = rasterise(pdf, raster.path());
        if (pages.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
        const double scale = double(paint.width()) / bitmap.width();
        const int expectedPages = int(std::ceil(bitmap.height() * scale / paint.height()));
        QCOMPARE(pages.size(), expectedPages);
        QVERIFY(pages.size() > 1);

        // The top bar spans the printable width (5 mm margins of 105 mm) on the first page, starting at the top
        // margin; the bottom bar is on the last page.
        const QImage& first = pages.first();
        const int top = firstInkRow(first);
        QVERIFY(top >= 0);
        QVERIFY(std::abs(top - qRound(first.height() * 5.0 / 148.0)) <= 2);
        const auto [left, right] = inkSpan(first, top + 1);
        const double margin = first.width() * 5.0 / 105.0;
        QVERIFY2(std::abs(left - margin) <= 2 && std::abs(right - (first.width() - margin)) <= 2,
                 qPrintable(u"ink from %1 to %2 on a %3 px page"_s.arg(left).arg(right).arg(first.width())));
        QVERIFY(firstInkRow(pages.last()) >= 0);
    }

    void saveAndCopy_data() {
        QTest::addColumn<QString>("answer"); // the file name chosen in the save dialog; empty: cancelled
        QTest::addColumn<bool>("vector");    // the caller handed over the data module's PDF writer
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("kind"); // "png", "pdf-bitmap", "pdf-text", "" (nothing written)
        QTest::newRow("PNG") << u"receipt.png"_s << false << u"receipt.png"_s << u"png"_s;
        QTest::newRow("no suffix: PNG, the first filter") << u"receipt"_s << false << u"receipt.png"_s << u"png"_s;
        QTest::newRow("PDF of the bitmap") << u"receipt.PDF"_s << false << u"receipt.PDF"_s << u"pdf-bitmap"_s;
        QTest::newRow("PDF with text") << u"receipt.pdf"_s << true << u"receipt.pdf"_s << u"pdf-text"_s;
        QTest::newRow("cancelled") << QString() << false << QString() << QString();
    }

    void saveAndCopy() {
        QFETCH(QString, answer);
        QFETCH(bool, vector);
        QFETCH(QString, written);
        QFETCH(QString, kind);
        QTemporaryDir out;
        QString bitmapFile;
        const auto report = buildReceipt(m_dir.path(), &bitmapFile);
        TfmDocumentImage form(&vantorix::shellSession());
        QVERIFY(form.loadDocument(bitmapFile));
        if (vector)
            form.vectorPdf = report->pdfWriter();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.btnSaveDocument->text(), u"Сохранить"_s);
        QCOMPARE(form.btnCopyDocument->text(), u"Копировать"_s);
        QVERIFY(!form.btnSaveDocument->accessibleName().isEmpty());
        QVERIFY(!form.btnCopyDocument->accessibleName().isEmpty());

        vantorix::presetSaveFileName(answer.isEmpty() ? QString() : out.filePath(answer));
        QSignalSpy saved(&form, &TfmDocumentImage::documentSaved);
        QTest::mouseClick(form.btnSaveDocument, Qt::LeftButton);
        vantorix::presetSaveFileName(std::nullopt);
        if (kind.isEmpty()) {
            // The preset answer came back before the click returned: nothing was started.
            QCOMPARE(saved.count(), 0);
            QVERIFY(QDir(out.path()).isEmpty());
        } else {
            QTRY_COMPARE(saved.count(), 1);
            const QString file = out.filePath(written);
            QCOMPARE(saved.first().at(0).toString(), file);
            QVERIFY(saved.first().at(1).toBool());
            if (kind == u"png") {
                QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), form.bitmap());
            } else {
                const QString info = toolOutput(u"pdfinfo"_s, {file});
                if (info.isEmpty())
                    QSKIP("pdfinfo (poppler-utils) is not installed");
                QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s)), qPrintable(info));
                // One page of the document's own size: 360 template pixels at 96 dpi are 270 pt wide.
                const auto size = QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s).match(info);
                QVERIFY2(size.hasMatch(), qPrintable(info));
                QVERIFY(std::abs(size.captured(1).toDouble() - 270) < 1);
                const double height = form.bitmap().height() * 72.0 / 150.0;
                QVERIFY2(std::abs(size.captured(2).toDouble() - height) < 2, qPrintable(info));
                const QString text = toolOutput(u"pdftotext"_s, {file, u"-"_s});
                QCOMPARE(text.contains(u"Сатылым/Продажа"_s), kind == u"pdf-text");
            }
        }
        QVERIFY(form.isVisible());

        QTest::mouseClick(form.btnCopyDocument, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), form.bitmap());
        QVERIFY(form.isVisible());
    }

    void aFailedSaveSaysSoAndLosesNothing() {
        QString bitmapFile;
        const auto report = buildReceipt(m_dir.path(), &bitmapFile);
        TfmDocumentImage form(&vantorix::shellSession());
        QVERIFY(form.loadDocument(bitmapFile));
        form.show();
        vantorix::presetSaveFileName(u"/nonexistent-folder/receipt.png"_s);
        QSignalSpy saved(&form, &TfmDocumentImage::documentSaved);
        QTest::mouseClick(form.btnSaveDocument, Qt::LeftButton);
        vantorix::presetSaveFileName(std::nullopt);
        QTRY_COMPARE(saved.count(), 1);
        QVERIFY(!saved.first().at(1).toBool());
        auto* dialog = form.findChild<QWidget*>(u"DialogLayout"_s);
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(form.isVisible());
        QVERIFY(!form.bitmap().isNull());
    }

    // Looks: grabbed with a real receipt when VANTORIX_GRAB_DIR names a folder for the pictures.
    void grab() {
        const QString folder = qEnvironmentVariable("VANTORIX_GRAB_DIR");
        if (folder.isEmpty())
            QSKIP("set VANTORIX_GRAB_DIR to keep pictures of the viewer");
        QString bitmapFile;
        const auto report = buildReceipt(m_dir.path(), &bitmapFile);
        for (const QSize screen : {QSize(800, 600), QSize(1280, 800)}) {
            QWidget main;
            main.resize(screen);
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            main.activateWindow();
            TfmDocumentImage form(&vantorix::shellSession());
            QVERIFY(form.loadDocument(bitmapFile));
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QVERIFY(form.grab().save(
                QDir(folder).filePath(u"viewer-%1x%2.png"_s.arg(screen.width()).arg(screen.height()))));
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestDocumentImage)
#include "tst_documentimage.moc"
