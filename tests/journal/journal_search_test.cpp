// The search through the index finds exactly what a look at every row finds, and a journal of the previous version
// comes over to the indexed, packed form with every document as it was.
#include "base/journal/journal.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

// Designated initializers inside the tables of cases leave the other members at their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace Qt::StringLiterals;
using vantorix::journal::Filter;
using vantorix::journal::Journal;
using vantorix::journal::Kind;
using vantorix::journal::Record;

namespace {

// Goods names that test the search's edges: Russian and Kazakh letters in mixed case, letters
// outside the basic Cyrillic block (Қ, Ә, Ұ, І, Ө, Ң, Һ, Ё), double quotes, guillemets, an
// apostrophe next to an SQL keyword, percent signs and an underscore. Each receipt takes two of
// the sixteen names, so every case in the table below has rows whose case folding or pattern
// characters matter.
const QStringList kGoods = {u"Молоко 3,2%"_s,    u"Хлеб белый"_s,  u"СОК ЯБЛОЧНЫЙ"_s, u"Қымыз сүтті"_s,
                            u"Құрт ӘЖЕ"_s,       u"Шұбат"_s,       u"Ірімшік"_s,      u"Coffee \"Arabica\""_s,
                            u"Сыр «Өңір» 45%"_s, u"Нан_ақ"_s,      u"Вода 0,5 л"_s,   u"Шоколад"_s,
                            u"Ұн 1 кг"_s,        u"Gum 'x' AND"_s, u"Ёлка"_s,         u"Һауа шары"_s};
// Indexed by operatorId − 1, so the ids 1 to 3 that documentOf draws map to these names; the third
// is upper case and starts with a Kazakh letter.
const QStringList kOperators = {u"Администратор"_s, u"Кассир Айгерим"_s, u"ҚАСЫМ Ә."_s};

// Builds the i-th document from the generator's next draws, so a fixed seed gives the same file on
// every run. Eight draws in ten of bounded(10) (0 to 7) make a receipt, 8 a deposit and 9 a Z
// report; only receipts get a fiscal number and goods.
Record documentOf(QRandomGenerator& random, int i) {
    Record record;
    const int pick = int(random.bounded(10));
    record.row.kind = pick < 8 ? Kind::Receipt : pick < 9 ? Kind::Deposit : Kind::ZReport;
    // Three cash boxes, 100101 to 100103; the name repeats the id, so a search for part of that
    // number can match the name as well.
    record.row.cashBoxId = 100101 + random.bounded(3);
    record.row.cashBoxName = u"Касса %1"_s.arg(record.row.cashBoxId);
    record.row.operatorId = 1 + int(random.bounded(3));
    record.row.operatorName = kOperators[record.row.operatorId - 1];
    // Twelve documents a day from 1 November 2026, 3000 seconds apart from 08:00. For example, i =
    // 25 falls two days later at 08:50, and i % 12 = 11 is the day's last, at 17:10. The 600
    // documents span 50 days, which covers the 10 to 20 November range used below.
    record.row.issuedAt = QDateTime(QDate(2026, 11, 1).addDays(i / 12), QTime(8, 0).addSecs(i % 12 * 3000));
    // Totals are in hundredths: a whole amount of 0 to 2999, plus 50 on every seventh i. A draw of
    // 1500 for i = 14 gives 150050, the row that the "1500,50" case can match.
    record.row.total = 100 * qint64(random.bounded(3000)) + (i % 7 == 0 ? 50 : 0);
    if (record.row.kind == Kind::Receipt) {
        // 4600000000 + 37·i is different for every i and grows by less than 37·600, so the numbers
        // share their leading digits. 4600011100 is the number i = 300 gets if that document is a
        // receipt.
        record.row.fiscalNumber = QString::number(4600000000LL + i * 37);
        // Joined with a newline, the same way a receipt's goods are kept.
        record.goods = kGoods[random.bounded(kGoods.size())] + u'\n' + kGoods[random.bounded(kGoods.size())];
    }
    // Every kind gets an answer. For deposits and reports the fiscal number is empty, so the
    // answer holds an empty fiscal_id.
    record.answer = R"({"fiscal_id":")" + record.row.fiscalNumber.toUtf8() + R"("})";
    return record;
}

// The rows the filter selects, looked for in every row with the filter's own clause: what the list has to find.
QList<qint64> scanned(const QString& path, const Filter& filter) {
    // Opened read-only with SQLite itself, so that the expected ids come from the journal's WHERE
    // clause run over the table, not from Journal::list.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const vantorix::journal::Clause where = vantorix::journal::whereClause(filter);
    // where.sql is appended right after the table name. The ids come newest first, in the same
    // order list returns them.
    const QByteArray sql = (u"SELECT id FROM documents"_s + where.sql + u" ORDER BY id DESC"_s).toUtf8();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    // Holds the UTF-8 bytes of each text while it is bound. SQLITE_TRANSIENT makes SQLite copy
    // them at once, so it does no harm when a later push_back moves earlier elements.
    std::vector<QByteArray> texts;
    // SQLite parameters count from 1, so value i goes to parameter i + 1. Strings are bound as
    // text and every other value as a 64-bit integer.
    for (int i = 0; i < where.values.size(); ++i) {
        if (where.values[i].typeId() == QMetaType::QString) {
            texts.push_back(where.values[i].toString().toUtf8());
            sqlite3_bind_text(s, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(s, i + 1, where.values[i].toLongLong());
        }
    }
    QList<qint64> ids;
    // Takes every matching row, with no limit, so list(filter, 0, -1) and count can be checked
    // against the whole set.
    while (sqlite3_step(s) == SQLITE_ROW)
        ids << sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return ids;
}

// Keeps the rows' order, so a list can be compared with the order of scanned.
QList<qint64> idsOf(const QList<vantorix::journal::Row>& rows) {
    QList<qint64> ids;
    for (const auto& row : rows)
        ids << row.id;
    return ids;
}

} // namespace

// One file of 600 documents is shared by every test of the suite. It is written once, and the
// tests only open it read-only.
class JournalIndexedSearch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Made on the heap and deleted in TearDownTestSuite, so that the folder, and the file in
        // it, lasts from the first test of the suite to the last.
        dir = new QTemporaryDir;
        path = dir->filePath(u"journal.db"_s);
        Journal journal;
        ASSERT_EQ(journal.open(path), QString());
        // Fixed seed: the same 600 documents on every run.
        QRandomGenerator random(32);
        std::vector<Record> first, second;
        // The first 400 go in as one batch and the other 200 one at a time. With ids from 1, the
        // batch holds 1 to 400 and the single appends 401 to 600.
        for (int i = 0; i < 600; ++i)
            (i < 400 ? first : second).push_back(documentOf(random, i));
        // A batch and single appends keep the same index.
        ASSERT_TRUE(journal.append(std::span(first))) << journal.lastError().toStdString();
        for (Record& record : second)
            ASSERT_TRUE(journal.append(record)) << journal.lastError().toStdString();
    }
    // Deleting the QTemporaryDir removes the folder and the journal file in it.
    static void TearDownTestSuite() { delete dir; }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString path;
};

TEST_F(JournalIndexedSearch, FindsWhatEveryRowWouldShow) {
    const struct {
        const char* what;
        Filter filter;
    } cases[] = {
        {"goods, lower case of upper", {.text = u"сок ябл"_s}},
        {"Kazakh letters, any case", {.text = u"ҚЫМЫЗ"_s}},
        {"Kazakh, lower case of upper", {.text = u"құрт әже"_s}},
        {"Kazakh one letter", {.text = u"ұ"_s}},
        {"two letters", {.text = u"ыр"_s}},
        {"one digit, also an amount", {.text = u"7"_s}},
        {"two letters nobody has", {.text = u"щъ"_s}},
        {"three letters across two words", {.text = u"к б"_s}},
        {"a whole fiscal number", {.text = u"4600011100"_s}},
        {"part of fiscal numbers", {.text = u"0001"_s}},
        {"amount with a decimal comma", {.text = u"1500,50"_s}},
        {"amount in whole tenge, also text", {.text = u"45"_s}},
        {"amount only", {.text = u"29900"_s}},
        {"operator", {.text = u"айгерим"_s}},
        {"operator, Kazakh upper", {.text = u"Қасым"_s}},
        {"quotes are letters", {.text = u"\"arabica\""_s}},
        {"an apostrophe and a keyword", {.text = u"'x' and"_s}},
        {"percent and underscore", {.text = u"45%"_s}},
        {"underscore", {.text = u"н_а"_s}},
        {"guillemets", {.text = u"«өңір»"_s}},
        {"yo", {.text = u"ЁЛК"_s}},
        {"spaces around", {.text = u"  шоколад  "_s}},
        {"nothing found", {.text = u"нет такого товара"_s}},
        {"text and cash box", {.text = u"молоко"_s, .cashBox = 100102u}},
        {"text, kind and cashier", {.text = u"хлеб"_s, .kind = Kind::Receipt, .operatorId = 2}},
        {"text and dates", {.text = u"ірімшік"_s, .from = QDate(2026, 11, 10), .to = QDate(2026, 11, 20)}},
        {"short text and a cashier", {.text = u"ұ"_s, .operatorId = 3}},
        {"kind only", {.kind = Kind::Deposit}},
        {"everything", {}},
    };
    // Opened read-only, the way the page's reader opens it.
    Journal journal;
    ASSERT_EQ(journal.open(path, true), QString());
    for (const auto& c : cases) {
        // The rows that the filter's clause selects when run over every row, newest first.
        const QList<qint64> expected = scanned(path, c.filter);
        // A limit of −1 asks for the whole list. The count has to agree with the number of rows
        // found.
        EXPECT_EQ(idsOf(journal.list(c.filter, 0, -1)), expected) << c.what;
        EXPECT_EQ(journal.count(c.filter), expected.size()) << c.what;
        // A page further down holds the same rows as the whole list there.
        EXPECT_EQ(idsOf(journal.list(c.filter, 5, 20)), expected.mid(5, 20)) << c.what;
        // A search that finds nothing is no error: lastError stays empty for each case.
        EXPECT_EQ(journal.lastError(), QString()) << c.what;
    }
    // Cases that must find something, so that the comparison above is not of two empty lists.
    EXPECT_FALSE(scanned(path, {.text = u"ҚЫМЫЗ"_s}).isEmpty());
    // A text of one letter combined with a cashier filter.
    EXPECT_FALSE(scanned(path, {.text = u"ұ"_s, .operatorId = 3}).isEmpty());
    EXPECT_FALSE(scanned(path, {.text = u"0001"_s}).isEmpty());
}

// A text nobody typed before is looked up among the index's pieces, and every piece of every document is there.
TEST_F(JournalIndexedSearch, EveryTextOfADocumentFindsIt) {
    // Read-only, like the fixture's other test.
    Journal journal;
    ASSERT_EQ(journal.open(path, true), QString());
    // Ids on both sides of the boundary between the batch and the single appends (400 and 401),
    // and the first and last ids.
    for (const qint64 id : {1, 399, 400, 401, 600}) {
        const auto record = journal.record(id);
        ASSERT_TRUE(record.has_value()) << id;
        // The same three fields, joined with newlines, that the previous version's search column
        // held. For a deposit or report the fiscal number and goods are empty, so only the
        // operator's name is searched.
        const QString text = record->row.fiscalNumber + u'\n' + record->goods + u'\n' + record->row.operatorName;
        // Windows of 1, 2, 3 and 7 characters, starting at every third position.
        for (int length : {1, 2, 3, 7}) {
            for (qsizetype from = 0; from + length <= text.size(); from += 3) {
                const QString part = text.mid(from, length);
                // A part with a space at either end or with a newline is skipped: the newline only
                // separates fields, and a part with spaces at its ends would be trimmed into a
                // different text.
                if (part.trimmed() != part || part.contains(u'\n'))
                    continue;
                // Searched in upper case, so every hit also shows that the match ignores case,
                // including for Kazakh letters.
                EXPECT_TRUE(idsOf(journal.list({.text = part.toUpper()}, 0, -1)).contains(id))
                    << id << " " << part.toStdString();
            }
        }
    }
}

namespace {

// The schema of the previous version exactly as that release made it, and its way of writing a document.
const char* const kVersion2Schema =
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
    "ALTER TABLE documents ADD COLUMN original_fiscal_number TEXT NOT NULL DEFAULT '';"
    "CREATE INDEX documents_original ON documents(original_fiscal_number) WHERE original_fiscal_number <> '';"
    "PRAGMA user_version=2;";

// SQLITE_TRANSIENT makes SQLite copy the bytes before bind returns, so the local UTF-8 array may
// be freed afterwards.
void bindText(sqlite3_stmt* s, int index, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(s, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// A null QByteArray is stored as SQL NULL and an empty, non-null one as a zero-length blob. The
// test below checks that the journal keeps the two apart.
void bindBlob(sqlite3_stmt* s, int index, const QByteArray& bytes) {
    if (bytes.isNull())
        sqlite3_bind_null(s, index);
    else
        sqlite3_bind_blob(s, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// Writes one document the way the previous version did: a documents row, then a bodies row under
// the id just given to it. Returns false if either insert did not finish.
bool writeVersion2(sqlite3* db, const Record& record) {
    const auto& r = record.row;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO documents(kind, operation, cashbox_id, cashbox_name, serial_number, "
                       "registration_number, fiscal_number, shift_number, document_number, total, cash, card, "
                       "mobile, operator_id, operator_name, issued_at, goods, search, original_fiscal_number) "
                       "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &s, nullptr);
    // numbers[i] is bound to parameter numberColumns[i]. For example, the sixth value, r.total,
    // goes to parameter 10, the total column; the text columns take the gaps 4 to 7 and 15 to 19.
    const qint64 numbers[] = {int(r.kind), r.operation, r.cashBoxId, r.shiftNumber, r.documentNumber,
                              r.total,     r.cash,      r.card,      r.mobile,      r.operatorId};
    const int numberColumns[] = {1, 2, 3, 8, 9, 10, 11, 12, 13, 14};
    for (size_t i = 0; i < std::size(numbers); ++i)
        sqlite3_bind_int64(s, numberColumns[i], numbers[i]);
    bindText(s, 4, r.cashBoxName);
    bindText(s, 5, r.serialNumber);
    bindText(s, 6, r.registrationNumber);
    bindText(s, 7, r.fiscalNumber);
    bindText(s, 15, r.operatorName);
    // Local time without a zone, to the second.
    bindText(s, 16, r.issuedAt.toString(u"yyyy-MM-dd'T'HH:mm:ss"_s));
    bindText(s, 17, record.goods);
    // The old search column: fiscal number, goods and operator name, joined with newlines and in
    // lower case.
    bindText(s, 18, QStringList{r.fiscalNumber, record.goods, r.operatorName}.join(u'\n').toLower());
    bindText(s, 19, r.originalFiscalNumber);
    bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    // Read right after the documents insert, so the body row takes the same id.
    const qint64 id = sqlite3_last_insert_rowid(db);
    sqlite3_prepare_v2(db, "INSERT INTO bodies(id, client_id, advertising_text, answer, request) VALUES(?, ?, ?, ?, ?)",
                       -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, id);
    bindText(s, 2, record.clientId);
    bindText(s, 3, record.advertisingText);
    bindBlob(s, 4, record.answer);
    bindBlob(s, 5, record.request);
    // The step is on the left of &&, so the body is written even if the documents insert failed,
    // and ok stays false in that case.
    ok = sqlite3_step(s) == SQLITE_DONE && ok;
    sqlite3_finalize(s);
    return ok;
}

} // namespace

// A journal of the previous version, written as that release wrote it: it opens, every document reads back as it
// was written, the search finds its documents through the new index, and new documents go on after them.
TEST(JournalSchema, AVersion2FileComesOverWhole) {
    // A fresh file, written by the previous version's schema and then opened by Journal.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"journal.db"_s);
    // A different seed from the indexed suite, so this file holds other documents.
    QRandomGenerator random(2);
    std::vector<Record> written;
    for (int i = 0; i < 120; ++i) {
        Record record = documentOf(random, i);
        // Fields that documentOf leaves at their defaults are filled in, so that every column has
        // a value to check after the upgrade. Shift numbers run from 0 to 5 and document numbers
        // from 0 to 19.
        record.row.serialNumber = u"VTX-%1"_s.arg(i);
        record.row.registrationNumber = u"0101%1"_s.arg(i);
        record.row.shiftNumber = i / 20;
        record.row.documentNumber = i % 20;
        record.row.cash = record.row.total;
        // Only every third document has a client id and only every fifth an advertising text, so
        // empty and filled text columns are both checked.
        record.clientId = i % 3 == 0 ? u"870412300415"_s : QString();
        record.advertisingText = i % 5 == 0 ? u"Рахмет! Спасибо!"_s : QString();
        // Answers and requests of every shape a body may take: text in two scripts, large, empty or none.
        record.answer = i % 4 == 0 ? QByteArray(R"({"ofd_name":"АО «Қазақтелеком»","n":)") + QByteArray::number(i) + '}'
                        : i % 4 == 1 ? QByteArray(20000, 'a') + QByteArray::number(i)
                                     : R"({"fiscal_id":")" + record.row.fiscalNumber.toUtf8() + R"("})";
        // Requests cycle through null, empty but not null, and JSON, so both NULL and a
        // zero-length blob have to come back unchanged.
        record.request = i % 3 == 0   ? QByteArray()
                         : i % 3 == 1 ? QByteArray("")
                                      : QByteArray(R"({"items":[{"name":"Құрт"}],"n":)") + QByteArray::number(i) + '}';
        // Document 7 becomes a return of document 0. returnsOf checks this after the upgrade.
        if (i == 7)
            record.row.originalFiscalNumber = written.front().row.fiscalNumber;
        written.push_back(record);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // WAL mode, as that release set it, before the schema and the documents are written.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, kVersion2Schema, nullptr, nullptr, nullptr), SQLITE_OK);
    for (const Record& record : written)
        ASSERT_TRUE(writeVersion2(db, record));
    sqlite3_close(db);
    // What the search found in the previous version's file, looking at every row.
    const Filter searches[] = {{.text = u"ҚЫМЫЗ"_s}, {.text = u"ұ"_s}, {.text = u"4600000"_s}, {.text = u"45"_s}};
    // Taken before Journal opens the file, so these are the rows the previous version's file
    // yields, and the new index has to give the same ids.
    QList<QList<qint64>> before;
    for (const Filter& filter : searches)
        before << scanned(path, filter);

    Journal journal;
    // This open upgrades the file. The user_version check at the end shows that it did.
    ASSERT_EQ(journal.open(path), QString());
    for (size_t i = 0; i < written.size(); ++i) {
        // The 120 rows were inserted into an empty table, so written[i] has id i + 1.
        const auto read = journal.record(qint64(i) + 1);
        ASSERT_TRUE(read.has_value()) << i;
        const Record& w = written[i];
        EXPECT_EQ(read->answer, w.answer) << i;
        EXPECT_EQ(read->request, w.request) << i;
        // QByteArray's == counts null and empty as equal, so whether the request is null is
        // compared on its own.
        EXPECT_EQ(read->request.isNull(), w.request.isNull()) << i;
        EXPECT_EQ(read->goods, w.goods) << i;
        EXPECT_EQ(read->clientId, w.clientId) << i;
        EXPECT_EQ(read->advertisingText, w.advertisingText) << i;
        const auto& a = read->row;
        const auto& b = w.row;
        // All the row's fields in one comparison, so a failure shows every field that differs.
        EXPECT_EQ(std::tuple(a.kind, a.operation, a.cashBoxId, a.cashBoxName, a.serialNumber, a.registrationNumber,
                             a.fiscalNumber, a.shiftNumber, a.documentNumber, a.total, a.cash, a.card, a.mobile,
                             a.operatorId, a.operatorName, a.issuedAt, a.originalFiscalNumber),
                  std::tuple(b.kind, b.operation, b.cashBoxId, b.cashBoxName, b.serialNumber, b.registrationNumber,
                             b.fiscalNumber, b.shiftNumber, b.documentNumber, b.total, b.cash, b.card, b.mobile,
                             b.operatorId, b.operatorName, b.issuedAt, b.originalFiscalNumber))
            << i;
    }
    for (size_t i = 0; i < std::size(searches); ++i) {
        // Guards against two empty lists comparing equal.
        EXPECT_FALSE(before[qsizetype(i)].isEmpty()) << i;
        EXPECT_EQ(idsOf(journal.list(searches[i], 0, -1)), before[qsizetype(i)]) << i;
    }
    // The single return is document 7, which names document 0's fiscal number.
    EXPECT_EQ(journal.returnsOf(written.front().row.fiscalNumber).size(), 1);

    Record next = documentOf(random, 500);
    // Goods that no other document has, so the upper-case search must find exactly this document,
    // through an index that has to cover documents added after the upgrade.
    next.goods = u"Жаңа тауар"_s;
    ASSERT_TRUE(journal.append(next));
    EXPECT_EQ(idsOf(journal.list({.text = u"ЖАҢА"_s}, 0, -1)), QList<qint64>{next.row.id});
    // Closed before SQLite opens the file directly.
    journal.close();

    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The upgrade wrote the current schema version into the file.
    EXPECT_EQ(sqlite3_column_int(s, 0), Journal::kSchemaVersion);
    sqlite3_finalize(s);
    // The bodies are packed: far smaller than the 20 000 bytes some of them were written with.
    sqlite3_prepare_v2(db, "SELECT max(length(answer)) FROM bodies", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // Some answers were written with more than 20 000 bytes, yet every answer read back equal
    // above, so the packed form is unpacked when a document is read.
    EXPECT_LT(sqlite3_column_int(s, 0), 1000);
    sqlite3_finalize(s);
    // SQLite's own check of the whole file after the upgrade.
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(db);
}
