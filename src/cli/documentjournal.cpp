/*
 * Adds a cash core answer as a record in the journal file, but only an accepted answer, and only
 * when a path was given. The journal is opened on the first record to keep. The result is an empty
 * text when the record was kept or nothing had to be, and otherwise the reason as text. That
 * reason comes from the record, the opening or the append.
 */
#include "cli/documentjournal.h"

#include "cli/status.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace vantorix::cli {

QString DocumentJournal::keep(const journal::Source& source, const ServiceReply& reply) {
    if (m_path.isEmpty() || !isAccepted(reply))
        return {};
    journal::Result<journal::Record> record = journal::recordOf(source, reply.response.Response_Body.toUtf8());
    if (!record)
        return u"the answer cannot be kept in the journal: %1"_s.arg(record.error);
    if (!m_journal.isOpen())
        if (const QString error = m_journal.open(m_path); !error.isEmpty())
            return u"not kept in the journal %1: %2"_s.arg(m_path, error);
    if (!m_journal.append(*record))
        return u"not kept in the journal %1: %2"_s.arg(m_path, m_journal.lastError());
    return {};
}

// The file name joined onto the folder path; an empty folder gives an empty path, which
// DocumentJournal takes as keeping nothing.
QString journalFile(const QString& dataFolder) {
    return dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QString::fromLatin1(journal::kFileName));
}

} // namespace vantorix::cli
