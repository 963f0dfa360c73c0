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

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

class TfmDocumentImage : public QDialog {
    Q_OBJECT
public:
    explicit TfmDocumentImage(QWidget* parent = nullptr);

    // Full path of the bitmap shown; set by the receipt caller, printing does not use it.
    QString fileName;

    // Loads `file` into Image and fits it. False (and nothing shown) when the file is not a readable bitmap.
    bool loadDocument(const QString& file);
    void setBitmap(const QImage& bitmap);
    const QImage& bitmap() const { return m_bitmap; }

    // Fits the image to the width of the scrolling area, keeping the bitmap's proportions.
    void VertScrollBox1Resize();
    // Fills the printer list with the installed printers and preselects the remembered one.
    void fillPrinters();
    void cbPrinterIdChange();
    void btnPrintDocumentClick();

    // Draws `bitmap` scaled to the printable width of `printer`'s page, from the top, over as many pages as it
    // needs. False when the printer could not start the job.
    static bool printBitmap(QPrinter& printer, const QImage& bitmap);

    QScrollArea* VertScrollBox1;
    QLabel* Image;
    QComboBox* cbPrinterId;
    QPushButton* btnPrintDocument;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage m_bitmap;
};
