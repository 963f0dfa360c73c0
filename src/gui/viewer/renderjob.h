// Paints a fiscal document on a worker thread while the form's busy indicator spins, and hands the finished
// picture to the UI thread. A document of a hundred positions takes over 100 ms to lay out and paint; done here the
// window keeps answering.
//
//     vantorix::renderDocument(page, [answer, tmp = TmpPath] {        // runs on a worker: no widgets, no globals
//         TdmReport report(tmp);
//         const QString file = report.BuildTicket(...);
//         return vantorix::RenderedDocument{file, report.image()};
//     }, [page](const vantorix::RenderedDocument& document) {          // UI thread, only while `page` exists
//         if (!document.error.isEmpty()) ...; else viewer->setBitmap(document.image);
//     });
//
// An exception thrown by the painting becomes `error` (its text); the finishing step runs either way.
#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace vantorix {

struct RenderedDocument {
    QString fileName; // the bitmap written to the scratch folder
    QImage image;     // the same page, so the viewer need not read the file back
    QString error;    // empty on success
    // Writes the document as a PDF with its text kept as text (the data module's pdfWriter); empty: none.
    std::function<bool(const QString& file)> pdfWriter;
};

using DocumentPainter = std::function<RenderedDocument()>;
using DocumentHandler = std::function<void(const RenderedDocument&)>;

void renderDocument(QWidget* context, DocumentPainter paint, DocumentHandler done);

} // namespace vantorix
