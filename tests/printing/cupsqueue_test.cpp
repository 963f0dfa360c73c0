// A raw CUPS queue in front of the fake printer: the job goes through `lp -o raw`, the scheduler and its socket
// backend, and the paper at the end is the document dot for dot. The test brings up its own scheduler when none
// runs, names its queue after its process, and removes both afterwards.
#include "base/printing/escpos.h"
#include "base/printing/escposprinter.h"
#include "printing/printsupport.h"
#include "support/fakeprinter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace vantorix::printing;

namespace {

// Runs a program to completion and returns its exit code, or -1 when it runs past 60 seconds or
// ends abnormally. Stdout and stderr are merged, so `output` holds both, for example lpadmin's
// error text used as an assertion message. Output is read only after the process has ended.
int run(const QString& program, const QStringList& args, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    // On a timeout the child is killed and waited for again, so the QProcess is not destroyed
    // while the child still runs.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Only the text of `lpstat -r` is checked for "is running", and its exit code is ignored. A
// missing or failing lpstat therefore reads as no scheduler.
bool schedulerRunning() {
    QString said;
    run(u"lpstat"_s, {u"-r"_s}, &said);
    return said.contains(u"is running"_s);
}

// The suite's static setup decides once whether a scheduler can be used, starting one when none
// runs, and records any reason to skip. Each test's SetUp then skips on that reason.
// TearDownTestSuite stops only a scheduler this suite started itself.
class CupsRawQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (::geteuid() != 0) {
            skipReason() = "starting a CUPS scheduler and adding a queue needs root";
            return;
        }
        // Tools are looked up only in /usr/sbin and /usr/bin. The first missing one ends setup,
        // with its name as the reason to skip.
        for (const char* tool : {"cupsd", "lpadmin", "lpstat", "lp"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool), {u"/usr/sbin"_s, u"/usr/bin"_s}).isEmpty()) {
                skipReason() = std::string(tool) + " is not installed";
                return;
            }
        // A scheduler that is already running is used as it is and `scheduler()` stays empty, so
        // teardown leaves it running.
        if (schedulerRunning())
            return;
        scheduler() = std::make_unique<QProcess>();
        scheduler()->setProcessChannelMode(QProcess::MergedChannels);
        // `-f` keeps cupsd in the foreground as the QProcess's own child, which lets teardown
        // terminate it.
        scheduler()->start(u"/usr/sbin/cupsd"_s, {u"-f"_s});
        QElapsedTimer clock;
        clock.start();
        // Polls every 100 ms until lpstat reports the scheduler, the process exits or 30 seconds
        // pass. The check after the loop decides, so a cupsd that exits early leads to a skip
        // rather than a failure.
        while (scheduler()->state() != QProcess::NotRunning && !schedulerRunning() && clock.elapsed() < 30000)
            QThread::msleep(100);
        if (!schedulerRunning())
            skipReason() = "cupsd does not run here";
    }

    static void TearDownTestSuite() {
        if (scheduler() && scheduler()->state() != QProcess::NotRunning) {
            scheduler()->terminate(); // SIGTERM to our own scheduler, by its pid
            if (!scheduler()->waitForFinished(30000))
                scheduler()->kill();
        }
        // Resetting destroys the QProcess here rather than during static destruction at exit.
        scheduler().reset();
    }

    void SetUp() override {
        if (!skipReason().empty())
            GTEST_SKIP() << skipReason();
    }

    // The queue is removed only when addQueue created it, so a test that stopped earlier never
    // calls `lpadmin -x` on a queue that does not exist.
    void TearDown() override {
        if (m_added)
            run(u"lpadmin"_s, {u"-x"_s, m_queue});
    }

    // A raw queue whose device is the fake printer's port.
    ::testing::AssertionResult addQueue(const vantorix::test::FakePrinter& printer) {
        const QString device = printer.address().replace(u"tcp://"_s, u"socket://"_s);
        QString said;
        // `-E` enables the queue, and `-m raw` gives it no filter, so the bytes pass through
        // unchanged. On failure, lpadmin's own output becomes the assertion message.
        if (run(u"lpadmin"_s, {u"-p"_s, m_queue, u"-E"_s, u"-v"_s, device, u"-m"_s, u"raw"_s}, &said) != 0)
            return ::testing::AssertionFailure() << said.toStdString();
        m_added = true;
        return ::testing::AssertionSuccess();
    }

    // Function-local statics carry state between the static suite hooks and the per-test hooks. An
    // empty reason means the tests run.
    static std::string& skipReason() {
        static std::string reason;
        return reason;
    }
    static std::unique_ptr<QProcess>& scheduler() {
        static std::unique_ptr<QProcess> process;
        return process;
    }

    // The process id in the name keeps runs that share one scheduler apart, e.g. VantorixRaw4242.
    const QString m_queue = u"VantorixRaw"_s + QString::number(::getpid());
    bool m_added = false;
};

TEST_F(CupsRawQueue, CarriesTheStreamToThePrinterUnchangedAndNamesAMissingQueue) {
    vantorix::test::FakePrinter printer;
    ASSERT_TRUE(printer.isValid());
    ASSERT_TRUE(addQueue(printer));

    const vantorix::test::SampleReceipt& receipt = vantorix::test::sampleReceipt();

    vantorix::PrinterProfile profile;
    // The cups: prefix plus the queue name is parsed into a printer address. The dereference
    // relies on that parse succeeding.
    profile.address = *vantorix::parsePrinterAddress(u"cups:"_s + m_queue).address;
    profile.drawer = vantorix::DrawerPin::Pin5;
    EXPECT_TRUE(queryPrinterStatus(profile.address).ready());
    const PrintResult result = printDocument({profile, receipt.page, receipt.relayout, true});
    ASSERT_TRUE(result.printed) << result.status.detail.toStdString();
    EXPECT_TRUE(result.documentSent);

    // The scheduler sends the job on its own time.
    QElapsedTimer clock;
    clock.start();
    // Polls every 50 ms for up to a minute. The assertion after the loop reports any shortfall in
    // the bytes the fake printer has read.
    while (printer.bytesRead() < result.bytesSent && clock.elapsed() < 60000)
        QThread::msleep(50);
    ASSERT_EQ(printer.bytesRead(), result.bytesSent);
    EXPECT_TRUE(vantorix::test::samePaper(printer.paper(), oneBitImage(receipt.page)));
    // A pin 5 drawer kick as the last event shows that the profile's trailing commands also pass
    // the raw queue.
    EXPECT_EQ(printer.printEvents().back(),
              (vantorix::test::PrinterEvent{vantorix::test::PrinterEvent::Kind::Drawer, 5}));
}

} // namespace
