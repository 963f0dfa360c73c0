// The configurator's journal of documents, as the tool keeps what it issues in it: the same file in the same data
// folder, so that a Z report closed at night by a timer is in the configurator's journal page the next morning.
// The file is opened at the first document to keep, not before: a command that issues nothing never touches it.
#pragma once

#include "base/journal/journal.h"
#include "base/journal/journalentry.h"
#include "base/service/serviceprotocol.h"

#include <QString>

namespace vantorix::cli {

class DocumentJournal {
public:
    // `path` empty: keeps nothing (--no-journal, or no data folder).
    explicit DocumentJournal(QString path) : m_path(std::move(path)) {}

    // Keeps the accepted document of `reply`; an answer not accepted is no document and is left out. Returns an
    // empty text, or why the document was not kept (it was issued all the same).
    QString keep(const journal::Source& source, const ServiceReply& reply);

private:
    QString m_path;
    journal::Journal m_journal;
};

// The journal file in `dataFolder`, as the configurator names it; empty for an empty folder.
QString journalFile(const QString& dataFolder);

} // namespace vantorix::cli
