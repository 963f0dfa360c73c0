// Money placement and shift reports against answers no sound cash core gives (support/hostileanswers.h): whatever
// comes back, the program stays up, the busy indicator goes, at most one dialog says what happened (none for the
// statuses the call protocol passes over in silence), no document opens and the page keeps what was typed.
#include "cashopsfixture.h"

#include "gui/toolkit/servicecall.h"
#include "support/hostileanswers.h"

#include <QRadioButton>

using namespace vantorix::test;
using namespace Qt::StringLiterals;

namespace {

// Presses `button`, waits for the end of the call and checks the one dialog (or the silence) that `answer` calls
// for; the dialog is closed afterwards.
void checkOutcome(CashOpsFixture& f, LocalHttpServer& server, QPushButton* button, const HostileAnswer& answer) {
    const size_t before = server.requestCount();
    QTest::mouseClick(button, Qt::LeftButton);
    const bool silent = answer.kind == HostileAnswer::IgnoredStatus;
    // The money placement page reads the drawer before and after a silence: a silent outcome takes more than one.
    if (silent)
        VANTORIX_WAIT(server.requestCount() > before);
    else
        VANTORIX_WAIT(dialogShown(f.window()));
    VANTORIX_WAIT(!busy(f.window()));
    QVERIFY2(dialogShown(f.window()) != silent, answer.name);
    if (silent)
        return;
    const QString expectedTitle =
        answer.kind == HostileAnswer::ConnectionLost ? vantorix::connectionErrorTitle() : vantorix::errorTitle();
    QCOMPARE(dialogTitle(f.window()), expectedTitle);
    if (answer.kind != HostileAnswer::ConnectionLost)
        QVERIFY2(dialogText(f.window()).startsWith(vantorix::unreadableAnswerText()),
                 qPrintable(QString::fromLatin1(answer.name) + u": "_s + dialogText(f.window())));
    VANTORIX_STEP(pressDialogButton(f.window(), 0));
    QVERIFY2(!dialogShown(f.window()), answer.name); // one dialog, not one after another
}

} // namespace

class CashOpsAnswersTest : public QObject {
    Q_OBJECT

private slots:
    void moneyPlacementSurvivesHostileAnswers() {
        LocalHttpServer server;
        CashOpsFixture f;
        QVERIFY(f.start(false));
        Settings->setPort(server.port());
        TMoneyPlacementPage* p = f.placement();
        f.offerCashBox(p->cbMoneyPlacementCashBoxList);
        p->rbMoneyPlacementWithDrawal->setChecked(true);
        p->edMoneyPlacementSum->setText(u"1500.5"_s);
        for (const HostileAnswer& answer : hostileAnswers()) {
            serveHostile(server, answer);
            checkOutcome(f, server, p->btnMoneyPlacement, answer);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(!p->documentViewer(), answer.name);
            QCOMPARE(p->edMoneyPlacementSum->text(), u"1500.5"_s);
            QVERIFY(p->rbMoneyPlacementWithDrawal->isChecked());
            QCOMPARE(p->cbMoneyPlacementCashBoxList->currentIndex(), 0);
        }
        // One placement at most per press: none when the drawer could not be read.
        size_t placements = 0;
        for (const auto& request : server.requests())
            placements += request.path == "/MoneyPlacement";
        QVERIFY(placements > 0 && placements <= hostileAnswers().size());
    }

    void reportsSurviveHostileAnswers() {
        LocalHttpServer server;
        CashOpsFixture f;
        QVERIFY(f.start(false));
        Settings->setPort(server.port());
        TReportsPage* p = f.reports();
        f.offerCashBox(p->cbReportCashBoxList);
        p->rbReportTypeSections->setChecked(true);
        for (const HostileAnswer& answer : hostileAnswers()) {
            serveHostile(server, answer);
            checkOutcome(f, server, p->btnBuildReport, answer);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(!p->documentViewer(), answer.name);
            QVERIFY(p->rbReportTypeSections->isChecked());
            QCOMPARE(p->cbReportCashBoxList->currentIndex(), 0);
        }
        QCOMPARE(server.requestCount(), hostileAnswers().size());
    }
};

QTEST_MAIN(CashOpsAnswersTest)
#include "tst_cashopsanswers.moc"
