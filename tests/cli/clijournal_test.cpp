// What vantorix-cli issues is kept in the configurator's journal: the same file in the same data folder, found there
// as the configurator's journal page finds it. The tool runs as a copy in a folder of the test, so that the
// configurator's folder rule puts that journal beside it (a portable copy) and no other test's documents are in it.
#include "cli/clirun.h"
#include "support/simprocess.h"

#include "base/journal/journal.h"
#include "base/settings/folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using vantorix::test::Cli;
using vantorix::test::CliRun;
using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;
using namespace Qt::StringLiterals;
namespace journal = vantorix::journal;

namespace {

class CliJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_sim.start()) << m_sim.errorString().toStdString();
        ASSERT_TRUE(m_folder.isValid());
        m_program = m_folder.filePath(u"vantorix-cli"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTORIX_CLI_EXE), m_program));
        // The journal the configurator would open from this folder.
        m_journalPath =
            QDir(vantorix::chooseShellFolders(m_folder.path()).data).filePath(QString::fromLatin1(journal::kFileName));
    }

    Cli cli() const {
        Cli tool(m_sim.port());
        tool.setProgram(m_program);
        return tool;
    }

    QList<journal::Row> rows(const journal::Filter& filter) const {
        journal::Journal reader;
        if (const QString error = reader.open(m_journalPath, true); !error.isEmpty()) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        return reader.list(filter, 0, -1);
    }

    SimProcess m_sim;
    QTemporaryDir m_folder;
    QString m_program;
    QString m_journalPath;
};

journal::Filter filterOf(std::optional<journal::Kind> kind, std::optional<quint32> cashBox = std::nullopt) {
    journal::Filter filter;
    filter.kind = kind;
    filter.cashBox = cashBox;
    return filter;
}

// The cash boxes as the simulator lists them.
Json boxesOf(const SimProcess& sim) {
    return sim.post("GetKKMList", Json::object(), SimProcess::kAdminPin).data();
}

qint64 hundredths(const Json& tenge) {
    return qRound64(tenge.get<double>() * 100);
}

TEST_F(CliJournalTest, ZReportOfEveryBoxIsInTheConfiguratorsJournalWithBoxKindAndSums) {
    std::map<quint32, Json> before;
    for (const Json& box : boxesOf(m_sim))
        before[box["ofd_id"].get<quint32>()] = box;

    // Nothing issued, nothing opened: a list does not even create the journal.
    ASSERT_EQ(cli().run({u"--json"_s, u"boxes"_s}).exit, 0);
    EXPECT_FALSE(QFile::exists(m_journalPath));

    const CliRun run = cli().run({u"--json"_s, u"z-report"_s, u"all"_s});
    EXPECT_EQ(run.exit, 4) << "some boxes refuse: " << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"journal"_s)) << run.err.toStdString();
    const Json answers = vantorix::test::parsed(run.out);
    ASSERT_TRUE(answers.is_array()) << run.out.toStdString();
    std::set<quint32> accepted;
    for (size_t i = 0; i < answers.size(); ++i)
        if (answers[i].value("response_code", -1) == 0)
            accepted.insert(100101u + quint32(i));
    ASSERT_TRUE(accepted.count(100101u) && accepted.count(100105u)) << run.out.toStdString();

    // One Z report for every box that closed its shift, none for those that refused.
    const QList<journal::Row> kept = rows(filterOf(journal::Kind::ZReport));
    std::set<quint32> keptBoxes;
    for (const journal::Row& row : kept) {
        SCOPED_TRACE(row.cashBoxId);
        keptBoxes.insert(row.cashBoxId);
        const Json& box = before[row.cashBoxId];
        EXPECT_EQ(row.cashBoxName, QString::fromStdString(box["local_name"].get<std::string>()));
        EXPECT_EQ(row.total, hundredths(box["revenue"])) << "the shift's revenue";
        EXPECT_NE(row.total, 0);
        EXPECT_FALSE(row.serialNumber.isEmpty());
        EXPECT_TRUE(row.issuedAt.isValid());
    }
    EXPECT_EQ(kept.size(), qsizetype(accepted.size()));
    EXPECT_EQ(keptBoxes, accepted);
    // Found by its box, as the journal page's filter finds it.
    EXPECT_EQ(rows(filterOf(journal::Kind::ZReport, 100101u)).size(), 1);
}

TEST_F(CliJournalTest, CashAndReceiptsAreKeptUnlessNoJournalIsAsked) {
    Cli tool = cli();
    {
        QFile file(tool.path(u"receipt.json"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(vantorix::test::receiptRequest().dump()));
    }
    const CliRun receipt = tool.run({u"--csv"_s, u"receipt"_s, tool.path(u"receipt.json"_s)});
    ASSERT_EQ(receipt.exit, 0) << receipt.err.toStdString();
    const QString fiscalNumber = vantorix::test::dataLines(receipt.out).value(0).section(u',', 1, 1);
    ASSERT_FALSE(fiscalNumber.isEmpty()) << receipt.out.toStdString();
    ASSERT_EQ(tool.run({u"deposit"_s, u"1"_s, u"1500.50"_s}).exit, 0);
    ASSERT_EQ(tool.run({u"--no-journal"_s, u"withdraw"_s, u"1"_s, u"100"_s}).exit, 0);
    ASSERT_EQ(tool.run({u"--no-journal"_s, u"x-report"_s, u"1"_s}).exit, 0);

    const QList<journal::Row> kept = rows(filterOf(std::nullopt)); // newest first
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].kind, journal::Kind::Deposit);
    EXPECT_EQ(kept[0].cashBoxId, 100101u);
    EXPECT_EQ(kept[0].total, 150050);
    EXPECT_EQ(kept[1].kind, journal::Kind::Receipt);
    EXPECT_EQ(kept[1].cashBoxId, 100101u);
    EXPECT_EQ(kept[1].fiscalNumber, fiscalNumber);
    EXPECT_EQ(kept[1].total, 25000);

    // The request is kept as sent, without the PIN the tool put into it.
    journal::Journal reader;
    ASSERT_TRUE(reader.open(m_journalPath, true).isEmpty());
    const std::optional<journal::Record> record = reader.record(kept[1].id);
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->request.contains("\"items\""));
    EXPECT_FALSE(record->request.contains(SimProcess::kAdminPin)) << record->request.toStdString();
}

// A journal that cannot be written loses no cash operation and hides nothing: the deposit is made, the exit says
// so, and one line says the document was not kept.
TEST_F(CliJournalTest, AJournalThatCannotBeWrittenIsSaidAndTheDocumentStillIssued) {
    ASSERT_TRUE(QDir().mkpath(m_journalPath)); // a folder where the file should be
    const double cashBefore = [&] {
        for (const Json& box : boxesOf(m_sim))
            if (box["id"] == 1)
                return box["cash_sum"].get<double>();
        return -1.0;
    }();
    const CliRun run = cli().run({u"deposit"_s, u"1"_s, u"10"_s});
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    // Besides the operation's key, which is printed before anything is sent.
    const QStringList said = run.errLines().filter(QRegularExpression(u"^(?!Idempotency-Key: )"_s));
    ASSERT_EQ(said.size(), 1) << run.err.toStdString();
    EXPECT_TRUE(said[0].contains(u"not kept in the journal"_s)) << run.err.toStdString();
    EXPECT_EQ(vantorix::test::dataLines(run.out).size(), 1) << run.out.toStdString();
    for (const Json& box : boxesOf(m_sim)) {
        if (box["id"] == 1) {
            EXPECT_DOUBLE_EQ(box["cash_sum"].get<double>(), cashBefore + 10);
        }
    }
}

} // namespace
