// The journal service on real answers of the simulator: a fresh file read and written at the same moment, answers
// on the caller's thread and never to a context that is gone, a failed write said and the next one taken once the
// file is usable, the returns that count a document kept a moment before, and one connection of each kind however
// much is read.
#include "support/simprocess.h"

#include "base/journal/journalservice.h"
#include "base/service/serviceprotocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using vantorix::journal::Answer;
using vantorix::journal::Failure;
using vantorix::journal::JournalService;
using vantorix::journal::Kept;
using vantorix::journal::RowPage;
using vantorix::journal::Source;
using vantorix::test::SimProcess;
using Json = nlohmann::ordered_json;

namespace {

constexpr quint32 kHall = 100101;

// Runs the event loop until `done` holds; false after ten seconds.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// A sale of one position, paid in cash.
Json sale() {
    const Json item = {{"type", 1},
                       {"commodity",
                        {{"name", "Кефир"},
                         {"section_code", "1"},
                         {"quantity", 1},
                         {"price", 350},
                         {"sum", 350},
                         {"taxes", Json::array()},
                         {"measure_unit_code", "796"}}},
                       {"markup", {{"name", ""}, {"sum", 0}}},
                       {"discount", {{"name", ""}, {"sum", 0}}}};
    return {{"kkm_ofd_id", kHall},
            {"operation", 2},
            {"is_printable", false},
            {"items", Json::array({item})},
            {"payments", Json::array({{{"type", 0}, {"sum", 350}}})},
            {"taxes", Json::array()},
            {"amounts", {{"total", 350}, {"taken", 0}, {"change", 0}}},
            {"operator", {{"id", 1}, {"access_pin", SimProcess::kAdminPin}}}};
}

vantorix::ServiceReply replyOf(const SimProcess::Reply& answer) {
    vantorix::ServiceReply reply;
    reply.response.Status_Code = answer.status;
    reply.response.Response_Body = QString::fromStdString(answer.body);
    reply.envelope = answer.json;
    return reply;
}

class JournalServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sim = new SimProcess;
        ASSERT_TRUE(sim->start()) << sim->errorString().toStdString();
        const auto deposit = sim->post("MoneyPlacement", {{"kkm_ofd_id", kHall}, {"operation", 0}, {"sum", 125.5}},
                                       SimProcess::kAdminPin);
        ASSERT_EQ(deposit.code(), 0) << deposit.body;
        accepted = new vantorix::ServiceReply(replyOf(deposit));
        const auto refused =
            sim->post("MoneyPlacement", {{"kkm_ofd_id", 999999}, {"operation", 0}, {"sum", 1}}, SimProcess::kAdminPin);
        ASSERT_NE(refused.code(), 0) << refused.body;
        declined = new vantorix::ServiceReply(replyOf(refused));
        const auto sold = sim->post("TradeOperation", sale(), SimProcess::kAdminPin);
        ASSERT_EQ(sold.code(), 0) << sold.body;
        receipt = new vantorix::ServiceReply(replyOf(sold));
    }
    static void TearDownTestSuite() {
        delete accepted;
        delete declined;
        delete receipt;
        delete sim;
    }
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(u"journal.db"_s); }

    static inline SimProcess* sim = nullptr;
    static inline vantorix::ServiceReply* accepted = nullptr;
    static inline vantorix::ServiceReply* declined = nullptr;
    static inline vantorix::ServiceReply* receipt = nullptr;
    static Source deposit() { return {.operation = Source::MoneyPlacement, .cashBoxId = kHall}; }
    QTemporaryDir dir;
};

} // namespace

// A new file is listed at the very moment its first document is written, over and over: the reader opens only what
// the writer has set up, so no read ever fails and each sees the file as it is.
TEST_F(JournalServiceTest, AFreshFileReadWhileItsFirstDocumentIsWritten) {
    for (int round = 0; round < 40; ++round) {
        QTemporaryDir fresh;
        JournalService journal(fresh.filePath(u"journal.db"_s));
        QObject context;
        std::optional<Answer<RowPage>> listed;
        std::optional<Kept> kept;
        journal.list({}, 0, 200, &context, [&](const Answer<RowPage>& answer) { listed = answer; });
        journal.keep(deposit(), *accepted, &context, [&](const Kept& outcome) { kept = outcome; });
        ASSERT_TRUE(waitFor([&] { return listed && kept; })) << "round " << round;
        ASSERT_TRUE(listed->ok()) << "round " << round << ": " << listed->error.toStdString();
        ASSERT_EQ(kept->error, QString()) << "round " << round;
        EXPECT_LE(listed->value.rows.size(), 1);
        EXPECT_EQ(journal.opened().writer, 1);
        EXPECT_EQ(journal.opened().reader, 1);
    }
}

// Writes, reads of every kind and an export: each answer on the caller's thread, one writer and one reader in all;
// an answer the cash core refused is not kept.
TEST_F(JournalServiceTest, OneWriterAndOneReaderForEverything) {
    JournalService journal(path());
    QList<qint64> keptSignal;
    QObject::connect(&journal, &JournalService::kept, &journal, [&](qint64 id) { keptSignal << id; });
    QObject context;
    int kept = 0;
    for (int i = 0; i < 3; ++i)
        journal.keep(deposit(), *accepted, &context, [&](const Kept& outcome) {
            EXPECT_EQ(QThread::currentThread(), context.thread());
            kept += outcome.error.isEmpty() ? 1 : 0;
        });
    journal.keep(deposit(), *declined);
    ASSERT_TRUE(waitFor([&] { return kept == 3; }));

    int answers = 0;
    journal.count({}, &context, [&](const Answer<qint64>& count) {
        EXPECT_EQ(count.value, 3);
        ++answers;
    });
    journal.list({}, 0, 2, &context, [&](const Answer<RowPage>& page) {
        ASSERT_EQ(page.value.rows.size(), 2);
        EXPECT_TRUE(page.value.more);
        EXPECT_EQ(page.value.rows.front().kind, vantorix::journal::Kind::Deposit);
        EXPECT_EQ(page.value.rows.front().total, 12550);
        ++answers;
    });
    journal.record(keptSignal.front(), &context, [&](const auto& found) {
        ASSERT_TRUE(found.value.has_value());
        EXPECT_EQ(found.value->row.cashBoxId, kHall);
        ++answers;
    });
    journal.cashBoxes(std::nullopt, &context, [&](const auto& boxes) {
        ASSERT_EQ(boxes.value.size(), 1);
        EXPECT_EQ(boxes.value.front().first, kHall);
        ++answers;
    });
    const QString csv = dir.filePath(u"export.csv"_s);
    journal.exportCsv(
        {}, csv, {u"Вид"_s, u"Касса"_s},
        [](const vantorix::journal::Row&) {
            return QStringList{u"a;b"_s, u"c"_s};
        },
        &context,
        [&](const QString& error) {
            EXPECT_EQ(error, QString());
            ++answers;
        });
    ASSERT_TRUE(waitFor([&] { return answers == 5; }));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("\xEF\xBB\xBF") + u"Вид;Касса\r\n"_s.toUtf8() + QByteArray("\"a;b\";c\r\n").repeated(3));
    EXPECT_EQ(keptSignal.size(), 3);
    EXPECT_EQ(journal.opened().writer, 1);
    EXPECT_EQ(journal.opened().reader, 1);
}

// The page that asked is gone before the answer comes: the answer is dropped, nothing runs on a dead object.
TEST_F(JournalServiceTest, AnAnswerToAGoneContextIsDropped) {
    JournalService journal(path());
    int keptCount = 0;
    QObject::connect(&journal, &JournalService::kept, [&keptCount](qint64) { ++keptCount; });
    bool dropped = true;
    for (int i = 0; i < 20; ++i) {
        auto* context = new QObject;
        journal.list({}, 0, 200, context, [&dropped](const Answer<RowPage>&) { dropped = false; });
        journal.keep(deposit(), *accepted, context, [&dropped](const Kept&) { dropped = false; });
        delete context;
    }
    // Reads are not ordered after writes: count once the writer has said each document is in.
    ASSERT_TRUE(waitFor([&] { return keptCount == 20; }));
    QObject alive;
    bool last = false;
    journal.count({}, &alive, [&](const Answer<qint64>& count) {
        EXPECT_EQ(count.value, 20); // every document was kept, though nobody waited for it
        last = true;
    });
    ASSERT_TRUE(waitFor([&] { return last; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dropped);
}

// A damaged file: the write fails and says why, a read says the file is damaged; once the file is replaced the next
// document is kept without a new service.
TEST_F(JournalServiceTest, AFailedWriteIsSaidAndTheNextIsKeptOnceTheFileIsUsable) {
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'z'));
    }
    JournalService journal(path());
    int failed = 0;
    QObject::connect(&journal, &JournalService::writeFailed, &journal, [&] { ++failed; });
    QObject context;
    std::optional<Kept> kept;
    std::optional<Answer<RowPage>> listed;
    journal.keep(deposit(), *accepted, &context, [&](const Kept& outcome) { kept = outcome; });
    journal.list({}, 0, 200, &context, [&](const Answer<RowPage>& answer) { listed = answer; });
    ASSERT_TRUE(waitFor([&] { return kept && listed; }));
    EXPECT_FALSE(kept->error.isEmpty());
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(listed->failure, Failure::Damaged) << listed->error.toStdString();

    ASSERT_TRUE(QFile::remove(path()));
    kept.reset();
    listed.reset();
    journal.keep(deposit(), *accepted, &context, [&](const Kept& outcome) { kept = outcome; });
    journal.list({}, 0, 200, &context, [&](const Answer<RowPage>& answer) { listed = answer; });
    ASSERT_TRUE(waitFor([&] { return kept && listed; }));
    EXPECT_EQ(kept->error, QString());
    ASSERT_TRUE(listed->ok()) << listed->error.toStdString();
    EXPECT_EQ(listed->value.rows.size(), 1);
}

// The returns of a receipt count the return kept a moment before, its write not yet awaited.
TEST_F(JournalServiceTest, ReturnsCountADocumentKeptJustBefore) {
    JournalService journal(path());
    QObject context;
    const Source against{.operation = Source::Receipt,
                         .cashBoxId = kHall,
                         .request = QByteArray::fromStdString(sale().dump()),
                         .originalFiscalNumber = u"4623006001"_s};
    std::optional<Answer<QList<vantorix::journal::Record>>> returns;
    journal.keep(against, *receipt);
    journal.returnsOf(u"4623006001"_s, &context, [&](const auto& answer) { returns = answer; });
    ASSERT_TRUE(waitFor([&] { return returns.has_value(); }));
    ASSERT_TRUE(returns->ok()) << returns->error.toStdString();
    EXPECT_EQ(returns->value.size(), 1);
}

// Without a data folder nothing is kept and every read says why.
TEST_F(JournalServiceTest, NoFolderNoJournal) {
    JournalService journal{QString()};
    QObject context;
    std::optional<Answer<qint64>> counted;
    journal.count({}, &context, [&](const Answer<qint64>& answer) { counted = answer; });
    ASSERT_TRUE(waitFor([&] { return counted.has_value(); }));
    EXPECT_FALSE(counted->ok());
    EXPECT_EQ(journal.opened().writer, 0);
    EXPECT_EQ(journal.opened().reader, 0);
}
