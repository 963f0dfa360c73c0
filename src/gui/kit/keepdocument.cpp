/*
 * Writes an accepted service reply to the document journal, tagged with the chosen cash box, the
 * current operator and the time. When the journal cannot write it, the user is told once. A
 * FailureNotice child of the journal service holds the "already told" flag between calls, and the
 * journal's kept signal resets it.
 */
#include "gui/kit/keepdocument.h"

#include "base/journal/journalservice.h"
#include "base/model/kkmoperator.h"
#include "base/service/serviceprotocol.h"
#include "gui/kit/cashboxpicker.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/session.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>

namespace vantorix::kit {

namespace {

// Whether the user has been told that the journal's writes fail: one per journal service, its child, made on the UI
// thread by the first document kept. A write that succeeds clears it, so the next failure is said again.
class FailureNotice : public QObject {
public:
    explicit FailureNotice(journal::JournalService* journal) : QObject(journal) {
        connect(journal, &journal::JournalService::kept, this, [this] { shown = false; });
    }
    bool shown = false;
};

FailureNotice* noticeOf(journal::JournalService* journal) {
    // Direct children only. The first call creates the notice, and later calls find that same one.
    auto* notice = journal->findChild<FailureNotice*>(QString(), Qt::FindDirectChildrenOnly);
    return notice ? notice : new FailureNotice(journal);
}

} // namespace

void keepDocument(const Session& session, QWidget* page, const ServiceReply& reply, journal::Source source,
                  const QComboBox* cashBoxes) {
    journal::JournalService* journal = session.journal();
    // With no journal, or for a reply that was not accepted, nothing is written and no notice is
    // made.
    if (!journal || !isAccepted(reply))
        return;
    // With no list or no current entry, the cash box fields keep what the caller put in source.
    if (cashBoxes && cashBoxes->currentIndex() >= 0) {
        source.cashBoxId = cashBoxes->currentData(cashbox::OfdIdRole).toUInt();
        source.cashBoxName = cashBoxes->currentText();
    }
    const TKKMOperator op = session.currentOperator();
    source.operatorId = op.id;
    source.operatorName = op.name;
    source.issuedAt = QDateTime::currentDateTime();
    // Guarded, so if the journal service and its child are destroyed before the completion runs,
    // notice reads null and no message is shown.
    QPointer<FailureNotice> notice = noticeOf(journal);
    journal->keep(std::move(source), reply, page, [page, notice, path = journal->path()](const journal::Kept& kept) {
        if (kept.error.isEmpty() || !notice || notice->shown)
            return;
        // Set before the dialog, so later failures stay silent until a successful write emits kept
        // and clears it.
        notice->shown = true;
        ShowDialog(page, QCoreApplication::translate("DocumentJournal", "Журнал документов"),
                   QCoreApplication::translate(
                       "DocumentJournal",
                       "Документ выдан, но в журнал документов не записан: %s. Проверьте, что файл %s доступен для "
                       "записи и на диске есть место. Пока причина не устранена, следующие документы тоже не попадут "
                       "в журнал; это сообщение больше не появится."),
                   {kept.error, QDir::toNativeSeparators(path)}, 0);
    });
}

} // namespace vantorix::kit
