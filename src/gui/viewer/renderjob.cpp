/*
 * Runs the painter on the image worker pool while the context's wait overlay shows, then hides the
 * overlay and hands the result, or the text of any exception, to the completion on the UI thread.
 */
#include "gui/viewer/renderjob.h"

#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/waitlayout.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>

namespace vantorix {

void renderDocument(QWidget* context, DocumentPainter paint, DocumentHandler done) {
    Q_ASSERT(context);
    QPointer<TWaitLayout> waitLayout = waitLayoutOf(context);
    waitLayout->Show();
    QPointer<QWidget> guard = context;
    // The painter and the completion are moved into the job; only QPointers to the widgets cross
    // threads.
    startImageJob([guard, waitLayout, paint = std::move(paint), done = std::move(done)]() mutable {
        auto document = std::make_shared<RenderedDocument>();
        try {
            *document = paint();
        } catch (const std::exception& error) {
            document->error = QString::fromUtf8(error.what());
        } catch (...) {
            document->error = QStringLiteral("unknown failure");
        }

        // The application object lives on the UI thread as long as any window; a completion posted to it runs there.
        QMetaObject::invokeMethod(
            qApp,
            [guard, waitLayout, document, done = std::move(done)] {
                // The overlay is hidden even when the context has gone; the completion runs only
                // while the context exists.
                if (waitLayout)
                    waitLayout->HideNow();
                if (guard && done)
                    done(*document);
            },
            Qt::QueuedConnection);
    });
}

} // namespace vantorix
