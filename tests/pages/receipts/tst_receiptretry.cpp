// A receipt whose answer is lost is not issued twice when sent again, and a receipt at a VAT rate from the settings
// (16 %) goes through the page, the simulator and the document.
#include "receiptfixture.h"

#include "base/documents/dmreport.h"
#include "base/service/operationcalls.h"
#include "gui/toolkit/servicecall.h"
#include "gui/viewer/fmdocumentimage.h"
#include "support/acceptloop.h"

#include <QFile>
#include <QSignalSpy>
#include <QUuid>

using vantorix::json::Json;
using vantorix::test::ReceiptFixture;
using vantorix::test::SimProcess;

namespace {

// Passes requests on to the simulator with their headers, and drops the answer of the first TradeOperation
// (headers sent, then the connection closed before the body): the receipt is issued, the configurator never hears.
class DroppingProxy {
public:
    explicit DroppingProxy(int simPort) {
        m_server.Post(R"(/.*)", [this, simPort](const httplib::Request& request, httplib::Response& response) {
            httplib::Headers headers;
            for (const char* name : {"Authorization", "Idempotency-Key"})
                if (request.has_header(name))
                    headers.emplace(name, request.get_header_value(name));
            bool drop = false;
            {
                std::lock_guard lock(m_mutex);
                if (request.path == "/TradeOperation") {
                    m_keys.push_back(request.get_header_value("Idempotency-Key"));
                    drop = m_dropNext;
                    m_dropNext = false;
                }
            }
            httplib::Client client("127.0.0.1", simPort);
            auto answer = client.Post(request.path, headers, request.body, "application/json");
            if (!answer) {
                response.status = 502;
                return;
            }
            response.status = answer->status;
            if (drop) {
                {
                    std::lock_guard lock(m_mutex);
                    m_droppedAnswer = answer->body;
                }
                response.set_content_provider(answer->body.size(), "application/json",
                                              [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            }
            response.set_content(answer->body, "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = vantorix::test::startAcceptLoop(m_server);
    }
    ~DroppingProxy() {
        m_server.stop();
        m_thread.join();
    }
    int port() const { return m_port; }
    void dropNextTrade() {
        std::lock_guard lock(m_mutex);
        m_dropNext = true;
    }
    std::vector<std::string> keys() const {
        std::lock_guard lock(m_mutex);
        return m_keys;
    }
    Json droppedAnswer() const {
        std::lock_guard lock(m_mutex);
        return Json::parse(m_droppedAnswer, nullptr, false);
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    bool m_dropNext = false;
    std::vector<std::string> m_keys;
    std::string m_droppedAnswer;
};

// The simulator with the given arguments behind the dropping proxy, the shell pointed at it with `vatRates`, and the
// receipt page (made after the rates were set) with the first demo cash box chosen.
class RetryFixture : public ReceiptFixture {
public:
    bool start(const QList<int>& vatRates = TSettings::defaultVATRates(), const QStringList& simArguments = {}) {
        Options options;
        options.simArguments = simArguments;
        options.settings = [this, vatRates](TSettings& settings) {
            m_proxy = std::make_unique<DroppingProxy>(sim().port());
            settings.setPort(m_proxy->port());
            settings.setVATRates(vatRates);
        };
        if (!ReceiptFixture::start(std::move(options)))
            return false;
        open();
        return page()->cbTicketCashBoxList->currentIndex() >= 0;
    }
    ~RetryFixture() {
        // The shell goes first: nothing may reach the proxy once it is gone.
        stop();
    }

    DroppingProxy& proxy() { return *m_proxy; }
    void closeDialog() const {
        VANTORIX_STEP(pressDialogButton(0));
        QTRY_VERIFY(!dialog());
    }
    // Sends the receipt and waits for the viewer or a dialog.
    bool send() const {
        QSignalSpy shown(page(), &TTicketPage::receiptShown);
        QTest::mouseClick(page()->btnCompleteTIcket, Qt::LeftButton);
        [&] { RECEIPT_WAIT(shown.count() == 1 || dialog()); }();
        return shown.count() == 1;
    }
    int shiftDocumentNumber() const {
        const auto reply = sim().post("GetKKMList", {}, SimProcess::kAdminPin);
        for (const auto& box : reply.data())
            if (box["ofd_id"] == 100101)
                return box["shift_document_number"].get<int>();
        return -1;
    }
    Json savedAnswer() const {
        QFile file(QDir(folder()).filePath(QStringLiteral("QVX_ticket_response.json")));
        return file.open(QIODevice::ReadOnly) ? Json::parse(file.readAll().toStdString(), nullptr, false) : Json();
    }

private:
    std::unique_ptr<DroppingProxy> m_proxy;
};

void composeReceipt(RetryFixture& f, const QString& cash) {
    f.add({QStringLiteral("Хлеб"), QStringLiteral("300"), 1});
    f.page()->cbOperationType->setCurrentIndex(2);
    f.page()->edCash->setText(cash);
}

} // namespace

class ReceiptRetryTest : public QObject {
    Q_OBJECT

private slots:
    void lostAnswerSentAgainIssuesOneReceipt() {
        RetryFixture f;
        QVERIFY(f.start());
        composeReceipt(f, QStringLiteral("300"));
        const int before = f.shiftDocumentNumber();

        f.proxy().dropNextTrade();
        QVERIFY(!f.send());
        QCOMPARE(f.dialogText(),
                 vantorix::connectionErrorText() + QStringLiteral("\n") + vantorix::receiptMayBeIssuedText());
        QCOMPARE(f.shiftDocumentNumber(), before + 1); // issued, though the page never heard
        f.closeDialog();
        QCOMPARE(f.page()->lbxTicketsList->count(), 1);

        // Sent again unchanged: the same key, the cash core's stored answer, nothing added to the shift.
        QVERIFY(f.send());
        const auto keys = f.proxy().keys();
        QCOMPARE(keys.size(), size_t(2));
        QVERIFY(!keys[0].empty());
        QCOMPARE(keys[1], keys[0]);
        const std::string fiscalId = f.proxy().droppedAnswer()["response_data"].value("fiscal_id", "");
        QVERIFY(!fiscalId.empty());
        QCOMPARE(f.savedAnswer()["response_data"].value("fiscal_id", ""), fiscalId);
        QCOMPARE(f.shiftDocumentNumber(), before + 1);

        // Once the viewer closes the page starts a new receipt: the same goods again are a sale of their own.
        f.page()->documentViewer()->close();
        QTRY_COMPARE(f.page()->lbxTicketsList->count(), 0);
        composeReceipt(f, QStringLiteral("300"));
        QVERIFY(f.send());
        QCOMPARE(f.proxy().keys().size(), size_t(3));
        QVERIFY(f.proxy().keys()[2] != keys[0]);
        QCOMPARE(f.shiftDocumentNumber(), before + 2);
    }

    void changedReceiptGetsANewKey() {
        RetryFixture f;
        QVERIFY(f.start());
        composeReceipt(f, QStringLiteral("100")); // too little: refused with code 57, nothing issued
        QVERIFY(!f.send());
        f.closeDialog();
        QVERIFY(!f.send());
        f.closeDialog();
        f.page()->edCash->setText(QStringLiteral("300"));
        QVERIFY(f.send());
        const auto keys = f.proxy().keys();
        QCOMPARE(keys.size(), size_t(3));
        QCOMPARE(keys[1], keys[0]);
        QVERIFY(keys[2] != keys[0]);
        QVERIFY(QUuid::fromString(QString::fromStdString(keys[2])).version() == QUuid::Random);
    }

    void receiptAtSixteenPercentEndToEnd() {
        RetryFixture f;
        QVERIFY(f.start({16, 12}, {QStringLiteral("--vat-rates"), QStringLiteral("0,12,16")}));
        TTicketPage* p = f.page();
        QCOMPARE(p->cbTaxationType->count(), 4);
        QCOMPARE(p->cbTaxationType->itemText(2), QStringLiteral("НДС 16%"));

        // One position at 16 % through the editor, whose lists follow the same setting.
        QTest::mouseClick(p->btnAddItem, Qt::LeftButton);
        TfmAddTicketPosition* e = p->positionEditor();
        QVERIFY(e);
        QCOMPARE(e->cbTax->itemText(2), QStringLiteral("НДС 16%"));
        QCOMPARE(e->cbTax->itemText(3), QStringLiteral("НДС 12%"));
        ReceiptFixture::fill(e, {QStringLiteral("Сахар"), QStringLiteral("580"), 2, 0, 0, 2});
        QCOMPARE(e->lbTaxTitle->text(), QStringLiteral("НДС на позицию 16%"));
        QCOMPARE(e->lbTaskSum->text(), QStringLiteral("160") + QLocale().decimalPoint() + QStringLiteral("00 ₸"));
        QTest::mouseClick(e->btnAddTickect, Qt::LeftButton);
        QTRY_VERIFY(!p->positionEditor());
        QCOMPARE(p->rowWidget(0)->part(QStringLiteral("TaxTitle"))->text(), QStringLiteral("НДС на позицию 16%"));
        p->cbOperationType->setCurrentIndex(2);
        p->edCash->setText(QStringLiteral("1160"));
        QVERIFY2(f.send(), qPrintable(f.dialogText()));

        // The cash core counted 16 % of 1160, and the receipt document prints it from the answer.
        const Json saved = f.savedAnswer();
        const Json& taxes = saved["response_data"]["body"]["itemsList"][0]["commodity"]["taxesList"];
        QCOMPARE(taxes.size(), size_t(1));
        QCOMPARE(taxes[0]["percent"].get<int>(), 16000);
        QCOMPARE(taxes[0]["sum"]["bills"].get<int>(), 160);
        vantorix::ServiceReply reply;
        reply.envelope = saved;
        const vantorix::calls::TradeAnswer answer = vantorix::calls::decodeTradeOperation(reply);
        TdmReport report(f.folder());
        QVERIFY(!report
                     .BuildTicket(answer.response, answer.message, answer.response.reg_info.value_or(TRegInfo{}),
                                  answer.response.vat_certificate, {}, {})
                     .isEmpty());
        QStringList texts;
        for (const auto& placed : report.texts())
            texts << placed.text;
        QVERIFY2(texts.join(u'|').contains(QStringLiteral("ҚҚС/НДС 16%")), qPrintable(texts.join(u'|')));
        QVERIFY(f.page()->documentViewer());
    }
};

QTEST_MAIN(ReceiptRetryTest)
#include "tst_receiptretry.moc"
