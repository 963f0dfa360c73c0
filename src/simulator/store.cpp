/*
 * Keeps the simulator's state in one SQLite file and maps its rows to the plain structs Store
 * hands out. Database owns the connection, sets WAL mode, full sync and foreign keys, and keeps a
 * pool of prepared statements keyed by SQL text; a Statement built from a Database borrows one
 * from that pool and gives it back on destruction. Transaction opens BEGIN IMMEDIATE, or a
 * savepoint while a group commit is open, and rolls back unless commit() ran. migrate() runs the
 * schema steps from the file's user_version up to kSchemaVersion before any Store query, and each
 * Store method is one or two statements over the fixed column lists below.
 */
#include "simulator/store.h"

#include <functional>

namespace vantorix::sim {

namespace {

// Every SQLite failure becomes a ServiceError with status 500, the caller's context, then SQLite's
// own message for the connection.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw ServiceError(code::kDbError, 500, what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// Operator bindings are stored as a JSON array of integers, e.g. {3, 7} becomes "[3,7]".
std::string bindingsText(const std::vector<std::int64_t>& bindings) {
    return wireText(Json(bindings));
}

// Parsing without exceptions: text that is not JSON yields a discarded value, which is not an
// array, so the result is empty rather than an error.
std::vector<std::int64_t> bindingsFrom(const std::string& text) {
    std::vector<std::int64_t> result;
    const Json parsed = Json::parse(text, nullptr, false);
    // Elements that are not integers are dropped silently, so "[1,\"x\",2.5,4]" reads back as {1,
    // 4}.
    if (parsed.is_array())
        for (const auto& element : parsed)
            if (element.is_number_integer())
                result.push_back(element.get<std::int64_t>());
    return result;
}

// SQL NULL maps to a JSON null, which is how optional members such as customData and regInfo read
// back as absent.
Json jsonFrom(const Statement& st, int column) {
    if (st.isNull(column))
        return nullptr;
    Json parsed = Json::parse(st.text(column), nullptr, false);
    // Unparseable stored text also reads as null instead of throwing, so one damaged cell does not
    // make the whole row unreadable.
    return parsed.is_discarded() ? Json() : parsed;
}

// The reverse of jsonFrom: a null value is written as SQL NULL, not as the text "null", so
// isNull() sees it on the way back.
void bindJson(Statement& st, int index, const Json& value) {
    if (value.is_null())
        st.bindNull(index);
    else
        st.bind(index, value.dump());
}

} // namespace

// A private statement outside the pool; length -1 makes SQLite read the text up to its terminating
// NUL. A failed prepare throws, so the destructor never sees a half-built object.
Statement::Statement(sqlite3* db, const char* sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        fail(db, std::string("prepare ") + sql);
}

// The pooled form: m_owner marks that the destructor must return the handle to the pool instead of
// finalising it.
Statement::Statement(Database& db, const char* sql) : m_db(db.handle()), m_owner(&db) {
    m_stmt = db.cachedStatement(sql);
}

// The pool key comes from sqlite3_sql, the statement's own copy of its text, so it matches the
// text later lookups pass to cachedStatement.
Statement::~Statement() {
    if (m_owner)
        m_owner->giveBack(sqlite3_sql(m_stmt), m_stmt);
    else
        sqlite3_finalize(m_stmt);
}

Statement& Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

Statement& Statement::bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as the result of
    // bindingsText may be destroyed before step(). The explicit size keeps embedded NUL bytes.
    sqlite3_bind_text(m_stmt, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int index) {
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

// Any code other than ROW or DONE (busy past the timeout, constraint violation) throws, so run()
// on a duplicate UNIQUE value surfaces as a kDbError.
bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, "step");
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

std::string Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // SQLite returns a null pointer for a NULL column, read here as an empty string; the byte
    // count keeps embedded NULs that strlen would cut off.
    return data ? std::string(data, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Database::Database(const std::string& path) {
    // FULLMUTEX opens the connection in serialized mode, so one handle may be used from several
    // threads. CREATE makes a missing file a fresh empty database, which migrate() then fills.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still allocate a handle carrying the error message; it is read first,
        // then the handle is closed so it does not leak.
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    // Waits up to 5000 ms for another connection's lock before a statement fails with SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    exec("PRAGMA journal_mode=WAL");
    // FULL: a commit is on the disk before the answer leaves, not only in the operating system's cache.
    exec("PRAGMA synchronous=FULL");
    // Foreign key enforcement is per connection and off by default in SQLite; the ON DELETE
    // CASCADE from receipt_keys to documents depends on it.
    exec("PRAGMA foreign_keys=ON");
}

Database::~Database() {
    // sqlite3_close returns SQLITE_BUSY while prepared statements remain unfinalised, so the
    // pooled ones are finalised first.
    for (auto& [sql, statements] : m_idle)
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

// Hands out an idle prepared statement for the text, or compiles a new one. The mutex covers only
// the pool lookup; compiling happens outside it.
sqlite3_stmt* Database::cachedStatement(const char* sql) {
    {
        std::lock_guard lock(m_cacheMutex);
        const auto it = m_idle.find(sql);
        // Popping the statement removes it from the pool, so two live Statements never share one
        // handle; a second user of the same text falls through and compiles its own.
        if (it != m_idle.end() && !it->second.empty()) {
            sqlite3_stmt* stmt = it->second.back();
            it->second.pop_back();
            return stmt;
        }
    }
    // None idle: the first use, or the same text in use twice at once (a query inside another's loop).
    sqlite3_stmt* stmt = nullptr;
    // PERSISTENT tells SQLite the statement will be kept long, since giveBack pools it instead of
    // finalising. When two copies of one text were live, both are pooled on return, so each pool
    // grows to the largest concurrent use.
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        fail(m_db, std::string("prepare ") + sql);
    return stmt;
}

void Database::giveBack(const char* sql, sqlite3_stmt* stmt) {
    // Reset and cleared bindings let the next borrower start from the first row with every
    // parameter NULL, as a fresh statement would.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    std::lock_guard lock(m_cacheMutex);
    m_idle[sql].push_back(stmt);
}

// IMMEDIATE takes the write lock at once, so operations that join the group do not have to upgrade
// from a read lock later.
void Database::beginGroup() {
    exec("BEGIN IMMEDIATE");
    m_inGroup = true;
}

void Database::commitGroup() {
    // The flag is cleared before COMMIT, so even when the commit throws, later Transactions begin
    // on their own instead of trying to nest in a group that is gone.
    m_inGroup = false;
    try {
        exec("COMMIT");
    } catch (...) {
        // A failed COMMIT can leave the transaction open; rolling back here ends it before the
        // error is rethrown, and its result is ignored because the original error is the one
        // reported.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::rollbackGroup() {
    m_inGroup = false;
    // The rollback result is not checked: SQLite may already have rolled the group back after an
    // error, in which case this ROLLBACK fails harmlessly.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// sqlite3_exec runs every semicolon-separated statement in the text, which lets the migration
// steps and clearAll pass whole scripts; the error text is SQLite-allocated and freed after
// copying.
void Database::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw ServiceError(code::kDbError, 500, message);
    }
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int Database::schemaVersion() {
    Statement st(m_db, "PRAGMA user_version");
    return st.step() ? int(st.integer(0)) : 0;
}

Transaction::Transaction(Database& db) : m_db(db), m_nested(db.inGroup()) {
    // A failure that made SQLite roll the whole group back leaves no transaction to nest in: a savepoint would
    // start one of its own and its changes would escape the group's fate.
    if (m_nested && sqlite3_get_autocommit(m_db.handle()))
        throw ServiceError(code::kDbError, 500, "the group transaction was rolled back");
    // Every nested Transaction uses the savepoint name "operation"; SQLite resolves ROLLBACK TO
    // and RELEASE against the innermost savepoint of that name.
    m_db.exec(m_nested ? "SAVEPOINT operation" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // Inside a group, ROLLBACK TO undoes this operation's changes but leaves the savepoint open;
    // the RELEASE that follows removes it so the group's transaction goes on with only earlier
    // work.
    if (!m_done)
        sqlite3_exec(m_db.handle(), m_nested ? "ROLLBACK TO operation; RELEASE operation" : "ROLLBACK", nullptr,
                     nullptr, nullptr);
}

void Transaction::commit() {
    // m_done is set only after the commit succeeded; if exec throws, the destructor still rolls
    // back.
    m_db.exec(m_nested ? "RELEASE operation" : "COMMIT");
    m_done = true;
}

namespace {

// Each step brings the schema from version i to i + 1.
const std::vector<std::function<void(Database&)>>& migrationSteps() {
    // Index v upgrades version v to v + 1, so the vector must hold exactly kSchemaVersion entries
    // for the loop in migrate(). Appending a step means raising kSchemaVersion, never editing one
    // already shipped.
    static const std::vector<std::function<void(Database&)>> steps = {
        [](Database& db) {
            db.exec(R"sql(
CREATE TABLE ofd (
    uid TEXT PRIMARY KEY, name TEXT NOT NULL, host TEXT NOT NULL, port INTEGER NOT NULL,
    vendor_prefix TEXT NOT NULL, consumer_address TEXT NOT NULL, position INTEGER NOT NULL);
CREATE TABLE operators (
    id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, access_pin TEXT NOT NULL UNIQUE,
    role INTEGER NOT NULL, owner_id INTEGER NOT NULL DEFAULT 0, email TEXT NOT NULL DEFAULT '',
    bindings TEXT NOT NULL DEFAULT '[]', custom_data TEXT);
CREATE TABLE kkm (
    id INTEGER PRIMARY KEY AUTOINCREMENT, ofd_id INTEGER NOT NULL UNIQUE, ofd_token INTEGER NOT NULL,
    ofd_uid TEXT NOT NULL, local_name TEXT NOT NULL, vendor_id TEXT NOT NULL, reg_info TEXT,
    settings TEXT NOT NULL, shift_state INTEGER NOT NULL, fr_shift_number INTEGER NOT NULL,
    shift_document_number INTEGER NOT NULL, shift_open_date TEXT NOT NULL, shift_close_date TEXT NOT NULL,
    cash INTEGER NOT NULL, revenue INTEGER NOT NULL,
    nn0 INTEGER NOT NULL, nn1 INTEGER NOT NULL, nn2 INTEGER NOT NULL, nn3 INTEGER NOT NULL,
    snn0 INTEGER NOT NULL, snn1 INTEGER NOT NULL, snn2 INTEGER NOT NULL, snn3 INTEGER NOT NULL,
    printed_number INTEGER NOT NULL);
CREATE TABLE vendor_ids (
    serial TEXT PRIMARY KEY, ofd_uid TEXT NOT NULL, issued_ms INTEGER NOT NULL, taken INTEGER NOT NULL DEFAULT 0);
CREATE TABLE shift_totals (
    kkm_id INTEGER NOT NULL, shift_number INTEGER NOT NULL, dimension TEXT NOT NULL, key TEXT NOT NULL,
    operation INTEGER NOT NULL, count INTEGER NOT NULL, sum INTEGER NOT NULL, extra INTEGER NOT NULL,
    PRIMARY KEY (kkm_id, shift_number, dimension, key, operation));
CREATE TABLE documents (
    id INTEGER PRIMARY KEY AUTOINCREMENT, kkm_id INTEGER NOT NULL, shift_number INTEGER NOT NULL,
    document_number INTEGER NOT NULL, kind INTEGER NOT NULL, operation INTEGER NOT NULL,
    operator_id INTEGER NOT NULL, created TEXT NOT NULL, total INTEGER NOT NULL, cash_delta INTEGER NOT NULL,
    answer TEXT NOT NULL);
CREATE INDEX documents_by_shift ON documents (kkm_id, shift_number);
)sql");
        },
        [](Database& db) {
            db.exec(R"sql(
ALTER TABLE kkm ADD COLUMN is_blocked INTEGER NOT NULL DEFAULT 0;
ALTER TABLE kkm ADD COLUMN blocked_info TEXT NOT NULL DEFAULT '';
ALTER TABLE kkm ADD COLUMN is_offline INTEGER NOT NULL DEFAULT 0;
ALTER TABLE kkm ADD COLUMN offline_start_date TEXT NOT NULL DEFAULT '';
ALTER TABLE kkm ADD COLUMN offline_end_date TEXT NOT NULL DEFAULT '';
ALTER TABLE kkm ADD COLUMN offline_ticket_number INTEGER NOT NULL DEFAULT 0;
)sql");
        },
        [](Database& db) {
            // The cascade deletes a key together with its document, so answerByKey never joins to
            // a missing row.
            db.exec(R"sql(
CREATE TABLE receipt_keys (
    key TEXT PRIMARY KEY, digest TEXT NOT NULL,
    document_id INTEGER NOT NULL REFERENCES documents (id) ON DELETE CASCADE);
)sql");
        },
    };
    return steps;
}

} // namespace

// Example: a file at version 1 runs steps[1] and steps[2] and is stamped 3; a fresh file at 0 runs
// all three.
void migrate(Database& db) {
    const int version = db.schemaVersion();
    // A file stamped higher than this program knows is refused before anything is written to it.
    if (version > kSchemaVersion)
        throw std::runtime_error("the database was written by a newer simulator (schema " + std::to_string(version) +
                                 ")");
    if (version == kSchemaVersion)
        return;
    Transaction tx(db);
    const auto& steps = migrationSteps();
    // All steps and the version stamp share one transaction, so a failure midway leaves the file
    // at its old version with none of the new tables.
    for (int v = version; v < kSchemaVersion; ++v)
        steps[size_t(v)](db);
    // The stamp is written inside the transaction so it commits or rolls back with the schema
    // changes.
    db.exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    tx.commit();
}

bool isEmpty(Database& db) {
    Statement st(db, "SELECT COUNT(*) FROM operators");
    // A failed step would give false, but COUNT(*) always yields one row, so the answer depends
    // only on whether operators has rows.
    return st.step() && st.integer(0) == 0;
}

void clearAll(Database& db) {
    // receipt_keys is cleared before documents, which it references. Clearing sqlite_sequence
    // restarts every AUTOINCREMENT counter, so reseeded rows get ids from 1 again.
    db.exec("DELETE FROM receipt_keys; DELETE FROM documents; DELETE FROM shift_totals; DELETE FROM vendor_ids; DELETE "
            "FROM kkm;"
            "DELETE FROM operators; DELETE FROM ofd; DELETE FROM sqlite_sequence;");
}

// --- OFD ----------------------------------------------------------------------------------------------------------

namespace {
// Column indexes follow the order of kOfdColumns; the two must change together.
Ofd ofdFrom(const Statement& st) {
    return Ofd{st.text(0), st.text(1), st.text(2), int(st.integer(3)), st.text(4), st.text(5)};
}
// The trailing space lets callers append a WHERE or ORDER BY clause directly.
constexpr const char* kOfdColumns = "SELECT uid, name, host, port, vendor_prefix, consumer_address FROM ofd ";
} // namespace

std::vector<Ofd> Store::ofds() {
    Statement st(m_db, (std::string(kOfdColumns) + "ORDER BY position").c_str());
    std::vector<Ofd> result;
    while (st.step())
        result.push_back(ofdFrom(st));
    return result;
}

std::optional<Ofd> Store::ofd(const std::string& uid) {
    Statement st(m_db, (std::string(kOfdColumns) + "WHERE uid = ?").c_str());
    st.bind(1, uid);
    if (st.step())
        return ofdFrom(st);
    return std::nullopt;
}

// The VALUES list is positional over all seven table columns, so position must stay the last
// column of ofd.
void Store::insertOfd(const Ofd& ofd, int position) {
    Statement st(m_db, "INSERT INTO ofd VALUES (?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, ofd.uid).bind(2, ofd.name).bind(3, ofd.host).bind(4, ofd.port).bind(5, ofd.vendorIdPrefix);
    st.bind(6, ofd.consumerAddress).bind(7, position).run();
}

// --- operators ----------------------------------------------------------------------------------------------------

namespace {
constexpr const char* kOperatorColumns =
    "SELECT id, name, access_pin, role, owner_id, email, bindings, custom_data FROM operators ";

// Indexes follow kOperatorColumns; bindings text that fails to parse reads as an empty list rather
// than an error.
Operator operatorFrom(const Statement& st) {
    Operator op;
    op.id = st.integer(0);
    op.name = st.text(1);
    op.accessPin = st.text(2);
    op.role = int(st.integer(3));
    op.ownerId = st.integer(4);
    op.email = st.text(5);
    op.bindings = bindingsFrom(st.text(6));
    op.customData = jsonFrom(st, 7);
    return op;
}
} // namespace

std::vector<Operator> Store::operators() {
    Statement st(m_db, (std::string(kOperatorColumns) + "ORDER BY id").c_str());
    std::vector<Operator> result;
    while (st.step())
        result.push_back(operatorFrom(st));
    return result;
}

std::optional<Operator> Store::operatorByPin(const std::string& pin) {
    Statement st(m_db, (std::string(kOperatorColumns) + "WHERE access_pin = ?").c_str());
    st.bind(1, pin);
    if (st.step())
        return operatorFrom(st);
    return std::nullopt;
}

std::optional<Operator> Store::operatorById(std::int64_t id) {
    Statement st(m_db, (std::string(kOperatorColumns) + "WHERE id = ?").c_str());
    st.bind(1, id);
    if (st.step())
        return operatorFrom(st);
    return std::nullopt;
}

// access_pin is UNIQUE, so inserting a pin already in use makes step() throw instead of adding a
// second operator.
std::int64_t Store::insertOperator(const Operator& op) {
    Statement st(m_db, "INSERT INTO operators (name, access_pin, role, owner_id, email, bindings, custom_data)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, op.name).bind(2, op.accessPin).bind(3, op.role).bind(4, op.ownerId).bind(5, op.email);
    st.bind(6, bindingsText(op.bindings));
    bindJson(st, 7, op.customData);
    st.run();
    return m_db.lastInsertId();
}

void Store::updateOperator(const Operator& op) {
    Statement st(m_db, "UPDATE operators SET name = ?, access_pin = ?, role = ?, owner_id = ?, email = ?,"
                       " bindings = ?, custom_data = ? WHERE id = ?");
    st.bind(1, op.name).bind(2, op.accessPin).bind(3, op.role).bind(4, op.ownerId).bind(5, op.email);
    st.bind(6, bindingsText(op.bindings));
    bindJson(st, 7, op.customData);
    st.bind(8, op.id).run();
}

void Store::deleteOperator(std::int64_t id) {
    Statement st(m_db, "DELETE FROM operators WHERE id = ?");
    st.bind(1, id).run();
}

// Role 1 is kRoleAdministrator.
int Store::administratorCount() {
    Statement st(m_db, "SELECT COUNT(*) FROM operators WHERE role = 1");
    return st.step() ? int(st.integer(0)) : 0;
}

// --- cash boxes ---------------------------------------------------------------------------------------------------

namespace {
constexpr const char* kCashBoxColumns =
    "SELECT id, ofd_id, ofd_token, ofd_uid, local_name, vendor_id, reg_info, settings, shift_state, fr_shift_number,"
    " shift_document_number, shift_open_date, shift_close_date, cash, revenue, nn0, nn1, nn2, nn3,"
    " snn0, snn1, snn2, snn3, printed_number, is_blocked, blocked_info, is_offline, offline_start_date,"
    " offline_end_date, offline_ticket_number FROM kkm ";

// Indexes 0 to 29 follow kCashBoxColumns in order; bindCashBox uses the same order shifted by one,
// since it leaves out id.
CashBox cashBoxFrom(const Statement& st) {
    CashBox box;
    box.id = st.integer(0);
    box.ofdId = std::uint32_t(st.integer(1));
    box.ofdToken = std::uint32_t(st.integer(2));
    box.ofdUid = st.text(3);
    box.localName = st.text(4);
    box.vendorId = st.text(5);
    box.regInfo = jsonFrom(st, 6);
    box.settings = jsonFrom(st, 7);
    // settings always leaves here as a JSON object, even when the stored text is NULL, unparseable
    // or another JSON type, so callers may index it by name.
    if (!box.settings.is_object())
        box.settings = Json::object();
    box.shiftState = int(st.integer(8));
    box.frShiftNumber = int(st.integer(9));
    box.shiftDocumentNumber = int(st.integer(10));
    box.shiftOpenDate = st.text(11);
    box.shiftCloseDate = st.text(12);
    box.cash = st.integer(13);
    box.revenue = st.integer(14);
    // nn0 to nn3 sit at 15 to 18 and snn0 to snn3 at 19 to 22, hence the offsets of 4 between the
    // two series.
    for (int i = 0; i < 4; ++i) {
        box.nonNullable[size_t(i)] = st.integer(15 + i);
        box.startNonNullable[size_t(i)] = st.integer(19 + i);
    }
    box.printedDocumentNumber = st.integer(23);
    box.isBlocked = st.integer(24) != 0;
    box.blockedInfo = st.text(25);
    box.isOffline = st.integer(26) != 0;
    box.offlineStartDate = st.text(27);
    box.offlineEndDate = st.text(28);
    box.offlineTicketNumber = int(st.integer(29));
    return box;
}

// Binds every column but id, in the order of kCashBoxColumns, starting at index 1.
void bindCashBox(Statement& st, const CashBox& box) {
    // The unsigned 32-bit ids are widened to int64 so values above INT32_MAX are stored unchanged.
    st.bind(1, std::int64_t(box.ofdId)).bind(2, std::int64_t(box.ofdToken)).bind(3, box.ofdUid);
    st.bind(4, box.localName).bind(5, box.vendorId);
    bindJson(st, 6, box.regInfo);
    // settings is always written as text, never NULL, unlike regInfo, because its column is NOT
    // NULL.
    st.bind(7, box.settings.dump()).bind(8, box.shiftState).bind(9, box.frShiftNumber);
    st.bind(10, box.shiftDocumentNumber).bind(11, box.shiftOpenDate).bind(12, box.shiftCloseDate);
    st.bind(13, box.cash).bind(14, box.revenue);
    for (int i = 0; i < 4; ++i) {
        st.bind(15 + i, box.nonNullable[size_t(i)]);
        st.bind(19 + i, box.startNonNullable[size_t(i)]);
    }
    st.bind(23, box.printedDocumentNumber);
    st.bind(24, box.isBlocked ? 1 : 0).bind(25, box.blockedInfo).bind(26, box.isOffline ? 1 : 0);
    st.bind(27, box.offlineStartDate).bind(28, box.offlineEndDate).bind(29, box.offlineTicketNumber);
}
} // namespace

std::vector<CashBox> Store::cashBoxes() {
    Statement st(m_db, (std::string(kCashBoxColumns) + "ORDER BY id").c_str());
    std::vector<CashBox> result;
    while (st.step())
        result.push_back(cashBoxFrom(st));
    return result;
}

std::optional<CashBox> Store::cashBoxById(std::int64_t id) {
    Statement st(m_db, (std::string(kCashBoxColumns) + "WHERE id = ?").c_str());
    st.bind(1, id);
    if (st.step())
        return cashBoxFrom(st);
    return std::nullopt;
}

std::optional<CashBox> Store::cashBoxByOfdId(std::uint32_t ofdId) {
    Statement st(m_db, (std::string(kCashBoxColumns) + "WHERE ofd_id = ?").c_str());
    st.bind(1, std::int64_t(ofdId));
    if (st.step())
        return cashBoxFrom(st);
    return std::nullopt;
}

std::int64_t Store::insertCashBox(const CashBox& box) {
    Statement st(m_db,
                 "INSERT INTO kkm (ofd_id, ofd_token, ofd_uid, local_name, vendor_id, reg_info, settings, shift_state,"
                 " fr_shift_number, shift_document_number, shift_open_date, shift_close_date, cash, revenue,"
                 " nn0, nn1, nn2, nn3, snn0, snn1, snn2, snn3, printed_number, is_blocked, blocked_info,"
                 " is_offline, offline_start_date, offline_end_date, offline_ticket_number)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bindCashBox(st, box);
    st.run();
    return m_db.lastInsertId();
}

void Store::updateCashBox(const CashBox& box) {
    Statement st(m_db,
                 "UPDATE kkm SET ofd_id = ?, ofd_token = ?, ofd_uid = ?, local_name = ?, vendor_id = ?, reg_info = ?,"
                 " settings = ?, shift_state = ?, fr_shift_number = ?, shift_document_number = ?,"
                 " shift_open_date = ?, shift_close_date = ?, cash = ?, revenue = ?, nn0 = ?, nn1 = ?, nn2 = ?,"
                 " nn3 = ?, snn0 = ?, snn1 = ?, snn2 = ?, snn3 = ?, printed_number = ?, is_blocked = ?,"
                 " blocked_info = ?, is_offline = ?, offline_start_date = ?, offline_end_date = ?,"
                 " offline_ticket_number = ? WHERE id = ?");
    bindCashBox(st, box);
    // bindCashBox fills parameters 1 to 29, leaving the WHERE clause's id as the thirtieth.
    st.bind(30, box.id).run();
}

void Store::deleteCashBox(std::int64_t id) {
    Statement st(m_db, "DELETE FROM kkm WHERE id = ?");
    st.bind(1, id).run();
}

// --- serial numbers -----------------------------------------------------------------------------------------------

void Store::insertVendorId(const std::string& serial, const std::string& ofdUid, std::int64_t milliseconds) {
    Statement st(m_db, "INSERT INTO vendor_ids (serial, ofd_uid, issued_ms) VALUES (?, ?, ?)");
    st.bind(1, serial).bind(2, ofdUid).bind(3, milliseconds).run();
}

// Hands out the oldest untaken serial for the given OFD and marks it taken; nullopt when none is
// left, in which case nothing changes.
std::optional<std::string> Store::takeVendorId(const std::string& ofdUid) {
    Statement st(m_db, "SELECT serial FROM vendor_ids WHERE ofd_uid = ? AND taken = 0 ORDER BY issued_ms LIMIT 1");
    st.bind(1, ofdUid);
    if (!st.step())
        return std::nullopt;
    const std::string serial = st.text(0);
    // The serial is copied out before the second statement runs; the first stays live until
    // return.
    Statement mark(m_db, "UPDATE vendor_ids SET taken = 1 WHERE serial = ?");
    mark.bind(1, serial).run();
    return serial;
}

std::int64_t Store::lastVendorMilliseconds() {
    // COALESCE turns the NULL that MAX gives on an empty table into 0.
    Statement st(m_db, "SELECT COALESCE(MAX(issued_ms), 0) FROM vendor_ids");
    return st.step() ? st.integer(0) : 0;
}

// --- ledger -------------------------------------------------------------------------------------------------------

void Store::addTotal(std::int64_t kkmId, int shift, const TotalLine& line) {
    // The upsert keys on the primary key (kkm_id, shift_number, dimension, key, operation): an
    // existing line grows. Example: a stored count 2, sum 1000 plus a line with count 1, sum 500
    // becomes count 3, sum 1500.
    Statement st(m_db, "INSERT INTO shift_totals VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO UPDATE SET"
                       " count = count + excluded.count, sum = sum + excluded.sum, extra = extra + excluded.extra");
    st.bind(1, kkmId).bind(2, shift).bind(3, line.dimension).bind(4, line.key).bind(5, line.operation);
    st.bind(6, line.count).bind(7, line.sum).bind(8, line.extra).run();
}

// Rows come sorted by dimension, key, then operation, so output built from them is stable between
// calls.
std::vector<TotalLine> Store::totals(std::int64_t kkmId, int shift) {
    Statement st(m_db, "SELECT dimension, key, operation, count, sum, extra FROM shift_totals"
                       " WHERE kkm_id = ? AND shift_number = ? ORDER BY dimension, key, operation");
    st.bind(1, kkmId).bind(2, shift);
    std::vector<TotalLine> result;
    while (st.step())
        result.push_back(
            TotalLine{st.text(0), st.text(1), int(st.integer(2)), st.integer(3), st.integer(4), st.integer(5)});
    return result;
}

std::int64_t Store::insertDocument(std::int64_t kkmId, int shift, int documentNumber, int kind, int operation,
                                   std::int64_t operatorId, const std::string& created, Tiyn total, Tiyn cashDelta,
                                   const std::string& answer) {
    Statement st(m_db, "INSERT INTO documents (kkm_id, shift_number, document_number, kind, operation,"
                       " operator_id, created, total, cash_delta, answer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, kkmId).bind(2, shift).bind(3, documentNumber).bind(4, kind).bind(5, operation).bind(6, operatorId);
    st.bind(7, created).bind(8, total).bind(9, cashDelta).bind(10, answer).run();
    // The new document id is what insertOperationKey links a receipt key to.
    return m_db.lastInsertId();
}

// The join returns the stored answer text with the request digest, so a repeated key can be
// checked against its request and answered with the same text.
std::optional<KeyedAnswer> Store::answerByKey(const std::string& key) {
    Statement st(m_db, "SELECT k.digest, d.answer FROM receipt_keys k JOIN documents d ON d.id = k.document_id"
                       " WHERE k.key = ?");
    st.bind(1, key);
    if (st.step())
        return KeyedAnswer{st.text(0), st.text(1)};
    return std::nullopt;
}

// key is the primary key of receipt_keys, so a second insert of the same key throws through
// step().
void Store::insertOperationKey(const std::string& key, const std::string& digest, std::int64_t documentId) {
    Statement st(m_db, "INSERT INTO receipt_keys (key, digest, document_id) VALUES (?, ?, ?)");
    st.bind(1, key).bind(2, digest).bind(3, documentId).run();
}

} // namespace vantorix::sim
