// The document viewer without a printer queue: its layout, the fitting of the document, the printer list's prompt
// and button rules, and the printing path on a PDF printer (fit to width, further pages when long).
#include "app/settings/settings.h"
#include "app/shellglobals.h"
#include "documents/viewer/fmdocumentimage.h"

#include <QComboBox>
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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
        TfmDocumentImage form;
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
        TfmDocumentImage form;
        form.show();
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
        list->setCurrentIndex(-1);
        QVERIFY(!form.btnPrintDocument->isEnabled());
    }

    void rememberedPrinterThatIsGoneSelectsNothing() {
        Settings->setPrinterName(u"No such printer anywhere"_s);
        TfmDocumentImage form;
        form.show();
        QCOMPARE(form.cbPrinterId->currentIndex(), -1);
        QVERIFY(!form.btnPrintDocument->isEnabled());
    }

    void wideBitmapIsFittedToTheAreaAndScrolls() {
        TfmDocumentImage form;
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

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestDocumentImage)
#include "tst_documentimage.moc"
