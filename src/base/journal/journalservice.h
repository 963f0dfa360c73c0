// The owner of the journal of issued documents for a whole program run: one writer connection and one reader
// connection, each on a thread of its own, behind calls that never block their caller.
//
//     vantorix::journal::JournalService journal(folder + "journal.db");        // made by the shell, on its thread
//     journal.keep(source, reply);                                             // an accepted answer; kept() follows
//     journal.list(filter, 0, 200, this, [this](const Listed& rows) { ... });  // on this object's thread
//
// The writer opens (creating and migrating the file) before the reader opens it, so that two connections never set
// up a new file at once. A connection that could not be opened is tried again by the next call that needs it: a
// folder given write rights later takes the next document. Each answer is queued to the thread of the context object
// given with the call and dropped when that object is gone by then.
#pragma once

#include "base/journal/journal.h"
#include "base/journal/journalentry.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vantorix {
struct ServiceReply;
}

namespace vantorix::journal {

// What a read gives: the value, or why the journal could not be read (then `value` is empty).
template <class T> struct Answer {
    T value{};
    QString error;
    Failure failure = Failure::None;
    bool ok() const { return error.isEmpty(); }
};

// A page of rows and whether more follow it.
struct RowPage {
    QList<Row> rows;
    bool more = false;
};

// The outcome of one keep: the new entry's id, or why it was not written.
struct Kept {
    qint64 id = 0;
    QString error;
};

class JournalService : public QObject {
    Q_OBJECT
public:
    // `path` empty: nothing is kept and every read says so.
    explicit JournalService(const QString& path, QObject* parent = nullptr);
    // Waits for the writes under way (an accepted document is never dropped) and closes both connections.
    ~JournalService() override;

    QString path() const { return m_path; }

    // Keeps the document of an accepted answer (isAccepted(); anything else is left alone) on the writer, in the
    // order the calls came. An answer the journal could not show again is not kept and says nothing. `done`, when
    // given, runs on `context`'s thread.
    void keep(Source source, const ServiceReply& reply, QObject* context = nullptr,
              std::function<void(const Kept&)> done = nullptr);

    // Newest first: `limit` rows from `offset`, and whether there are more.
    void list(const Filter& filter, qint64 offset, qint64 limit, QObject* context,
              std::function<void(const Answer<RowPage>&)> done);
    void count(const Filter& filter, QObject* context, std::function<void(const Answer<qint64>&)> done);
    void record(qint64 id, QObject* context, std::function<void(const Answer<std::optional<Record>>&)> done);
    // The returns against the receipt `fiscalNumber`, oldest first, including every document kept before this call
    // (a return issued a moment ago counts).
    void returnsOf(const QString& fiscalNumber, QObject* context,
                   std::function<void(const Answer<QList<Record>>&)> done);
    void cashBoxes(std::optional<qint32> operatorId, QObject* context,
                   std::function<void(const Answer<QList<QPair<quint32, QString>>>&)> done);

    // Writes every row of `filter` to `csvPath` as CSV (UTF-8 with a byte order mark, ";" between fields, lines
    // ending in CR LF, as the spreadsheet programs of this locale read it): `header` first, then `fields` of each
    // row (called on the reader's thread). `done` gets an empty text or why it failed.
    void exportCsv(const Filter& filter, const QString& csvPath, const QStringList& header,
                   std::function<QStringList(const Row&)> fields, QObject* context,
                   std::function<void(const QString& error)> done);

    // The connections opened so far by this service: one of each for a whole run, however many pages read.
    struct Connections {
        int writer = 0;
        int reader = 0;
    };
    Connections opened() const;

signals:
    // A document is on disk.
    void kept(qint64 id);
    // A document could not be written; `reason` is the technical one.
    void writeFailed(const QString& reason);

private:
    struct Worker;
    struct Delivery;
    // Runs `task` on the reader with its open connection (or the reason it has none).
    void onReader(std::function<void(Journal*, const QString& error, Failure failure)> task);
    static std::shared_ptr<Delivery> deliveryTo(QObject* context);
    static void deliver(const std::shared_ptr<Delivery>& delivery, std::function<void()> call);

    QString m_path;
    std::unique_ptr<Worker> m_writer;
    std::unique_ptr<Worker> m_reader;
};

// Returns the text of a CSV field, quoted where it holds a separator, a quote or a line break.
QString csvField(QString text);

} // namespace vantorix::journal
