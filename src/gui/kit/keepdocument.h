// The step every issuing page takes when the cash core has accepted a document: it goes into the journal of issued
// documents (base/journal) on a worker, while the page shows the document as it always has. A write that fails is
// said once, in one dialog, until a write succeeds again; the document itself is issued either way.
//
//     vantorix::callService(this, request, [this, body](const vantorix::ServiceReply& reply) {
//         vantorix::kit::keepDocument(this, reply, {.operation = vantorix::journal::Source::MoneyPlacement, ...},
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
struct ServiceReply;
}

namespace vantorix::kit {

// Keeps the document of an accepted answer (status 200, "response_code" 0; anything else is left alone). The
// source's cash box is taken from the chosen entry of `cashBoxes` when one is given, its operator and time from the
// shell; the journal lives in the shell's data folder (nothing is kept without one).
void keepDocument(QWidget* page, const ServiceReply& reply, journal::Source source,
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

// The journal file in the shell's data folder; empty without one.
QString journalPath();

// Runs `task` on the journal's writer, after every write asked for before it: a reader there sees each document
// kept so far (a return's check sees the return issued a moment ago).
void afterJournalWrites(std::function<void()> task);

} // namespace vantorix::kit
