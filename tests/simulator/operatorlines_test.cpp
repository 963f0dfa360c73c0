// The demo operators the simulator names at start and in its help: each printed PIN really opens the ledger as the
// operator printed beside it, a ledger kept from an earlier run is described as it is now, and the README and the
// man page, which a newcomer reads instead of the code, name the same operators with the same PINs.
#include "support/paths.h"
#include "support/simprocess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;

namespace {

struct Line {
    std::string name;
    std::string role;
    std::string pin;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << line.name << ", " << line.role << ", PIN " << line.pin;
}

// "<prefix><name>, <role>, PIN <pin>" lines of `text`, in order.
std::vector<Line> operatorLines(const QString& text, const QString& prefix) {
    static const QRegularExpression form(QStringLiteral("^(.+), ([a-z ]+), PIN (\\d+)$"));
    std::vector<Line> lines;
    for (const QString& row : text.split(u'\n')) {
        if (!row.startsWith(prefix))
            continue;
        const auto match = form.match(row.mid(prefix.size()));
        EXPECT_TRUE(match.hasMatch()) << "not an operator line: " << row.toStdString();
        if (match.hasMatch())
            lines.push_back(
                {match.captured(1).toStdString(), match.captured(2).toStdString(), match.captured(3).toStdString()});
    }
    return lines;
}

// Everything the simulator prints on standard output when it starts on `db`, up to its stop.
QString startOutput(const QString& db, const QStringList& arguments = {}) {
    QProcess process;
    process.start(vantorix::test::simulatorExecutable(),
                  QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), db} + arguments);
    QByteArray output;
    while (!output.contains("listening on") && process.waitForReadyRead(20000))
        output += process.readAllStandardOutput();
    // Stopped at once: a stop asked for right after the first lines must not be lost.
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(15000)) << "SIGTERM did not stop the simulator";
    output += process.readAllStandardOutput();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    return QString::fromUtf8(output);
}

std::vector<Line> startLines(const QString& db, const QStringList& arguments = {}) {
    const QString output = startOutput(db, arguments);
    EXPECT_TRUE(output.startsWith(QStringLiteral("listening on "))) << output.toStdString();
    return operatorLines(output, QStringLiteral("demo operator: "));
}

const Line kAdmin{"Ахметов Серик Маратович", "administrator", "6183"};
const Line kSenior{"Жумабаева Айгерим Нурлановна", "senior cashier", "2741"};
const Line kCashier{"Ким Виктор Сергеевич", "cashier", "5096"};

// Each line's PIN opens the ledger as the operator the line names, with the role it names.
void expectPinsOpenAsPrinted(const QString& db, const std::vector<Line>& lines) {
    static const std::map<std::string, int> roles{{"administrator", 1}, {"senior cashier", 2}, {"cashier", 3}};
    SimProcess sim;
    ASSERT_TRUE(sim.startWithDatabase(db)) << sim.errorString().toStdString();
    for (const Line& line : lines) {
        const auto reply = sim.post("GetOperatorList", {}, line.pin);
        ASSERT_EQ(reply.code(), 0) << line;
        EXPECT_EQ(reply.data()[0]["name"], line.name) << line;
        EXPECT_EQ(reply.data()[0]["role"], roles.at(line.role)) << line;
    }
}

TEST(SimulatorOperatorLines, AFreshLedgerNamesTheSeedsOperatorsWhosePinsOpenIt) {
    const struct {
        const char* seed;
        std::vector<Line> lines;
    } cases[] = {{"demo", {kAdmin, kSenior, kCashier}}, {"empty", {kAdmin}}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("core.db"));
        const std::vector<Line> lines = startLines(db, {QStringLiteral("--seed"), QString::fromLatin1(c.seed)});
        EXPECT_EQ(lines, c.lines) << c.seed;
        expectPinsOpenAsPrinted(db, lines);
    }
}

// run.sh keeps its ledger between runs; what was changed in it since must not be printed as it was seeded.
TEST(SimulatorOperatorLines, AKeptLedgerIsDescribedAsItIsNow) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("core.db"));
    {
        SimProcess sim;
        ASSERT_TRUE(sim.startWithDatabase(db)) << sim.errorString().toStdString();
        Json operators = sim.post("GetOperatorList", {}, SimProcess::kAdminPin).data();
        ASSERT_EQ(operators.size(), 3u);
        // A line break or an escape sequence in a name must not forge a line or reach the terminal.
        operators[0]["name"] = "Ахметов\nСерик\x1b[2J";
        operators[1]["access_pin"] = "7777";
        for (const Json& op : {operators[0], operators[1]})
            ASSERT_EQ(sim.post("SaveOperator", op, SimProcess::kAdminPin).code(), 0);
        ASSERT_EQ(sim.post("DeleteOperator", operators[2], SimProcess::kAdminPin).code(), 0);
    }
    std::vector<Line> lines = startLines(db);
    ASSERT_EQ(lines, (std::vector<Line>{{"Ахметов Серик [2J", "administrator", "6183"}}));
    lines.front().name = "Ахметов\nСерик\x1b[2J";
    expectPinsOpenAsPrinted(db, lines);

    // Not one seeded PIN left: the start says so and how to get them back, instead of printing nothing.
    {
        SimProcess sim;
        ASSERT_TRUE(sim.startWithDatabase(db)) << sim.errorString().toStdString();
        Json admin = sim.post("GetOperatorList", {}, SimProcess::kAdminPin).data()[0];
        admin["access_pin"] = "1111";
        ASSERT_EQ(sim.post("SaveOperator", admin, SimProcess::kAdminPin).code(), 0);
    }
    const QString output = startOutput(db);
    EXPECT_TRUE(operatorLines(output, QStringLiteral("demo operator: ")).empty()) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("--reset"))) << output.toStdString();
    EXPECT_EQ(startLines(db, {QStringLiteral("--reset")}), (std::vector<Line>{kAdmin, kSenior, kCashier}));
}

// The help lists both seeds' operators; the README and the man page name each demo operator with its PIN on one line.
TEST(SimulatorOperatorLines, HelpReadmeAndManPageNameTheDemoOperators) {
    QProcess help;
    help.start(vantorix::test::simulatorExecutable(), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(20000));
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    const qsizetype demo = text.indexOf(QStringLiteral("--seed demo:\n"));
    const qsizetype empty = text.indexOf(QStringLiteral("--seed empty:\n"));
    ASSERT_TRUE(demo >= 0 && empty > demo) << text.toStdString();
    const QString indent = QStringLiteral("    ");
    EXPECT_EQ(operatorLines(text.mid(demo, empty - demo), indent), (std::vector<Line>{kAdmin, kSenior, kCashier}));
    EXPECT_EQ(operatorLines(text.mid(empty), indent), std::vector<Line>{kAdmin});

    const QDir source(vantorix::test::testDataDir() + QStringLiteral("/../.."));
    for (const char* document : {"README.md", "packaging/vantorix-core-sim.1.in"}) {
        QFile file(source.filePath(QString::fromLatin1(document)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << document;
        const QStringList rows = QString::fromUtf8(file.readAll()).split(u'\n');
        for (const Line& line : {kAdmin, kSenior, kCashier}) {
            const QString name = QString::fromStdString(line.name);
            const QString pin = QString::fromStdString(line.pin);
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                    [&](const QString& row) { return row.contains(name) && row.contains(pin); }))
                << document << " does not name " << line;
        }
    }
}

} // namespace
