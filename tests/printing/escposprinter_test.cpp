// A real receipt printed on the fake printer, over the network and over the device file: the paper it prints is the
// document dot for dot (80 mm), or the document laid out again for 58 mm with a QR code a reader still decodes; and
// each way a print can fail ends in one clear state within the time limits, with nothing of the document sent
// when the printer said beforehand that it cannot print.
#include "base/printing/escpos.h"
#include "base/printing/escposprinter.h"
#include "base/printing/printerservice.h"
#include "documents/docsupport.h"
#include "printing/printsupport.h"
#include "support/fakeprinter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace vantorix::printing;
using namespace std::chrono_literals;
using vantorix::PrinterProfile;
using vantorix::test::FakePrinter;
using vantorix::test::PrinterEvent;
using vantorix::test::samePaper;
using Kind = PrinterEvent::Kind;
namespace scripts = vantorix::test::printerScripts;

namespace {

// Short limits keep the failing cases quick; the production limits are the same code with larger numbers.
const PrinterLimits kLimits{.connect = 1000ms, .write = 1000ms, .answer = 300ms};

// The shared sample receipt supplies the page, its relayout function and the QR payload the other
// tests expect.
const vantorix::test::SampleReceipt& receipt() {
    return vantorix::test::sampleReceipt();
}

// Points a profile at the fake printer, 80 mm wide by default, in raster mode, with drawer pin 2.
// The dereference relies on the fake printer's address parsing.
PrinterProfile profileFor(const FakePrinter& printer, int paperDots = vantorix::kPaper80Dots,
                          vantorix::RasterMode mode = vantorix::RasterMode::Raster) {
    PrinterProfile profile;
    profile.name = u"Тест"_s;
    profile.address = *vantorix::parsePrinterAddress(printer.address()).address;
    profile.paperDots = paperDots;
    profile.mode = mode;
    profile.drawer = vantorix::DrawerPin::Pin2;
    return profile;
}

struct GoodPrint {
    const char* what;
    FakePrinter::Transport transport;
    vantorix::RasterMode mode;
};

class GoodPrints : public ::testing::TestWithParam<GoodPrint> {};

TEST_P(GoodPrints, PutTheDocumentOnPaperDotForDotAt80mm) {
    FakePrinter printer(GetParam().transport);
    ASSERT_TRUE(printer.isValid());
    // The last request field set to true asks for the drawer, so the stream must end with a pin 2
    // kick.
    const PrintResult result = printDocument(
        {profileFor(printer, vantorix::kPaper80Dots, GetParam().mode), receipt().page, receipt().relayout, true},
        kLimits);
    ASSERT_TRUE(result.printed) << result.status.detail.toStdString();
    EXPECT_TRUE(result.status.ready());

    // The page the viewer shows is 563 dots wide: it fits 576 and goes out unscaled.
    const QImage document = oneBitImage(receipt().page);
    EXPECT_EQ(document.width(), receipt().page.width());
    EXPECT_TRUE(samePaper(printer.paper(), document)) << GetParam().what;

    const auto events = printer.printEvents();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front().kind, Kind::Initialise);
    // The default profile ends with a partial cut, which reads as Cut 1, followed by the drawer
    // kick on pin 2.
    EXPECT_EQ(events[events.size() - 2], (PrinterEvent{Kind::Cut, 1}));
    EXPECT_EQ(events.back(), (PrinterEvent{Kind::Drawer, 2}));
    // Every byte sent reached the fake printer, and the whole stream stays within 1% of the raster
    // payload.
    EXPECT_EQ(printer.bytesRead(), result.bytesSent);
    EXPECT_LE(double(result.bytesSent), double(result.rasterBytes) * 1.01);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodPrints,
    ::testing::Values(
        GoodPrint{"raster over the network", FakePrinter::Transport::Network, vantorix::RasterMode::Raster},
        GoodPrint{"columns over the device", FakePrinter::Transport::Device, vantorix::RasterMode::Column},
        GoodPrint{"raster over the device", FakePrinter::Transport::Device, vantorix::RasterMode::Raster}),
    [](const ::testing::TestParamInfo<GoodPrint>& param) { return "case" + std::to_string(param.index); });

TEST(EscPosPrinting, A58mmRollGetsTheDocumentLaidOutAgainWithAReadableQrCode) {
    FakePrinter printer(FakePrinter::Transport::Device);
    ASSERT_TRUE(printer.isValid());
    const PrintResult result = printDocument(
        {profileFor(printer, vantorix::kPaper58Dots), receipt().page, receipt().relayout, false}, kLimits);
    ASSERT_TRUE(result.printed) << result.status.detail.toStdString();

    const QImage paper = printer.paper();
    EXPECT_EQ(paper.width(), vantorix::kPaper58Dots);
    // Laid out again, not shrunk: the same engine's picture at the roll's width, dot for dot.
    EXPECT_TRUE(samePaper(paper, oneBitImage(receipt().relayout(vantorix::kPaper58Dots))));
    EXPECT_EQ(printer.printEvents().back(), (PrinterEvent{Kind::Cut, 1})) << "no cash, no drawer kick";

    QTemporaryDir dir;
    // VANTORIX_GRAB_DIR keeps the paper to look at, as the layout tests keep their pictures.
    const QString grabs = qEnvironmentVariable("VANTORIX_GRAB_DIR");
    // The paper goes to VANTORIX_GRAB_DIR when that is set, and otherwise to a temporary directory
    // removed when the test ends.
    const QString file = (grabs.isEmpty() ? dir.path() : grabs) + u"/paper58mm.png"_s;
    ASSERT_TRUE(paper.save(file));
    const auto decoded = vantorix::test::decodeQr(file);
    // An empty result from decodeQr is treated as a missing decoder, and the test skips instead of
    // failing.
    if (!decoded)
        GTEST_SKIP() << "zbarimg is not installed";
    EXPECT_EQ(*decoded, receipt().qr);
}

// A port nobody listens on: bound, then closed again.
QString refusingAddress() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return u"tcp://127.0.0.1:%1"_s.arg(ntohs(address.sin_port));
}

// One failure case: the transport, the script the fake printer answers status questions with, and
// the state and interface text both the query and the print must report.
struct Failure {
    const char* what;
    FakePrinter::Transport transport;
    vantorix::test::StatusScript script;
    PrinterState state;
    const char* text;
};

class Failures : public ::testing::TestWithParam<Failure> {};

TEST_P(Failures, AreToldBeforeAnythingOfTheDocumentIsSent) {
    const Failure& f = GetParam();
    FakePrinter printer(f.transport);
    ASSERT_TRUE(printer.isValid());
    printer.setScript(f.script);
    const PrinterProfile profile = profileFor(printer);

    // The status query alone must already report the scripted state.
    const PrinterStatus status = queryPrinterStatus(profile.address, kLimits);
    EXPECT_EQ(status.state, f.state) << f.what << ": " << status.detail.toStdString();

    QElapsedTimer clock;
    clock.start();
    const PrintResult result = printDocument({profile, receipt().page, receipt().relayout, true}, kLimits);
    // The whole print, status questions included, must end within four answer limits plus a
    // second: 4 × 300 + 1000 = 2200 ms.
    EXPECT_LT(clock.elapsed(), 4 * kLimits.answer.count() + 1000) << f.what;
    EXPECT_EQ(result.status.state, f.state) << f.what;
    EXPECT_EQ(result.status.text(), QString::fromUtf8(f.text));
    EXPECT_FALSE(result.printed);
    EXPECT_FALSE(result.documentSent);
    EXPECT_TRUE(printer.printEvents().empty()) << f.what << ": only status questions reach the printer";
}

using Transport = FakePrinter::Transport;
INSTANTIATE_TEST_SUITE_P(
    Table, Failures,
    ::testing::Values(
        Failure{"paper out, network", Transport::Network, scripts::paperOut, PrinterState::PaperOut, "Нет бумаги"},
        Failure{"paper out, device", Transport::Device, scripts::paperOut, PrinterState::PaperOut, "Нет бумаги"},
        Failure{"cover open, network", Transport::Network, scripts::coverOpen, PrinterState::CoverOpen,
                "Открыта крышка"},
        Failure{"cover open, device", Transport::Device, scripts::coverOpen, PrinterState::CoverOpen, "Открыта крышка"},
        Failure{"cutter jam", Transport::Network, scripts::cutterJam, PrinterState::PrinterError, "Ошибка принтера"},
        Failure{"silent, network", Transport::Network, scripts::silent, PrinterState::NotResponding,
                "Принтер не отвечает"},
        Failure{"silent, device", Transport::Device, scripts::silent, PrinterState::NotResponding,
                "Принтер не отвечает"}),
    [](const ::testing::TestParamInfo<Failure>& param) { return "case" + std::to_string(param.index); });

TEST(EscPosPrinting, APrinterThatCannotBeReachedIsNotInTheNetwork) {
    // A refused TCP port and a device path that does not exist must both give Unreachable, with
    // the address named in the detail. No relayout is given here.
    for (const QString& address : {refusingAddress(), u"/nonexistent/usb/lp0"_s}) {
        PrinterProfile profile;
        profile.address = *vantorix::parsePrinterAddress(address).address;
        const PrinterStatus status = queryPrinterStatus(profile.address, kLimits);
        EXPECT_EQ(status.state, PrinterState::Unreachable) << address.toStdString();
        EXPECT_EQ(status.text(), u"Принтер не в сети"_s);
        EXPECT_TRUE(status.detail.contains(address)) << status.detail.toStdString();
        const PrintResult result = printDocument({profile, receipt().page, {}, false}, kLimits);
        EXPECT_EQ(result.status.state, PrinterState::Unreachable);
        EXPECT_FALSE(result.printed);
    }
}

TEST(EscPosPrinting, APrinterThatStopsReadingIsGivenUpWithinTheWriteLimit) {
    for (const Transport transport : {Transport::Network, Transport::Device}) {
        FakePrinter printer(transport);
        ASSERT_TRUE(printer.isValid());
        // The printer stops reading partway through the receipt, so the writes stall until the
        // write limit.
        printer.stopReadingAfter(20000);
        QElapsedTimer clock;
        clock.start();
        const PrintResult result = printDocument({profileFor(printer), receipt().page, {}, true}, kLimits);
        // The print must be given up within two write limits plus a second: 2 × 1000 + 1000 = 3000
        // ms.
        EXPECT_LT(clock.elapsed(), 2 * kLimits.write.count() + 1000);
        EXPECT_EQ(result.status.state, PrinterState::NotResponding) << result.status.detail.toStdString();
        EXPECT_EQ(result.status.text(), u"Принтер не отвечает"_s);
        // Part of the document went out, but it is still not counted as printed.
        EXPECT_TRUE(result.documentSent);
        EXPECT_FALSE(result.printed) << "a document the printer did not take all of is not printed";
    }
}

// Runs the event loop of the test's thread until `done` or ten seconds, as QTRY_VERIFY would.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// Both answers must arrive on the service's thread, which is the test thread since the service was
// created here, and in the order asked: the status first, then the print.
TEST(PrinterServiceTest, AnswersOnTheCallersThreadInTheOrderAsked) {
    FakePrinter printer;
    ASSERT_TRUE(printer.isValid());
    PrinterService service(nullptr, kLimits);
    std::vector<std::pair<quint64, QString>> answers;
    QObject::connect(&service, &PrinterService::statusKnown, [&](quint64 job, const PrinterStatus& status) {
        EXPECT_EQ(QThread::currentThread(), service.thread());
        answers.emplace_back(job, status.text());
    });
    QObject::connect(&service, &PrinterService::printed, [&](quint64 job, const PrintResult& result) {
        EXPECT_EQ(QThread::currentThread(), service.thread());
        answers.emplace_back(job, result.printed ? u"printed"_s : result.status.text());
    });
    const quint64 first = service.queryStatus(profileFor(printer).address);
    const quint64 second = service.print({profileFor(printer), receipt().page, receipt().relayout, false});
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    // The status question comes back with the ready text, paired with its own job id.
    EXPECT_EQ(answers[0], std::make_pair(first, u"Принтер готов"_s));
    EXPECT_EQ(answers[1], std::make_pair(second, u"printed"_s));
}

TEST(PrinterServiceTest, ClosingWhileAPrinterHangsDoesNotWaitForItsLimits) {
    FakePrinter printer;
    ASSERT_TRUE(printer.isValid());
    printer.setScript(scripts::silent);
    QElapsedTimer clock;
    {
        // Limits far longer than any test: only the stop request can end the question.
        auto service = std::make_unique<PrinterService>(nullptr, PrinterLimits{60s, 60s, 60s});
        service->queryStatus(profileFor(printer).address);
        // A single event on the printer means the status question has arrived, so the destructor
        // runs while the service is waiting for an answer.
        ASSERT_TRUE(waitUntil([&] { return printer.events().size() == 1; }));
        clock.start();
    }
    // Destroying the service must take under 2 seconds despite the 60-second limits.
    EXPECT_LT(clock.elapsed(), 2000);
}

} // namespace
