#include "gui/viewer/fmdocumentimage.h"

#include "base/documents/documentpdf.h"
#include "base/settings/settings.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"
#include "gui/viewer/savefiledialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The document as the printer's dots: each screen pixel shows the one document pixel under it, never an average of
// its neighbours, so the rules and the QR code's modules keep hard edges at any device pixel ratio (a smoothed QR
// code no longer scans from a photo of the screen). Only the rows in view are drawn, straight from the painted
// page: opening the viewer scales and converts nothing, however long the receipt.
class DocumentPicture : public QLabel {
public:
    void setPicture(const QImage& picture) {
        m_picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_picture.isNull() || width() <= 0 || height() <= 0)
            return QLabel::paintEvent(event);
        // Whole document rows covering the exposed band, placed where the fit of the whole page puts them, so that
        // a partial repaint while scrolling samples exactly the pixels a full one would.
        const double rowsPerPoint = double(m_picture.height()) / height();
        const QRect exposed = event->rect();
        const int first = std::clamp(int(std::floor(exposed.top() * rowsPerPoint)), 0, m_picture.height() - 1);
        const int last =
            std::clamp(int(std::ceil((exposed.bottom() + 1) * rowsPerPoint)), first + 1, m_picture.height());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(0, first / rowsPerPoint, width(), (last - first) / rowsPerPoint), m_picture,
                          QRectF(0, first, m_picture.width(), last - first));
    }

private:
    QImage m_picture;
};

} // namespace

TfmDocumentImage::TfmDocumentImage(const vantorix::Session* session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(u"fmDocumentImage"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(360, 600);
    setModal(true);

    VertScrollBox1 = new QScrollArea(this);
    VertScrollBox1->setObjectName(u"VertScrollBox1"_s);
    VertScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VertScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    VertScrollBox1->setFrameShape(QFrame::NoFrame);
    VertScrollBox1->setWidgetResizable(false);
    VertScrollBox1->viewport()->installEventFilter(this);

    Image = new DocumentPicture;
    Image->setObjectName(u"Image"_s);
    Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    VertScrollBox1->setWidget(Image);

    cbPrinterId = new QComboBox(this);
    cbPrinterId->setObjectName(u"cbPrinterId"_s);
    cbPrinterId->setFixedHeight(32);
    vantorix::ignoreWheel(cbPrinterId);

    btnPrintDocument = new QPushButton(this);
    btnPrintDocument->setObjectName(u"btnPrintDocument"_s);
    btnPrintDocument->setFixedHeight(40);
    btnPrintDocument->setEnabled(false);

    btnSaveDocument = new QPushButton(this);
    btnSaveDocument->setObjectName(u"btnSaveDocument"_s);
    btnSaveDocument->setFixedHeight(32);
    btnCopyDocument = new QPushButton(this);
    btnCopyDocument->setObjectName(u"btnCopyDocument"_s);
    btnCopyDocument->setFixedHeight(32);
    vantorix::retranslate(this, [this] {
        VertScrollBox1->setAccessibleName(tr("Документ"));
        Image->setAccessibleName(tr("Изображение документа"));
        cbPrinterId->setPlaceholderText(tr("Выберите принтер чеков"));
        cbPrinterId->setAccessibleName(tr("Принтер чеков"));
        btnPrintDocument->setText(tr("Распечатать"));
        btnPrintDocument->setAccessibleName(tr("Распечатать документ"));
        btnSaveDocument->setText(tr("Сохранить"));
        btnSaveDocument->setAccessibleName(tr("Сохранить документ в файл"));
        btnCopyDocument->setText(tr("Копировать"));
        btnCopyDocument->setAccessibleName(tr("Копировать документ в буфер обмена"));
    });
    btnSaveDocument->setEnabled(false); // until a document is shown
    btnCopyDocument->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Saving and copying sit above the document, so that the printer list and the print button keep their places.
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(24, 12, 24, 12);
    actions->setSpacing(12);
    actions->addWidget(btnSaveDocument);
    actions->addWidget(btnCopyDocument);
    layout->addLayout(actions);
    layout->addWidget(VertScrollBox1, 1);
    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(24, 24, 24, 24);
    bottom->setSpacing(12);
    bottom->addWidget(cbPrinterId);
    bottom->addWidget(btnPrintDocument);
    layout->addLayout(bottom);

    connect(cbPrinterId, &QComboBox::currentIndexChanged, this, &TfmDocumentImage::cbPrinterIdChange);
    connect(btnPrintDocument, &QPushButton::clicked, this, &TfmDocumentImage::btnPrintDocumentClick);
    connect(btnSaveDocument, &QPushButton::clicked, this, &TfmDocumentImage::btnSaveDocumentClick);
    connect(btnCopyDocument, &QPushButton::clicked, this, &TfmDocumentImage::btnCopyDocumentClick);

    // Centred over the window the user was working in; the form itself has no owner.
    if (QWidget* main = QApplication::activeWindow(); main && main != this)
        move(main->geometry().center() - rect().center());
}

bool TfmDocumentImage::loadDocument(const QString& file) {
    QImage bitmap(file);
    if (bitmap.isNull())
        return false;
    fileName = file;
    setBitmap(bitmap);
    return true;
}

void TfmDocumentImage::setBitmap(const QImage& bitmap) {
    m_bitmap = bitmap;
    btnSaveDocument->setEnabled(!bitmap.isNull());
    btnCopyDocument->setEnabled(!bitmap.isNull());
    static_cast<DocumentPicture*>(Image)->setPicture(bitmap);
    VertScrollBox1Resize();
}

void TfmDocumentImage::VertScrollBox1Resize() {
    const int width = VertScrollBox1->viewport()->width() - 1;
    int height = Image->height();
    if (!m_bitmap.isNull() && m_bitmap.width() > 0)
        height = int(std::lround(double(m_bitmap.height()) / m_bitmap.width() * width));
    Image->resize(std::max(width, 0), std::max(height, 0));
}

void TfmDocumentImage::fillPrinters() {
    // The first question loads the print system's plugin, and a print server elsewhere on the network may be slow
    // to answer: neither may hold up the window's first paint.
    QPointer<TfmDocumentImage> self(this);
    vantorix::serviceThreadPool()->start([self] {
        QStringList names = QPrinterInfo::availablePrinterNames();
        QMetaObject::invokeMethod(
            qApp,
            [self, names = std::move(names)] {
                if (self)
                    self->setPrinterNames(names);
            },
            Qt::QueuedConnection);
    });
}

void TfmDocumentImage::setPrinterNames(const QStringList& names) {
    QString chosen = cbPrinterId->currentText();
    if (chosen.isEmpty()) {
        const TSettings* settings = m_session ? m_session->settings() : nullptr;
        chosen = settings ? settings->PrinterName() : QString();
    }
    {
        const QSignalBlocker blocker(cbPrinterId);
        cbPrinterId->clear();
        cbPrinterId->addItems(names);
        cbPrinterId->setCurrentIndex(chosen.isEmpty() ? -1 : cbPrinterId->findText(chosen, Qt::MatchExactly));
    }
    cbPrinterIdChange();
    emit printersListed();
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
    const double scale = double(page.width()) / bitmap.width();
    // Each page takes the slice of the document that fills its height at that scale.
    const int slice = std::max(1, int(std::floor(page.height() / scale)));
    for (int top = 0; top < bitmap.height(); top += slice) {
        if (top > 0 && !printer.newPage())
            return false;
        const QRect source(0, top, bitmap.width(), std::min(slice, bitmap.height() - top));
        painter.drawImage(QRectF(0, 0, page.width(), source.height() * scale), bitmap, source);
    }
    return painter.end();
}

void TfmDocumentImage::btnPrintDocumentClick() {
    QPrinterInfo info = QPrinterInfo::printerInfo(cbPrinterId->currentText());
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setResolution(1200);
    printer.setDocName(windowTitle().isEmpty() ? u"Vantorix"_s : windowTitle());
    if (!printBitmap(printer, m_bitmap)) {
        ShowDialog(this, tr("Ошибка"), tr("Не удалось распечатать документ на принтере %s"), {printer.printerName()},
                   0);
        return;
    }
    if (TSettings* settings = m_session ? m_session->settings() : nullptr) {
        settings->setPrinterName(printer.printerName());
        settings->SaveSettings();
    }
}

namespace {

// Read when the save dialog opens, so they are in the language of that moment.
QString pngFilter() {
    return TfmDocumentImage::tr("Изображение PNG (*.png)");
}

QString pdfFilter() {
    return TfmDocumentImage::tr("Документ PDF (*.pdf)");
}

bool isPdf(const QString& file) {
    return QFileInfo(file).suffix().compare(u"pdf"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

bool TfmDocumentImage::saveDocument(const QString& file, const QImage& bitmap,
                                    const std::function<bool(const QString&)>& pdfWriter) {
    if (isPdf(file))
        return pdfWriter ? pdfWriter(file) : vantorix::documents::writeBitmapPdf(file, bitmap);
    if (bitmap.isNull())
        return false;
    QImageWriter writer(file, "png");
    return writer.write(bitmap);
}

void TfmDocumentImage::btnSaveDocumentClick() {
    if (m_bitmap.isNull())
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString base = fileName.isEmpty() ? u"document"_s : QFileInfo(fileName).completeBaseName();
    vantorix::askSaveFileName(this, tr("Сохранить документ"), QDir(folder).filePath(base + u".png"_s),
                              {pngFilter(), pdfFilter()},
                              [this](const QString& file, const QString& filter) { startSave(file, filter); });
}

void TfmDocumentImage::startSave(QString file, const QString& filter) {
    if (file.isEmpty())
        return; // the user cancelled
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != u"png"_s && suffix != u"pdf"_s)
        file += filter == pdfFilter() ? u".pdf"_s : u".png"_s;
    // Encoding and writing take longer than a frame for a long receipt: they run on a worker with their own copies,
    // and the result comes back only while this window still exists.
    QPointer<TfmDocumentImage> self(this);
    vantorix::startImageJob([self, file, bitmap = m_bitmap, writer = vectorPdf] {
        const bool ok = saveDocument(file, bitmap, writer);
        QMetaObject::invokeMethod(
            qApp,
            [self, file, ok] {
                if (!self)
                    return;
                if (!ok)
                    ShowDialog(self, tr("Ошибка"), tr("Не удалось сохранить документ в файл %s"),
                               {QDir::toNativeSeparators(file)}, 0);
                emit self->documentSaved(file, ok);
            },
            Qt::QueuedConnection);
    });
}

void TfmDocumentImage::btnCopyDocumentClick() {
    if (m_bitmap.isNull())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(m_bitmap);
}

void TfmDocumentImage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fillPrinters();
    VertScrollBox1Resize();
}

bool TfmDocumentImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == VertScrollBox1->viewport() && event->type() == QEvent::Resize)
        VertScrollBox1Resize();
    return QDialog::eventFilter(watched, event);
}
