// The journal page on the simulator: documents issued on the cash operation pages are kept, listed newest first and
// shown again exactly as first shown; a cashier's view; searches, export; and a journal that cannot be opened.
#include "pages/cashops/cashopsfixture.h"

#include "base/journal/journal.h"
#include "base/model/kkmoperator.h"
#include "gui/kit/keepdocument.h"
#include "gui/pages/journal/journalmodel.h"
#include "gui/pages/journal/journalpage.h"
#include "gui/viewer/fmdocumentimage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;
using vantorix::journal::Kind;
using vantorix::journal_page::JournalModel;
using vantorix::test::CashOpsFixture;

namespace {

void keep(Kind kind, qint64 total, qint32 op, const QString& goods, const QDateTime& at, quint32 cashBox = 100101) {
    vantorix::journal::Journal journal;
    QCOMPARE(journal.open(vantorix::kit::journalPath(vantorix::shellSession())), QString());
    vantorix::journal::Record record;
    record.row.kind = kind;
    record.row.operation = 2;
    record.row.total = total;
    record.row.operatorId = op;
    record.row.operatorName = op == 3 ? u"Кассир"_s : u"Администратор"_s;
    record.row.cashBoxId = cashBox;
    record.row.cashBoxName = cashBox == 100101 ? u"Зал; у окна"_s : u"Склад"_s;
    record.row.fiscalNumber = u"FN%1"_s.arg(total);
    record.row.issuedAt = at;
    record.goods = goods;
    record.answer = "{}";
    QVERIFY(journal.append(record));
}

QStringList column(const JournalModel* model, int column) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The page in the fixture's window, opened as the navigation opens it.
TJournalPage* openJournal(CashOpsFixture& f) {
    auto* page = f.addPage<TJournalPage>();
    QSignalSpy refreshed(page, &TJournalPage::refreshed);
    page->RefreshJournal();
    if (!refreshed.wait(10000))
        qWarning("the journal page did not refresh");
    return page;
}

void refreshAndWait(TJournalPage* page) {
    QSignalSpy refreshed(page, &TJournalPage::refreshed);
    page->RefreshJournal();
    QVERIFY(refreshed.wait(10000));
}

} // namespace

class JournalPageTest : public QObject {
    Q_OBJECT
private slots:
    // The first document of the run fails to go into the journal while the journal page was never opened: the
    // dialog that says so is the UI thread's own (made off it, it came without its button and crashed the next
    // dialog of the program). First in this file, so that nothing in the process has touched the journal before.
    void aFailedFirstWriteIsSaidOnTheUiThread() {
        CashOpsFixture f;
        QVERIFY(f.start());
        {
            QFile file(vantorix::kit::journalPath(vantorix::shellSession()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'z'));
        }
        f.openPlacement();
        TMoneyPlacementPage* p = f.placement();
        p->rbMoneyPlacementDeposit->setChecked(true);
        p->edMoneyPlacementSum->setText(u"10"_s);
        QSignalSpy documentShown(p, &TMoneyPlacementPage::documentShown);
        QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
        VANTORIX_WAIT(documentShown.count() == 1);
        p->documentViewer()->close();
        VANTORIX_WAIT(vantorix::test::dialogShown(p));
        TDialogLayout* dialog = vantorix::test::shownDialog(p);
        QCOMPARE(dialog->thread(), QThread::currentThread());
        QCOMPARE(vantorix::test::dialogTitle(p), u"Журнал документов"_s);
        QCOMPARE(vantorix::test::dialogButtons(p).size(), 1);
        QVERIFY(vantorix::test::pressDialogButton(p, 0));
        QTRY_VERIFY(!vantorix::test::dialogShown(p));
        // The program's next dialog opens and closes as any other.
        ShowInfoDialog(p, u"Соединение установлено"_s, u"Соединение установлено"_s);
        QVERIFY(vantorix::test::dialogShown(p));
        QVERIFY(vantorix::test::pressDialogButton(p, 0));
        QTRY_VERIFY(!vantorix::test::dialogShown(p));
    }

    // Each document the pages issue is kept, and the journal shows the very picture the page showed.
    void issuedDocumentsAreKeptAndShownAgainIdentically() {
        CashOpsFixture f;
        QVERIFY(f.start());
        QSignalSpy kept(vantorix::kit::JournalWrites::instance(), &vantorix::kit::JournalWrites::kept);
        QList<QImage> shown;
        QStringList kinds;

        f.openPlacement();
        TMoneyPlacementPage* p = f.placement();
        for (QRadioButton* type : {p->rbMoneyPlacementDeposit, p->rbMoneyPlacementWithDrawal}) {
            type->setChecked(true);
            p->edMoneyPlacementSum->setText(u"125.5"_s);
            QSignalSpy documentShown(p, &TMoneyPlacementPage::documentShown);
            QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
            VANTORIX_WAIT(documentShown.count() == 1);
            shown.prepend(p->documentViewer()->bitmap());
            p->documentViewer()->close();
        }
        f.openReports();
        TReportsPage* r = f.reports();
        for (QRadioButton* type : {r->rbReportTypeX, r->rbReportTypeSections, r->rbReportTypeOperators}) {
            type->setChecked(true);
            QSignalSpy documentShown(r, &TReportsPage::documentShown);
            QTest::mouseClick(r->btnBuildReport, Qt::LeftButton);
            VANTORIX_WAIT(documentShown.count() == 1);
            shown.prepend(r->documentViewer()->bitmap());
            r->documentViewer()->close();
        }
        VANTORIX_WAIT(kept.count() == 5);

        TJournalPage* page = openJournal(f);
        QCOMPARE(
            column(page->model(), JournalModel::KindColumn),
            (QStringList{u"Отчет по кассирам"_s, u"Отчет по секциям"_s, u"X-отчет"_s, u"Изъятие"_s, u"Внесение"_s}));
        QCOMPARE(column(page->model(), JournalModel::TotalColumn).mid(3), (QStringList{u"125.50 ₸"_s, u"125.50 ₸"_s}));
        for (int row = 0; row < page->model()->rowCount(); ++row) {
            QSignalSpy documentShown(page, &TJournalPage::documentShown);
            page->openRow(row);
            VANTORIX_WAIT(documentShown.count() == 1);
            QVERIFY(page->documentViewer()->bitmap() == shown.at(row));
            page->documentViewer()->close();
            QTRY_VERIFY(!page->documentViewer());
        }
    }

    void aCashierSeesOwnDocumentsOthersAll() {
        CashOpsFixture f;
        QVERIFY(f.start());
        const QDateTime at(QDate(2026, 12, 1), QTime(10, 0));
        keep(Kind::Receipt, 1000, 1, u"Чай"_s, at, 100102);
        keep(Kind::Receipt, 2000, 3, u"Кофе"_s, at.addSecs(60));
        keep(Kind::Deposit, 3000, 3, {}, at.addSecs(120));
        const struct {
            TKKMOperatorRole role;
            qint32 id;
            QStringList totals;
            int boxes;
        } cases[] = {
            {lrCashier, 3, {u"30.00 ₸"_s, u"20.00 ₸"_s}, 1},
            {lrSeniorCashier, 2, {u"30.00 ₸"_s, u"20.00 ₸"_s, u"10.00 ₸"_s}, 2},
            {lrAdministrator, 1, {u"30.00 ₸"_s, u"20.00 ₸"_s, u"10.00 ₸"_s}, 2},
        };
        TJournalPage* page = openJournal(f);
        for (const auto& c : cases) {
            CurrentOperator.id = c.id;
            CurrentOperator.role = c.role;
            refreshAndWait(page);
            QCOMPARE(column(page->model(), JournalModel::TotalColumn), c.totals);
            // The cash box filter offers only the cash boxes of the documents shown.
            auto* boxes = page->findChild<QComboBox*>(u"cbJournalCashBox"_s);
            QTRY_COMPARE(boxes->count(), 1 + c.boxes);
        }
    }

    // The search goes to the journal as typed; what is listed goes to the CSV file with a byte order mark.
    void searchNarrowsTheListAndExportWritesIt() {
        CashOpsFixture f;
        QVERIFY(f.start());
        const QDateTime at(QDate(2026, 12, 1), QTime(10, 0));
        keep(Kind::Receipt, 150050, 1, u"Сүт 3,2%"_s, at);
        keep(Kind::Receipt, 2000, 1, u"Нан"_s, at.addSecs(60));
        TJournalPage* page = openJournal(f);
        QCOMPARE(page->model()->rowCount(), 2);

        auto* search = page->findChild<QLineEdit*>(u"edJournalSearch"_s);
        QSignalSpy refreshed(page, &TJournalPage::refreshed);
        search->setText(u"сүт"_s);
        QVERIFY(refreshed.wait(10000));
        QCOMPARE(column(page->model(), JournalModel::TotalColumn), QStringList{u"1500.50 ₸"_s});

        const QString file = QDir(f.folder()).filePath(u"export.csv"_s);
        QSignalSpy exported(page, &TJournalPage::exported);
        page->exportTo(file);
        QVERIFY(exported.wait(10000));
        QCOMPARE(exported.front().front().toString(), QString());
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].startsWith(u"Чек продажи;01.12.2026 10:00:00;\"Зал; у окна\";100101;"_s),
                 qPrintable(lines[1]));
        QVERIFY2(lines[1].contains(u";1500.50;"_s), qPrintable(lines[1]));
    }

    // A damaged journal: the page says why and what to do, the operations go on, and the failed write is said once.
    void anUnopenableJournalStopsNothing() {
        CashOpsFixture f;
        QVERIFY(f.start());
        {
            QFile file(vantorix::kit::journalPath(vantorix::shellSession()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'z'));
        }
        TJournalPage* page = openJournal(f);
        auto* state = page->findChild<QLabel*>(u"lbJournalState"_s);
        QVERIFY(state->isVisibleTo(page));
        QVERIFY2(state->text().contains(u"поврежден"_s), qPrintable(state->text()));
        QVERIFY(state->text().contains(QDir::toNativeSeparators(vantorix::kit::journalPath(vantorix::shellSession()))));
        QVERIFY(!page->findChild<QListView*>(u"lbxJournal"_s)->isVisibleTo(page));

        f.openPlacement();
        TMoneyPlacementPage* p = f.placement();
        p->rbMoneyPlacementDeposit->setChecked(true);
        p->edMoneyPlacementSum->setText(u"10"_s);
        QSignalSpy failed(vantorix::kit::JournalWrites::instance(), &vantorix::kit::JournalWrites::failed);
        for (int issued = 1; issued <= 2; ++issued) {
            QSignalSpy documentShown(p, &TMoneyPlacementPage::documentShown);
            QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
            VANTORIX_WAIT(documentShown.count() == 1 && failed.count() == issued);
            QVERIFY(p->documentViewer()->isVisible());
            p->documentViewer()->close();
            QTRY_VERIFY(!p->documentViewer());
            // Said once: the second failed write brings no dialog of its own.
            QCOMPARE(vantorix::test::dialogShown(p), issued == 1);
            if (issued == 1) {
                QCOMPARE(vantorix::test::dialogTitle(p), u"Журнал документов"_s);
                QVERIFY(vantorix::test::pressDialogButton(p, 0));
                QTRY_VERIFY(!vantorix::test::dialogShown(p));
            }
        }
    }
};

QTEST_MAIN(JournalPageTest)
#include "tst_journalpage.moc"
