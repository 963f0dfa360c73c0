// The journal of issued documents: every receipt, cash placement and shift report the cash core accepted, kept in
// an SQLite file so that it can be found, shown and printed again after its viewer is closed.
//
//     vantorix::journal::Journal journal;
//     if (const QString error = journal.open(folder + "journal.db"); !error.isEmpty()) ...;   // says why
//     journal.append(record);                                    // durable once it returns true
//     auto rows = journal.list({.text = "1500"}, 0, 200);        // newest first
//
// One Journal is one connection and belongs to one thread; a writer and a reader each open their own. The file is
// in WAL mode with full sync, so an append that returned has reached the disk and a killed writer leaves a
// readable file. Everything the user types is bound as a parameter.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>

struct sqlite3;
struct sqlite3_stmt;

namespace vantorix::journal {

// Stored as these numbers; never renumber.
enum class Kind : int {
    Receipt = 0,
    Deposit = 1,
    Withdrawal = 2,
    XReport = 3,
    ZReport = 4,
    SectionReport = 5,
    CashierReport = 6,
};
inline constexpr int kKindCount = 7;

// The columns a list shows and searches; money in hundredths of a tenge.
struct Row {
    qint64 id = 0;
    Kind kind = Kind::Receipt;
    int operation = -1; // receipts: the operation of the answer (TOperationTypeEnum); -1 otherwise
    quint32 cashBoxId = 0;
    QString cashBoxName;
    QString serialNumber;
    QString registrationNumber;
    QString fiscalNumber;
    qint32 shiftNumber = 0;
    qint32 documentNumber = 0;
    qint64 total = 0;
    qint64 cash = 0;
    qint64 card = 0;
    qint64 mobile = 0;
    qint32 operatorId = 0;
    QString operatorName;
    QDateTime issuedAt;           // local time of the workstation when the answer came
    QString originalFiscalNumber; // a return issued against a kept receipt: that receipt's fiscal number
};

// A whole entry: the row plus what the document is built from again.
struct Record {
    Row row;
    QString goods;           // the positions' names, one a line, for the search
    QString clientId;        // receipts: the buyer's number as the page showed it
    QString advertisingText; // receipts: the cash box's advertising text at the time
    QByteArray answer;       // the cash core's answer exactly as received
    QByteArray request;      // receipts: the request as sent, without its PIN
};

struct Filter {
    QString text;                   // fiscal number, amount, goods name or operator; empty: any
    std::optional<quint32> cashBox; // ofd_id
    std::optional<Kind> kind;
    QDate from;                       // invalid: open
    QDate to;                         // inclusive; invalid: open
    std::optional<qint32> operatorId; // a cashier's own documents
};

// Builds the WHERE clause of a filter (starting with " WHERE", or empty) and the values bound to its "?" in order.
// Public so that the benchmark can run the very statement the list runs.
struct Clause {
    QString sql;
    QList<QVariant> values;
};
Clause whereClause(const Filter& filter);

// Why a journal cannot be used, so that the page can say what to do about it.
enum class Failure { None, NotWritable, Damaged, DiskFull, NewerVersion, Other };

class Journal {
public:
    // The version the schema is migrated to on open.
    static constexpr int kSchemaVersion = 3;

    Journal() = default;
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Opens (creating the file and its folder if needed) and migrates. Returns an empty text, or why the
    // journal cannot be used; the object is then closed. Two connections may open a new file at the same moment.
    // `readOnly` never creates or migrates: until the writer has made and set up the file, it reads an empty journal.
    QString open(const QString& path, bool readOnly = false);
    bool isOpen() const { return m_db != nullptr || m_waiting; }
    void close();

    // One transaction; true once it is on disk. Sets `record.row.id`. On false, lastError() says why.
    bool append(Record& record);
    // Several in one transaction (an import, a benchmark's fill): all or none.
    bool append(std::span<Record> records);

    // Newest first; `limit` < 0 for all. The rows are those whereClause(filter) selects; a text is looked up in the
    // search index rather than in every row.
    QList<Row> list(const Filter& filter, qint64 offset, qint64 limit);
    // The statement list() runs, with its values (limit and offset last), so that a benchmark can run it bare.
    Clause listStatement(const Filter& filter, qint64 offset, qint64 limit);
    qint64 count(const Filter& filter);
    std::optional<Record> record(qint64 id);
    // The returns issued against the receipt with this fiscal number, oldest first.
    QList<Record> returnsOf(const QString& fiscalNumber);
    // The cash boxes that occur (in the documents of `operatorId` when given), by ofd_id, with the last name seen.
    QList<QPair<quint32, QString>> cashBoxes(std::optional<qint32> operatorId = std::nullopt);

    // The technical reason of the last failure (SQLite's words) and its kind.
    QString lastError() const { return m_error; }
    Failure lastFailure() const { return m_failure; }

private:
    // How long a connection waits for another that holds the file, and for another's migration of a large file.
    static constexpr int kBusyTimeoutMs = 5000;
    static constexpr int kMigrationTimeoutMs = 600000;
    // The version that indexed the texts and packed the bodies.
    static constexpr int kIndexedVersion = 3;
    // A search of three letters or more looks for documents with this many of its rarest pieces; one of one or two
    // letters for those with any piece holding it, unless more pieces than this do.
    static constexpr int kPiecesPerSearch = 3;
    static constexpr int kPiecesOfShortText = 200;

    struct TextPlan {
        enum { None, Index, Scan } how; // no document holds the text; look it up in the index; walk the documents
        QString match;                  // Index: the index's query
    };

    bool connect();
    bool useWriteAheadLog();
    std::optional<int> schemaVersion();
    bool newerThanKnown(int version);
    bool checkVersion();
    bool ready();
    bool exec(const char* sql);
    bool insert(std::span<Record> records);
    bool stepOnce(sqlite3_stmt* statement);
    bool countPieces(const QHash<QString, qint64>& pieces);
    bool migrate();
    bool indexAndPack();
    TextPlan planText(const QString& lowered);
    std::optional<Clause> matchingIds(const Filter& filter, qint64 enough);
    QString fail(const QString& what);
    void classify(int code);

    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    bool m_waiting = false; // read-only, and the file or its schema is not there yet
    QString m_error;
    Failure m_failure = Failure::None;
};

// What a call of the journal's library gives back: the value, or the reason there is none. Nothing the journal's
// library is asked to do throws: the mapper's and the data module's errors are caught at its door and become the
// result's error text.
template <typename T> struct Result {
    std::optional<T> value;
    QString error; // why there is no value; empty when there is one

    static Result failed(QString why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const& { return *value; }
    T& operator*() & { return *value; }
    T&& operator*() && { return std::move(*value); }
    const T* operator->() const { return &*value; }
    T* operator->() { return &*value; }
};

// The file name in the program's data folder.
inline constexpr const char* kFileName = "journal.db";

} // namespace vantorix::journal
