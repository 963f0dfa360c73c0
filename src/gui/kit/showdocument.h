// The last step of every page that issues a document: the picture painted on a worker (gui/viewer/renderjob.h)
// opens in the viewer, or the page says why it could not be built.
//
//     vantorix::renderDocument(this, paint, [this](const vantorix::RenderedDocument& document) {
//         m_viewer = vantorix::kit::showDocument(m_session, this, [] { return tr("Чек"); }, document,
//                                                tr("Не удалось построить документ чека: %s"));
//     });
#pragma once

#include "gui/toolkit/translation.h"

#include <QString>

class QWidget;
class TfmDocumentImage;

namespace vantorix {
class Session;
struct RenderedDocument;
} // namespace vantorix

namespace vantorix::kit {

// Opens the viewer (no owner, freed on close, printing with the session's settings) on `document` with the window
// title `caption` (following the interface language) and returns it. A document that could not be built gives the
// "Ошибка" dialog on `page` with `failure`, whose "%s" takes the reason, and returns null.
TfmDocumentImage* showDocument(const Session& session, QWidget* page, TextFn caption, const RenderedDocument& document,
                               const QString& failure);

} // namespace vantorix::kit
