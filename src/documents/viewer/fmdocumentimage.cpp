/*
 * A fixed-size modal dialog that shows a document bitmap scaled to the width of a scroll area and
 * prints it on a chosen printer. loadDocument or setBitmap keeps the image in m_bitmap and puts it
 * in the label. VertScrollBox1Resize keeps the label's height in the bitmap's proportion whenever
 * the viewport resizes, which the event filter catches, and whenever the dialog is shown.
 * showEvent refills the printer list and selects the printer saved in the settings. The print
 * button works only while a printer is chosen, and a successful print saves that printer back to
 * the settings.
 */
#include "documents/viewer/fmdocumentimage.h"

#include "app/settings/settings.h"
#include "ui/dialoglayout.h"
#include "ui/shellcontext.h"
#include "ui/widgethelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

TfmDocumentImage::TfmDocumentImage(QWidget* parent) : QDialog(parent) {
    setObjectName(u"fmDocumentImage"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(360, 600);
    setModal(true);

    VertScrollBox1 = new QScrollArea(this);
    VertScrollBox1->setObjectName(u"VertScrollBox1"_s);
    VertScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VertScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    VertScrollBox1->setFrameShape(QFrame::NoFrame);
    // The scroll area does not size the label; VertScrollBox1Resize does, so the document only
    // ever scrolls vertically.
    VertScrollBox1->setWidgetResizable(false);
    VertScrollBox1->setAccessibleName(u"Документ"_s);
    // The viewport's resize events reach eventFilter, which sizes the label to the new width.
    VertScrollBox1->viewport()->installEventFilter(this);

    Image = new QLabel;
    Image->setObjectName(u"Image"_s);
    // The pixmap is stretched to whatever size VertScrollBox1Resize gives the label.
    Image->setScaledContents(true);
    Image->setAccessibleName(u"Изображение документа"_s);
    VertScrollBox1->setWidget(Image);

    cbPrinterId = new QComboBox(this);
    cbPrinterId->setObjectName(u"cbPrinterId"_s);
    cbPrinterId->setFixedHeight(32);
    cbPrinterId->setPlaceholderText(u"Выберите принтер чеков"_s);
    cbPrinterId->setAccessibleName(u"Принтер чеков"_s);
    vantorix::ignoreWheel(cbPrinterId);

    btnPrintDocument = new QPushButton(u"Распечатать"_s, this);
    btnPrintDocument->setObjectName(u"btnPrintDocument"_s);
    btnPrintDocument->setFixedHeight(40);
    // Disabled until fillPrinters selects a printer.
    btnPrintDocument->setEnabled(false);
    btnPrintDocument->setAccessibleName(u"Распечатать документ"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(VertScrollBox1, 1);
    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(24, 24, 24, 24);
    bottom->setSpacing(12);
    bottom->addWidget(cbPrinterId);
    bottom->addWidget(btnPrintDocument);
    layout->addLayout(bottom);

    connect(cbPrinterId, &QComboBox::currentIndexChanged, this, &TfmDocumentImage::cbPrinterIdChange);
    connect(btnPrintDocument, &QPushButton::clicked, this, &TfmDocumentImage::btnPrintDocumentClick);

    // Centred over the window the user was working in; the form itself has no owner.
    if (QWidget* main = QApplication::activeWindow(); main && main != this)
        move(main->geometry().center() - rect().center());
}

bool TfmDocumentImage::loadDocument(const QString& file) {
    QImage bitmap(file);
    // A file that cannot be read as an image leaves fileName and the shown bitmap as they were.
    if (bitmap.isNull())
        return false;
    fileName = file;
    setBitmap(bitmap);
    return true;
}

void TfmDocumentImage::setBitmap(const QImage& bitmap) {
    m_bitmap = bitmap;
    Image->setPixmap(QPixmap::fromImage(bitmap));
    VertScrollBox1Resize();
}

void TfmDocumentImage::VertScrollBox1Resize() {
    const int width = VertScrollBox1->viewport()->width() - 1;
    // With no bitmap the label keeps its current height.
    int height = Image->height();
    if (!m_bitmap.isNull() && m_bitmap.width() > 0)
        height = int(std::lround(double(m_bitmap.height()) / m_bitmap.width() * width));
    // Before layout the viewport may be 0 wide, so width would be -1; sizes are clamped at zero.
    Image->resize(std::max(width, 0), std::max(height, 0));
}

void TfmDocumentImage::fillPrinters() {
    // Clearing and refilling would otherwise fire cbPrinterIdChange for each step; the button
    // state is set once at the end instead.
    const QSignalBlocker blocker(cbPrinterId);
    cbPrinterId->clear();
    cbPrinterId->addItems(QPrinterInfo::availablePrinterNames());
    const TSettings* settings = vantorix::shellSettings();
    const QString remembered = settings ? settings->PrinterName() : QString();
    // With no remembered name, or one no longer installed (findText gives -1), nothing is selected
    // and printing stays disabled.
    cbPrinterId->setCurrentIndex(remembered.isEmpty() ? -1 : cbPrinterId->findText(remembered, Qt::MatchExactly));
    cbPrinterIdChange();
}

void TfmDocumentImage::cbPrinterIdChange() {
    btnPrintDocument->setEnabled(cbPrinterId->currentIndex() >= 0);
}

bool TfmDocumentImage::printBitmap(QPrinter& printer, const QImage& bitmap) {
    if (bitmap.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setBrush(Qt::black);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Device pixels per bitmap pixel, so the bitmap fills the printable width.
    const double scale = double(page.width()) / bitmap.width();
    // Each page takes the slice of the document that fills its height at that scale.
    const int slice = std::max(1, int(std::floor(page.height() / scale)));
    // Example: page 9000 × 12000 and bitmap 576 wide give scale 15.625 and slices of 768 rows; a
    // 2000-row bitmap prints at tops 0, 768 and 1536, the last slice 464 rows.
    for (int top = 0; top < bitmap.height(); top += slice) {
        // A new page is started only between slices, never before the first.
        if (top > 0 && !printer.newPage())
            return false;
        const QRect source(0, top, bitmap.width(), std::min(slice, bitmap.height() - top));
        painter.drawImage(QRectF(0, 0, page.width(), source.height() * scale), bitmap, source);
    }
    return painter.end();
}

void TfmDocumentImage::btnPrintDocumentClick() {
    QPrinterInfo info = QPrinterInfo::printerInfo(cbPrinterId->currentText());
    // A name the system no longer knows falls back to the default printer.
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setResolution(1200);
    printer.setDocName(windowTitle().isEmpty() ? u"Vantorix"_s : windowTitle());
    if (!printBitmap(printer, m_bitmap)) {
        ShowDialog(this, u"Ошибка"_s, u"Не удалось распечатать документ на принтере %s"_s, {printer.printerName()}, 0);
        return;
    }
    // The printer is remembered only after a successful print, and only when shell settings exist.
    if (TSettings* settings = vantorix::shellSettings()) {
        settings->setPrinterName(printer.printerName());
        settings->SaveSettings();
    }
}

void TfmDocumentImage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The printer list is read again on every showing, so printers added meanwhile appear.
    fillPrinters();
    VertScrollBox1Resize();
}

bool TfmDocumentImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == VertScrollBox1->viewport() && event->type() == QEvent::Resize)
        VertScrollBox1Resize();
    // The event is not consumed; the viewport still gets its resize.
    return QDialog::eventFilter(watched, event);
}
