// The call log for support: calls made through the helper leave one line each in the day's file of the data folder,
// with what support needs and nothing secret: no PIN, no token, no password of the address, no body.
#include "support/simprocess.h"

#include "app/aboutpage.h"
#include "app/applicationsetup.h"
#include "app/shellglobals.h"
#include "base/model/kkmoperator.h"
#include "base/service/calllog.h"
#include "base/service/cashcorecalls.h"
#include "base/settings/settings.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/waitlayout.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using vantorix::test::SimProcess;

// The two test slots each start the shell on a fresh temporary data folder and shut it down at the
// end, so nothing logged or created by one slot is seen by the other.
class CallLogTest : public QObject {
    Q_OBJECT

private:
    // Runs one call through the helper and waits until it has completed, either way.
    static void run(QWidget* form, vantorix::ServiceRequest request) {
        bool done = false;
        // Both the success and the failure handler set the same flag. A refused or unreachable
        // call therefore ends the wait just as a good one does, and the flag lives on this frame
        // only until the wait returns.
        vantorix::callService(
            vantorix::shellSession(), form, std::move(request), [&](const vantorix::ServiceReply&) { done = true; },
            [&](const vantorix::ServiceReply&) { done = true; });
        // QTRY keeps processing events while it polls, which lets the reply arrive; if no handler
        // runs within 30 seconds, the test fails.
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    }

private slots:
    // Four calls are made: two succeed, one is refused by the simulator, and one cannot connect.
    // The log must then hold exactly four lines in call order, each with eight tab-separated
    // fields and none of the secrets.
    void callsAreLoggedWithoutSecrets() {
        // The same token goes to the simulator and into the settings, so the authorised calls pass
        // and the log can be searched for it verbatim.
        const QString token = u"s3cr3tT0ken"_s;
        SimProcess sim;
        QVERIFY(sim.start(SimProcess::Seed::Demo, {u"--token"_s, token}));
        QTemporaryDir dir;
        vantorix::initShell(dir.path());
        // A password in the address, the PIN as accepted and the PIN being tried, the token of the settings.
        Settings->setHTTPScheme(u"http://"_s);
        Settings->setHost(u"support:Pa55word@127.0.0.1"_s);
        Settings->setPort(sim.port());
        Settings->setBearerToken(token);
        Settings->setPinCode(QString::fromLatin1(SimProcess::kAdminPin));
        {
            // The form is scoped so that it is destroyed before the log is read.
            QWidget form;
            form.resize(800, 600);
            form.show();
            run(&form, vantorix::calls::connectionCheck(QString::fromLatin1(SimProcess::kSeniorPin)));
            run(&form, vantorix::calls::kkmList());
            run(&form, vantorix::calls::connectionCheck(u"0000"_s)); // refused: code 5
            // With port 0 no connection can be made, which gives the fourth line status 0 and code
            // "-".
            Settings->setPort(0);
            run(&form, vantorix::calls::kkmList()); // nothing listens: status 0
            // The busy indicator hides with a fade, so its end is waited for rather than checked
            // at once.
            QTRY_VERIFY(!vantorix::waitLayoutOf(&form)->isVisible());
        }

        const QString logFolder = vantorix::shellLogFolder();
        QCOMPARE(logFolder, QDir(dir.path()).filePath(u"logs"_s) + u'/');
        QFile file(vantorix::callLogFile(logFolder, QDate::currentDate()));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString text = QString::fromUtf8(file.readAll());
        // The whole text is read before shutdown, and every later check works on that copy.
        vantorix::shutdownShell();

        // SkipEmptyParts drops the empty piece after the final newline, so four logged calls give
        // exactly four entries.
        const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        // "Bearer" and "pin" must not appear anywhere, which also rules out an authorisation
        // header or a field named pin. "support" rules out the user name of the address.
        for (const QString& secret :
             {QString::fromLatin1(SimProcess::kAdminPin), QString::fromLatin1(SimProcess::kSeniorPin), u"0000"_s, token,
              u"Pa55word"_s, u"support"_s, u"Bearer"_s, u"pin"_s})
            QVERIFY2(!text.contains(secret), qPrintable(secret + u" in the log:\n"_s + text));
        // Connection checks are logged under the method GetOperatorList. The refused PIN "0000"
        // gives status 403 with code 5, and the call that never connects gives status 0 with code
        // "-".
        const struct {
            QString method;
            QString status;
            QString code;
        } expected[] = {{u"GetOperatorList"_s, u"status=200"_s, u"code=0"_s},
                        {u"GetKKMList"_s, u"status=200"_s, u"code=0"_s},
                        {u"GetOperatorList"_s, u"status=403"_s, u"code=5"_s},
                        {u"GetKKMList"_s, u"status=0"_s, u"code=-"_s}};
        for (int i = 0; i < 4; ++i) {
            // Fields in order: timestamp with milliseconds, method, URL, status, code, duration,
            // request bytes, answer bytes.
            const QStringList fields = lines[i].split(u'\t');
            QCOMPARE(fields.size(), 8);
            QVERIFY2(QDateTime::fromString(fields[0], Qt::ISODateWithMs).isValid(), qPrintable(fields[0]));
            QCOMPARE(fields[1], expected[i].method);
            QVERIFY2(fields[2].startsWith(u"http://127.0.0.1:"_s) && fields[2].endsWith(u'/' + expected[i].method),
                     qPrintable(fields[2]));
            QCOMPARE(fields[3], expected[i].status);
            QCOMPARE(fields[4], expected[i].code);
            QVERIFY(fields[5].startsWith(u"duration_ms="_s));
            // request_bytes must be non-zero for all four calls, including the one that never
            // connected.
            QVERIFY(fields[6].startsWith(u"request_bytes="_s) && fields[6] != u"request_bytes=0"_s);
        }
        // section(u'\t', 7) returns field 7 through the end of the line, which is just the last
        // field. The cash box list has an answer body, and the unreachable call has none.
        QVERIFY(lines[1].section(u'\t', 7) != u"answer_bytes=0"_s); // the cash box list
        QCOMPARE(lines[3].section(u'\t', 7), u"answer_bytes=0"_s);
    }

    // The desktop opener is replaced by a lambda that records the URL and reports success, so no
    // external program starts. It is reset to empty before shutdown.
    void aboutPageOpensTheLogFolder() {
        QTemporaryDir dir;
        vantorix::initShell(dir.path());
        QUrl opened;
        vantorix::setDesktopUrlOpener([&opened](const QUrl& url) {
            opened = url;
            return true;
        });
        {
            // The page is scoped so that it is destroyed before the opener is reset.
            TAboutPage page;
            auto* button = page.findChild<QPushButton*>(u"btnOpenLogFolder"_s);
            QVERIFY(button);
            QCOMPARE(button->text(), u"Открыть папку журналов"_s);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        vantorix::setDesktopUrlOpener({});
        QCOMPARE(opened, QUrl::fromLocalFile(QDir(dir.path()).filePath(u"logs/"_s)));
        // The folder must exist after the click, whether it was made then or when the shell
        // started.
        QVERIFY(QDir(dir.path()).exists(u"logs"_s));
        vantorix::shutdownShell();
    }
};

QTEST_MAIN(CallLogTest)
#include "tst_calllog.moc"
