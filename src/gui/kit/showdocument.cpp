/*
 * Opens a rendered document in a viewer window, or shows the rendering error instead.
 */
#include "gui/kit/showdocument.h"

#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/viewer/fmdocumentimage.h"
#include "gui/viewer/renderjob.h"

namespace vantorix::kit {

TfmDocumentImage* showDocument(const Session& session, QWidget* page, TextFn caption, const RenderedDocument& document,
                               const QString& failure) {
    // A non-empty error wins even when an image came with it, and no viewer is made.
    if (!document.error.isEmpty()) {
        ShowDialog(page, errorTitle(), failure, {document.error}, 0);
        return nullptr;
    }
    auto* viewer = new TfmDocumentImage(&session);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    // The caption is called again on each language change, so the title follows it.
    retranslate(viewer, [viewer, caption = std::move(caption)] { viewer->setWindowTitle(caption()); });
    viewer->fileName = document.fileName;
    viewer->setBitmap(document.image);
    viewer->vectorPdf = document.pdfWriter;
    viewer->open();
    return viewer;
}

} // namespace vantorix::kit
