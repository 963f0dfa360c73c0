// Issuing a receipt through the page against the simulator: the request bytes, the saved defaults and answer, the
// document in the viewer with its QR code, refusals, and what the cash core's arithmetic makes of the receipt.
#include "receiptfixture.h"

#include "../../documents/docsupport.h"
#include "base/service/errortable.h"
#include "gui/toolkit/servicecall.h"
#include "gui/viewer/fmdocumentimage.h"
#include "support/hostileanswers.h"
#include "support/localhttpserver.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QUuid>

using namespace Qt::StringLiterals;
using vantorix::json::Json;
using vantorix::test::ReceiptFixture;
using vantorix::test::SimProcess;

namespace {

Json readJsonFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Json();
    return Json::parse(file.readAll().toStdString(), nullptr, false);
}

// Composes the 300/200 receipt with a receipt discount of 30, 12 % VAT, cash 300 and card 150.
void composeExample(ReceiptFixture& f) {
    f.add({QStringLiteral("Хлеб"), QStringLiteral("300"), 1, 0, 0, 0, 0, QStringLiteral("20")});
    f.add({QStringLiteral("Молоко"), QStringLiteral("200"), 1, 1});
    TTicketPage* p = f.page();
    p->cbOperationType->setCurrentIndex(2);
    p->cbTaxationType->setCurrentIndex(2);
    QTest::keyClicks(p->edModifier, QStringLiteral("30"));
    QTest::keyClicks(p->edCash, QStringLiteral("400"));
    QTest::keyClicks(p->edCard, QStringLiteral("100"));
}

// A page on a server of the test's own, with one position of 10, a cash box, "Продажа" and cash 10.
void composeOffline(ReceiptFixture& f, int port) {
    Settings->setPort(port);
    TTicketPage* p = f.page();
    p->cbTicketCashBoxList->addItem(QStringLiteral("Касса"));
    p->cbTicketCashBoxList->setItemData(0, 100101u, vantorix::cashbox::OfdIdRole);
    p->cbTicketCashBoxList->setCurrentIndex(0);
    p->cbOperationType->setCurrentIndex(2);
    TSimpleItem item;
    item.type = ITEM_TYPE_COMMODITY;
    item.commodity.name = QStringLiteral("a");
    item.commodity.price = item.commodity.sum = 10;
    item.commodity.quantity = 1;
    p->appendPosition(item);
    p->edCash->setText(QStringLiteral("10"));
}

} // namespace

class TicketSubmitTest : public QObject {
    Q_OBJECT

private slots:
    void acceptedReceiptIsSavedShownAndCleared() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        composeExample(f);
        TTicketPage* p = f.page();
        const TSimpleTicketRequest expected = p->ticketRequest();
        QSignalSpy shown(p, &TTicketPage::receiptShown);
        QTest::mouseClick(p->btnCompleteTIcket, Qt::LeftButton);
        RECEIPT_WAIT(shown.count() == 1);

        // The body member by member: the record as written, with "pin" as the parameter adds it.
        const auto bodies = f.sent("TradeOperation");
        QCOMPARE(bodies.size(), size_t(1));
        Json want = vantorix::json::parse(vantorix::json::write(expected));
        want["pin"] = SimProcess::kAdminPin;
        for (const auto& [key, value] : want.items())
            QVERIFY2(bodies[0].at(key) == value, key.c_str());
        QCOMPARE(bodies[0].size(), want.size());
        QCOMPARE(bodies[0]["date_time"].get<std::string>(), std::string("1899-12-30T00:00:00.000")); // no zone
        QCOMPARE(bodies[0]["amounts"]["total"].get<double>(), 450.0);
        QCOMPARE(bodies[0]["payments"].size(), size_t(2));
        // The receipt's key travels beside the body, as a UUID in its usual text form.
        const auto keys = f.sentKeys("TradeOperation");
        QCOMPARE(keys.size(), size_t(1));
        QVERIFY(!QUuid::fromString(QString::fromStdString(keys[0])).isNull());

        // Change: 400 cash + 100 card for 450 gives 50, shown with ".".
        QCOMPARE(p->lbChangeSum->text(), QStringLiteral("50.00"));

        const Json saved = readJsonFile(QDir(f.folder()).filePath(QStringLiteral("QVX_ticket_response.json")));
        QCOMPARE(saved["response_code"].get<int>(), 0);
        QVERIFY(saved["response_data"]["body"].is_object());

        const Json settings = readJsonFile(Settings->fileName());
        QCOMPARE(settings["DefaultTicketFieldsValue"]["KKMId"].get<quint32>(), 100101u);
        QCOMPARE(settings["DefaultTicketFieldsValue"]["OperationType"].get<int>(), 2);
        QCOMPARE(settings["DefaultTicketFieldsValue"]["TaxationType"].get<int>(), 2);
        QCOMPARE(settings["DefaultTicketFieldsValue"]["SectionCode"].get<std::string>(), std::string("Секция 2"));

        TfmDocumentImage* viewer = p->documentViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Чек"));
        QVERIFY(viewer->isVisible());
        QVERIFY(QFile::exists(viewer->fileName));
        const QString png = QDir(f.folder()).filePath(QStringLiteral("ticket.png"));
        QVERIFY(viewer->bitmap().save(png));
        const auto qr = vantorix::test::decodeQr(png);
        if (qr)
            QCOMPARE(*qr, QString::fromStdString(saved["response_data"]["qr_code"].get<std::string>()));
        // Saved as PDF from the viewer, the receipt keeps its text as text.
        const QString pdf = QDir(f.folder()).filePath(QStringLiteral("ticket.pdf"));
        QVERIFY(viewer->vectorPdf && viewer->vectorPdf(pdf));
        QVERIFY(QFileInfo(pdf).size() > 0);

        // The page keeps the receipt until the viewer closes, then starts over with the same defaults.
        QCOMPARE(p->lbxTicketsList->count(), 2);
        viewer->close();
        QTRY_COMPARE(p->lbxTicketsList->count(), 0);
        QCOMPARE(p->lbChangeSum->text(), QStringLiteral("0.00 ₸"));
        QCOMPARE(p->cbOperationType->currentIndex(), 2);
        QCOMPARE(p->cbTaxationType->currentIndex(), 2);
        f.open(0);
        QCOMPARE(p->cbTicketCashBoxList->currentData(vantorix::cashbox::OfdIdRole).toUInt(), 100101u);
    }

    void refusedReceiptKeepsThePage() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        composeExample(f);
        TTicketPage* p = f.page();
        Settings->setPinCode(QStringLiteral("0000")); // the cash core refuses the PIN with code 5
        QTest::mouseClick(p->btnCompleteTIcket, Qt::LeftButton);
        RECEIPT_WAIT(f.dialog() != nullptr);
        QCOMPARE(f.dialogTitle(), QStringLiteral("Ошибка"));
        QCOMPARE(f.dialogText(), GetErrorTextByCode(5));
        QCOMPARE(p->lbxTicketsList->count(), 2);
        QCOMPARE(p->edCash->text(), QStringLiteral("400"));
        QVERIFY(!QFile::exists(QDir(f.folder()).filePath(QStringLiteral("QVX_ticket_response.json"))));
        QCOMPARE(Settings->DefaultTicketFieldsValue()->KKMId, 0u);
    }

    // Whether a 200 answer issued the receipt is the rule of every call (status 200, "response_code" the integer
    // 0): a refusal inside it is reported with its code's text, an answer without the code as not the cash core's.
    // Either way the page stays as it was and nothing of a receipt is kept.
    void a200AnswerIssuesOnlyWithCodeZero() {
        const struct {
            const char* what;
            std::string answer;
            QString text;
        } cases[] = {
            {"refused with code 5", R"({"response_code": 5, "response_data": {}})", GetErrorTextByCode(5)},
            {"no code at all", R"({"response_data": {"body": {}}})", vantorix::unreadableAnswerText()},
            {"code 0 as a fraction", R"({"response_code": 0.5, "response_data": {"body": {}}})",
             vantorix::unreadableAnswerText()},
        };
        vantorix::test::LocalHttpServer server;
        ReceiptFixture f;
        QVERIFY(f.start(QStringLiteral("local")));
        for (const auto& c : cases) {
            f.page()->ClearTicket();
            composeOffline(f, server.port());
            server.answer(200, c.answer);
            TTicketPage* p = f.page();
            QTest::mouseClick(p->btnCompleteTIcket, Qt::LeftButton);
            RECEIPT_WAIT(f.dialog() != nullptr);
            QVERIFY2(f.dialogText() == c.text, c.what);
            QVERIFY(!p->documentViewer());
            QCOMPARE(p->lbxTicketsList->count(), 1);
            QCOMPARE(Settings->DefaultTicketFieldsValue()->KKMId, 0u);
            QVERIFY(!QFile::exists(p->answerFile()));
            VANTORIX_STEP(f.pressDialogButton(0));
        }
    }

    // The cash core accepted the receipt, but nothing can be shown of it: the copy of the answer is written first,
    // the user learns that the receipt is registered and what went wrong, and the page starts the next receipt
    // with the defaults of this one.
    void acceptedReceiptWithoutDocument() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        composeExample(f);
        // A real answer of the cash core, and the same with a date that is no date (month 13).
        const Json real = Json::parse(
            f.sim()
                .post("TradeOperation", vantorix::json::toJson(f.page()->ticketRequest()), SimProcess::kAdminPin)
                .body);
        QCOMPARE(real["response_code"].get<int>(), 0);
        Json badDate = real;
        badDate["response_data"]["body"]["date_time"]["date"]["month"] = 13;
        const struct {
            const char* what;
            std::string answer;
            QString why;
        } cases[] = {
            {"no receipt in the answer", R"({"response_code":0,"response_data":{"body":"x"}})",
             QStringLiteral("ответ кассового ядра не удалось прочитать")},
            {"a receipt that cannot be printed", badDate.dump(), QStringLiteral("его документ не удалось построить")},
        };
        vantorix::test::LocalHttpServer server;
        Settings->setPort(server.port());
        const QString copy = QDir(f.folder()).filePath(QStringLiteral("QVX_ticket_response.json"));
        for (const auto& c : cases) {
            QFile::remove(copy);
            Settings->DefaultTicketFieldsValue()->KKMId = 0;
            f.page()->ClearTicket();
            composeExample(f);
            server.answer(200, c.answer);
            QSignalSpy issued(f.page(), &TTicketPage::receiptIssuedWithoutDocument);
            QTest::mouseClick(f.page()->btnCompleteTIcket, Qt::LeftButton);
            RECEIPT_WAIT(issued.count() == 1);
            QCOMPARE(f.dialogTitle(), QStringLiteral("Чек зарегистрирован"));
            QVERIFY2(f.dialogText().startsWith(QStringLiteral("Чек зарегистрирован, но ") + c.why),
                     qPrintable(f.dialogText()));
            QVERIFY(readJsonFile(copy) == Json::parse(c.answer));
            QCOMPARE(f.page()->lbxTicketsList->count(), 0);
            QVERIFY(f.page()->edCash->text().isEmpty());
            QVERIFY(!f.page()->documentViewer());
            QVERIFY(!f.busy());
            QCOMPARE(Settings->DefaultTicketFieldsValue()->KKMId, 100101u);
            QCOMPARE(readJsonFile(Settings->fileName())["DefaultTicketFieldsValue"]["OperationType"].get<int>(), 2);
            VANTORIX_STEP(f.pressDialogButton(0));
        }
        // The answer that could be read still tells the change: 400 cash + 100 card for 450.
        QCOMPARE(f.page()->lbChangeSum->text(), QStringLiteral("50.00"));
    }

    // What the completion keeps is what was sent: the page changed while the answer was on its way does not count.
    void completionUsesTheReceiptAsSent() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        composeExample(f);
        const std::string real =
            f.sim()
                .post("TradeOperation", vantorix::json::toJson(f.page()->ticketRequest()), SimProcess::kAdminPin)
                .body;
        vantorix::test::LocalHttpServer server;
        server.answer(200, real);
        server.hold();
        Settings->setPort(server.port());
        TTicketPage* p = f.page();
        QSignalSpy shown(p, &TTicketPage::receiptShown);
        QTest::mouseClick(p->btnCompleteTIcket, Qt::LeftButton);
        QTRY_COMPARE(server.requestCount(), size_t(1));
        p->cbTicketCashBoxList->setCurrentIndex(
            p->cbTicketCashBoxList->findData(100102u, vantorix::cashbox::OfdIdRole));
        p->cbOperationType->setCurrentIndex(0);
        p->cbTaxationType->setCurrentIndex(0);
        server.release();
        RECEIPT_WAIT(shown.count() == 1);
        QCOMPARE(Settings->DefaultTicketFieldsValue()->KKMId, 100101u);
        QCOMPARE(Settings->DefaultTicketFieldsValue()->OperationType, 2);
        QCOMPARE(Settings->DefaultTicketFieldsValue()->TaxationType, 2);
    }

    // Answers no sound cash core gives (support/hostileanswers.h): one clear dialog, no indicator left, and the page
    // kept, unless the answer says the receipt was accepted; then it is registered and the page starts anew.
    void hostileAnswers() {
        vantorix::test::LocalHttpServer server;
        ReceiptFixture f;
        QVERIFY(f.start(QStringLiteral("local")));
        using vantorix::test::HostileAnswer;
        for (const HostileAnswer& answer : vantorix::test::hostileAnswers()) {
            f.page()->ClearTicket();
            composeOffline(f, server.port());
            vantorix::test::serveHostile(server, answer);
            QTest::mouseClick(f.page()->btnCompleteTIcket, Qt::LeftButton);
            RECEIPT_WAIT(f.dialog() != nullptr);
            RECEIPT_WAIT(!f.busy());
            const bool accepted = answer.kind == HostileAnswer::BadData;
            QString title = vantorix::errorTitle();
            QString text = vantorix::unreadableAnswerText();
            if (accepted) {
                title = QStringLiteral("Чек зарегистрирован");
                text = QStringLiteral("Чек зарегистрирован, но ");
            } else if (answer.kind == HostileAnswer::ConnectionLost) {
                title = vantorix::connectionErrorTitle();
                text = vantorix::connectionErrorText();
            }
            QVERIFY2(f.dialogTitle() == title,
                     qPrintable(QString::fromLatin1(answer.name) + u": "_s + f.dialogTitle()));
            QVERIFY2(f.dialogText().startsWith(text),
                     qPrintable(QString::fromLatin1(answer.name) + u": "_s + f.dialogText()));
            QCOMPARE(f.page()->lbxTicketsList->count(), accepted ? 0 : 1);
            QCOMPARE(f.page()->edCash->text(), accepted ? QString() : QStringLiteral("10"));
            QVERIFY(!f.page()->documentViewer());
            VANTORIX_STEP(f.pressDialogButton(0));
            QVERIFY2(!f.dialog(), answer.name);
        }
    }

    void unwritableAnswerCopyStillShowsTheReceipt() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        composeExample(f);
        // A folder in place of the file: the copy cannot be written.
        QVERIFY(QDir(f.folder()).mkpath(QStringLiteral("QVX_ticket_response.json")));
        QSignalSpy shown(f.page(), &TTicketPage::receiptShown);
        QTest::mouseClick(f.page()->btnCompleteTIcket, Qt::LeftButton);
        RECEIPT_WAIT(shown.count() == 1);
        TfmDocumentImage* viewer = f.page()->documentViewer();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(f.dialogTitle(viewer), QStringLiteral("Копия ответа не сохранена"));
        QVERIFY(!viewer->bitmap().isNull());
    }

    // What the simulator makes of receipts the page sends: its totals, taxes and change agree to the tiyn.
    void simulatorAgreesWithThePageArithmetic() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        struct Case {
            const char* what;
            QString price;
            double quantity;
            int tax;
            int receiptTax;
            int modifierKind;
            QString modifier;
            QString cash, card;
            const char* total;
            const char* change;
            const char* shown = nullptr; // the page's amount to pay, where it differs from the cash core's total
        } cases[] = {
            {"VAT 112/12", QStringLiteral("112"), 1, 0, 2, 0, {}, QStringLiteral("112"), {}, "112.00", "0.00"},
            {"markup",
             QStringLiteral("100"),
             2,
             0,
             2,
             1,
             QStringLiteral("15.5"),
             QStringLiteral("300"),
             {},
             "215.50",
             "84.50"},
            // 1.005 to pay: the page and the cash core both round the exact tie away from zero, whatever the double
            // that travels says, so the total the customer is shown is the total charged.
            {"mixed payments",
             QStringLiteral("0.335"),
             3,
             2,
             0,
             0,
             {},
             QStringLiteral("0.51"),
             QStringLiteral("0.5"),
             "1.01",
             "0.00",
             nullptr},
            {"discount and change",
             QStringLiteral("99.99"),
             3,
             1,
             0,
             0,
             QStringLiteral("0.97"),
             QStringLiteral("500"),
             {},
             "299.00",
             "201.00"},
        };
        for (const auto& c : cases) {
            f.page()->ClearTicket();
            f.add({QStringLiteral("Товар"), c.price, c.quantity, 0, 0, c.tax});
            f.page()->cbOperationType->setCurrentIndex(2);
            f.page()->cbTaxationType->setCurrentIndex(c.receiptTax);
            f.page()->cbModifier->setCurrentIndex(c.modifierKind);
            f.page()->edModifier->setText(c.modifier);
            f.page()->edCash->setText(c.cash);
            f.page()->edCard->setText(c.card);
            QCOMPARE(f.page()->lbSumToPay->text(),
                     QString::fromLatin1(c.shown ? c.shown : c.total) + QStringLiteral(" ₸"));
            QSignalSpy shown(f.page(), &TTicketPage::receiptShown);
            QTest::mouseClick(f.page()->btnCompleteTIcket, Qt::LeftButton);
            RECEIPT_WAIT(shown.count() == 1 || f.dialog());
            QVERIFY2(shown.count() == 1, qPrintable(QString::fromLatin1(c.what) + u' ' + f.dialogText()));
            QCOMPARE(f.page()->lbChangeSum->text(), QString::fromLatin1(c.change));
            const Json saved = readJsonFile(QDir(f.folder()).filePath(QStringLiteral("QVX_ticket_response.json")));
            const Json& total = saved["response_data"]["body"]["amounts"]["total"];
            QCOMPARE(QStringLiteral("%1.%2")
                         .arg(total.value("bills", 0LL))
                         .arg(total.value("coins", 0LL), 2, 10, QLatin1Char('0')),
                     QString::fromLatin1(c.total));
            f.page()->documentViewer()->close();
            QTRY_VERIFY(!f.page()->documentViewer());
        }
    }

    void simulatorRefusals() {
        ReceiptFixture f;
        QVERIFY(f.start());
        const auto body = [](quint32 ofdId, double cash) {
            vantorix::receipt::TicketDraft d;
            vantorix::receipt::PositionInput in;
            in.name = QStringLiteral("a");
            in.sectionCaption = QStringLiteral("Секция 1");
            in.measureUnitCode = QStringLiteral("796");
            in.price = vantorix::Money::parseOrZero(u"100");
            in.quantity = 1;
            in.sum = in.price;
            d.items = {vantorix::receipt::buildPosition(in)};
            d.operation = OPERATION_SELL;
            d.kkmOfdId = ofdId;
            d.cash = QString::number(cash);
            return vantorix::json::toJson(d.request());
        };
        const struct {
            const char* what;
            quint32 ofdId;
            double cash;
            const char* pin;
            int code;
        } cases[] = {
            {"payments short of the total", 100101, 50, SimProcess::kAdminPin, 57},
            {"cashier outside the bindings", 100102, 100, SimProcess::kCashierPin, 71},
            {"cash box not registered", 100103, 100, SimProcess::kAdminPin, 61},
            {"no such cash box", 999999, 100, SimProcess::kAdminPin, 61},
            {"cash box blocked by the fiscal data operator", 100104, 100, SimProcess::kAdminPin, 62},
        };
        for (const auto& c : cases) {
            const auto reply = f.sim().post("TradeOperation", body(c.ofdId, c.cash), c.pin);
            QVERIFY2(reply.code() == c.code, qPrintable(QStringLiteral("%1: %2").arg(
                                                 QString::fromLatin1(c.what), QString::fromStdString(reply.body))));
        }
        // A receipt on a cash box whose shift is closed opens a new shift.
        const auto opened = f.sim().post("TradeOperation", body(100102, 100), SimProcess::kAdminPin);
        QCOMPARE(opened.code(), 0);
        QCOMPARE(opened.data()["shift_state"].get<int>(), 1);
    }

    void simulatorTaxesAReceiptDiscountOnWhatIsPaid() {
        ReceiptFixture f;
        QVERIFY(f.start());
        f.open();
        f.add({QStringLiteral("Товар"), QStringLiteral("1000"), 1, 0, 0, 2});
        f.page()->cbOperationType->setCurrentIndex(2);
        f.page()->edModifier->setText(QStringLiteral("500"));
        f.page()->edCash->setText(QStringLiteral("500"));
        QSignalSpy shown(f.page(), &TTicketPage::receiptShown);
        QTest::mouseClick(f.page()->btnCompleteTIcket, Qt::LeftButton);
        RECEIPT_WAIT(shown.count() == 1);
        const Json saved = readJsonFile(QDir(f.folder()).filePath(QStringLiteral("QVX_ticket_response.json")));
        const Json& tax = saved["response_data"]["body"]["itemsList"][0]["commodity"]["taxesList"][0]["sum"];
        QCOMPARE(tax["bills"].get<long long>() * 100 + tax["coins"].get<long long>(), 5357LL); // 500 × 12 / 112
    }
};

QTEST_MAIN(TicketSubmitTest)
#include "tst_ticketsubmit.moc"
