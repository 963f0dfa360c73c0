#pragma once
// The simulator's ledger on disk: one SQLite file in WAL mode with a schema version.
//
// Every accepted operation runs inside one Transaction and is committed (synchronous=FULL) before its answer is
// written, so an answer that reached the client is never lost, even if the process is killed right after.

#include "simulator/wire.h"

#include <sqlite3.h>

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantorix::sim {

class Database;

class Statement {
public:
    // A statement of its own, finalised at the end.
    Statement(sqlite3* db, const char* sql);
    // The connection's prepared copy of `sql`, reset and handed back at the end: a receipt runs a dozen statements,
    // and compiling them anew each time cost more than the rest of its work together.
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, const std::string& value);
    Statement& bindNull(int index);
    // True while a row is available; false when done. Throws on failure.
    bool step();
    void run() { step(); }
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    Database* m_owner = nullptr; // set when the statement came from the connection's cache
};

class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_db; }
    void exec(const char* sql);
    std::int64_t lastInsertId() const;
    int schemaVersion();

    // Group commit: one transaction that several operations join (each through its own Transaction, which then
    // becomes a savepoint), made durable by one commit. Nothing done in the group may be acknowledged before
    // commitGroup() has returned.
    void beginGroup();
    void commitGroup(); // throws when the commit fails; the group is then rolled back
    void rollbackGroup();
    bool inGroup() const { return m_inGroup; }

private:
    friend class Statement;
    sqlite3_stmt* cachedStatement(const char* sql);
    void giveBack(const char* sql, sqlite3_stmt* stmt);

    sqlite3* m_db = nullptr;
    bool m_inGroup = false;
    std::mutex m_cacheMutex;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> m_idle; // prepared statements not in use, by text
};

// BEGIN IMMEDIATE so that two writers never upgrade into a deadlock; rolls back unless committed. Inside a group
// it is a savepoint: commit() keeps its changes for the group's commit, and leaving without commit() undoes only
// its own changes.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& m_db;
    bool m_nested = false;
    bool m_done = false;
};

// The version this program writes; migrate() brings any older file up to it.
inline constexpr int kSchemaVersion = 3;
// Brings the file from its recorded version to kSchemaVersion in one transaction; refuses newer files.
void migrate(Database& db);
// True when the schema holds no operator yet (a fresh file).
bool isEmpty(Database& db);
// Removes every row, keeping the schema, so that a reset can seed afresh.
void clearAll(Database& db);

struct Ofd {
    std::string uid;
    std::string name;
    std::string host;
    int port = 0;
    std::string vendorIdPrefix;
    std::string consumerAddress;
};

struct Operator {
    std::int64_t id = 0;
    std::string name;
    std::string accessPin;
    int role = 0;
    std::int64_t ownerId = 0;
    std::string email;
    std::vector<std::int64_t> bindings;
    Json customData; // null when absent
};

inline constexpr int kRoleAdministrator = 1;
inline constexpr int kRoleSeniorCashier = 2;
inline constexpr int kRoleCashier = 3;

struct CashBox {
    std::int64_t id = 0;
    std::uint32_t ofdId = 0;
    std::uint32_t ofdToken = 0;
    std::string ofdUid;
    std::string localName;
    std::string vendorId;
    Json regInfo;  // null while the cash box has no registration data
    Json settings; // what the configurator edits or passes through: switches, VAT certificate, custom_data...
    // The engine's own state.
    int shiftState = 0; // 0 closed, 1 opened
    int frShiftNumber = 1;
    int shiftDocumentNumber = 1;
    std::string shiftOpenDate;  // date-time text, empty when never
    std::string shiftCloseDate; // date-time text, empty when never
    Tiyn cash = 0;
    Tiyn revenue = 0;
    std::array<Tiyn, 4> nonNullable{};
    std::array<Tiyn, 4> startNonNullable{};
    std::int64_t printedDocumentNumber = 0; // lifetime document counter
    // Set by the fiscal data operator: a blocked cash box takes no fiscal operation.
    bool isBlocked = false;
    std::string blockedInfo;
    // Working without the fiscal data operator; documents made meanwhile wait to be sent.
    bool isOffline = false;
    std::string offlineStartDate; // date-time text, empty when never
    std::string offlineEndDate;   // date-time text, empty when never
    int offlineTicketNumber = 0;  // receipts of the current offline period
};

// One line of a shift's running totals: a dimension ("section", "operator", "tax", "payment", ...), a key within
// it, the operation type, and what has been added up.
struct TotalLine {
    std::string dimension;
    std::string key;
    int operation = 0;
    std::int64_t count = 0;
    Tiyn sum = 0;
    Tiyn extra = 0;
};

// An operation (a receipt, a cash placement, a Z report) done under an idempotency key: the digest of the request it
// was done for and the answer given.
struct KeyedAnswer {
    std::string digest;
    std::string answer; // the answer's wire text
};

class Store {
public:
    explicit Store(Database& db) : m_db(db) {}
    Database& db() { return m_db; }

    std::vector<Ofd> ofds();
    std::optional<Ofd> ofd(const std::string& uid);
    void insertOfd(const Ofd& ofd, int position);

    std::vector<Operator> operators();
    std::optional<Operator> operatorByPin(const std::string& pin);
    std::optional<Operator> operatorById(std::int64_t id);
    std::int64_t insertOperator(const Operator& op);
    void updateOperator(const Operator& op);
    void deleteOperator(std::int64_t id);
    int administratorCount();

    std::vector<CashBox> cashBoxes();
    std::optional<CashBox> cashBoxById(std::int64_t id);
    std::optional<CashBox> cashBoxByOfdId(std::uint32_t ofdId);
    std::int64_t insertCashBox(const CashBox& box);
    // Writes every column of the row; callers decide which members they changed.
    void updateCashBox(const CashBox& box);
    void deleteCashBox(std::int64_t id);

    // Serial numbers handed out by GetVendorId and not yet taken by a cash box.
    void insertVendorId(const std::string& serial, const std::string& ofdUid, std::int64_t milliseconds);
    std::optional<std::string> takeVendorId(const std::string& ofdUid);
    std::int64_t lastVendorMilliseconds();

    void addTotal(std::int64_t kkmId, int shift, const TotalLine& line);
    std::vector<TotalLine> totals(std::int64_t kkmId, int shift);

    std::int64_t insertDocument(std::int64_t kkmId, int shift, int documentNumber, int kind, int operation,
                                std::int64_t operatorId, const std::string& created, Tiyn total, Tiyn cashDelta,
                                const std::string& answer);

    // Operations by the idempotency key they were sent with; the keys of all of them share one table.
    std::optional<KeyedAnswer> answerByKey(const std::string& key);
    void insertOperationKey(const std::string& key, const std::string& digest, std::int64_t documentId);

private:
    Database& m_db;
};

} // namespace vantorix::sim
