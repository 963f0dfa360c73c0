// The step every issuing page takes when the cash core has accepted a document: it goes into the journal of issued
// documents (base/journal) on a worker, while the page shows the document as it always has. A write that fails is
// said once, in one dialog, until a write succeeds again; the document itself is issued either way.
//
//     vantorix::callService(m_session, this, request, [this, body](const vantorix::ServiceReply& reply) {
//         vantorix::kit::keepDocument(m_session, this, reply, {.operation = vantorix::journal::Source::MoneyPlacement,
//         ...},
//                                     cbMoneyPlacementCashBoxList);
//         ...show the document...
//     });
#pragma once

#include "base/journal/journalentry.h"

#include <QObject>

#include <functional>

class QComboBox;
class QWidget;

namespace vantorix {
class Session;
struct ServiceReply;
} // namespace vantorix

namespace vantorix::kit {

// Keeps the document of an accepted answer (status 200, "response_code" 0; anything else is left alone). The
// source's cash box is taken from the chosen entry of `cashBoxes` when one is given, its operator from the session
// and its time from the clock; the journal lives in the session's data folder (nothing is kept without one).
void keepDocument(const Session& session, QWidget* page, const ServiceReply& reply, journal::Source source,
                  const QComboBox* cashBoxes = nullptr);

// Announces each write's end on the UI thread, for the journal page (refresh) and for tests.
class JournalWrites : public QObject {
    Q_OBJECT
public:
    static JournalWrites* instance();

signals:
    void kept(qint64 id);
    void failed(const QString& reason);
};

// The journal file in the session's data folder; empty without one.
QString journalPath(const Session& session);

// Runs `task` on the journal's writer, after every write asked for before it: a reader there sees each document
// kept so far (a return's check sees the return issued a moment ago).
void afterJournalWrites(std::function<void()> task);

} // namespace vantorix::kit
