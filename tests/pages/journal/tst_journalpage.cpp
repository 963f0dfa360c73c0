// The journal page on the simulator: documents issued on the cash operation pages are kept, listed newest first and
// shown again exactly as first shown; a cashier's view; searches, export; and a journal that cannot be opened.
#include "pages/cashops/cashopsfixture.h"

#include "base/journal/journal.h"
#include "base/journal/journalservice.h"
#include "base/model/kkmoperator.h"
#include "base/service/serviceprotocol.h"
#include "gui/kit/keepdocument.h"
#include "gui/kit/rowdelegate.h"
#include "gui/pages/journal/journalmodel.h"
#include "gui/pages/journal/journalpage.h"
#include "gui/viewer/fmdocumentimage.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;
using vantorix::journal::Kind;
using vantorix::journal_page::JournalModel;
using vantorix::test::CashOpsFixture;

namespace {

void keep(Kind kind, qint64 total, qint32 op, const QString& goods, const QDateTime& at, quint32 cashBox = 100101) {
    vantorix::journal::Journal journal;
    QCOMPARE(journal.open(vantorix::shellJournal()->path()), QString());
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

// The kinds (the rows' first lines) and the amounts listed, in order.
QStringList listedKinds(const JournalModel* model) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row).data().toString();
    return texts;
}
QStringList listedTotals(const JournalModel* model) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << JournalModel::moneyText(model->row(row).total);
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
            QFile file(vantorix::shellJournal()->path());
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
        QSignalSpy kept(vantorix::shellJournal(), &vantorix::journal::JournalService::kept);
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
        QCOMPARE(listedKinds(page->model()), (QStringList{u"Отчет по кассирам"_s, u"Отчет по секциям"_s, u"X-отчет"_s,
                                                          u"Изъятие"_s, u"Внесение"_s}));
        QCOMPARE(listedTotals(page->model()).mid(3), (QStringList{u"125.50 ₸"_s, u"125.50 ₸"_s}));
        for (int row = 0; row < page->model()->rowCount(); ++row) {
            QSignalSpy documentShown(page, &TJournalPage::documentShown);
            page->openRow(row);
            VANTORIX_WAIT(documentShown.count() == 1);
            QVERIFY(page->documentViewer()->bitmap() == shown.at(row));
            page->documentViewer()->close();
            QTRY_VERIFY(!page->documentViewer());
        }
        // A report's amount is what the shift has taken, and says so; a deposit's is its own.
        const QString xReport = page->model()->index(2).data(vantorix::kit::DetailRole).toString();
        QVERIFY2(xReport.contains(u"выручка смены "_s), qPrintable(xReport));
        const QString deposit = page->model()->index(4).data(vantorix::kit::DetailRole).toString();
        QVERIFY2(deposit.contains(u" · 125.50 ₸ · "_s) && !deposit.contains(u"выручка"_s), qPrintable(deposit));

        // Everything the run did went through the journal's one writer and one reader.
        QSignalSpy exported(page, &TJournalPage::exported);
        page->exportTo(QDir(f.folder()).filePath(u"all.csv"_s));
        QVERIFY(exported.wait(10000));
        QCOMPARE(vantorix::shellJournal()->opened().writer, 1);
        QCOMPARE(vantorix::shellJournal()->opened().reader, 1);
    }

    // The page is opened at the very moment the first document of a fresh data folder is written, over and over:
    // it never says the journal cannot be read, and shows the document once it is in.
    void openedAsTheFirstDocumentIsKept() {
        CashOpsFixture f;
        QVERIFY(f.start());
        vantorix::ServiceReply deposit;
        {
            const auto answer = f.sim().post("MoneyPlacement", {{"kkm_ofd_id", 100101}, {"operation", 0}, {"sum", 10}},
                                             vantorix::test::SimProcess::kAdminPin);
            QCOMPARE(answer.code(), 0);
            deposit.response.Status_Code = answer.status;
            deposit.response.Response_Body = QString::fromStdString(answer.body);
            deposit.envelope = answer.json;
        }
        for (int round = 0; round < 25; ++round) {
            QTemporaryDir fresh;
            vantorix::journal::JournalService journal(fresh.filePath(u"journal.db"_s));
            vantorix::Session::Sources sources = vantorix::shellSessionSources();
            sources.journal = [&journal] { return &journal; };
            const vantorix::Session session(std::move(sources));
            TJournalPage page(session);
            page.resize(800, 600);
            page.show();
            QStringList errors;
            connect(page.model(), &JournalModel::loaded, this, [&errors](const QString& error) {
                if (!error.isEmpty())
                    errors << error;
            });
            vantorix::kit::keepDocument(session, f.placement(), deposit,
                                        {.operation = vantorix::journal::Source::MoneyPlacement});
            page.RefreshJournal();
            VANTORIX_WAIT(page.model()->rowCount() == 1 && !page.model()->loading());
            QVERIFY2(errors.isEmpty(), qPrintable(u"round %1: %2"_s.arg(round).arg(errors.join(u'\n'))));
            QVERIFY(!page.findChild<QLabel*>(u"lbJournalState"_s)->isVisible());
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
            QCOMPARE(listedTotals(page->model()), c.totals);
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
        QCOMPARE(listedTotals(page->model()), QStringList{u"1500.50 ₸"_s});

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

    // Each document is one item for a screen reader, named by its whole row; in the page's share of an 800x600
    // window the fiscal number is never cut (a long cash box name gives way), and the tooltip holds the whole row.
    void rowsReadWholeByEarAndEye() {
        CashOpsFixture f;
        QVERIFY(f.start());
        const QDateTime at(QDate(2026, 12, 1), QTime(10, 0));
        for (int i = 0; i < 3; ++i)
            keep(Kind::Receipt, 99999999999 - i, 1, u"Чай"_s, at.addSecs(i), 100102);
        TJournalPage* page = openJournal(f);
        // Beside the navigation bar, the page has 480 of the window's 800 pixels.
        f.window()->resize(480, 600);
        auto* list = page->findChild<QListView*>(u"lbxJournal"_s);
        QTRY_VERIFY(list->viewport()->width() < 480);
        QCOMPARE(page->model()->rowCount(), 3);

        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
        QVERIFY(view);
        QStringList heard;
        for (int i = 0; i < view->childCount(); ++i)
            if (QAccessibleInterface* item = view->child(i); item && item->role() == QAccessible::ListItem) {
                QVERIFY2(!item->state().invisible && !item->rect().isEmpty(),
                         qPrintable(item->text(QAccessible::Name)));
                heard << item->text(QAccessible::Name);
            }
        QCOMPARE(heard.size(), 3);
        for (int row = 0; row < 3; ++row) {
            const QModelIndex index = page->model()->index(row);
            const vantorix::journal::Row& listed = page->model()->row(row);
            const QString detail = index.data(vantorix::kit::DetailRole).toString();
            QCOMPARE(heard[row], u"Чек продажи, "_s + detail);
            for (const QString& part : {listed.fiscalNumber, JournalModel::moneyText(listed.total),
                                        JournalModel::timeText(listed), listed.cashBoxName})
                QVERIFY2(detail.contains(part) && index.data(Qt::ToolTipRole).toString().contains(part),
                         qPrintable(part));
            const int room = list->visualRect(index).width() - 24; // the row delegate's padding on both sides
            const QString shown = vantorix::kit::TwoLineRowDelegate::elided(QFontMetrics(list->font()), detail, room);
            QVERIFY2(shown.contains(listed.fiscalNumber), qPrintable(shown));
        }
    }

    // An empty list says why it is empty and what to do: nothing kept yet, or nothing matches the search.
    void anEmptyListSaysWhyAndWhatToDo() {
        CashOpsFixture f;
        QVERIFY(f.start());
        TJournalPage* page = openJournal(f);
        auto* state = page->findChild<QLabel*>(u"lbJournalState"_s);
        QVERIFY(state->isVisibleTo(page));
        QVERIFY2(state->text().contains(u"пока нет документов"_s) && state->text().contains(u"Пробейте чек"_s),
                 qPrintable(state->text()));

        keep(Kind::Deposit, 1000, 1, {}, QDateTime::currentDateTime());
        refreshAndWait(page);
        QVERIFY(!state->isVisibleTo(page));
        QSignalSpy refreshed(page, &TJournalPage::refreshed);
        page->findChild<QLineEdit*>(u"edJournalSearch"_s)->setText(u"нет такого"_s);
        QVERIFY(refreshed.wait(10000));
        QVERIFY(state->isVisibleTo(page));
        QVERIFY2(state->text().contains(u"Ничего не найдено"_s) && state->text().contains(u"Измените"_s),
                 qPrintable(state->text()));
    }

    // A damaged journal: the page says why and what to do, the operations go on, and the failed write is said once.
    void anUnopenableJournalStopsNothing() {
        CashOpsFixture f;
        QVERIFY(f.start());
        {
            QFile file(vantorix::shellJournal()->path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'z'));
        }
        TJournalPage* page = openJournal(f);
        auto* state = page->findChild<QLabel*>(u"lbJournalState"_s);
        QVERIFY(state->isVisibleTo(page));
        QVERIFY2(state->text().contains(u"поврежден"_s), qPrintable(state->text()));
        QVERIFY(state->text().contains(QDir::toNativeSeparators(vantorix::shellJournal()->path())));
        QVERIFY(!page->findChild<QListView*>(u"lbxJournal"_s)->isVisibleTo(page));

        f.openPlacement();
        TMoneyPlacementPage* p = f.placement();
        p->rbMoneyPlacementDeposit->setChecked(true);
        p->edMoneyPlacementSum->setText(u"10"_s);
        QSignalSpy failed(vantorix::shellJournal(), &vantorix::journal::JournalService::writeFailed);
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
