// The shift reports page against the simulator: the button's rule, the report asked for and the document shown,
// a working day's X, Z and next X with the Z totals checked against the day's operations, the Z confirmation and
// its cancelling, and answers whose report type decides the document (or has none).
#include "cashopsfixture.h"

#include "base/documents/docformat.h"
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
QString amount(double tenge) {
    return vantorix::documents::moneyText(tenge).replace(u' ', QChar(0xA0));
}

double money(const Json& m) {
    return double(m.value("bills", 0ull)) + m.value("coins", 0) / 100.0;
}

// The text printed right after `caption`, the first one that follows `heading`; empty when there is none.
QString valueAfter(const QStringList& texts, const QString& heading, const QString& caption) {
    const qsizetype start = texts.indexOf(heading);
    if (start < 0)
        return {};
    const qsizetype at = texts.indexOf(caption, start);
    return at >= 0 && at + 1 < texts.size() ? texts.at(at + 1) : QString();
}

const QString kTotalsHeading = u"Ауысым қорытындысы/Сменный итог"_s;
const QString kEndOfShiftHeading = u"Ауысым соңындагы қалпына келтірмейтін сома/Необнуляемая сумма на конец смены"_s;

} // namespace

class ReportsPageTest : public QObject {
    Q_OBJECT

    // Presses "Сформировать отчет" for `type` and waits for the document (after "Закрыть" for the Z report).
    static void build(CashOpsFixture& f, QRadioButton* type) {
        TReportsPage* p = f.reports();
        type->setChecked(true);
        QSignalSpy shown(p, &TReportsPage::documentShown);
        QTest::mouseClick(p->btnBuildReport, Qt::LeftButton);
        if (type == p->rbReportTypeZ) {
            QVERIFY(shownDialog(f.window()));
            VANTORIX_STEP(pressDialogButton(f.window(), 1));
        }
        VANTORIX_WAIT(shown.count() == 1);
        QVERIFY(p->documentViewer() && p->documentViewer()->isVisible());
        QCOMPARE(p->documentViewer()->windowTitle(), type->text());
    }
    static void closeViewer(TReportsPage* p) {
        p->documentViewer()->close();
        QTRY_VERIFY(!p->documentViewer());
    }

private slots:
    void buttonNeedsCashBoxAndType() {
        CashOpsFixture f;
        QVERIFY(f.start());
        TReportsPage* p = f.reports();
        QVERIFY(!p->btnBuildReport->isEnabled());
        QVERIFY(p->gplReport->isHidden());
        QCOMPARE(p->cbReportCashBoxList->placeholderText(), u"Выберите кассу"_s);
        f.openReports(0);
        QVERIFY(!p->btnBuildReport->isEnabled());
        p->rbReportTypeSections->setChecked(true);
        QVERIFY(!p->btnBuildReport->isEnabled()); // a type but no cash box
        p->cbReportCashBoxList->setCurrentIndex(0);
        QVERIFY(p->btnBuildReport->isEnabled());
        p->rbReportTypeX->setChecked(true);
        QVERIFY(!p->rbReportTypeSections->isChecked()); // one type at a time
        p->edReportUserCode->setText(u"7"_s);           // the hidden code changes nothing
        QVERIFY(p->btnBuildReport->isEnabled());
        p->cbReportCashBoxList->setCurrentIndex(-1);
        QVERIFY(!p->btnBuildReport->isEnabled()); // a cash box no more
    }

    // A day: deposit and withdrawal through the page, a receipt, X, Z (its totals are the day's), X on the next shift.
    void workingDayEndsWithZ() {
        CashOpsFixture f;
        QVERIFY(f.start());
        const auto start =
            f.sim().post("ZXReport", {{"kkm_ofd_id", 100101}, {"report_type", 1}}, SimProcess::kAdminPin);
        QCOMPARE(start.code(), 0);
        const double sellsBefore = money(start.data()["body"]["total_resultList"][2]["sum"]);
        const double cashBefore = money(start.data()["body"]["cash_sum"]);

        f.openPlacement();
        TMoneyPlacementPage* placement = f.placement();
        for (QRadioButton* operation : {placement->rbMoneyPlacementDeposit, placement->rbMoneyPlacementWithDrawal}) {
            operation->setChecked(true);
            placement->edMoneyPlacementSum->setText(operation == placement->rbMoneyPlacementDeposit ? u"1000.5"_s
                                                                                                    : u"300"_s);
            QSignalSpy shown(placement, &TMoneyPlacementPage::documentShown);
            QTest::mouseClick(placement->btnMoneyPlacement, Qt::LeftButton);
            VANTORIX_WAIT(shown.count() == 1);
            placement->documentViewer()->close();
            QTRY_VERIFY(!placement->documentViewer());
        }
        const Json receipt = {{"kkm_ofd_id", 100101},
                              {"operation", 2},
                              {"items",
                               {{{"type", 1},
                                 {"commodity",
                                  {{"name", "Хлеб"},
                                   {"section_code", "1"},
                                   {"quantity", 1},
                                   {"price", 250},
                                   {"sum", 250},
                                   {"taxes", Json::array()},
                                   {"measure_unit_code", "796"}}},
                                 {"markup", {{"name", ""}, {"sum", 0}}},
                                 {"discount", {{"name", ""}, {"sum", 0}}}}}},
                              {"payments", {{{"type", 0}, {"sum", 250}}}},
                              {"taxes", Json::array()},
                              {"amounts", {{"total", 250}, {"taken", 0}, {"change", 0}}}};
        QCOMPARE(f.sim().post("TradeOperation", receipt, SimProcess::kAdminPin).code(), 0);

        f.openReports();
        TReportsPage* p = f.reports();
        build(f, p->rbReportTypeX);
        QVERIFY(!shownDialog(f.window())); // an X report asks nothing
        QStringList texts = p->documentTexts();
        QVERIFY2(texts.contains(u"X-есебі/X-отчет"_s), qPrintable(texts.join(u" | "_s)));
        QVERIFY(texts.contains(u"Ауысым/Смена №14"_s));
        QVERIFY(!texts.contains(kEndOfShiftHeading));
        closeViewer(p);

        build(f, p->rbReportTypeZ);
        texts = p->documentTexts();
        QVERIFY(texts.contains(u"Z-есебі/Z-отчет"_s));
        QVERIFY(texts.contains(u"Ауысым/Смена №14"_s));
        QVERIFY(texts.contains(kEndOfShiftHeading));
        QCOMPARE(valueAfter(texts, kTotalsHeading, u"Сатылым/Продажа"_s), amount(sellsBefore + 250));
        // The drawer: what it held, the deposit, the withdrawal and the cash of the receipt, printed with the totals.
        QVERIFY2(texts.indexOf(amount(cashBefore + 1000.5 - 300 + 250), texts.indexOf(kTotalsHeading)) > 0,
                 qPrintable(texts.join(u" | "_s)));
        closeViewer(p);

        build(f, p->rbReportTypeX);
        QVERIFY(p->documentTexts().contains(u"Ауысым/Смена №15"_s));
        // The page keeps its inputs; each request was the one asked for, printable and of width 0.
        QVERIFY(p->rbReportTypeX->isChecked());
        QCOMPARE(p->cbReportCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt(), 100101u);
        const auto bodies = f.sent("ZXReport");
        QCOMPARE(bodies.size(), size_t(3));
        const int types[] = {1, 0, 1};
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Json want = {{"kkm_ofd_id", 100101},
                               {"pin", SimProcess::kAdminPin},
                               {"is_printable", true},
                               {"image_width", 0},
                               {"report_type", types[i]}};
            QCOMPARE(QString::fromStdString(bodies[i].dump()), QString::fromStdString(want.dump()));
        }
    }

    void cancelledZSendsNothing() {
        CashOpsFixture f;
        QVERIFY(f.start());
        f.openReports();
        TReportsPage* p = f.reports();
        p->rbReportTypeZ->setChecked(true);
        QTest::mouseClick(p->btnBuildReport, Qt::LeftButton);
        QVERIFY(busy(f.window()));
        QCOMPARE(dialogTitle(f.window()), u"Закрыть смену"_s);
        QCOMPARE(dialogText(f.window()), u"Вы действительно хотите закрыть смену?"_s);
        QCOMPARE(dialogButtons(f.window()), QStringList({u"Отмена"_s, u"Закрыть"_s}));
        VANTORIX_STEP(pressDialogButton(f.window(), 0));
        VANTORIX_WAIT(!busy(f.window()));
        QVERIFY(f.sent("ZXReport").empty());
        QVERIFY(!p->documentViewer());
        QVERIFY(p->rbReportTypeZ->isChecked());
    }

    // The answer's report type chooses the document; one outside 0-3 has none and says so.
    void answerTypeDecidesTheDocument() {
        CashOpsFixture f;
        QVERIFY(f.start());
        const auto real = f.sim().post("ZXReport", {{"kkm_ofd_id", 100101}, {"report_type", 1}}, SimProcess::kAdminPin);
        QCOMPARE(real.code(), 0);
        vantorix::test::LocalHttpServer server;
        f.openReports();
        Settings->setPort(server.port());
        TReportsPage* p = f.reports();

        const struct {
            int answered;
            QRadioButton* asked;
            QString title; // empty: no document
        } cases[] = {
            {2, p->rbReportTypeX, u"Секциялар бойынша есеп/Отчет по секциям"_s},
            {3, p->rbReportTypeSections, u"Кассирлер бойынша есеп/Отчет по кассирам"_s},
            {0, p->rbReportTypeOperators, u"Z-есебі/Z-отчет"_s},
            {7, p->rbReportTypeX, {}},
        };
        for (const auto& c : cases) {
            Json envelope = real.json;
            envelope["response_data"]["report_type"] = c.answered;
            server.answer(200, envelope.dump());
            if (!c.title.isEmpty()) {
                build(f, c.asked);
                QVERIFY2(p->documentTexts().contains(c.title), qPrintable(p->documentTexts().join(u" | "_s)));
                closeViewer(p);
                continue;
            }
            c.asked->setChecked(true);
            QTest::mouseClick(p->btnBuildReport, Qt::LeftButton);
            VANTORIX_WAIT(shownDialog(f.window()) != nullptr);
            QCOMPARE(dialogTitle(f.window()), u"Ошибка"_s);
            QVERIFY2(dialogText(f.window()).contains(u"неизвестного типа (7)"_s), qPrintable(dialogText(f.window())));
            VANTORIX_WAIT(!busy(f.window())); // the indicator fades out
            QVERIFY(!p->documentViewer());
        }
    }
};

QTEST_MAIN(ReportsPageTest)
#include "tst_reportspage.moc"
