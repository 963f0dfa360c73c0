// The journal of issued documents on a real file: what each kind keeps and builds again, the search, files that
// cannot be used, and a writer killed while it writes.
#include "base/documents/dmreport.h"
#include "base/journal/journal.h"
#include "base/journal/journalentry.h"
#include "base/journal/returns.h"
#include "base/model/jsonmapper.h"
#include "support/simprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Designated initializers inside the tables of cases leave the other members at their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;
using vantorix::journal::Filter;
using vantorix::journal::Journal;
using vantorix::journal::Kind;
using vantorix::journal::Record;
using vantorix::journal::Source;
using vantorix::test::SimProcess;

namespace {

constexpr int kHall = 100101; // demo cash box 1, open shift

// One sale item in the JSON shape the cash core's TradeOperation takes. Its sum is quantity times
// price, e.g. 2 × 450 = 900.
Json position(const char* name, double quantity, double price) {
    return {{"type", 1},
            {"commodity",
             {{"name", name},
              {"section_code", "1"},
              {"quantity", quantity},
              {"price", price},
              {"sum", quantity * price},
              {"taxes", Json::array()},
              {"measure_unit_code", "796"}}},
            {"markup", {{"name", ""}, {"sum", 0}}},
            {"discount", {{"name", ""}, {"sum", 0}}}};
}

// A sale of 2 × 450 + 1 × 600.5 = 1500.5, paid as 1000 of payment type 0 and 500.5 of type 1.
// Checks further down expect the row to hold these in hundredths: total 150050, cash 100000, card
// 50050.
Json sale() {
    return {{"kkm_ofd_id", kHall},
            {"pin", SimProcess::kAdminPin},
            {"operation", 2},
            {"is_printable", false},
            {"items", Json::array({position("Молоко 3,2%", 2, 450), position("Хлеб", 1, 600.5)})},
            {"payments", Json::array({{{"type", 0}, {"sum", 1000}}, {{"type", 1}, {"sum", 500.5}}})},
            {"taxes", Json::array()},
            {"amounts", {{"total", 1500.5}, {"taken", 0}, {"change", 0}}},
            {"operator", {{"id", 1}, {"access_pin", SimProcess::kAdminPin}}}};
}

// The cash core's reply body, as bytes.
QByteArray bodyOf(const SimProcess::Reply& reply) {
    return QByteArray::fromStdString(reply.body);
}

// Lays the record out in the given folder and returns the page's picture. EXPECT instead of
// ASSERT, so the function still returns, with a null image when it failed; the caller asserts that
// the image is not null.
QImage built(const Record& record, const QString& folder) {
    TdmReport report(folder);
    const auto file = vantorix::journal::buildDocument(report, record);
    EXPECT_TRUE(file) << file.error.toStdString();
    return report.image();
}

// An empty array when the file cannot be opened, for instance when there is no -wal file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A record that needs no cash core: just enough for the row and the search. Operator 3 gets the
// second name, every other id the administrator's, and the answer is an empty JSON object.
Record plainRecord(Kind kind, qint64 total, const QString& fiscal, const QString& goods, qint32 op, const QDateTime& at,
                   quint32 cashBox = kHall) {
    Record record;
    record.row.kind = kind;
    record.row.total = total;
    record.row.fiscalNumber = fiscal;
    record.row.operatorId = op;
    record.row.operatorName = op == 3 ? u"Кассир Айгерим"_s : u"Администратор"_s;
    record.row.issuedAt = at;
    record.row.cashBoxId = cashBox;
    record.row.cashBoxName = u"Касса %1"_s.arg(cashBox);
    record.goods = goods;
    record.answer = "{}";
    return record;
}

} // namespace

// Each test starts its own simulated cash core and works in a folder of its own.
class JournalOnTheCashCore : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the simulator no answer can be had, so the test stops here.
        ASSERT_TRUE(sim.start()) << sim.errorString().toStdString();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"journal.db"_s);
    }

    SimProcess sim;
    QTemporaryDir dir;
    QString path;
};

// Every kind goes in, comes out of a reopened file byte for byte and lays out to the very same picture; its row
// holds what the list shows and searches.
TEST_F(JournalOnTheCashCore, EachKindIsKeptAndBuiltAgainIdentically) {
    // Operation 0 is expected to become a deposit and 1 a withdrawal, according to the table
    // below.
    const auto placement = [](int operation, double sum) {
        return Json{{"kkm_ofd_id", kHall}, {"pin", SimProcess::kAdminPin}, {"operation", operation}, {"sum", sum}};
    };
    // Report types 1, 2, 3 and 0 are expected to become X, section, cashier and Z reports
    // respectively.
    const auto report = [](int type) {
        return Json{
            {"kkm_ofd_id", kHall}, {"pin", SimProcess::kAdminPin}, {"is_printable", true}, {"report_type", type}};
    };
    const struct {
        const char* method;
        Json body;
        Source source;
        Kind kind;
        qint64 total; // -1: not checked (a report's revenue depends on the demo shift)
    } cases[] = {
        {"TradeOperation",
         sale(),
         {.operation = Source::Receipt, .clientId = u"870412300415"_s, .advertisingText = u"Спасибо!"_s},
         Kind::Receipt,
         150050},
        {"MoneyPlacement",
         placement(0, 2000),
         {.operation = Source::MoneyPlacement, .placement = 0},
         Kind::Deposit,
         200000},
        {"MoneyPlacement",
         placement(1, 750.25),
         {.operation = Source::MoneyPlacement, .placement = 1},
         Kind::Withdrawal,
         75025},
        {"ZXReport", report(1), {.operation = Source::Report}, Kind::XReport, -1},
        {"ZXReport", report(2), {.operation = Source::Report}, Kind::SectionReport, -1},
        {"ZXReport", report(3), {.operation = Source::Report}, Kind::CashierReport, -1},
        {"ZXReport", report(0), {.operation = Source::Report}, Kind::ZReport, -1},
    };
    // The id that append gave each record, and the picture laid out from it before the journal was
    // closed.
    std::vector<std::pair<qint64, QImage>> kept;
    QByteArray receiptAnswer;
    {
        Journal journal;
        ASSERT_EQ(journal.open(path), QString());
        for (const auto& c : cases) {
            const auto reply = sim.post(c.method, c.body, SimProcess::kAdminPin);
            ASSERT_EQ(reply.code(), 0) << c.method << reply.body;
            // The app-side fields are fixed, so the reopened rows can be checked against known
            // values.
            Source source = c.source;
            source.cashBoxId = kHall;
            source.cashBoxName = u"Зал"_s;
            source.operatorId = 1;
            source.operatorName = u"Администратор"_s;
            source.issuedAt = QDateTime(QDate(2026, 12, 13), QTime(15, 30, 7));
            // Only a receipt keeps its request, and that request carries the PIN; the checks at
            // the end of the test show that the PIN does not reach the file.
            if (c.source.operation == Source::Receipt)
                source.request = QByteArray::fromStdString(c.body.dump());
            // Joins the app-side fields with the cash core's answer into one record, or returns an
            // error text.
            auto entry = vantorix::journal::recordOf(source, bodyOf(reply));
            ASSERT_TRUE(entry) << entry.error.toStdString();
            Record record = *entry;
            if (c.source.operation == Source::Receipt)
                receiptAnswer = bodyOf(reply);
            ASSERT_TRUE(journal.append(record)) << journal.lastError().toStdString();
            // append fills in record.row.id; the picture is laid out from the record as it was
            // appended.
            kept.emplace_back(record.row.id, built(record, dir.path()));
            ASSERT_FALSE(kept.back().second.isNull());
        }
    }
    Journal reopened;
    ASSERT_EQ(reopened.open(path), QString());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(int(i));
        const auto record = reopened.record(kept[i].first);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->row.kind, cases[i].kind);
        // Reports have a total of −1 in the table, so their totals are skipped.
        if (cases[i].total >= 0) {
            EXPECT_EQ(record->row.total, cases[i].total);
        }
        EXPECT_EQ(record->row.cashBoxId, quint32(kHall));
        EXPECT_EQ(record->row.cashBoxName, u"Зал"_s);
        // The Source sets neither of these numbers, nor the shift number, so they come through
        // recordOf from the cash core's answer.
        EXPECT_FALSE(record->row.registrationNumber.isEmpty());
        EXPECT_FALSE(record->row.serialNumber.isEmpty());
        EXPECT_EQ(record->row.operatorName, u"Администратор"_s);
        EXPECT_EQ(record->row.issuedAt, QDateTime(QDate(2026, 12, 13), QTime(15, 30, 7)));
        EXPECT_GT(record->row.shiftNumber, 0);
        // The reopened record lays out to exactly the same picture as the record before it was
        // stored.
        EXPECT_EQ(built(*record, dir.path()), kept[i].second);
    }
    const auto receipt = reopened.record(kept[0].first);
    EXPECT_EQ(receipt->answer, receiptAnswer); // exactly as received
    EXPECT_FALSE(receipt->row.fiscalNumber.isEmpty());
    EXPECT_EQ(receipt->row.operation, 2);
    // 1000 and 500.5 of the sale's payments, in hundredths.
    EXPECT_EQ(receipt->row.cash, 100000);
    EXPECT_EQ(receipt->row.card, 50050);
    // The names of the two sold items, one per line.
    EXPECT_EQ(receipt->goods, u"Молоко 3,2%\nХлеб"_s);
    EXPECT_EQ(receipt->clientId, u"870412300415"_s);
    // The request is kept as JSON with its items; only the PIN is left out.
    EXPECT_TRUE(Json::parse(receipt->request.toStdString()).contains("items"));
    EXPECT_EQ(reopened.list({}, 0, -1).size(), qsizetype(std::size(cases)));
    EXPECT_EQ(reopened.list({}, 0, 1).front().id, kept.back().first); // newest first

    // Neither the PIN (in the request and in the operator inside it) nor the bearer token reaches the file.
    reopened.close();
    // The WAL file is read as well, since pages can still be there; fileBytes gives an empty array
    // when it is missing.
    const QByteArray bytes = fileBytes(path) + fileBytes(path + u"-wal"_s);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.indexOf(QByteArray(SimProcess::kAdminPin)), -1);
    EXPECT_EQ(bytes.indexOf(QByteArray::fromStdString(sim.token())), -1);
    // Not even the key of a PIN member is left in the file.
    EXPECT_EQ(bytes.indexOf("\"pin\""), -1);
}

// Answers are kept byte for byte; one that carried a secret would lose that member and nothing else.
TEST(JournalSecrets, AnswersKeepTheirBytesButNoSecret) {
    // When nothing has to go, the bytes stay, double space included. When a member is removed, the
    // expected text is the compact form: ofd_token, token and pin in the second case, and
    // access_pin inside an array element in the third.
    const struct {
        QByteArray answer;
        QByteArray kept;
    } cases[] = {
        {"{\"response_code\": 0,  \"response_data\": {\"fiscal_id\": \"1\"}}",
         "{\"response_code\": 0,  \"response_data\": {\"fiscal_id\": \"1\"}}"},
        {R"({"response_code":0,"response_data":{"kkm":{"ofd_token":123,"token":"abc","name":"x"},"pin":"6183"}})",
         R"({"response_code":0,"response_data":{"kkm":{"name":"x"}}})"},
        {R"({"response_code":0,"response_data":{"operator":[{"access_pin":"5096","id":3}]}})",
         R"({"response_code":0,"response_data":{"operator":[{"id":3}]}})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vantorix::journal::answerToKeep(c.answer).value, c.kept) << c.answer.toStdString();
}

// Nothing thrown comes out of the journal's library: what the mapper raises is the result's error text.
TEST_F(JournalOnTheCashCore, AnAnswerThatIsNoDocumentIsNotKept) {
    // A PIN other than the admin's, so the reply is a refusal rather than a receipt.
    const auto refused = sim.post("TradeOperation", sale(), "0000");
    const struct {
        const char* what;
        Source source;
        QByteArray answer;
    } cases[] = {
        {"a refusal", {.operation = Source::Receipt}, bodyOf(refused)},
        {"not JSON", {.operation = Source::Report}, "not json"},
        {"a receipt's request that is not JSON", {.operation = Source::Receipt, .request = "{"}, bodyOf(refused)},
    };
    for (const auto& c : cases) {
        // Declared outside EXPECT_NO_THROW, so the result can still be checked after the call.
        vantorix::journal::Result<Record> record;
        EXPECT_NO_THROW(record = vantorix::journal::recordOf(c.source, c.answer)) << c.what;
        EXPECT_FALSE(record) << c.what;
        EXPECT_FALSE(record.error.isEmpty()) << c.what;
    }
    // Text that is not JSON gives a failed result both from withoutPin and from answerToKeep.
    EXPECT_FALSE(vantorix::journal::withoutPin("{"));
    EXPECT_FALSE(vantorix::journal::answerToKeep("not json"));
    TdmReport report(QDir::tempPath());
    // The answer "{}" holds nothing to lay out, so building fails and carries an error text
    // instead of throwing.
    const auto built = vantorix::journal::buildDocument(report, plainRecord(Kind::Receipt, 1, {}, {}, 1, {}));
    EXPECT_FALSE(built);
    EXPECT_FALSE(built.error.isEmpty());
}

// The search and the filters, over rows whose texts would break a statement they were pasted into.
TEST(JournalSearch, FiltersAndTextAreBoundAsValues) {
    QTemporaryDir dir;
    Journal journal;
    ASSERT_EQ(journal.open(dir.filePath(u"journal.db"_s)), QString());
    const QDate day(2026, 12, 1);
    // Appended in this order, so they get ids 1 to 5. Record 5's fiscal number holds a quote and a
    // whole statement, record 2's goods a percent sign, and record 5's goods an underscore.
    std::vector<Record> records = {
        plainRecord(Kind::Receipt, 150050, u"FN-1001"_s, u"Молоко\nХлеб"_s, 1, QDateTime(day, QTime(9, 0))),
        plainRecord(Kind::Receipt, 99900, u"FN-1002"_s, u"Скидка 100%"_s, 3, QDateTime(day.addDays(1), QTime(10, 0))),
        plainRecord(Kind::Deposit, 200000, {}, {}, 3, QDateTime(day.addDays(2), QTime(11, 0)), 100102),
        plainRecord(Kind::ZReport, 0, {}, {}, 1, QDateTime(day.addDays(3), QTime(23, 59)), 100102),
        plainRecord(Kind::Receipt, 500, u"FN'); DROP TABLE documents; --"_s, u"Сок_яблочный"_s, 1,
                    QDateTime(day.addDays(3), QTime(12, 0))),
    };
    for (Record& record : records)
        ASSERT_TRUE(journal.append(record)) << journal.lastError().toStdString();
    // Lists the filter's ids and also checks that count agrees with the list.
    const auto ids = [&](const Filter& filter) {
        QList<qint64> found;
        for (const auto& row : journal.list(filter, 0, -1))
            found << row.id;
        EXPECT_EQ(journal.count(filter), found.size());
        return found;
    };
    const struct {
        const char* what;
        Filter filter;
        QList<qint64> expected;
    } cases[] = {
        {"everything, newest first", {}, {5, 4, 3, 2, 1}},
        {"fiscal number", {.text = u"fn-1002"_s}, {2}},
        {"goods name, any case", {.text = u"хлеб"_s}, {1}},
        {"operator", {.text = u"Айгерим"_s}, {3, 2}},
        {"amount with a decimal comma", {.text = u"1500,50"_s}, {1}},
        {"amount in whole tenge", {.text = u"2000"_s}, {3}},
        {"a percent sign is a letter", {.text = u"100%"_s}, {2}},
        {"an underscore is a letter", {.text = u"к_я"_s}, {5}},
        {"a quote and a statement are text", {.text = u"'); DROP TABLE documents; --"_s}, {5}},
        {"cash box", {.cashBox = 100102u}, {4, 3}},
        {"kind", {.kind = Kind::Receipt}, {5, 2, 1}},
        {"date range, both ends inclusive", {.from = day.addDays(1), .to = day.addDays(2)}, {3, 2}},
        {"a cashier's own", {.operatorId = 3}, {3, 2}},
        {"filters together", {.text = u"FN"_s, .kind = Kind::Receipt, .operatorId = 1}, {5, 1}},
        {"nothing found", {.text = u"нет такого"_s}, {}},
    };
    // Worked amounts: "2000" matches record 3's total of 200000, and "1500,50" matches record 1's
    // 150050. "filters together" leaves out record 2 because its operator is 3.
    for (const auto& c : cases)
        EXPECT_EQ(ids(c.filter), c.expected) << c.what;
    // Offset 1 and limit 2 over 5, 4, 3, 2, 1 give 4 and 3.
    EXPECT_EQ(journal.list({}, 1, 2).size(), 2);
    EXPECT_EQ(journal.list({}, 1, 2).front().id, 4);
    // kHall and 100102, each counted once.
    EXPECT_EQ(journal.cashBoxes().size(), 2);
}

// A journal that cannot be used says why, and nothing else breaks.
TEST(JournalFaults, UnusableFilesAreReportedByKind) {
    QTemporaryDir dir;
    const QString garbage = dir.filePath(u"garbage.db"_s);
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 8192 bytes that do not begin with an SQLite header.
        file.write(QByteArray(8192, 'x'));
    }
    const QString newer = dir.filePath(u"newer.db"_s);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(newer.toUtf8().constData(), &db), SQLITE_OK);
        // A schema version above the one the journal knows.
        sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const QString locked = dir.filePath(u"locked"_s);
    QDir().mkpath(locked);
    // Read and enter, but no write, so no file can be made inside the folder.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool root = geteuid() == 0; // root writes into any folder

    const struct {
        QString path;
        vantorix::journal::Failure failure;
    } cases[] = {
        {garbage, vantorix::journal::Failure::Damaged},
        {newer, vantorix::journal::Failure::NewerVersion},
        {locked + u"/journal.db"_s, vantorix::journal::Failure::NotWritable},
        {garbage + u"/journal.db"_s, vantorix::journal::Failure::NotWritable}, // a folder that is a file
    };
    for (const auto& c : cases) {
        // Root writes into the folder anyway, so that case would not fail.
        if (root && c.path.startsWith(locked))
            continue;
        Journal journal;
        const QString error = journal.open(c.path);
        EXPECT_FALSE(error.isEmpty()) << c.path.toStdString();
        EXPECT_EQ(journal.lastFailure(), c.failure) << c.path.toStdString() << error.toStdString();
        // After a failed open, append fails and list is empty; neither call fails any other way.
        EXPECT_FALSE(journal.isOpen());
        Record record = plainRecord(Kind::Receipt, 1, {}, {}, 1, QDateTime::currentDateTime());
        EXPECT_FALSE(journal.append(record));
        EXPECT_TRUE(journal.list({}, 0, 10).isEmpty());
    }
    // Write permission is given back so that QTemporaryDir can remove the folder.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The damaged file is left as it was: it is the user's to keep or move away.
    EXPECT_EQ(fileBytes(garbage), QByteArray(8192, 'x'));
}

// A child process appends and reports each append that returned; it is killed mid-stream. Every reported document
// is in the file afterwards, and the file passes SQLite's own check.
TEST(JournalFaults, KilledWriterLeavesEveryAcknowledgedDocument) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"journal.db"_s);
    // acks[0] is the read end for the parent, acks[1] the write end for the child.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child: _exit ends it without running the parent's exit handlers or the test framework's,
    // and codes 2 to 4 tell the parent which step stopped it.
    if (child == 0) {
        close(acks[0]);
        Journal journal;
        if (!journal.open(path).isEmpty())
            _exit(2);
        // Appends until it is killed. Each document has 300 characters of goods and an answer of
        // 4000 bytes, so every append writes several pages.
        for (int i = 0;; ++i) {
            Record record =
                plainRecord(Kind::Receipt, i, u"FN-%1"_s.arg(i), QString(300, u'ж'), 1, QDateTime::currentDateTime());
            record.answer = QByteArray(4000, 'a');
            if (!journal.append(record))
                _exit(3);
            const qint64 id = record.row.id;
            // An id is sent only after append has returned true for it, so every id the parent
            // receives is acknowledged.
            if (write(acks[1], &id, sizeof id) != sizeof id)
                _exit(4);
        }
    }
    // With its own write end closed, the parent's read returns 0 instead of waiting forever if the
    // child exits.
    close(acks[1]);
    std::vector<qint64> acknowledged;
    qint64 id = 0;
    // Stops after 40 acknowledgements, or sooner if the child ends.
    while (acknowledged.size() < 40 && read(acks[0], &id, sizeof id) == sizeof id)
        acknowledged.push_back(id);
    // SIGKILL gives the child no chance to finish or close the file; it may be in the middle of an
    // append.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(acks[0]);
    // Signalled, not exited with one of its own codes 2 to 4.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    ASSERT_EQ(acknowledged.size(), 40u);

    Journal journal;
    ASSERT_EQ(journal.open(path), QString());
    // Every acknowledged document is there in full after the kill.
    for (const qint64 kept : acknowledged) {
        const auto record = journal.record(kept);
        ASSERT_TRUE(record.has_value()) << kept;
        EXPECT_EQ(record->answer, QByteArray(4000, 'a'));
    }
    // Closed before SQLite opens the file for its check.
    journal.close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
}

// The data folder of an installed copy does not exist before its first document.
TEST(JournalSchema, ANewFileIsMigratedOnceAndReopens) {
    QTemporaryDir dir;
    // Neither data nor the folder below it exists yet; open has to make them.
    const QString path = dir.filePath(u"data/kz.vantorix/journal.db"_s);
    // The second run opens a file that is already current: it neither upgrades it again nor loses
    // the first document, so the count goes from 1 to 2.
    for (int run = 0; run < 2; ++run) {
        Journal journal;
        ASSERT_EQ(journal.open(path), QString());
        Record record = plainRecord(Kind::XReport, 0, {}, {}, 1, QDateTime::currentDateTime());
        ASSERT_TRUE(journal.append(record));
        EXPECT_EQ(journal.count({}), run + 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), Journal::kSchemaVersion);
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The WAL mode is kept in the file, so a plain SQLite open reports it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// A journal written by the release before returns were named: its file opens, gains the column, keeps its documents,
// and a return written afterwards is found by its receipt's fiscal number.
TEST(JournalSchema, ThePreviousVersionMigratesAndKeepsItsDocuments) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"journal.db"_s);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // That release's schema, as it created it, with one sale in it.
    const char* previous =
        "CREATE TABLE documents(id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, operation INTEGER NOT NULL DEFAULT -1,"
        " cashbox_id INTEGER NOT NULL DEFAULT 0, cashbox_name TEXT NOT NULL DEFAULT '',"
        " serial_number TEXT NOT NULL DEFAULT '', registration_number TEXT NOT NULL DEFAULT '',"
        " fiscal_number TEXT NOT NULL DEFAULT '', shift_number INTEGER NOT NULL DEFAULT 0,"
        " document_number INTEGER NOT NULL DEFAULT 0, total INTEGER NOT NULL DEFAULT 0,"
        " cash INTEGER NOT NULL DEFAULT 0, card INTEGER NOT NULL DEFAULT 0, mobile INTEGER NOT NULL DEFAULT 0,"
        " operator_id INTEGER NOT NULL DEFAULT 0, operator_name TEXT NOT NULL DEFAULT '', issued_at TEXT NOT NULL,"
        " goods TEXT NOT NULL DEFAULT '', search TEXT NOT NULL DEFAULT '');"
        "CREATE TABLE bodies(id INTEGER PRIMARY KEY REFERENCES documents(id), client_id TEXT NOT NULL DEFAULT '',"
        " advertising_text TEXT NOT NULL DEFAULT '', answer BLOB NOT NULL, request BLOB);"
        "CREATE INDEX documents_operator ON documents(operator_id, id);"
        "CREATE INDEX documents_cashbox ON documents(cashbox_id, id);"
        "CREATE INDEX documents_kind ON documents(kind, id);"
        "CREATE INDEX documents_issued ON documents(issued_at);"
        "INSERT INTO documents(kind, operation, fiscal_number, total, issued_at, goods, search)"
        " VALUES(0, 2, '4711', 90000, '2026-12-01T10:00:00', 'Кефир', '4711');"
        "INSERT INTO bodies(id, answer, request) VALUES(1, '{}', '{\"items\":[]}');"
        "PRAGMA user_version=1;";
    ASSERT_EQ(sqlite3_exec(db, previous, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    Journal journal;
    ASSERT_EQ(journal.open(path), QString());
    const auto sale = journal.record(1);
    ASSERT_TRUE(sale.has_value());
    EXPECT_EQ(sale->row.fiscalNumber, u"4711"_s);
    EXPECT_EQ(sale->row.total, 90000);
    // The added column is empty for documents written before it.
    EXPECT_EQ(sale->row.originalFiscalNumber, QString());
    EXPECT_EQ(sale->request, QByteArray(R"({"items":[]})"));
    // Before the upgrade nothing named a receipt, so the sale has no returns.
    EXPECT_TRUE(journal.returnsOf(u"4711"_s).isEmpty());

    // A return of the sale: operation 3, naming 4711 as its receipt.
    Record refund = plainRecord(Kind::Receipt, 45000, u"4712"_s, u"Кефир"_s, 1, QDateTime::currentDateTime());
    refund.row.operation = 3;
    refund.row.originalFiscalNumber = u"4711"_s;
    ASSERT_TRUE(journal.append(refund));
    // Closed and opened again, so the return is found in the file, not in anything the journal
    // still holds.
    journal.close();

    ASSERT_EQ(journal.open(path), QString());
    const auto returns = journal.returnsOf(u"4711"_s);
    ASSERT_EQ(returns.size(), 1);
    EXPECT_EQ(returns[0].row.fiscalNumber, u"4712"_s);
    EXPECT_EQ(returns[0].row.originalFiscalNumber, u"4711"_s);
    // The return is the newest row, and the list's row carries the same fiscal number.
    EXPECT_EQ(journal.list({}, 0, -1).front().originalFiscalNumber, u"4711"_s);
}

namespace {

// A request with operation 2 and the given items, as the bytes a receipt's request is kept in.
QByteArray requestOf(std::initializer_list<Json> items) {
    Json list = Json::array();
    for (const Json& item : items)
        list.push_back(item);
    return QByteArray::fromStdString(Json{{"operation", 2}, {"items", list}}.dump());
}

// A return with the given total in hundredths and the given request.
Record returnOf(qint64 total, QByteArray request) {
    Record record = plainRecord(Kind::Receipt, total, u"R"_s, {}, 1, QDateTime::currentDateTime());
    record.request = std::move(request);
    return record;
}

// Decoded through the app's JSON mapper, into the items of the return being composed.
QList<TSimpleItem> itemsOf(std::initializer_list<Json> items) {
    return vantorix::json::decode<TSimpleTicketRequest>(vantorix::json::parse(requestOf(items))).items;
}

} // namespace

// What the returns so far and the one being composed take back, against what the receipt sold: same goods by name
// and price, quantities added exactly, and only the goods of this return are asked about.
TEST(ReturnsAgainstAReceipt, SummedPerGoodsAndCheckedBeforeSending) {
    // Sold: kefir 2 × 350, cheese 0.3 × 4000, bread 1 × 250.
    const QByteArray sold =
        requestOf({position("Кефир", 2, 350), position("Сыр", 0.3, 4000), position("Хлеб", 1, 250)});
    // Returned so far: one kefir; cheese as two lines of 0.1 each; and a return whose request is
    // not JSON.
    const QList<Record> before = {returnOf(35000, requestOf({position("Кефир", 1, 350)})),
                                  returnOf(120000, requestOf({position("Сыр", 0.1, 4000), position("Сыр", 0.1, 4000)})),
                                  returnOf(50000, "not a request")};
    const auto summarized = vantorix::journal::summarize(sold, before);
    ASSERT_TRUE(summarized) << summarized.error.toStdString();
    const auto& summary = *summarized;
    // All three returns count, and so does their total: 35000 + 120000 + 50000 = 205000, including
    // the one whose request cannot be read.
    EXPECT_EQ(summary.returns, 3);
    EXPECT_EQ(summary.amount, 205000);
    ASSERT_EQ(summary.positions.size(), 3);
    // Per sold position, in the receipt's order: kefir 1, cheese 0.1 + 0.1 = 0.2, bread 0.
    EXPECT_DOUBLE_EQ(summary.positions[0].returned, 1);
    EXPECT_DOUBLE_EQ(summary.positions[1].returned, 0.2);
    EXPECT_DOUBLE_EQ(summary.positions[2].returned, 0);

    // Against that summary: kefir 1 + 1 = 2 of 2 sold and cheese 0.2 + 0.1 = 0.3 of 0.3 fit. Kefir
    // 1 + 2 = 3 of 2 goes over, while bread 0 + 1 of 1 does not. Cheese 0.2 + 0.2 = 0.4 of 0.3
    // goes over. Bread at 200 does not match the receipt's 250, and butter was never sold, so both
    // are listed.
    const struct {
        const char* what;
        QList<TSimpleItem> items;
        QStringList beyond;
    } cases[] = {
        {"the rest of each", itemsOf({position("Кефир", 1, 350), position("Сыр", 0.1, 4000)}), {}},
        {"one more than sold", itemsOf({position("Кефир", 2, 350), position("Хлеб", 1, 250)}), {u"Кефир"_s}},
        {"a tenth too much", itemsOf({position("Сыр", 0.2, 4000)}), {u"Сыр"_s}},
        {"goods at another price", itemsOf({position("Хлеб", 1, 200)}), {u"Хлеб"_s}},
        {"goods the receipt never had", itemsOf({position("Масло", 1, 900)}), {u"Масло"_s}},
    };
    for (const auto& c : cases) {
        QStringList names;
        // Only the names of the positions that go beyond what was sold are compared, in the order
        // the return lists them.
        for (const auto& position : vantorix::journal::overReturned(summary, c.items))
            names << position.name;
        EXPECT_EQ(names, c.beyond) << c.what;
    }
    // A sold request that cannot be read gives an error, not an empty summary.
    const auto unreadable = vantorix::journal::summarize("{", {});
    EXPECT_FALSE(unreadable);
    EXPECT_FALSE(unreadable.error.isEmpty());
}
