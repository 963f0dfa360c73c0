#include "gui/kit/keepdocument.h"

#include "base/model/kkmoperator.h"
#include "base/service/serviceprotocol.h"
#include "gui/kit/cashboxpicker.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/session.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QThreadPool>

namespace vantorix::kit {

namespace {

// One writer at a time, in the order the documents came: a second connection would only wait for the first.
QThreadPool& writerPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// Set while the user has been told of a failed write; a successful write clears it.
bool g_failureShown = false;

} // namespace

JournalWrites* JournalWrites::instance() {
    static auto* writes = new JournalWrites;
    return writes;
}

QString journalPath(const Session& session) {
    const QString folder = session.dataFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(journal::kFileName));
}

void afterJournalWrites(std::function<void()> task) {
    writerPool().start(std::move(task));
}

void keepDocument(const Session& session, QWidget* page, const ServiceReply& reply, journal::Source source,
                  const QComboBox* cashBoxes) {
    if (reply.response.Status_Code != 200 || !reply.envelope.is_object())
        return;
    if (const auto code = reply.envelope.find("response_code");
        code == reply.envelope.end() || !code->is_number_integer() || code->get<qint64>() != 0)
        return;
    const QString path = journalPath(session);
    if (path.isEmpty())
        return;
    if (cashBoxes && cashBoxes->currentIndex() >= 0) {
        source.cashBoxId = cashBoxes->currentData(cashbox::OfdIdRole).toUInt();
        source.cashBoxName = cashBoxes->currentText();
    }
    const TKKMOperator op = session.currentOperator();
    source.operatorId = op.id;
    source.operatorName = op.name;
    source.issuedAt = QDateTime::currentDateTime();
    const QByteArray answer = reply.response.Response_Body.toUtf8();
    QPointer<QWidget> guard = page;
    // Made here, on the UI thread: made first on the writer, it would run the completion there and build the
    // failure dialog off the UI thread.
    JournalWrites* writes = JournalWrites::instance();
    writerPool().start([source = std::move(source), answer, path, guard, writes] {
        QString error;
        qint64 id = 0;
        try {
            journal::Record record = journal::recordOf(source, answer);
            journal::Journal journal;
            error = journal.open(path);
            if (error.isEmpty() && !journal.append(record))
                error = journal.lastError();
            id = record.row.id;
        } catch (...) {
            // An answer the journal could not show again is not kept; the page has said what was wrong with it.
            return;
        }
        QMetaObject::invokeMethod(writes, [guard, error, id, path] {
            if (error.isEmpty()) {
                g_failureShown = false;
                emit JournalWrites::instance()->kept(id);
                return;
            }
            emit JournalWrites::instance()->failed(error);
            if (g_failureShown || !guard)
                return;
            g_failureShown = true;
            ShowDialog(guard, QCoreApplication::translate("DocumentJournal", "Журнал документов"),
                       QCoreApplication::translate(
                           "DocumentJournal",
                           "Документ выдан, но в журнал документов не записан: %s. Проверьте, что файл %s "
                           "доступен для записи и на диске есть место. Пока причина не устранена, следующие "
                           "документы тоже не попадут в журнал; это сообщение больше не появится."),
                       {error, QDir::toNativeSeparators(path)}, 0);
        });
    });
}

} // namespace vantorix::kit
