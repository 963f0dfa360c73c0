// A receipt issued on the receipt page is kept with its request, without the PIN or the token anywhere in the file,
// and the journal shows the very picture the receipt page showed.
#include "pages/receipts/receiptfixture.h"

#include "base/journal/journalservice.h"
#include "gui/pages/journal/journalmodel.h"
#include "gui/pages/journal/journalpage.h"
#include "gui/viewer/fmdocumentimage.h"

#include <QLayout>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using vantorix::test::ReceiptFixture;
using vantorix::test::SimProcess;

class JournalReceiptTest : public QObject {
    Q_OBJECT
private slots:
    // The order of steps matters: the receipt page's picture is captured before the journal page
    // reopens the receipt, so the final comparison checks that the journal redraws the same image
    // rather than reusing the receipt page's one.
    void receiptIsKeptWithoutSecretsAndShownAgainIdentically() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        f.add({u"Кефир"_s, u"350"_s, 2, 0});
        TTicketPage* p = f.page();
        p->cbOperationType->setCurrentIndex(2);
        p->edClientID->setText(u"870412300415"_s);
        QTest::keyClicks(p->edCash, u"1000"_s);
        // Both spies are made before the click so that signals sent while the receipt is issued
        // are caught; the first argument of `kept` is the record id that is read back below.
        QSignalSpy kept(vantorix::shellJournal(), &vantorix::journal::JournalService::kept);
        QSignalSpy shown(p, &TTicketPage::receiptShown);
        QTest::mouseClick(p->btnCompleteTIcket, Qt::LeftButton);
        // Showing the receipt and writing the journal are awaited as two separate signals, each
        // exactly once.
        RECEIPT_WAIT(shown.count() == 1 && kept.count() == 1);
        const QImage first = p->documentViewer()->bitmap();

        vantorix::journal::Journal journal;
        // `open` returns an empty string on success, so any error text fails the comparison and is
        // printed.
        QCOMPARE(journal.open(f.session().journal()->path()), QString());
        const auto record = journal.record(kept.front().front().toLongLong());
        QVERIFY(record.has_value());
        QCOMPARE(record->row.kind, vantorix::journal::Kind::Receipt);
        // Two pieces at 350 make 700, which the row keeps as 70000, in hundredths.
        QCOMPARE(record->row.total, 70000);
        QCOMPARE(record->row.cash, 70000); // as the fiscal receipt has it: 1000 taken, 300 change
        QCOMPARE(record->row.cashBoxId, 100101u);
        QCOMPARE(record->clientId, u"870412300415"_s);
        QCOMPARE(record->goods, u"Кефир"_s);
        const auto request = vantorix::json::parse(record->request);
        QCOMPARE(request["items"].size(), size_t(1));
        QVERIFY(!request.contains("pin"));
        journal.close();

        // The raw database bytes are read together with its "-wal" file when one exists, since
        // recent writes may still sit in the write-ahead log rather than in the main file.
        QFile db(f.session().journal()->path());
        QVERIFY(db.open(QIODevice::ReadOnly));
        QFile wal(f.session().journal()->path() + u"-wal"_s);
        const QByteArray bytes = db.readAll() + (wal.open(QIODevice::ReadOnly) ? wal.readAll() : QByteArray());
        // Neither the administrator PIN nor the simulator token may appear as raw bytes in either
        // file.
        QCOMPARE(bytes.indexOf(QByteArray(SimProcess::kAdminPin)), -1);
        QCOMPARE(bytes.indexOf(QByteArray::fromStdString(f.sim().token())), -1);

        auto* page = f.addPage<TJournalPage>();
        page->resize(800, 600);
        QSignalSpy refreshed(page, &TJournalPage::refreshed);
        page->RefreshJournal();
        // The refresh is asynchronous, so this waits up to 10 seconds for `refreshed`.
        QVERIFY(refreshed.wait(10000));
        QCOMPARE(page->model()->rowCount(), 1);
        QCOMPARE(page->model()->index(0).data().toString(), u"Чек продажи"_s);
        QSignalSpy reopened(page, &TJournalPage::documentShown);
        page->openRow(0);
        RECEIPT_WAIT(reopened.count() == 1);
        // The two images must be equal as pictures, not merely the same size.
        QVERIFY(page->documentViewer()->bitmap() == first);
    }
};

QTEST_MAIN(JournalReceiptTest)
#include "tst_journalreceipt.moc"
