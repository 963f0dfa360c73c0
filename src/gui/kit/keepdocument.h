// The step every issuing page takes when the cash core has accepted a document: it goes into the journal of issued
// documents (the session's journal service, base/journal/journalservice.h) while the page shows the document as it
// always has. A write that fails is said once, in one dialog, until a write succeeds again; the document itself is
// issued either way.
//
//     vantorix::callService(m_session, this, request, [this, body](const vantorix::ServiceReply& reply) {
//         vantorix::kit::keepDocument(m_session, this, reply,
//                                     {.operation = vantorix::journal::Source::MoneyPlacement, ...},
//                                     cbMoneyPlacementCashBoxList);
//         ...show the document...
//     });
#pragma once

#include "base/journal/journalentry.h"

class QComboBox;
class QWidget;

namespace vantorix {
class Session;
struct ServiceReply;
} // namespace vantorix

namespace vantorix::kit {

// Keeps the document of an accepted answer (isAccepted(); anything else is left alone). The source's cash box is
// taken from the chosen entry of `cashBoxes` when one is given, its operator from the session and its time from the
// clock. Nothing is kept without a journal (a session without a data folder). Call it on the UI thread: a failed
// write's dialog is shown over `page` while it lives.
void keepDocument(const Session& session, QWidget* page, const ServiceReply& reply, journal::Source source,
                  const QComboBox* cashBoxes = nullptr);

} // namespace vantorix::kit
