// The service call helper against a loopback server: what goes on the wire, how every kind of answer ends (dialog,
// silence or success), that the busy indicator always goes away, and that a closed form's completion is dropped.
#include "support/localhttpserver.h"
#include "support/widgetkit.h"

#include "app/shellglobals.h"
#include "base/service/errortable.h"
#include "base/settings/settings.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/waitlayout.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using vantorix::test::LocalHttpServer;

// Each test slot gets a fresh loopback server and a fresh shown form with one child page from
// init(). The shell, its settings and the PIN are set up once for the whole run.
class ServiceCallTest : public QObject {
    Q_OBJECT

private:
    // initShell receives this folder's path, so the folder has to stay valid until cleanupTestCase
    // shuts the shell down.
    QTemporaryDir m_dir;
    // The server is recreated before every test, so one test's canned answer, held state and
    // recorded requests never reach the next.
    std::unique_ptr<LocalHttpServer> m_server;
    // The page is a child of this form, so resetting the form also deletes the page. cleanup()
    // resets the form before the server, so no page outlives the server it may be calling.
    std::unique_ptr<QWidget> m_form;
    // The form owns this page. closedPageDropsItsCompletionButNotTheIndicator deletes it early and
    // sets the pointer to null, and the form's reset then has nothing left to free.
    QWidget* m_page = nullptr;

    // The indicator is looked up through the form rather than the page, so it can still be checked
    // after the page has been deleted.
    TWaitLayout* wait() const { return vantorix::waitLayoutOf(m_form.get()); }

    // Runs one call and waits until it has completed, either way.
    void run(vantorix::ServiceRequest request, bool* succeeded, vantorix::ServiceReply* seen = nullptr) {
        // Either handler sets done. The handlers capture these locals by reference, so run() must
        // not return until one of them has fired.
        bool done = false;
        *succeeded = false;
        // The first handler runs on success and the second on failure. Each handler copies the
        // reply into seen when a caller asked for it.
        vantorix::callService(
            vantorix::shellSession(), m_page, std::move(request),
            [&](const vantorix::ServiceReply& reply) {
                *succeeded = done = true;
                if (seen)
                    *seen = reply;
            },
            [&](const vantorix::ServiceReply& reply) {
                done = true;
                if (seen)
                    *seen = reply;
            });
        // The reply arrives through the event loop, so this waits by polling with event processing
        // rather than checking once.
        QTRY_VERIFY(done);
    }

private slots:
    // Settings are loaded before the PIN is set. Requests that ask for a PIN but give none carry
    // "6183".
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        vantorix::initShell(m_dir.path());
        Settings->LoadSettings();
        Settings->setPinCode(u"6183"_s);
    }
    void cleanupTestCase() { vantorix::shutdownShell(); }

    // Every test points host, port and scheme at its own server. A test that moves the port (to a
    // freed port or to 1) therefore cannot affect the next one.
    void init() {
        m_server = std::make_unique<LocalHttpServer>();
        Settings->setHost(u"127.0.0.1"_s);
        Settings->setPort(m_server->port());
        Settings->setHTTPScheme(u"http://"_s);
        m_form = std::make_unique<QWidget>();
        m_form->resize(800, 600);
        m_page = new QWidget(m_form.get());
        // The form is shown so that dialogs and the wait indicator can actually become visible,
        // which the checks rely on.
        m_form->show();
    }
    void cleanup() {
        m_form.reset();
        m_server.reset();
    }

    // Each row gives the answer the server sends (status and body), whether the success handler
    // should run, and the dialog's title and text. An empty title means no dialog should appear at
    // all.
    void completionByAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString error = u"Ошибка"_s;
        const QString unreadable = vantorix::unreadableAnswerText();
        QTest::newRow("200 success") << 200 << u"{\"response_code\":0,\"response_data\":[1]}"_s << true << QString()
                                     << QString();
        QTest::newRow("200 refused") << 200 << u"{\"response_code\":5,\"response_data\":null}"_s << false << error
                                     << GetErrorTextByCode(5);
        // Error statuses whose body carries a code are reported like a 200 refusal. For example,
        // 403 with response_code 2 gives the "Ошибка" title and GetErrorTextByCode(2) as the text.
        for (int status : {400, 403, 500, 501})
            QTest::addRow("%d with code", status)
                << status << u"{\"response_code\":2}"_s << false << error << GetErrorTextByCode(2);
        // A code the error table does not know still opens the error dialog, but with empty text.
        QTest::newRow("unknown code") << 200 << u"{\"response_code\":99999}"_s << false << error << QString();
        // 404 and 502 fail silently, even when the 404 body is a proper envelope with a code.
        QTest::newRow("404 silent") << 404 << u"{\"response_code\":3}"_s << false << QString() << QString();
        QTest::newRow("502 silent") << 502 << u"<html>bad gateway</html>"_s << false << QString() << QString();
        // Any body that is not an object holding a numeric response_code counts as unreadable. The
        // row with "0" as a string shows that a text code is not taken as success.
        QTest::newRow("200 not json") << 200 << u"<html>hello</html>"_s << false << error << unreadable;
        QTest::newRow("500 not json") << 500 << u"Internal Server Error"_s << false << error << unreadable;
        QTest::newRow("200 no envelope") << 200 << u"{\"result\":true}"_s << false << error << unreadable;
        QTest::newRow("200 code as text") << 200 << u"{\"response_code\":\"0\"}"_s << false << error << unreadable;
        QTest::newRow("200 array body") << 200 << u"[]"_s << false << error << unreadable;
        QTest::newRow("200 empty body") << 200 << QString() << false << error << unreadable;
    }
    void completionByAnswer() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, success);
        QFETCH(QString, title);
        QFETCH(QString, text);
        m_server->answer(status, body.toStdString());
        vantorix::ServiceRequest request;
        request.method = u"GetKKMList"_s;
        bool succeeded = false;
        run(request, &succeeded);
        QCOMPARE(succeeded, success);
        // The title is empty when no dialog was opened; the text is compared only when a dialog is
        // expected.
        QCOMPARE(vantorix::test::dialogTitle(m_form.get()), title);
        if (!title.isEmpty())
            QCOMPARE(vantorix::test::dialogText(m_form.get()), text);
        // In every row the indicator must go away. QTRY is used because the fade-out takes time,
        // unlike the trade form checked later.
        QTRY_VERIFY(!wait()->isVisible());
    }

    void nothingListeningIsAConnectionError() {
        // Listening on port 0 lets the system pick a free port. Closing the listener then leaves a
        // port that refuses connections at once, so the error dialog appears without waiting for a
        // timeout.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        Settings->setPort(probe.serverPort());
        probe.close(); // the port is now free: the connection is refused at once
        bool succeeded = true;
        vantorix::ServiceRequest request;
        request.method = u"GetKKMList"_s;
        run(request, &succeeded);
        QVERIFY(!succeeded);
        QCOMPARE(vantorix::test::dialogTitle(m_form.get()), u"Ошибка соединения"_s);
        QCOMPARE(vantorix::test::dialogText(m_form.get()), u"Не удается установить соединение с сервером"_s);
        QTRY_VERIFY(!wait()->isVisible());
    }

    // The body's own members are kept (kkm_id 7), each params entry is added as a member, and the
    // PIN from settings overwrites the stale "pin" in the body.
    void requestCarriesPinTokenAndParameters() {
        m_server->answer(200, R"({"response_code":0,"response_data":{}})");
        vantorix::ServiceRequest request;
        request.method = u"GetOFDList"_s;
        request.body = uR"({"kkm_id":7,"pin":"stale"})"_s;
        request.params = {{u"uid"_s, u"ofd-1"_s}};
        bool succeeded = false;
        run(request, &succeeded);
        QVERIFY(succeeded);
        const auto recorded = m_server->requests();
        QCOMPARE(recorded.size(), size_t(1));
        QCOMPARE(recorded[0].path, std::string("/GetOFDList"));
        // The Authorization header carries the bearer token from settings, so the expected value
        // is built from Settings at check time.
        QCOMPARE(recorded[0].authorization, "Bearer " + Settings->bearerToken().toStdString());
        const auto body = nlohmann::json::parse(recorded[0].body);
        QCOMPARE(body.at("kkm_id").get<int>(), 7);
        QCOMPARE(body.at("uid").get<std::string>(), std::string("ofd-1"));
        QCOMPARE(body.at("pin").get<std::string>(), std::string("6183")); // the parameter replaces the member
    }

    void requestVariants_data() {
        QTest::addColumn<bool>("sendPin");
        QTest::addColumn<bool>("authorization");
        QTest::addColumn<QString>("givenPin");
        QTest::addColumn<QString>("expectedPin");
        // Rows: no PIN and no header; an explicit PIN winning over the settings PIN; and no
        // explicit PIN, so the settings PIN "6183" is used.
        QTest::newRow("version info: neither") << false << false << QString() << QString();
        QTest::newRow("connection check: edit's pin") << true << true << u"1111"_s << u"1111"_s;
        QTest::newRow("settings pin") << true << true << QString() << u"6183"_s;
    }
    void requestVariants() {
        QFETCH(bool, sendPin);
        QFETCH(bool, authorization);
        QFETCH(QString, givenPin);
        QFETCH(QString, expectedPin);
        m_server->answer(200, R"({"response_code":0})");
        vantorix::ServiceRequest request;
        request.method = u"GetVersionInfo"_s;
        request.sendPin = sendPin;
        request.authorization = authorization;
        // A null givenPin leaves request.pin unset, which is what makes the settings PIN fill in.
        if (!givenPin.isNull())
            request.pin = givenPin;
        bool succeeded = false;
        run(request, &succeeded);
        const auto recorded = m_server->requests().at(0);
        QCOMPARE(recorded.hasAuthorization, authorization);
        const auto body = nlohmann::json::parse(recorded.body);
        QCOMPARE(body.contains("pin"), sendPin);
        if (sendPin)
            QCOMPARE(QString::fromStdString(body["pin"].get<std::string>()), expectedPin);
    }

    // The explicit address is used as is. Port 1 in settings proves the usual host-and-port
    // address is never contacted, and the recorded path shows the server was reached.
    void explicitAddressReplacesTheUsualOne() {
        m_server->answer(200, R"({"response_code":0})");
        vantorix::ServiceRequest request;
        request.method = u"DeleteKKM"_s;
        request.address = u"http://127.0.0.1:%1/DeleteKKM"_s.arg(m_server->port());
        Settings->setPort(1); // the usual address would fail
        bool succeeded = false;
        run(request, &succeeded);
        QVERIFY(succeeded);
        QCOMPARE(m_server->requests().at(0).path, std::string("/DeleteKKM"));
    }

    // Trade completion reads answers differently: a 200 without response_code succeeds, and a 404
    // carrying a code is reported rather than silent.
    void tradeCompletion_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("text");
        QTest::newRow("200 without code") << 200 << u"{\"body\":{}}"_s << true << QString();
        QTest::newRow("404 with envelope") << 404 << u"{\"response_code\":5}"_s << false << GetErrorTextByCode(5);
        QTest::newRow("502 not json") << 502 << u"oops"_s << false << vantorix::unreadableAnswerText();
    }
    void tradeCompletion() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, success);
        QFETCH(QString, text);
        m_server->answer(status, body.toStdString());
        vantorix::ServiceRequest request;
        request.method = u"TradeOperation"_s;
        request.completion = vantorix::CompletionForm::Trade;
        bool succeeded = false;
        run(request, &succeeded);
        QCOMPARE(succeeded, success);
        QVERIFY(!wait()->isVisible()); // at once, no fade-out
        if (!success) {
            QCOMPARE(vantorix::test::dialogTitle(m_form.get()), u"Ошибка"_s);
            QCOMPARE(vantorix::test::dialogText(m_form.get()), text);
        }
    }

    // An exception from the success handler is caught. Its message ends up in the error dialog
    // text, and the indicator still hides.
    void failingSuccessHandlerReportsInsteadOfCrashing() {
        m_server->answer(200, R"({"response_code":0,"response_data":"x"})");
        vantorix::ServiceRequest request;
        request.method = u"GetKKMList"_s;
        bool ran = false;
        vantorix::callService(vantorix::shellSession(), m_page, request, [&](const vantorix::ServiceReply&) {
            ran = true;
            throw std::runtime_error("поле id: ожидалось число");
        });
        QTRY_VERIFY(ran);
        QCOMPARE(vantorix::test::dialogTitle(m_form.get()), u"Ошибка"_s);
        QVERIFY(vantorix::test::dialogText(m_form.get()).contains(u"поле id"_s));
        QTRY_VERIFY(!wait()->isVisible());
    }

    // hold() makes the server record requests but withhold answers until release(). Waiting for
    // the count makes sure the page is deleted while its call is still in flight.
    void closedPageDropsItsCompletionButNotTheIndicator() {
        m_server->answer(200, R"({"response_code":5})");
        m_server->hold();
        bool called = false;
        vantorix::ServiceRequest request;
        request.method = u"GetKKMList"_s;
        vantorix::callService(
            vantorix::shellSession(), m_page, request, [&](const vantorix::ServiceReply&) { called = true; },
            [&](const vantorix::ServiceReply&) { called = true; });
        QTRY_COMPARE(m_server->requestCount(), size_t(1));
        delete m_page;
        m_page = nullptr;
        // The spy is attached before release() so the hidden signal cannot fire unseen.
        QSignalSpy hidden(wait(), &TWaitLayout::hidden);
        m_server->release();
        QVERIFY(hidden.wait(5000));
        QVERIFY(!called);
        // Code 5 would normally open a refusal dialog. An empty title shows the failure path was
        // dropped along with the page.
        QCOMPARE(vantorix::test::dialogTitle(m_form.get()), QString());
    }

    void closedFormDropsEverything() {
        m_server->answer(200, R"({"response_code":0})");
        m_server->hold();
        bool called = false;
        vantorix::ServiceRequest request;
        request.method = u"GetKKMList"_s;
        vantorix::callService(vantorix::shellSession(), m_page, request,
                              [&](const vantorix::ServiceReply&) { called = true; });
        QTRY_COMPARE(m_server->requestCount(), size_t(1));
        m_form.reset();
        m_server->release();
        // Once the worker is done its completion is queued; delivering the queue runs (and drops) it.
        QTRY_COMPARE(vantorix::serviceThreadPool()->activeThreadCount(), 0);
        // This delivers the queued completion right away. Without it, checking called would prove
        // nothing.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!called);
    }

    // With the server held, all three requests can only be recorded if the calls run concurrently
    // rather than one after another.
    void callsRunSideBySide() {
        m_server->answer(200, R"({"response_code":0})");
        m_server->hold();
        int finished = 0;
        vantorix::ServiceRequest request;
        request.method = u"GetKKMList"_s;
        for (int i = 0; i < 3; ++i)
            vantorix::callService(vantorix::shellSession(), m_page, request,
                                  [&](const vantorix::ServiceReply&) { ++finished; });
        // All three reach the server while none has been answered: no call waits behind another.
        QTRY_COMPARE(m_server->requestCount(), size_t(3));
        m_server->release();
        // After release every held request is answered, and each success handler increments
        // finished exactly once.
        QTRY_COMPARE(finished, 3);
    }
};

QTEST_MAIN(ServiceCallTest)
#include "tst_servicecall.moc"
