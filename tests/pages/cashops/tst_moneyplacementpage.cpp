// The money placement page against the simulator: the button's rule, the body sent, the document in the viewer,
// a refusal by the cash core, a status the protocol ignores, and the inputs kept for the next placement.
#include "cashopsfixture.h"

#include "base/documents/docformat.h"
#include "base/service/errortable.h"
#include "gui/kit/picklist.h"
#include "gui/viewer/fmdocumentimage.h"
#include "support/localhttpserver.h"

#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>

using vantorix::json::Json;
using namespace vantorix::test;
using vantorix::test::SimProcess;
using namespace Qt::StringLiterals;

namespace {

// An amount as documents print it; the document keeps the sign on the number's line with a no-break space.
QString amount(const char* tenge) {
    return vantorix::documents::moneyText(std::stod(tenge)).replace(u' ', QChar(0xA0));
}

} // namespace

class MoneyPlacementPageTest : public QObject {
    Q_OBJECT

private slots:
    void buttonNeedsCashBoxOperationAndSum() {
        CashOpsFixture f;
        QVERIFY(f.start());
        TMoneyPlacementPage* p = f.placement();
        QVERIFY(!p->btnMoneyPlacement->isEnabled());
        QVERIFY(!p->rbMoneyPlacementDeposit->isChecked() && !p->rbMoneyPlacementWithDrawal->isChecked());
        QVERIFY(p->gplMoneyPlacement->isHidden());
        QCOMPARE(p->cbMoneyPlacementCashBoxList->placeholderText(), u"Выберите кассу"_s);
        QCOMPARE(p->edMoneyPlacementSum->placeholderText(), u"0"_s);
        f.openPlacement(0);

        const struct {
            const char* what;
            bool cashBox, operation;
            const char* sum;
            bool enabled;
        } cases[] = {
            {"nothing", false, false, "", false},
            {"no cash box", false, true, "10", false},
            {"no operation", true, false, "10", false},
            {"no sum", true, true, "", false},
            {"a lone point counts as typed", true, true, ".", true},
            {"everything", true, true, "10", true},
        };
        for (const auto& c : cases) {
            p->cbMoneyPlacementCashBoxList->setCurrentIndex(c.cashBox ? 0 : -1);
            // A button group keeps one button checked once one was: start each case from none.
            p->rbMoneyPlacementDeposit->group()->setExclusive(false);
            p->rbMoneyPlacementDeposit->setChecked(c.operation);
            p->rbMoneyPlacementWithDrawal->setChecked(false);
            p->rbMoneyPlacementDeposit->group()->setExclusive(true);
            p->edMoneyPlacementSum->setText(QString::fromLatin1(c.sum));
            QVERIFY2(p->btnMoneyPlacement->isEnabled() == c.enabled, c.what);
        }
        // Only digits and the point can be typed.
        p->edMoneyPlacementSum->clear();
        QTest::keyClicks(p->edMoneyPlacementSum, u"1500,5a"_s);
        QCOMPARE(p->edMoneyPlacementSum->text(), u"15005"_s);
    }

    // A deposit of 1500.5 and a withdrawal: the body as the record, the document titled by the page's operation.
    void placementIsSentAndItsDocumentShown() {
        CashOpsFixture f;
        QVERIFY(f.start());
        f.openPlacement();
        TMoneyPlacementPage* p = f.placement();
        const struct {
            QRadioButton* button;
            const char* sum;
            int operation;
            QString title;
        } cases[] = {{p->rbMoneyPlacementDeposit, "1500.5", 0, u"Қолма-қол енгізу/Внесение"_s},
                     {p->rbMoneyPlacementWithDrawal, "200.25", 1, u"Қолма-қол алу/Изъятие"_s}};
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            c.button->setChecked(true);
            p->edMoneyPlacementSum->setText(QString::fromLatin1(c.sum));
            QSignalSpy shown(p, &TMoneyPlacementPage::documentShown);
            QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
            VANTORIX_WAIT(shown.count() == 1);

            const auto bodies = f.sent("MoneyPlacement");
            QCOMPARE(bodies.size(), i + 1);
            const Json want = {{"kkm_ofd_id", 100101},
                               {"pin", SimProcess::kAdminPin},
                               {"operation", c.operation},
                               {"sum", std::stod(c.sum)}};
            QCOMPARE(QString::fromStdString(bodies.back().dump()), QString::fromStdString(want.dump()));

            TfmDocumentImage* viewer = p->documentViewer();
            QVERIFY(viewer && viewer->isVisible());
            QCOMPARE(viewer->windowTitle(), QString());
            QVERIFY(!viewer->bitmap().isNull());
            QVERIFY(QFile::exists(viewer->fileName));
            const QStringList& texts = p->documentTexts();
            QVERIFY2(texts.contains(c.title), qPrintable(texts.join(u" | "_s)));
            QVERIFY2(texts.contains(amount(c.sum)), qPrintable(amount(c.sum) + u" in "_s + texts.join(u" | "_s)));
            QVERIFY(texts.contains(u"Ауысым/Смена №14"_s));
            // The page keeps its inputs for the next placement.
            viewer->close();
            QTRY_VERIFY(!p->documentViewer());
            QVERIFY(c.button->isChecked());
            QCOMPARE(p->edMoneyPlacementSum->text(), QString::fromLatin1(c.sum));
            QCOMPARE(p->cbMoneyPlacementCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt(), 100101u);
            QVERIFY(p->btnMoneyPlacement->isEnabled());
        }
    }

    // The operation chosen on the page titles the document, whatever the answer's body says.
    void documentFollowsThePageNotTheAnswer() {
        CashOpsFixture f;
        QVERIFY(f.start());
        f.openPlacement();
        TMoneyPlacementPage* p = f.placement();
        // The answer of a real deposit, handed back for a withdrawal.
        const auto deposit = f.sim().post(
            "MoneyPlacement", {{"kkm_ofd_id", 100101}, {"pin", SimProcess::kAdminPin}, {"operation", 0}, {"sum", 5}});
        QCOMPARE(deposit.code(), 0);
        // The drawer is read from the simulator; the placement gets the deposit's answer.
        vantorix::test::LocalHttpServer server;
        server.setHandler([&f, body = deposit.body](const httplib::Request& request, httplib::Response& response) {
            if (request.path == "/GetKKMList") {
                const auto answer = forwardToSimulator(f.sim().port(), request);
                response.set_content(answer ? answer->body : std::string(), "application/json");
                return;
            }
            response.set_content(body, "application/json");
        });
        Settings->setPort(server.port());
        p->rbMoneyPlacementWithDrawal->setChecked(true);
        p->edMoneyPlacementSum->setText(u"5"_s);
        QSignalSpy shown(p, &TMoneyPlacementPage::documentShown);
        QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
        VANTORIX_WAIT(shown.count() == 1);
        QVERIFY(p->documentTexts().contains(u"Қолма-қол алу/Изъятие"_s));
        QVERIFY(!p->documentTexts().contains(u"Қолма-қол енгізу/Внесение"_s));
    }

    void refusalIsReportedAndThePageKept() {
        CashOpsFixture f;
        QVERIFY(f.start());
        f.openPlacement();
        TMoneyPlacementPage* p = f.placement();
        p->rbMoneyPlacementWithDrawal->setChecked(true);
        p->edMoneyPlacementSum->setText(u"999999999"_s); // far above the drawer
        QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
        VANTORIX_WAIT(shownDialog(f.window()) != nullptr);
        QCOMPARE(dialogTitle(f.window()), u"Ошибка"_s);
        QCOMPARE(dialogText(f.window()), GetErrorTextByCode(58));
        QVERIFY(!GetErrorTextByCode(58).isEmpty());
        QVERIFY(!p->documentViewer());
        QCOMPARE(p->edMoneyPlacementSum->text(), u"999999999"_s);
        QVERIFY(p->rbMoneyPlacementWithDrawal->isChecked());
        VANTORIX_STEP(pressDialogButton(f.window(), 0));

        // Not a number is sent as 0, and the cash core refuses a sum of nothing.
        p->rbMoneyPlacementDeposit->setChecked(true);
        p->edMoneyPlacementSum->setText(u"1.2.3"_s);
        QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
        VANTORIX_WAIT(shownDialog(f.window()) != nullptr);
        QCOMPARE(f.sent("MoneyPlacement").back()["sum"].get<double>(), 0.0);
        QCOMPARE(dialogText(f.window()), GetErrorTextByCode(53));
    }

    // A 404 says nothing of the placement: the page reads the drawer before it, and after the silence asks again,
    // which meets the same silence; no dialog and no document.
    void ignoredStatusShowsNothing() {
        vantorix::test::LocalHttpServer server;
        server.answer(404, R"({"response_code": 5, "response_data": {}})");
        CashOpsFixture f;
        QVERIFY(f.start(false));
        Settings->setPort(server.port());
        TMoneyPlacementPage* p = f.placement();
        f.offerCashBox(p->cbMoneyPlacementCashBoxList);
        p->rbMoneyPlacementDeposit->setChecked(true);
        p->edMoneyPlacementSum->setText(u"10"_s);
        QTest::mouseClick(p->btnMoneyPlacement, Qt::LeftButton);
        QVERIFY(busy(f.window()));
        VANTORIX_WAIT(!busy(f.window()));
        std::vector<std::string> paths;
        for (const auto& request : server.requests())
            paths.push_back(request.path);
        QCOMPARE(paths, (std::vector<std::string>{"/GetKKMList", "/MoneyPlacement", "/GetKKMList"}));
        QVERIFY(!shownDialog(f.window()));
        QVERIFY(!p->documentViewer());
    }
};

QTEST_MAIN(MoneyPlacementPageTest)
#include "tst_moneyplacementpage.moc"
