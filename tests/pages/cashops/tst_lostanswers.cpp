// A deposit, a withdrawal or a Z report whose answer is lost: the pass-through between the page and the simulator
// hands the request on, lets the simulator do it, and then loses the answer (a proxy's 502, or the connection cut
// in the middle of the answer) or loses the request before the simulator saw it. The page must say in one dialog
// what is now true, and confirming again must never count the cash twice or close a second shift.
#include "cashopsfixture.h"

#include "gui/kit/formrows.h"
#include "gui/viewer/fmdocumentimage.h"
#include "support/layoutcheck.h"
#include "support/localhttpserver.h"

#include <QRadioButton>
#include <QSignalSpy>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

using namespace vantorix::test;
using namespace Qt::StringLiterals;

namespace {

enum class Loss {
    None,         // everything passes
    AnswerAs502,  // the operation reaches the simulator, its answer becomes a proxy's 502
    AnswerCut,    // the operation reaches the simulator, the connection breaks in the middle of its answer
    RequestAs502, // the operation never reaches the simulator
};

// A pass-through to the simulator that loses what `loss` says for the operations (not for GetKKMList).
class LossyPassThrough {
public:
    explicit LossyPassThrough(int simPort) {
        m_server.setHandler([this, simPort](const httplib::Request& request, httplib::Response& response) {
            const bool operation = request.path == "/MoneyPlacement" || request.path == "/ZXReport";
            if (operation) {
                std::lock_guard lock(m_mutex);
                m_keys.push_back(request.get_header_value("Idempotency-Key"));
            }
            const Loss loss = operation ? m_loss.load() : Loss::None;
            if (loss == Loss::RequestAs502) {
                response.status = 502;
                return;
            }
            const auto answer = forwardToSimulator(simPort, request);
            if (!answer || loss == Loss::AnswerAs502) {
                response.status = 502;
                response.set_content("<html>Bad Gateway</html>", "text/html");
                return;
            }
            if (loss == Loss::AnswerCut) {
                // The headers go out, then the body stops: the client sees no answer at all.
                response.set_content_provider(answer->body.size(), "application/json",
                                              [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            }
            response.status = answer->status;
            response.set_content(answer->body, "application/json");
        });
    }
    int port() const { return m_server.port(); }
    void lose(Loss loss) { m_loss = loss; }
    // The Idempotency-Key of every operation sent, in order.
    std::vector<std::string> keys() const {
        std::lock_guard lock(m_mutex);
        return m_keys;
    }

private:
    LocalHttpServer m_server;
    std::atomic<Loss> m_loss{Loss::None};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_keys;
};

struct Drawer {
    double cash = 0;
    int shiftState = 0;
    int shiftNumber = 0;
};

Drawer drawer(const SimProcess& sim) {
    const auto reply = sim.post("GetKKMList", {}, SimProcess::kAdminPin);
    for (const auto& box : reply.data())
        if (box["ofd_id"] == 100101)
            return {box["cash_sum"].get<double>(), box["shift_state"].get<int>(), box["fr_shift_number"].get<int>()};
    return {};
}

QString shown(double tenge) {
    return vantorix::kit::shownAmount(vantorix::Money::fromDouble(tenge));
}

// The dialog fits both window sizes with no text cut; with VANTORIX_GRAB_DIR set, a picture of each is kept.
void checkDialogFits(CashOpsFixture& f, const QString& name) {
    for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
        f.window()->resize(size);
        QCoreApplication::sendPostedEvents();
        QWidget* dialog = shownDialog(f.window());
        QVERIFY(dialog);
        const QStringList faults = layoutFaults(dialog) + clippedTexts(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        if (const QString folder = qEnvironmentVariable("VANTORIX_GRAB_DIR"); !folder.isEmpty())
            f.window()->grab().save(u"%1/%2-%3x%4.png"_s.arg(folder, name).arg(size.width()).arg(size.height()));
    }
}

} // namespace

class LostAnswersTest : public QObject {
    Q_OBJECT

private slots:
    void placementWithItsAnswerLost_data() {
        QTest::addColumn<bool>("withdrawal");
        QTest::addColumn<int>("loss");
        QTest::addColumn<bool>("done");
        QTest::newRow("deposit, answer lost as 502") << false << int(Loss::AnswerAs502) << true;
        QTest::newRow("withdrawal, connection cut in the answer") << true << int(Loss::AnswerCut) << true;
        QTest::newRow("deposit, request lost") << false << int(Loss::RequestAs502) << false;
    }

    // The dialog states the drawer's cash before and now and what that means; confirming again after it puts the
    // drawer where one placement puts it, with the placement's document shown.
    void placementWithItsAnswerLost() {
        QFETCH(bool, withdrawal);
        QFETCH(int, loss);
        QFETCH(bool, done);
        CashOpsFixture f;
        QVERIFY(f.start());
        LossyPassThrough passThrough(f.sim().port());
        Settings->setPort(passThrough.port());
        f.openPlacement();
        TMoneyPlacementPage* p = f.placement();
        (withdrawal ? p->rbMoneyPlacementWithDrawal : p->rbMoneyPlacementDeposit)->setChecked(true);
        p->edMoneyPlacementSum->setText(u"120.005"_s); // a half tiyn: the drawer moves by 120.01
        const double moved = withdrawal ? -120.01 : 120.01;
        const double before = drawer(f.sim()).cash;

        passThrough.lose(Loss(loss));
        QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
        VANTORIX_WAIT(dialogShown(f.window()));
        VANTORIX_WAIT(!busy(f.window()));
        const double now = before + (done ? moved : 0);
        QCOMPARE(drawer(f.sim()).cash, now);
        QCOMPARE(dialogTitle(f.window()), u"Наличные в кассе"_s);
        const QString text = dialogText(f.window());
        QVERIFY2(text.contains(u"Было: %1, сейчас: %2."_s.arg(shown(before), shown(now))), qPrintable(text));
        QVERIFY2(text.contains(done ? u"Операция проведена"_s : u"Операция не проведена"_s), qPrintable(text));
        checkDialogFits(f, u"lost-placement-%1"_s.arg(loss));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!p->documentViewer());
        VANTORIX_STEP(pressDialogButton(f.window(), 0));

        // Confirmed again with nothing lost: the document comes, the cash counts once.
        passThrough.lose(Loss::None);
        QSignalSpy shownDocument(p, &TMoneyPlacementPage::documentShown);
        QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
        VANTORIX_WAIT(shownDocument.count() == 1);
        QCOMPARE(drawer(f.sim()).cash, before + moved);
        // A placement after its document is a new one, under a new key.
        p->documentViewer()->close();
        QTRY_VERIFY(!p->documentViewer());
        QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
        VANTORIX_WAIT(shownDocument.count() == 2);
        QCOMPARE(drawer(f.sim()).cash, before + 2 * moved);
        const std::vector<std::string> keys = passThrough.keys();
        QCOMPARE(keys.size(), size_t(3));
        QVERIFY(!keys[0].empty());
        QCOMPARE(keys[1], keys[0]);
        QVERIFY(keys[2] != keys[0]);
    }

    void zReportWithItsAnswerLost_data() {
        QTest::addColumn<int>("loss");
        QTest::addColumn<QString>("title");
        QTest::newRow("answer lost as 502") << int(Loss::AnswerAs502) << u"Смена закрыта"_s;
        QTest::newRow("connection cut in the answer") << int(Loss::AnswerCut) << u"Смена закрыта"_s;
        QTest::newRow("request lost") << int(Loss::RequestAs502) << u"Смена всё ещё открыта"_s;
    }

    // The dialog says whether the shift is closed now; a Z report sent again closes no second shift and shows the
    // report of the one it closed.
    void zReportWithItsAnswerLost() {
        QFETCH(int, loss);
        QFETCH(QString, title);
        CashOpsFixture f;
        QVERIFY(f.start());
        LossyPassThrough passThrough(f.sim().port());
        Settings->setPort(passThrough.port());
        f.openReports();
        TReportsPage* p = f.reports();
        p->rbReportTypeZ->setChecked(true);
        const int shift = drawer(f.sim()).shiftNumber;
        QCOMPARE(drawer(f.sim()).shiftState, 1);

        passThrough.lose(Loss(loss));
        QTest::mouseClick(p->btnBuildReport, Qt::LeftButton);
        VANTORIX_WAIT(dialogShown(f.window()));
        VANTORIX_STEP(pressDialogButton(f.window(), 1)); // "Закрыть"
        VANTORIX_WAIT(dialogShown(f.window()));
        VANTORIX_WAIT(!busy(f.window()));
        QCOMPARE(dialogTitle(f.window()), title);
        checkDialogFits(f, u"lost-z-report-%1"_s.arg(loss));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(dialogText(f.window()).startsWith(u"Ответ кассового ядра не пришёл."_s),
                 qPrintable(dialogText(f.window())));
        QVERIFY(!p->documentViewer());
        VANTORIX_STEP(pressDialogButton(f.window(), 0));

        passThrough.lose(Loss::None);
        QSignalSpy shownDocument(p, &TReportsPage::documentShown);
        QTest::mouseClick(p->btnBuildReport, Qt::LeftButton);
        VANTORIX_WAIT(dialogShown(f.window()));
        VANTORIX_STEP(pressDialogButton(f.window(), 1));
        VANTORIX_WAIT(shownDocument.count() == 1);
        QVERIFY2(p->documentTexts().join(u' ').contains(u"№%1"_s.arg(shift)),
                 qPrintable(p->documentTexts().join(u" | "_s)));
        const Drawer after = drawer(f.sim());
        QCOMPARE(after.shiftState, 0);
        QCOMPARE(after.shiftNumber, shift + 1); // one shift closed, whatever the number of sends
    }
};

QTEST_MAIN(LostAnswersTest)
#include "tst_lostanswers.moc"
