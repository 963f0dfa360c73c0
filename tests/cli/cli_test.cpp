// vantorix-cli as support staff run it: a process per command against a simulator process, its output read back as
// a person or a script would.
#include "cli/clirun.h"
#include "support/acceptloop.h"
#include "support/recordingproxy.h"
#include "support/simprocess.h"

#include "base/service/errortable.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

using vantorix::test::Cli;
using vantorix::test::CliRun;
using vantorix::test::dataLines;
using vantorix::test::parsed;
using vantorix::test::receiptRequest;
using vantorix::test::RecordingProxy;
using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;
using namespace Qt::StringLiterals;

namespace {

// Posts GetKKMList with the admin PIN and returns the first box whose "id" equals the given id.
// When no box matches it returns an empty JSON value, so a caller's field comparisons against it
// fail instead of matching.
Json boxById(const SimProcess& sim, int id) {
    const SimProcess::Reply reply = sim.post("GetKKMList", Json::object(), SimProcess::kAdminPin);
    for (const Json& box : reply.data())
        if (box["id"] == id)
            return box;
    return {};
}

// Each test starts its own simulator process in SetUp and stops at once, printing the simulator's
// error string, if it does not come up. Every Cli in a test points at this one process, so a
// change made by one command is what the next command and boxById see.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_sim.start()) << m_sim.errorString().toStdString(); }
    SimProcess m_sim;
};

// --- lists and checks ------------------------------------------------------------------------------------------

TEST_F(CliTest, ListsAsTableJsonAndCsv) {
    // One row per listing command: how many data rows the table and the CSV must both show, a text
    // both must contain, and a JSON pointer the --json form must resolve.
    struct Case {
        QStringList command;
        int rows;              // data rows in the table and the CSV
        QString cell;          // a text the table and the CSV show
        std::string jsonCheck; // a JSON pointer that must exist in the JSON form
    };
    // "check all" covers all five boxes, including the blocked box 4, so it is the only case with
    // an exit other than 0.
    const Case cases[] = {
        {{u"boxes"_s}, 5, QStringLiteral("Касса 1 — торговый зал"), "/response_data/4/ofd_id"},
        {{u"operators"_s}, 3, QStringLiteral("Старший кассир"), "/response_data/2/role"},
        {{u"check"_s}, 1, QStringLiteral("Администратор"), "/operator/response_data/0/name"},
        {{u"check"_s, u"all"_s}, 5, QStringLiteral("blocked"), "/boxes/response_data/4"},
    };
    Cli cli(m_sim.port());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.join(u' ').toStdString());
        // Only a command naming all boxes reaches the blocked box, so exit 4 is expected there and
        // 0 for the others.
        const bool blocksExit = c.command.contains(QStringLiteral("all")); // box 4 is blocked
        const CliRun table = cli.run(c.command);
        EXPECT_EQ(table.exit, blocksExit ? 4 : 0) << table.err.toStdString();
        EXPECT_EQ(dataLines(table.out).size(), c.rows) << table.out.toStdString();
        EXPECT_TRUE(table.out.contains(c.cell)) << table.out.toStdString();

        // The same command in CSV form must give the same number of data rows and the same cell
        // text.
        const CliRun csv = cli.run(QStringList{QStringLiteral("--csv")} + c.command);
        EXPECT_EQ(dataLines(csv.out).size(), c.rows) << csv.out.toStdString();
        EXPECT_TRUE(csv.out.contains(c.cell));
        // CSV lines must end with CRLF, not a bare newline.
        EXPECT_TRUE(csv.out.contains(QStringLiteral("\r\n")));

        const CliRun json = cli.run(QStringList{QStringLiteral("--json")} + c.command);
        // parsed yields a discarded value when the output is not JSON; the assertion below turns
        // that into a failure that prints the output.
        const Json document = parsed(json.out);
        ASSERT_FALSE(document.is_discarded()) << json.out.toStdString();
        // The pointer must exist in the document. For example, "/response_data/4/ofd_id" needs a
        // fifth element in response_data that carries ofd_id.
        EXPECT_TRUE(document.contains(Json::json_pointer(c.jsonCheck))) << json.out.toStdString();
    }
}

// The "serial" header must start at the same character index in every row. QString indexes count
// characters, not UTF-8 bytes, so padding computed from the byte length of the Cyrillic names
// would shift the column.
TEST_F(CliTest, AlignedTableColumnsLineUpWithCyrillicNames) {
    const CliRun run = Cli(m_sim.port()).run({QStringLiteral("boxes")});
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // One header line plus one line for each of the five boxes.
    ASSERT_EQ(lines.size(), 6);
    const qsizetype column = lines[0].indexOf(QStringLiteral("serial"));
    // A positive index proves the header has the column and that column - 1 is a valid position in
    // every line.
    ASSERT_GT(column, 0);
    for (const QString& line : lines.mid(1)) {
        EXPECT_EQ(line.at(column - 1), u' ') << line.toStdString();
        EXPECT_NE(line.at(column), u' ') << line.toStdString();
    }
}

// A cash box is named as the table shows it: its system id, its OFD id (as receipts carry it) or its name.
TEST_F(CliTest, BoxIsItsSystemIdOfdIdOrNameAndTwoMatchesAreRefused) {
    // Three spellings of box 1: its system id, its OFD id, and its name in different letter case.
    // The last one expects name matching to ignore case.
    Cli cli(m_sim.port());
    for (const QString& box : {u"1"_s, u"100101"_s, u"касса 1 — ТОРГОВЫЙ ЗАЛ"_s}) {
        SCOPED_TRACE(box.toStdString());
        const CliRun run = cli.run({u"--csv"_s, u"x-report"_s, box});
        EXPECT_EQ(run.exit, 0) << run.err.toStdString();
        // In CSV the first field is the box's system id, so each spelling must resolve to box 1.
        EXPECT_TRUE(dataLines(run.out).value(0).startsWith(u"1,"_s)) << run.out.toStdString();
    }

    // Box 2 renamed like box 1: the name names both, so the command lists them and does nothing.
    Json second = boxById(m_sim, 2);
    // Box 2 takes box 1's exact name through SaveKKM. The assertion on code 0 stops the test if
    // the simulator refused, since the ambiguity below would then not exist.
    second["local_name"] = "Касса 1 — торговый зал";
    ASSERT_EQ(m_sim.post("SaveKKM", second, SimProcess::kAdminPin).code(), 0);
    // The proxy forwards to the simulator and records every request path, so the test can prove
    // that only the box list was fetched.
    RecordingProxy proxy(m_sim.port());
    const CliRun run =
        cli.run({u"--port"_s, QString::number(proxy.port()), u"z-report"_s, u"Касса 1 — торговый зал"_s});
    // An ambiguous name is a usage error: exit 2, a single stderr line naming both candidates by
    // id and OFD id, and nothing on stdout.
    EXPECT_EQ(run.exit, 2);
    ASSERT_EQ(run.errLines().size(), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"id 1, ofd_id 100101"_s) && run.err.contains(u"id 2, ofd_id 100102"_s))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    // Every recorded request must be the list lookup. Any report call here would mean the
    // ambiguous name was acted on.
    for (const auto& request : proxy.requests())
        EXPECT_EQ(request.path, "/GetKKMList");
    // Box 1's shift_state is still 1, a second proof that no Z report ran.
    EXPECT_EQ(boxById(m_sim, 1)["shift_state"], 1) << "no shift closed";
}

// The cash box list answers with every box's token, the operator list with every PIN: no output form carries one.
TEST_F(CliTest, NoTokenOrPinInAnyOutputForm) {
    // The tokens are read straight from the simulator so the test knows what must never appear.
    // They are numbers, turned into decimal strings so they can match whole cells of the text
    // forms.
    const SimProcess::Reply raw = m_sim.post("GetKKMList", Json::object(), SimProcess::kAdminPin);
    QStringList tokens;
    for (const Json& box : raw.data())
        if (box.contains("ofd_token"))
            tokens << QString::number(box["ofd_token"].get<qint64>());
    // Five boxes with tokens are required. Without them the checks below would pass with nothing
    // to look for.
    ASSERT_EQ(tokens.size(), 5) << "the simulator's list carries the tokens";

    // Walks objects and arrays to any depth and reports any member named ofd_token, token, pin or
    // access_pin. The lambda is held in a std::function and captures it by reference so it can
    // call itself.
    std::function<bool(const Json&)> holdsSecret = [&holdsSecret](const Json& value) {
        if (value.is_object())
            for (const auto& [name, member] : value.items())
                if (name == "ofd_token" || name == "token" || name == "pin" || name == "access_pin" ||
                    holdsSecret(member))
                    return true;
        if (value.is_array())
            for (const Json& element : value)
                if (holdsSecret(element))
                    return true;
        return false;
    };
    Cli cli(m_sim.port());
    for (const QStringList& command :
         {QStringList{u"boxes"_s}, QStringList{u"check"_s, u"all"_s}, QStringList{u"operators"_s}}) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const CliRun json = cli.run(QStringList{u"--json"_s} + command);
        const Json document = parsed(json.out);
        ASSERT_FALSE(document.is_discarded()) << json.out.toStdString();
        EXPECT_FALSE(holdsSecret(document)) << json.out.toStdString();
        // --no-journal adds no output option, so that run prints the aligned table.
        for (const char* format : {"--csv", "--no-journal"}) { // the CSV and the aligned table
            const CliRun table = cli.run(QStringList{QString::fromLatin1(format)} + command);
            // Splitting on commas and whitespace turns every CSV field and table word into one
            // string, compared whole with each token. A token embedded in a longer number
            // therefore does not count as a match.
            for (const QString& cell : table.out.split(QRegularExpression(u"[,\\s]+"_s), Qt::SkipEmptyParts))
                EXPECT_FALSE(tokens.contains(cell)) << table.out.toStdString();
        }
    }
}

// --- the PIN --------------------------------------------------------------------------------------------------------

TEST_F(CliTest, PinNeverOnTheCommandLineInOutputOrInTheCallLog) {
    // The admin PIN is placed on argv here only to check that the tool refuses to take it from
    // there.
    const QString pin = QString::fromLatin1(SimProcess::kAdminPin);
    Cli cli(m_sim.port());
    RecordingProxy proxy(m_sim.port());

    // Refused from argv, in either spelling, before anything is sent.
    for (const QStringList& arguments :
         {QStringList{u"--pin"_s, pin, u"boxes"_s}, QStringList{u"--pin="_s + pin, u"boxes"_s}}) {
        // The empty second argument gives the tool no PIN apart from the argv one, as the no-PIN
        // case below relies on.
        const CliRun run = cli.run(QStringList{u"--port"_s, QString::number(proxy.port())} + arguments, QString());
        EXPECT_EQ(run.exit, 2);
        EXPECT_EQ(run.errLines().size(), 1) << run.err.toStdString();
    }
    // Both spellings are refused before any request reaches the proxy.
    EXPECT_TRUE(proxy.requests().empty());
    // No PIN at all and no terminal to ask on: usage, nothing sent.
    EXPECT_EQ(cli.run({u"--port"_s, QString::number(proxy.port()), u"boxes"_s}, QString()).exit, 2);
    EXPECT_TRUE(proxy.requests().empty());

    // The operator list answers with every operator's PIN; none of them reaches the output.
    const QString logFile =
        QFileInfo(QStringLiteral(VANTORIX_CLI_EXE))
            .dir()
            .filePath(
                QStringLiteral("logs/calls-%1.log").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    // The size before the runs marks where their lines start. A log that does not exist yet has
    // size 0, so reading then starts at the beginning.
    const qint64 logBefore = QFileInfo(logFile).size();
    // The --save run is the one case that does not list operators: it saves an X report of box 1
    // into the docs folder.
    for (const char* format : {"--json", "--csv", "--save"}) {
        QStringList arguments{QString::fromLatin1(format)};
        if (arguments.first() == u"--save")
            arguments = QStringList{u"--save"_s, cli.path(u"docs"_s), u"x-report"_s, u"1"_s};
        else
            arguments << u"operators"_s;
        const CliRun run = cli.run(arguments);
        EXPECT_EQ(run.exit, 0) << run.err.toStdString();
        // All three simulator PINs are checked, because the operator list answers with every
        // operator's PIN.
        for (const char* anyPin : {SimProcess::kAdminPin, SimProcess::kSeniorPin, SimProcess::kCashierPin}) {
            EXPECT_FALSE(run.out.contains(QLatin1String(anyPin))) << format << run.out.toStdString();
            EXPECT_FALSE(run.err.contains(QLatin1String(anyPin))) << format;
        }
    }

    // Sizes and durations are numbers too: take them out before looking for the PIN.
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << logFile.toStdString();
    // Skips what earlier runs wrote, so only this test's calls are searched.
    log.seek(logBefore);
    QString appended = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(appended.contains(QStringLiteral("GetOperatorList")));
    // Digits in these numeric fields could contain the PIN's digits by chance. Removing the whole
    // key=value pairs keeps such a coincidence from failing the check.
    appended.remove(QRegularExpression(QStringLiteral("(duration_ms|request_bytes|answer_bytes)=\\d+")));
    EXPECT_FALSE(appended.contains(pin)) << appended.toStdString();
}

// --- reports and cash ---------------------------------------------------------------------------------------------

TEST_F(CliTest, ReportsOfOneBoxInEachForm) {
    // The report_type that each command's JSON answer must carry in response_data.
    struct Case {
        const char* command;
        int reportType;
    };
    Cli cli(m_sim.port());
    for (const Case& c : {Case{"x-report", 1}, Case{"section-report", 2}, Case{"cashier-report", 3}}) {
        SCOPED_TRACE(c.command);
        // The table form, with the box named: a single data line whose last column reads "ok".
        const CliRun table = cli.run({QString::fromLatin1(c.command), QStringLiteral("Касса 1 — торговый зал")});
        EXPECT_EQ(table.exit, 0) << table.err.toStdString();
        ASSERT_EQ(dataLines(table.out).size(), 1);
        EXPECT_TRUE(dataLines(table.out).first().endsWith(QStringLiteral("ok"))) << table.out.toStdString();

        const CliRun csv = cli.run({QStringLiteral("--csv"), QString::fromLatin1(c.command), QStringLiteral("1")});
        // The CSV header and its column order are fixed.
        EXPECT_TRUE(csv.out.startsWith(QStringLiteral("box,name,report,shift,cash,result\r\n")));

        // value with a default of -1 makes a missing field fail the comparison instead of
        // throwing.
        const Json answer = parsed(cli.run({u"--json"_s, QString::fromLatin1(c.command), u"1"_s}).out);
        EXPECT_EQ(answer.value("response_code", -1), 0);
        EXPECT_EQ(answer["response_data"].value("report_type", -1), c.reportType);
    }
    // X, section and cashier reports all leave box 1's shift open (shift_state 1).
    EXPECT_EQ(boxById(m_sim, 1)["shift_state"], 1) << "an X report leaves the shift open";
}

// z-report all returns a JSON array with one answer per box, in list order.
TEST_F(CliTest, ZReportOfEveryBoxReportsEachAndExitsWithTheWorst) {
    Cli cli(m_sim.port());
    const CliRun run = cli.run({QStringLiteral("--json"), QStringLiteral("z-report"), QStringLiteral("all")});
    // Exit 4 when some box refused, even though others succeeded.
    EXPECT_EQ(run.exit, 4);
    const Json answers = parsed(run.out);
    ASSERT_TRUE(answers.is_array()) << run.out.toStdString();
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0].value("response_code", -1), 0);
    // Index 3 is box 4, the blocked one. Boxes 1 and 5 around it still close their shifts.
    EXPECT_EQ(answers[3].value("response_code", -1), 62) << "the blocked box";
    EXPECT_EQ(answers[4].value("response_code", -1), 0);
    // The stderr line gives the code, a space, and the Russian text from errorTextByCode, which is
    // the default language here.
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("62 ") + vantorix::errorTextByCode(62, vantorix::TextLanguage::Russian)))
        << run.err.toStdString();
    EXPECT_EQ(boxById(m_sim, 1)["shift_state"], 0) << "closed by the Z report";
    EXPECT_EQ(boxById(m_sim, 5)["shift_state"], 0);

    // The table names every box; the error text follows the settings' language, or --lang.
    Cli kazakh(m_sim.port(), QStringLiteral("kk"));
    const QString kazakhText = vantorix::errorTextByCode(62, vantorix::TextLanguage::Kazakh);
    const CliRun byTable = kazakh.run({QStringLiteral("z-report"), QStringLiteral("all")});
    EXPECT_EQ(byTable.exit, 4);
    EXPECT_EQ(dataLines(byTable.out).size(), 5);
    EXPECT_TRUE(byTable.err.contains(kazakhText)) << byTable.err.toStdString();
    // --lang on the command line overrides the settings' language for this one run.
    EXPECT_TRUE(kazakh.run({u"--lang"_s, u"ru"_s, u"z-report"_s, u"4"_s})
                    .err.contains(vantorix::errorTextByCode(62, vantorix::TextLanguage::Russian)));
}

TEST_F(CliTest, DepositAndWithdrawMoveTheCashAndSaveTheSlip) {
    Cli cli(m_sim.port());
    // The starting cash of box 1, read from the simulator, so that the final sum is checked as a
    // difference.
    const double before = boxById(m_sim, 1)["cash_sum"].get<double>();

    const CliRun deposit =
        cli.run({u"--save"_s, cli.path(u"docs"_s), u"--format"_s, u"pdf"_s, u"deposit"_s, u"1"_s, u"1500.5"_s});
    EXPECT_EQ(deposit.exit, 0) << deposit.err.toStdString();
    // The sum is printed with two decimals: 1500.5 shows as "1500.50".
    EXPECT_TRUE(dataLines(deposit.out).value(0).contains(QStringLiteral("1500.50"))) << deposit.out.toStdString();
    const Json withdraw = parsed(cli.run({u"--json"_s, u"withdraw"_s, u"1"_s, u"500"_s}).out);
    EXPECT_EQ(withdraw.value("response_code", -1), 0);
    const CliRun csv =
        cli.run({u"--csv"_s, u"--save"_s, cli.path(u"docs"_s), u"withdraw"_s, u"Касса 1 — торговый зал"_s, u"0.25"_s});
    EXPECT_EQ(csv.exit, 0) << csv.err.toStdString();
    // The CSV header for cash operations, with a document column.
    EXPECT_TRUE(csv.out.startsWith(QStringLiteral("box,name,operation,sum,shift,document\r\n")));

    // The three runs net 1500.5 - 500 - 0.25 = 1000.25 over the starting cash.
    EXPECT_DOUBLE_EQ(boxById(m_sim, 1)["cash_sum"].get<double>(), before + 1500.5 - 500 - 0.25);

    // Two runs used --save: the PDF deposit, and the CSV withdrawal with no --format. The JSON
    // withdrawal saved nothing.
    const QStringList saved = QDir(cli.path(u"docs"_s)).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(saved.size(), 2) << saved.join(u' ').toStdString();
    for (const QString& name : saved) {
        QFile file(QDir(cli.path(u"docs"_s)).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(8);
        // A PDF begins with "%PDF". Any other saved slip is expected to be PNG, whose signature
        // begins with byte 0x89 and then "PNG".
        EXPECT_TRUE(name.endsWith(u".pdf") ? head.startsWith("%PDF") : head.startsWith("\x89PNG"))
            << name.toStdString();
    }
}

// --- receipts -------------------------------------------------------------------------------------------------------

// In front of the simulator: forwards every call, but the answer of the first call of `method` breaks off on the way
// back, as when a network drops after the cash core has done what was asked.
class LosingProxy {
public:
    // Every POST is forwarded to the simulator on the given port. If forwarding fails, the answer
    // is 502.
    explicit LosingProxy(int simPort, std::string method = "/TradeOperation") {
        m_server.Post(R"(/.*)", [this, simPort, method](const httplib::Request& request, httplib::Response& response) {
            auto answer = vantorix::test::forwardToSimulator(simPort, request);
            if (!answer) {
                response.status = 502;
                return;
            }
            // exchange(false) is true only for the first call of the method and clears the flag,
            // so a resend of the same call gets its full answer. The flag is atomic because
            // handlers can run on the server's worker threads.
            if (request.path == method && m_toLose.exchange(false)) {
                // Headers go out with the full length, then the connection ends without the body.
                response.set_content_provider(answer->body.size(), "application/json",
                                              [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            }
            response.status = answer->status;
            response.set_content(answer->body, "application/json");
        });
        // Binds to a free port on loopback. port() reports it to the tool through --port.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // The accept loop runs on its own thread so the test can run the tool while the proxy
        // serves.
        m_thread = vantorix::test::startAcceptLoop(m_server);
    }
    // stop ends the accept loop so that join can return.
    ~LosingProxy() {
        m_server.stop();
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // True until the first call of the watched method has had its answer cut off.
    std::atomic<bool> m_toLose{true};
};

TEST_F(CliTest, ReceiptResentWithTheSameKeyAfterALostAnswerIsIssuedOnce) {
    Cli cli(m_sim.port());
    const QString file = cli.path(u"receipt.json"_s);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The file is written inside a block so QFile closes it before the tool reads it.
        out.write(QByteArray::fromStdString(receiptRequest().dump()));
    }
    // shift_document_number counts the documents issued in box 1's shift and is used here to count
    // issued receipts.
    const int documentsBefore = boxById(m_sim, 1)["shift_document_number"].get<int>();
    LosingProxy proxy(m_sim.port());

    const CliRun lost = cli.run({u"--port"_s, QString::number(proxy.port()), u"receipt"_s, file});
    // A lost answer is exit 3. stderr still carries the Idempotency-Key the tool sent, so the
    // operation can be resent.
    EXPECT_EQ(lost.exit, 3) << lost.err.toStdString();
    // The key is the first run of non-space characters after the label.
    const QRegularExpressionMatch key = QRegularExpression(QStringLiteral("Idempotency-Key: (\\S+)")).match(lost.err);
    ASSERT_TRUE(key.hasMatch()) << lost.err.toStdString();
    EXPECT_EQ(boxById(m_sim, 1)["shift_document_number"].get<int>(), documentsBefore + 1) << "issued, answer lost";

    // The resend goes through the same proxy, whose flag is now cleared, under the printed key.
    const CliRun resent =
        cli.run({u"--port"_s, QString::number(proxy.port()), u"--key"_s, key.captured(1), u"receipt"_s, file});
    EXPECT_EQ(resent.exit, 0) << resent.err.toStdString();
    // The receipt's data line ends with the key it was sent under.
    EXPECT_TRUE(dataLines(resent.out).value(0).endsWith(key.captured(1))) << resent.out.toStdString();
    // The document count is unchanged: the simulator answered the repeated key without issuing a
    // second receipt.
    EXPECT_EQ(boxById(m_sim, 1)["shift_document_number"].get<int>(), documentsBefore + 1) << "not issued twice";

    // A new key is a new receipt, answered in full, and its document can be kept.
    const CliRun fresh = cli.run({u"--json"_s, u"--save"_s, cli.path(u"docs"_s), u"receipt"_s, file});
    EXPECT_EQ(fresh.exit, 0) << fresh.err.toStdString();
    EXPECT_EQ(parsed(fresh.out).value("response_code", -1), 0);
    EXPECT_EQ(boxById(m_sim, 1)["shift_document_number"].get<int>(), documentsBefore + 2);
    // Only this run used --save, so the docs folder holds exactly one file.
    EXPECT_EQ(QDir(cli.path(u"docs"_s)).entryList(QDir::Files).size(), 1);
}

// A deposit and a Z report whose answers were lost: run again with the printed key, the cash moves once and one
// shift is closed.
TEST_F(CliTest, CashAndZReportResentWithTheSameKeyAfterALostAnswerHappenOnce) {
    struct Case {
        const char* what;
        std::string method;
        QStringList command;
    };
    const Case cases[] = {
        {"deposit", "/MoneyPlacement", {u"deposit"_s, u"1"_s, u"250"_s}},
        {"z-report", "/ZXReport", {u"z-report"_s, u"1"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Cli and proxy for each case. Box 1 carries over from the earlier case, so each
        // case compares against its own snapshots.
        Cli cli(m_sim.port());
        const Json before = boxById(m_sim, 1);
        // The proxy loses only the first answer of this case's method. The list lookups before it
        // pass through.
        LosingProxy proxy(m_sim.port(), c.method);
        const QStringList viaProxy{u"--port"_s, QString::number(proxy.port())};

        const CliRun lost = cli.run(viaProxy + c.command);
        // Any failing exit is accepted. What matters is the key on stderr and the simulator's
        // state.
        EXPECT_NE(lost.exit, 0) << lost.err.toStdString();
        const QRegularExpressionMatch key =
            QRegularExpression(QStringLiteral("Idempotency-Key: (\\S+)")).match(lost.err);
        ASSERT_TRUE(key.hasMatch()) << lost.err.toStdString();
        // Box 1 as the lost call left it. The resend must change none of the fields compared
        // below.
        const Json afterLost = boxById(m_sim, 1);

        const CliRun resent = cli.run(viaProxy + QStringList{u"--key"_s, key.captured(1)} + c.command);
        EXPECT_EQ(resent.exit, 0) << resent.err.toStdString();
        const Json afterResend = boxById(m_sim, 1);
        EXPECT_EQ(afterResend["cash_sum"], afterLost["cash_sum"]) << "counted once";
        EXPECT_EQ(afterResend["fr_shift_number"], afterLost["fr_shift_number"]) << "no second shift";
        EXPECT_EQ(afterResend["shift_state"], afterLost["shift_state"]);
        // Proves the lost call changed box 1. Without this, the equalities above would hold even
        // if nothing had ever been done.
        EXPECT_NE(afterLost.dump(), before.dump()) << "the lost call did reach the cash core";
    }
}

// --- bad input --------------------------------------------------------------------------------------------------

TEST_F(CliTest, BadInputGetsOneClearLineAndSendsNothing) {
    Cli cli(m_sim.port());
    {
        QFile malformed(cli.path(u"malformed.json"_s));
        ASSERT_TRUE(malformed.open(QIODevice::WriteOnly));
        // Truncated JSON: the items array never closes.
        malformed.write("{\"kkm_ofd_id\": 100101, \"items\": [");
        QFile wrongKind(cli.path(u"wrongkind.json"_s));
        ASSERT_TRUE(wrongKind.open(QIODevice::WriteOnly));
        // Valid JSON, but kkm_ofd_id is a string where a number is expected.
        wrongKind.write("{\"kkm_ofd_id\": \"box one\"}");
        // A folder named like a JSON file, so reading it as a receipt request must fail with its
        // name in the message.
        ASSERT_TRUE(QDir().mkpath(cli.path(u"folder.json"_s)));
    }
    struct Case {
        QStringList arguments;
        int exit;
        QString says;
        bool listsBoxes; // a box is looked up in the cash box list before anything else could be sent
    };
    // Box lookups may fetch the list first. Sums, missing arguments, files, unknown commands and
    // bad option values must be refused before any call is made.
    const Case cases[] = {
        {{u"z-report"_s, u"99"_s}, 2, u"no cash box \"99\""_s, true},
        {{u"x-report"_s, u"Касса 9"_s}, 2, u"no cash box \"Касса 9\""_s, true},
        {{u"deposit"_s, u"all"_s, u"10"_s}, 2, u"\"all\""_s, true},
        {{u"deposit"_s, u"1"_s, u"12,5"_s}, 2, u"\"12,5\" is not a sum"_s, false},
        {{u"withdraw"_s, u"1"_s, u"abc"_s}, 2, u"\"abc\" is not a sum"_s, false},
        {{u"deposit"_s, u"1"_s, u"-5"_s}, 2, u"is not a sum"_s, false},
        {{u"deposit"_s, u"1"_s}, 2, u"BOX and SUM"_s, false},
        {{u"receipt"_s, u"/nonexistent/receipt.json"_s}, 2, u"cannot read /nonexistent/receipt.json"_s, false},
        // The file is the user's input: one that is no receipt request is a usage error, not a cash core's answer.
        {{u"receipt"_s, cli.path(u"malformed.json"_s)}, 2, u"is not a receipt request"_s, false},
        {{u"receipt"_s, cli.path(u"wrongkind.json"_s)}, 2, u"is not a receipt request"_s, false},
        {{u"receipt"_s, cli.path(u"folder.json"_s)}, 2, u"folder.json"_s, false},
        {{u"frobnicate"_s}, 2, u"no command \"frobnicate\""_s, false},
        {{u"--port"_s, u"http"_s, u"boxes"_s}, 2, u"--port"_s, false},
        {{u"--format"_s, u"gif"_s, u"boxes"_s}, 2, u"--format"_s, false},
        {{u"--key"_s, u"abc"_s, u"boxes"_s}, 2, u"--key"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        RecordingProxy proxy(m_sim.port());
        // --port comes after the command here, so the option is expected to be accepted in that
        // position too.
        const CliRun run = cli.run(c.arguments + QStringList{u"--port"_s, QString::number(proxy.port())});
        EXPECT_EQ(run.exit, c.exit);
        // Exactly one stderr line, checked below for the case's message.
        ASSERT_EQ(run.errLines().size(), 1) << run.err.toStdString();
        EXPECT_TRUE(run.errLines().first().contains(c.says)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        // A case without a lookup fails on any request at all. A lookup case may send only
        // /GetKKMList.
        for (const auto& request : proxy.requests())
            EXPECT_TRUE(c.listsBoxes && request.path == "/GetKKMList") << request.path;
    }
}

// With nothing listening on the port, the run must end with exit 3 and one "no connection" line.
TEST(CliConnection, NoCashCoreListeningIsExitThree) {
    // A port that was free a moment ago: nothing listens there, so the connection is refused at once.
    int port = 0;
    {
        // Binding to port 0 on loopback lets the kernel pick a free port. getsockname reads it,
        // and closing the socket before any listen leaves nothing there.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
        // sin_port is in network byte order; ntohs gives the number that Cli expects.
        port = ntohs(address.sin_port);
        ::close(fd);
    }
    const CliRun run = Cli(port).run({QStringLiteral("boxes")});
    EXPECT_EQ(run.exit, 3);
    EXPECT_EQ(run.errLines().size(), 1) << run.err.toStdString();
    EXPECT_TRUE(run.errLines().value(0).contains(QStringLiteral("no connection"))) << run.err.toStdString();
}

} // namespace

namespace {

// The configurator's TLS rules hold for the tool: an untrusted certificate is no connection, the certificate named
// in the settings file is trusted.
TEST(CliConnection, HttpsTrustsOnlyTheCertificateTheSettingsName) {
    QTemporaryDir dir;
    const QString cert = dir.filePath(u"cert.pem"_s), key = dir.filePath(u"key.pem"_s);
    QProcess openssl;
    openssl.start(u"openssl"_s, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-subj"_s,
                                 u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s, u"-days"_s, u"1"_s,
                                 u"-keyout"_s, key, u"-out"_s, cert});
    // openssl gets up to 60 seconds; a timeout or a failing exit stops the test.
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0);
    SimProcess sim;
    // The simulator is started with demo data and serves HTTPS with that certificate and key.
    ASSERT_TRUE(sim.start(SimProcess::Seed::Demo, {u"--tls-cert"_s, cert, u"--tls-key"_s, key}))
        << sim.errorString().toStdString();

    // The default settings name no certificate, so the self-signed one is refused: exit 3 and one
    // stderr line.
    const CliRun untrusted = Cli(sim.port()).run({u"--scheme"_s, u"https"_s, u"boxes"_s});
    EXPECT_EQ(untrusted.exit, 3);
    EXPECT_EQ(untrusted.errLines().size(), 1) << untrusted.err.toStdString();

    // The third Cli argument puts TrustedCertificate into the tool's settings. With it, the same
    // call succeeds and lists all five boxes.
    const CliRun trusted = Cli(sim.port(), u"ru"_s, {{"TrustedCertificate", cert.toStdString()}})
                               .run({u"--scheme"_s, u"https"_s, u"boxes"_s});
    EXPECT_EQ(trusted.exit, 0) << trusted.err.toStdString();
    EXPECT_EQ(dataLines(trusted.out).size(), 5);
}

} // namespace
