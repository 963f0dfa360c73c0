// Goods taken back against a receipt kept in the journal: the journal hands the receipt to the receipt page, the
// simulator accepts the return and pays its cash out of the drawer, the return names its receipt, the receipt says
// what came back, and taking back more than was sold is asked about first.
#include "pages/receipts/receiptfixture.h"

#include "base/journal/journalservice.h"
#include "base/money/ticketdraft.h"
#include "gui/kit/pageentry.h"
#include "gui/kit/returnorder.h"
#include "gui/pages/journal/journalmodel.h"
#include "gui/pages/journal/journalpage.h"
#include "gui/viewer/fmdocumentimage.h"

#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using vantorix::test::ReceiptFixture;
using vantorix::test::SimProcess;

namespace {

constexpr quint32 kHall = 100101;

// The cash in the drawer, as an X report states it.
double drawer(ReceiptFixture& f) {
    const auto x = f.sim().post("ZXReport", {{"kkm_ofd_id", kHall}, {"report_type", 1}}, SimProcess::kAdminPin);
    const auto& cash = x.data()["body"]["cash_sum"];
    return double(cash.value("bills", 0ull)) + cash.value("coins", 0) / 100.0;
}

// Sends the receipt on the page and waits for its document and its journal entry; gives the entry.
vantorix::journal::Record issue(ReceiptFixture& f) {
    TTicketPage* p = f.page();
    QSignalSpy kept(vantorix::shellJournal(), &vantorix::journal::JournalService::kept);
    QSignalSpy shown(p, &TTicketPage::receiptShown);
    QTest::mouseClick(p->btnCompleteTIcket, Qt::LeftButton);
    [&] { RECEIPT_WAIT(shown.count() == 1 && kept.count() == 1); }();
    p->documentViewer()->close();
    [&] { QTRY_VERIFY(!p->documentViewer()); }();
    vantorix::journal::Journal journal;
    journal.open(vantorix::shellJournal()->path());
    return journal.record(kept.count() == 1 ? kept.front().front().toLongLong() : 0)
        .value_or(vantorix::journal::Record{});
}

} // namespace

class JournalReturnTest : public QObject {
    Q_OBJECT
private:
    // The journal page, listed afresh, with `row` chosen.
    void choose(TJournalPage* journal, int row) {
        QSignalSpy refreshed(journal, &TJournalPage::refreshed);
        journal->RefreshJournal();
        QVERIFY(refreshed.wait(10000));
        auto* list = journal->findChild<QListView*>(u"lbxJournal"_s);
        QVERIFY(list && row < journal->model()->rowCount());
        list->setCurrentIndex(journal->model()->index(row, 0));
    }
    // "Оформить возврат" on `row`, and the receipt page filled from it.
    void startReturn(ReceiptFixture& f, TJournalPage* journal, int row) {
        choose(journal, row);
        auto* button = journal->findChild<QPushButton*>(u"btnJournalReturn"_s);
        QVERIFY(button->isEnabled());
        const QString fiscal = journal->model()->row(row).fiscalNumber;
        QTest::mouseClick(button, Qt::LeftButton);
        RECEIPT_WAIT(f.page()->returnOf() == fiscal && f.page()->cbTicketCashBoxList->currentIndex() >= 0 && !f.busy());
    }

private slots:
    void returnAgainstAKeptReceipt() {
        ReceiptFixture f;
        QVERIFY(f.start());
        // The shell opens the receipt page through its registry entry, as a click in the bar would.
        f.setPageOpener([&f](vantorix::PageId id, const QVariant& payload) {
            if (id != vantorix::PageId::Receipt)
                return false;
            TTicketPage::pageEntry().chosen(f.page(), false, payload);
            return true;
        });
        f.open();
        TTicketPage* p = f.page();
        f.add({u"Кефир"_s, u"350"_s, 2, 0});
        f.add({u"Хлеб"_s, u"250"_s, 1, 0});
        p->cbOperationType->setCurrentIndex(OPERATION_SELL);
        QTest::keyClicks(p->edCash, u"1000"_s); // 950 to pay, 50 change
        const vantorix::journal::Record sale = issue(f);
        QVERIFY(!sale.row.fiscalNumber.isEmpty());
        const double start = drawer(f);

        auto* journal = new TJournalPage(f.session(), f.window());
        journal->resize(800, 600);
        journal->show();

        // The page is filled from the sale: its cash box, the return of its operation, positions and the cash the
        // drawer kept (not the 1000 handed over).
        startReturn(f, journal, 0);
        QCOMPARE(p->cbTicketCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt(), kHall);
        QCOMPARE(p->cbOperationType->currentIndex(), int(OPERATION_SELL_RETURN));
        QCOMPARE(p->cbTaxationType->currentIndex(), int(vantorix::receipt::NoVat));
        QCOMPARE(p->positions().size(), 2);
        QCOMPARE(p->edCash->text(), u"950"_s);
        QVERIFY(p->findChild<QLabel*>(u"lbTicketReturnOf"_s)->isVisibleTo(p));

        // A partial return: the bread stays sold, one kefir of two comes back.
        p->DeleteItemButtonClick(p->rowWidget(1));
        QVERIFY(f.pressDialogButton(1));
        p->EditItemButtonClick(p->rowWidget(0));
        QTRY_VERIFY(p->positionEditor());
        p->positionEditor()->edQuantity->setValue(1);
        QTest::mouseClick(p->positionEditor()->btnAddTickect, Qt::LeftButton);
        QTRY_VERIFY(!p->positionEditor());
        p->edCash->setText(u"350"_s);
        const vantorix::journal::Record partial = issue(f);
        QCOMPARE(partial.row.operation, int(OPERATION_SELL_RETURN));
        QCOMPARE(partial.row.originalFiscalNumber, sale.row.fiscalNumber);
        QCOMPARE(partial.row.total, 35000);
        QCOMPARE(drawer(f), start - 350);
        // A return is no pattern for the next receipt.
        QCOMPARE(Settings->DefaultTicketFieldsValue()->OperationType, int(OPERATION_SELL));

        // The sale, chosen in the journal, says what came back; the return names the sale.
        auto* returned = journal->findChild<QLabel*>(u"lbJournalReturned"_s);
        QSignalSpy shownReturned(journal, &TJournalPage::returnedShown);
        choose(journal, 1);
        RECEIPT_WAIT(shownReturned.count() > 0 && returned->isVisibleTo(journal));
        // Pieces are counted, not weighed: whole numbers, as the receipt page types them.
        QVERIFY2(returned->text().contains(u"Кефир: возвращено 1 из 2"_s), qPrintable(returned->text()));
        QVERIFY(!returned->text().contains(u"Хлеб"_s));
        choose(journal, 0);
        QVERIFY(!journal->findChild<QPushButton*>(u"btnJournalReturn"_s)->isEnabled()); // no return of a return
        QCOMPARE(returned->text(), u"Возврат по чеку № %1"_s.arg(sale.row.fiscalNumber));

        // The whole sale again: two more kefir than are left. Cancel sends nothing; confirming issues it.
        startReturn(f, journal, 1);
        const size_t sent = f.sent("TradeOperation").size();
        QTest::mouseClick(p->btnCompleteTIcket, Qt::LeftButton);
        RECEIPT_WAIT(f.dialog() && f.dialog()->isVisible());
        QCOMPARE(f.dialogTitle(), u"Возврат больше продажи"_s);
        QVERIFY2(f.dialogText().contains(u"Кефир: продано 2, возвращается всего 3"_s), qPrintable(f.dialogText()));
        QVERIFY(!f.dialogText().contains(u"Хлеб"_s));
        QVERIFY(f.pressDialogButton(1));
        QVERIFY(!f.busy());
        QCOMPARE(f.sent("TradeOperation").size(), sent);
        QCOMPARE(p->returnOf(), sale.row.fiscalNumber); // the page is kept as it was

        QSignalSpy kept(vantorix::shellJournal(), &vantorix::journal::JournalService::kept);
        QSignalSpy shown(p, &TTicketPage::receiptShown);
        QTest::mouseClick(p->btnCompleteTIcket, Qt::LeftButton);
        RECEIPT_WAIT(f.dialog() && f.dialog()->isVisible());
        QVERIFY(f.pressDialogButton(0));
        RECEIPT_WAIT(shown.count() == 1 && kept.count() == 1);
        QCOMPARE(f.sent("TradeOperation").size(), sent + 1);
        QCOMPARE(drawer(f), start - 350 - 950);
    }

    // A purchase comes back as "Возврат покупки": the money the drawer paid out goes back into it.
    void returnOfAPurchase() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.setPageOpener([&f](vantorix::PageId, const QVariant& payload) {
            TTicketPage::pageEntry().chosen(f.page(), false, payload);
            return true;
        });
        f.open();
        TTicketPage* p = f.page();
        f.add({u"Лом меди"_s, u"1200"_s, 1.5, 0});
        p->cbOperationType->setCurrentIndex(OPERATION_BUY);
        p->edCash->setText(u"1800"_s);
        const vantorix::journal::Record purchase = issue(f);
        QCOMPARE(purchase.row.operation, int(OPERATION_BUY));
        const double start = drawer(f);

        auto* journal = new TJournalPage(f.session(), f.window());
        startReturn(f, journal, 0);
        QCOMPARE(p->cbOperationType->currentIndex(), int(OPERATION_BUY_RETURN));
        QCOMPARE(p->edCash->text(), u"1800"_s);
        const vantorix::journal::Record refund = issue(f);
        QCOMPARE(refund.row.operation, int(OPERATION_BUY_RETURN));
        QCOMPARE(refund.row.originalFiscalNumber, purchase.row.fiscalNumber);
        QCOMPARE(drawer(f), start + 1800);
    }
};

QTEST_MAIN(JournalReturnTest)
#include "tst_journalreturn.moc"
