#pragma once
// The document viewer: one small modal window that shows a rendered fiscal document and prints it.
//
//     TfmDocumentImage form;                           // no owner; centred over the active window
//     form.setWindowTitle(u"Чек"_s);
//     if (!form.loadDocument(fileName)) ...            // loads the bitmap, fits it to the width, sets fileName
//     form.exec();
//
// Printing fits the document to the printable width of the chosen printer's page and continues on further pages
// when it is longer than one; the printer's name is remembered in Settings.
//
// "Сохранить" writes the document to a PNG or PDF file chosen in the save dialog (a PDF is one page at the
// document's size: text as text when the caller handed over `vectorPdf`, else the bitmap at its 150 dpi);
// "Копировать" puts the picture on the clipboard. Both keep the window open. Files are written off the UI thread.

#include <QDialog>
#include <QImage>

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace vantorix {
class Session;
}

class TfmDocumentImage : public QDialog {
    Q_OBJECT
public:
    // The session's settings give the printer chosen last and keep the one printed on; without a session (or
    // settings) nothing is preselected or remembered. The session must outlive the viewer.
    explicit TfmDocumentImage(const vantorix::Session* session = nullptr, QWidget* parent = nullptr);

    // Full path of the bitmap shown; set by the receipt caller, printing does not use it.
    QString fileName;

    // Loads `file` into Image and fits it. False (and nothing shown) when the file is not a readable bitmap.
    bool loadDocument(const QString& file);
    void setBitmap(const QImage& bitmap);
    const QImage& bitmap() const { return m_bitmap; }

    // Fits the image to the width of the scrolling area, keeping the bitmap's proportions.
    void VertScrollBox1Resize();
    // Asks the print system for the installed printers on a worker; setPrinterNames() takes the answer.
    void fillPrinters();
    // Fills the printer list, keeping the entry chosen so far, else preselecting the remembered printer.
    void setPrinterNames(const QStringList& names);
    void cbPrinterIdChange();
    void btnPrintDocumentClick();
    void btnSaveDocumentClick();
    void btnCopyDocumentClick();

    // Writes the document to `file` as a PDF with its text kept as text (TdmReport::pdfWriter()). Optional.
    std::function<bool(const QString& file)> vectorPdf;

    // Writes `file`: a PDF when its suffix is "pdf" (through `pdfWriter` when given), else a PNG.
    static bool saveDocument(const QString& file, const QImage& bitmap,
                             const std::function<bool(const QString&)>& pdfWriter = {});

    // Draws `bitmap` scaled to the printable width of `printer`'s page, from the top, over as many pages as it
    // needs. False when the printer could not start the job.
    static bool printBitmap(QPrinter& printer, const QImage& bitmap);

    QScrollArea* VertScrollBox1;
    QLabel* Image;
    QComboBox* cbPrinterId;
    QPushButton* btnPrintDocument;
    QPushButton* btnSaveDocument;
    QPushButton* btnCopyDocument;

signals:
    // After a save started by "Сохранить" has ended.
    void documentSaved(const QString& file, bool ok);
    // After the printer list has been filled from the print system.
    void printersListed();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startSave(QString file, const QString& filter);

    const vantorix::Session* m_session = nullptr;
    QImage m_bitmap;
};
