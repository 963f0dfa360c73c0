#include "base/journal/journalservice.h"

#include "base/service/serviceprotocol.h"

#include <QMutex>
#include <QSaveFile>
#include <QThread>

#include <atomic>
#include <future>

using namespace Qt::StringLiterals;

namespace vantorix::journal {

// One connection and the thread it belongs to. Tasks are queued to `context`, which lives on the thread, and run in
// the order they came.
struct JournalService::Worker {
    QThread thread;
    QObject* context = nullptr;
    Journal journal;
    QString error; // why the connection is not open; empty while it is or before the first try
    Failure failure = Failure::None;
    std::atomic<int> opened{0};
    std::atomic<bool> closing{false};

    explicit Worker(const QString& name) : context(new QObject) {
        thread.setObjectName(name);
        context->moveToThread(&thread);
        thread.start();
    }
    ~Worker() { delete context; }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void post(std::function<void()> task) { QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection); }
    // Lets the tasks queued so far run, then ends the thread.
    void stop() {
        post([this] { thread.quit(); });
        thread.wait();
    }
};

// Where an answer goes: the context object while it lives. The pointer is cleared, under the lock, by the context's
// own destruction, and an answer is posted to it only under the lock; an answer posted before the context went is
// dropped with the context's pending events.
struct JournalService::Delivery {
    QMutex mutex;
    QObject* context = nullptr;
    QMetaObject::Connection watch;
};

std::shared_ptr<JournalService::Delivery> JournalService::deliveryTo(QObject* context) {
    auto delivery = std::make_shared<Delivery>();
    delivery->context = context;
    if (context)
        // Weakly: an answer that is never delivered (a read dropped at shutdown) frees its delivery before the
        // context goes, and the context's end must not then write into freed memory.
        delivery->watch = QObject::connect(context, &QObject::destroyed, [weak = std::weak_ptr(delivery)] {
            if (const auto alive = weak.lock()) {
                const QMutexLocker lock(&alive->mutex);
                alive->context = nullptr;
            }
        });
    return delivery;
}

void JournalService::deliver(const std::shared_ptr<Delivery>& delivery, std::function<void()> call) {
    const QMutexLocker lock(&delivery->mutex);
    if (!delivery->context)
        return;
    QMetaObject::invokeMethod(
        delivery->context,
        [delivery, call = std::move(call)] {
            // On the context's thread, so the context is alive: the watch is no longer needed.
            QObject::disconnect(delivery->watch);
            call();
        },
        Qt::QueuedConnection);
}

JournalService::JournalService(const QString& path, QObject* parent)
    : QObject(parent), m_path(path), m_writer(std::make_unique<Worker>(u"journal writer"_s)),
      m_reader(std::make_unique<Worker>(u"journal reader"_s)) {}

JournalService::~JournalService() {
    // The reader first: its open may wait for the writer. Reads still queued are dropped; writes are finished.
    m_reader->closing = true;
    m_reader->stop();
    m_writer->stop();
}

JournalService::Connections JournalService::opened() const {
    return {.writer = m_writer->opened.load(), .reader = m_reader->opened.load()};
}

namespace {

// Opens `worker`'s connection unless it is open; false (with the reason kept) when it cannot be.
template <class W> bool ensureOpen(W& worker, const QString& path, bool readOnly) {
    if (worker.journal.isOpen())
        return true;
    if (path.isEmpty()) {
        worker.error = u"no data folder"_s;
        worker.failure = Failure::Other;
        return false;
    }
    worker.error = worker.journal.open(path, readOnly);
    worker.failure = worker.journal.lastFailure();
    if (!worker.error.isEmpty())
        return false;
    ++worker.opened;
    return true;
}

} // namespace

void JournalService::keep(Source source, const ServiceReply& reply, QObject* context,
                          std::function<void(const Kept&)> done) {
    if (!isAccepted(reply))
        return;
    auto delivery = deliveryTo(done ? context : nullptr);
    // recordOf() reads the answer's text itself; the envelope parsed by the call is not handed on yet.
    m_writer->post([this, source = std::move(source), answer = reply.response.Response_Body.toUtf8(), delivery,
                    done = std::move(done)] {
        Result<Record> record = recordOf(source, answer);
        // An answer the journal could not show again is not kept; the page has said what was wrong with it.
        if (!record)
            return;
        Kept outcome;
        if (!ensureOpen(*m_writer, m_path, false))
            outcome.error = m_writer->error;
        else if (!m_writer->journal.append(*record))
            outcome.error = m_writer->journal.lastError();
        outcome.id = outcome.error.isEmpty() ? record->row.id : 0;
        if (outcome.error.isEmpty())
            emit kept(outcome.id);
        else
            emit writeFailed(outcome.error);
        if (done)
            deliver(delivery, [done, outcome] { done(outcome); });
    });
}

void JournalService::onReader(std::function<void(Journal*, const QString&, Failure)> task) {
    m_reader->post([this, task = std::move(task)] {
        if (m_reader->closing)
            return;
        Worker& reader = *m_reader;
        if (!reader.journal.isOpen()) {
            // The writer opens (and sets up a new file) first; the reader then opens what it made. Where the writer
            // cannot (a folder without write rights), an existing journal may still be read.
            std::promise<bool> written;
            std::future<bool> writerOpen = written.get_future();
            m_writer->post([this, &written] { written.set_value(ensureOpen(*m_writer, m_path, false)); });
            const bool writable = writerOpen.get();
            if (!ensureOpen(reader, m_path, !writable) && !writable) {
                task(nullptr, m_writer->error, m_writer->failure);
                return;
            }
        }
        if (!reader.journal.isOpen())
            task(nullptr, reader.error, reader.failure);
        else
            task(&reader.journal, {}, Failure::None);
    });
}

namespace {

// The answer of a read: its value, or why there is none. The connection keeps its last error, so a read counts as
// failed only when it also gave nothing; a failed reader is closed and opened afresh by the next read.
template <class T> Answer<T> answerOf(Journal* journal, const QString& error, Failure failure, T value, bool empty) {
    if (!journal)
        return {.value = {}, .error = error, .failure = failure};
    if (empty && !journal->lastError().isEmpty()) {
        Answer<T> failed{.value = {}, .error = journal->lastError(), .failure = journal->lastFailure()};
        journal->close();
        return failed;
    }
    return {.value = std::move(value), .error = {}, .failure = Failure::None};
}

} // namespace

void JournalService::list(const Filter& filter, qint64 offset, qint64 limit, QObject* context,
                          std::function<void(const Answer<RowPage>&)> done) {
    onReader([filter, offset, limit, delivery = deliveryTo(context),
              done = std::move(done)](Journal* journal, const QString& error, Failure failure) {
        RowPage page;
        if (journal) {
            // One row past the page says whether there are more.
            page.rows = journal->list(filter, offset, limit < 0 ? limit : limit + 1);
            page.more = limit >= 0 && page.rows.size() > limit;
            if (page.more)
                page.rows.removeLast();
        }
        const bool empty = page.rows.isEmpty();
        Answer<RowPage> answer = answerOf(journal, error, failure, std::move(page), empty);
        deliver(delivery, [done, answer = std::move(answer)] { done(answer); });
    });
}

void JournalService::count(const Filter& filter, QObject* context, std::function<void(const Answer<qint64>&)> done) {
    onReader([filter, delivery = deliveryTo(context), done = std::move(done)](Journal* journal, const QString& error,
                                                                              Failure failure) {
        const qint64 value = journal ? journal->count(filter) : 0;
        deliver(delivery, [done, answer = answerOf(journal, error, failure, value, value == 0)] { done(answer); });
    });
}

void JournalService::record(qint64 id, QObject* context,
                            std::function<void(const Answer<std::optional<Record>>&)> done) {
    onReader([id, delivery = deliveryTo(context), done = std::move(done)](Journal* journal, const QString& error,
                                                                          Failure failure) {
        std::optional<Record> found = journal ? journal->record(id) : std::nullopt;
        const bool empty = !found;
        Answer<std::optional<Record>> answer = answerOf(journal, error, failure, std::move(found), empty);
        deliver(delivery, [done, answer = std::move(answer)] { done(answer); });
    });
}

void JournalService::returnsOf(const QString& fiscalNumber, QObject* context,
                               std::function<void(const Answer<QList<Record>>&)> done) {
    auto read = [fiscalNumber, delivery = deliveryTo(context),
                 done = std::move(done)](Journal* journal, const QString& error, Failure failure) {
        QList<Record> returns = journal ? journal->returnsOf(fiscalNumber) : QList<Record>();
        const bool empty = returns.isEmpty();
        deliver(delivery,
                [done, answer = answerOf(journal, error, failure, std::move(returns), empty)] { done(answer); });
    };
    // Through the writer's queue: the read starts after every write asked for before it has ended.
    m_writer->post([this, read = std::move(read)]() mutable { onReader(std::move(read)); });
}

void JournalService::cashBoxes(std::optional<qint32> operatorId, QObject* context,
                               std::function<void(const Answer<QList<QPair<quint32, QString>>>&)> done) {
    onReader([operatorId, delivery = deliveryTo(context),
              done = std::move(done)](Journal* journal, const QString& error, Failure failure) {
        auto boxes = journal ? journal->cashBoxes(operatorId) : QList<QPair<quint32, QString>>();
        const bool empty = boxes.isEmpty();
        deliver(delivery,
                [done, answer = answerOf(journal, error, failure, std::move(boxes), empty)] { done(answer); });
    });
}

QString csvField(QString text) {
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(u'"', u"\"\""_s) + u'"';
    return text;
}

namespace {

QString writeCsv(const QList<Row>& rows, const QString& csvPath, const QStringList& header,
                 const std::function<QStringList(const Row&)>& fields) {
    QSaveFile file(csvPath);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QStringList lines;
    lines.reserve(rows.size() + 1);
    lines << header.join(u';');
    for (const Row& row : rows) {
        QStringList line = fields(row);
        for (QString& field : line)
            field = csvField(std::move(field));
        lines << line.join(u';');
    }
    file.write("\xEF\xBB\xBF");
    file.write((lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

void JournalService::exportCsv(const Filter& filter, const QString& csvPath, const QStringList& header,
                               std::function<QStringList(const Row&)> fields, QObject* context,
                               std::function<void(const QString& error)> done) {
    onReader([filter, csvPath, header, fields = std::move(fields), delivery = deliveryTo(context),
              done = std::move(done)](Journal* journal, const QString& error, Failure) {
        QString outcome = error;
        if (journal) {
            const QList<Row> rows = journal->list(filter, 0, -1);
            const Answer<QList<Row>> read = answerOf(journal, error, Failure::None, rows, rows.isEmpty());
            outcome = read.ok() ? writeCsv(read.value, csvPath, header, fields) : read.error;
        }
        deliver(delivery, [done, outcome] { done(outcome); });
    });
}

} // namespace vantorix::journal
