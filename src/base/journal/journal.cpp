#include "base/journal/journal.h"

#include "base/journal/bodydictionary.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>

#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vantorix::journal {

namespace {

// Each step takes the schema from the version before it to its own number (its index + 1). A step is never edited
// once released: a new column or index is a new step.
const char* const kMigrations[] = {
    "CREATE TABLE documents("
    " id INTEGER PRIMARY KEY,"
    " kind INTEGER NOT NULL,"
    " operation INTEGER NOT NULL DEFAULT -1,"
    " cashbox_id INTEGER NOT NULL DEFAULT 0,"
    " cashbox_name TEXT NOT NULL DEFAULT '',"
    " serial_number TEXT NOT NULL DEFAULT '',"
    " registration_number TEXT NOT NULL DEFAULT '',"
    " fiscal_number TEXT NOT NULL DEFAULT '',"
    " shift_number INTEGER NOT NULL DEFAULT 0,"
    " document_number INTEGER NOT NULL DEFAULT 0,"
    " total INTEGER NOT NULL DEFAULT 0,"
    " cash INTEGER NOT NULL DEFAULT 0,"
    " card INTEGER NOT NULL DEFAULT 0,"
    " mobile INTEGER NOT NULL DEFAULT 0,"
    " operator_id INTEGER NOT NULL DEFAULT 0,"
    " operator_name TEXT NOT NULL DEFAULT '',"
    " issued_at TEXT NOT NULL,"
    " goods TEXT NOT NULL DEFAULT '',"
    // Fiscal number, goods and operator in lower case: SQLite folds the case of Latin letters only.
    " search TEXT NOT NULL DEFAULT '');"
    // The bodies are large and read one at a time: kept apart, so that lists and searches scan small rows.
    "CREATE TABLE bodies("
    " id INTEGER PRIMARY KEY REFERENCES documents(id),"
    " client_id TEXT NOT NULL DEFAULT '',"
    " advertising_text TEXT NOT NULL DEFAULT '',"
    " answer BLOB NOT NULL,"
    " request BLOB);"
    "CREATE INDEX documents_operator ON documents(operator_id, id);"
    "CREATE INDEX documents_cashbox ON documents(cashbox_id, id);"
    "CREATE INDEX documents_kind ON documents(kind, id);"
    "CREATE INDEX documents_issued ON documents(issued_at);",
    // A return names the receipt it takes goods back from; the index finds a receipt's returns.
    "ALTER TABLE documents ADD COLUMN original_fiscal_number TEXT NOT NULL DEFAULT '';"
    "CREATE INDEX documents_original ON documents(original_fiscal_number) WHERE original_fiscal_number <> '';",
    // A search finds its rows through an index of the three-letter pieces of the lowered texts, which finds any part
    // of a word in any script and of a number; how many documents hold each piece lets it start from the rarest.
    // The amount searched for has an index of its own. (The existing documents are indexed and their bodies packed
    // by the step's code, see migrate().)
    "CREATE VIRTUAL TABLE search_index USING fts5(words, content='', detail=none,"
    " tokenize='trigram case_sensitive 1');"
    "CREATE TABLE search_pieces(piece TEXT PRIMARY KEY, documents INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE INDEX documents_total ON documents(total);",
};
static_assert(std::size(kMigrations) == Journal::kSchemaVersion);

const char* const kRowColumns = "id, kind, operation, cashbox_id, cashbox_name, serial_number, registration_number, "
                                "fiscal_number, shift_number, document_number, total, cash, card, mobile, "
                                "operator_id, operator_name, issued_at, original_fiscal_number";

const QString kTimeFormat = u"yyyy-MM-dd'T'HH:mm:ss"_s;

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }

    void bind(int index, const QVariant& value) {
        switch (value.typeId()) {
        case QMetaType::QString: {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        }
    }
    void bindAll(const QList<QVariant>& values, int first = 1) {
        for (int i = 0; i < values.size(); ++i)
            bind(first + i, values[i]);
    }
    QString text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    }
    // An empty value comes back empty but not null: null stands for SQL's NULL.
    QByteArray blob(int column) const {
        const void* bytes = sqlite3_column_blob(m_stmt, column);
        return bytes ? QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(m_stmt, column))
                     : QByteArray("");
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Bodies are kept deflated against a dictionary of what the cash core's answers and the receipts' requests have in
// common (their members' names and the usual values), which takes an answer to about a sixth. A packed body starts
// with the byte of its form; the bodies are JSON text, which never starts with it, so a body kept as it came (as
// the previous version kept them) is still told apart. The dictionary of a form is never changed: a better one is a
// new form.
constexpr char kDeflatedV1 = '\x01';

QByteArrayView dictionary() {
    return QByteArrayView(kBodyDictionary, qsizetype(sizeof kBodyDictionary - 1));
}

QByteArray pack(const QByteArray& body) {
    if (body.isEmpty())
        return body;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return body;
    const QByteArrayView words = dictionary();
    deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(words.data()), uInt(words.size()));
    QByteArray packed(qsizetype(1 + deflateBound(&stream, uLong(body.size()))), Qt::Uninitialized);
    packed[0] = kDeflatedV1;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    stream.avail_in = uInt(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data() + 1);
    stream.avail_out = uInt(packed.size() - 1);
    const int code = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (code != Z_STREAM_END)
        return body;
    packed.resize(qsizetype(1 + stream.total_out));
    return packed;
}

// The body as it was given to append(); a packed body that cannot be inflated (a damaged file) comes back empty.
QByteArray unpack(const QByteArray& stored) {
    if (stored.isEmpty() || stored[0] != kDeflatedV1)
        return stored;
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    const QByteArrayView words = dictionary();
    inflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(words.data()), uInt(words.size()));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.constData() + 1));
    stream.avail_in = uInt(stored.size() - 1);
    QByteArray body(stored.size() * 6, Qt::Uninitialized);
    int code = Z_OK;
    while (code == Z_OK) {
        if (stream.total_out == uLong(body.size()))
            body.resize(body.size() * 2);
        stream.next_out = reinterpret_cast<Bytef*>(body.data() + stream.total_out);
        stream.avail_out = uInt(body.size() - qsizetype(stream.total_out));
        code = inflate(&stream, Z_NO_FLUSH);
    }
    inflateEnd(&stream);
    if (code != Z_STREAM_END)
        return {};
    body.resize(qsizetype(stream.total_out));
    return body;
}

// "yyyy-MM-ddTHH:mm:ss" as written by append(); read by hand, since QDateTime::fromString with a format costs more
// than the rest of a row together.
QDateTime timeOf(QStringView text) {
    if (text.size() != 19)
        return QDateTime::fromString(text.toString(), kTimeFormat);
    const auto number = [text](qsizetype from, qsizetype length) { return text.mid(from, length).toInt(); };
    return QDateTime(QDate(number(0, 4), number(5, 2), number(8, 2)),
                     QTime(number(11, 2), number(14, 2), number(17, 2)));
}

Row readRow(const Statement& s) {
    Row row;
    row.id = s.integer(0);
    row.kind = Kind(s.integer(1));
    row.operation = int(s.integer(2));
    row.cashBoxId = quint32(s.integer(3));
    row.cashBoxName = s.text(4);
    row.serialNumber = s.text(5);
    row.registrationNumber = s.text(6);
    row.fiscalNumber = s.text(7);
    row.shiftNumber = qint32(s.integer(8));
    row.documentNumber = qint32(s.integer(9));
    row.total = s.integer(10);
    row.cash = s.integer(11);
    row.card = s.integer(12);
    row.mobile = s.integer(13);
    row.operatorId = qint32(s.integer(14));
    row.operatorName = s.text(15);
    row.issuedAt = timeOf(s.text(16));
    row.originalFiscalNumber = s.text(17);
    return row;
}

// A whole entry: the row's columns, then goods, client_id, advertising_text, answer and request.
const char* const kRecordSelect = "SELECT %1, goods, client_id, advertising_text, answer, request FROM documents "
                                  "JOIN bodies USING(id) WHERE %2";

std::optional<Record> nextRecord(const Statement& s) {
    if (sqlite3_step(s.get()) != SQLITE_ROW)
        return std::nullopt;
    Record record;
    record.row = readRow(s);
    record.goods = s.text(18);
    record.clientId = s.text(19);
    record.advertisingText = s.text(20);
    record.answer = unpack(s.blob(21));
    if (sqlite3_column_type(s.get(), 22) != SQLITE_NULL)
        record.request = unpack(s.blob(22));
    return record;
}

// An amount as typed ("1500", "1500.5", "1 500,50") in hundredths; nothing when it is not one.
std::optional<qint64> amountOf(QString text) {
    text.remove(u' ').replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e15)
        return std::nullopt;
    return qint64(std::llround(value * 100));
}

// The distinct three-letter pieces of a lowered text, cut by code point as the search index cuts it.
QSet<QString> piecesOf(const QString& lowered) {
    const QList<uint> points = lowered.toUcs4();
    QSet<QString> pieces;
    for (qsizetype i = 0; i + 3 <= points.size(); ++i)
        pieces.insert(QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData() + i), 3));
    return pieces;
}

// The filter's terms other than the text, joined by AND (empty when there are none).
Clause fieldTerms(const Filter& filter) {
    QStringList terms;
    Clause clause;
    if (filter.operatorId) {
        terms << u"operator_id = ?"_s;
        clause.values << QVariant(qint64(*filter.operatorId));
    }
    if (filter.cashBox) {
        terms << u"cashbox_id = ?"_s;
        clause.values << QVariant(qint64(*filter.cashBox));
    }
    if (filter.kind) {
        terms << u"kind = ?"_s;
        clause.values << QVariant(qint64(int(*filter.kind)));
    }
    if (filter.from.isValid()) {
        terms << u"issued_at >= ?"_s;
        clause.values << QVariant(filter.from.startOfDay().toString(kTimeFormat));
    }
    if (filter.to.isValid()) {
        terms << u"issued_at < ?"_s;
        clause.values << QVariant(filter.to.addDays(1).startOfDay().toString(kTimeFormat));
    }
    clause.sql = terms.join(u" AND "_s);
    return clause;
}

QString andTerms(const Clause& terms) {
    return terms.sql.isEmpty() ? QString() : u" AND "_s + terms.sql;
}

} // namespace

Clause whereClause(const Filter& filter) {
    Clause clause = fieldTerms(filter);
    QStringList terms;
    if (!clause.sql.isEmpty())
        terms << clause.sql;
    if (const QString text = filter.text.trimmed(); !text.isEmpty()) {
        // instr() finds the text as typed: no character of it has a meaning, and it is faster than LIKE.
        QString any = u"(instr(search, ?) > 0"_s;
        clause.values << QVariant(text.toLower());
        if (const auto amount = amountOf(text)) {
            any += u" OR total = ?"_s;
            clause.values << QVariant(*amount);
        }
        terms << any + u')';
    }
    clause.sql = terms.isEmpty() ? QString() : u" WHERE "_s + terms.join(u" AND "_s);
    return clause;
}

Journal::~Journal() {
    close();
}

void Journal::close() {
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_waiting = false;
}

QString Journal::fail(const QString& what) {
    if (m_db)
        classify(sqlite3_errcode(m_db));
    m_error = m_db ? what + u": "_s + QString::fromUtf8(sqlite3_errmsg(m_db)) : what;
    return m_error;
}

void Journal::classify(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        m_failure = Failure::Damaged;
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_IOERR:
        m_failure = Failure::NotWritable;
        break;
    case SQLITE_FULL:
        m_failure = Failure::DiskFull;
        break;
    default:
        m_failure = Failure::Other;
    }
}

bool Journal::exec(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK)
        return true;
    classify(code);
    m_error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
    sqlite3_free(message);
    return false;
}

QString Journal::open(const QString& path, bool readOnly) {
    close();
    m_error.clear();
    m_failure = Failure::None;
    m_path = path;
    m_readOnly = readOnly;
    // The data folder of an installed copy may not exist yet when its first document comes.
    if (!readOnly)
        QDir().mkpath(QFileInfo(path).absolutePath());
    // A reader may come before the writer has made the file: it reads an empty journal until the file is there.
    if (readOnly && !QFileInfo::exists(path)) {
        m_waiting = true;
        return {};
    }
    if (!connect() || !(readOnly ? checkVersion() : migrate())) {
        const QString error = m_error;
        close();
        m_error = error;
        return error;
    }
    return {};
}

bool Journal::connect() {
    const QByteArray name = QDir::toNativeSeparators(m_path).toUtf8();
    const int flags =
        (m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    if (const int code = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr); code != SQLITE_OK) {
        classify(code);
        fail(u"opening %1"_s.arg(m_path));
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    // Before anything else: a writer that holds the file for a moment (another window's append, the other
    // connection setting up a new file) is waited for, not reported.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // A search reads every row of the list's table (some 20 MB for 100 000 documents, the bodies apart): kept in
    // memory between searches, it is read from the disk once.
    sqlite3_exec(m_db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    // The first statement finds out whether the file is a database at all.
    return (m_readOnly || (useWriteAheadLog() && exec("PRAGMA synchronous=FULL"))) && exec("PRAGMA foreign_keys=ON");
}

bool Journal::useWriteAheadLog() {
    // Switching a new file to WAL needs it alone for a moment. A second connection opening the same new file at
    // that moment (the page's reader beside the writer) makes the switch fail at once, without the busy timeout,
    // or leave the old mode in place: so it is tried again until it holds or the timeout has passed.
    QDeadlineTimer deadline(kBusyTimeoutMs);
    for (;;) {
        Statement mode(m_db, u"PRAGMA journal_mode=WAL"_s);
        const int step = mode.ok() ? sqlite3_step(mode.get()) : sqlite3_errcode(m_db);
        if (step == SQLITE_ROW && mode.text(0).compare(u"wal"_s, Qt::CaseInsensitive) == 0)
            return true;
        const bool busy = step == SQLITE_ROW || (step & 0xff) == SQLITE_BUSY || (step & 0xff) == SQLITE_LOCKED;
        if (!busy || deadline.hasExpired()) {
            if (step == SQLITE_ROW)
                m_error = u"the journal cannot be switched to write-ahead logging: database is locked"_s;
            else
                fail(u"setting up the journal"_s);
            return false;
        }
        QThread::msleep(5);
    }
}

std::optional<int> Journal::schemaVersion() {
    Statement version(m_db, u"PRAGMA user_version"_s);
    if (!version.ok() || sqlite3_step(version.get()) != SQLITE_ROW) {
        fail(u"reading the schema version"_s);
        return std::nullopt;
    }
    return int(version.integer(0));
}

bool Journal::newerThanKnown(int version) {
    if (version <= kSchemaVersion)
        return false;
    m_error = u"schema version %1, this program knows up to %2"_s.arg(version).arg(kSchemaVersion);
    m_failure = Failure::NewerVersion;
    return true;
}

bool Journal::checkVersion() {
    const std::optional<int> version = schemaVersion();
    if (!version || newerThanKnown(*version))
        return false;
    // A file the writer has made but not yet set up (or not yet brought to this version) reads as empty.
    m_waiting = *version < kSchemaVersion;
    return true;
}

bool Journal::ready() {
    if (!m_waiting)
        return m_db != nullptr;
    if (!m_db) {
        if (!QFileInfo::exists(m_path))
            return false;
        if (!connect()) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            return false;
        }
    }
    return checkVersion() && !m_waiting;
}

bool Journal::migrate() {
    // Nearly every open finds the file at this version already and takes no write lock for it.
    const std::optional<int> seen = schemaVersion();
    if (!seen || newerThanKnown(*seen))
        return false;
    if (*seen == kSchemaVersion)
        return true;
    // The version is read again inside the transaction that migrates: another connection may have set the file up
    // between the first look and the lock. A long migration of a large file by another connection is waited for.
    sqlite3_busy_timeout(m_db, kMigrationTimeoutMs);
    const bool begun = exec("BEGIN IMMEDIATE");
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    if (!begun)
        return false;
    const std::optional<int> current = schemaVersion();
    bool ok = current && !newerThanKnown(*current);
    for (int step = current.value_or(0); ok && step < kSchemaVersion; ++step)
        ok = exec(kMigrations[step]) && (step + 1 != kIndexedVersion || indexAndPack());
    if (ok && *current != kSchemaVersion)
        ok = exec(("PRAGMA user_version=" + QByteArray::number(kSchemaVersion)).constData());
    if (ok && exec("COMMIT"))
        return true;
    const QString error = m_error;
    const Failure failure = m_failure;
    exec("ROLLBACK");
    m_error = error;
    m_failure = failure;
    return false;
}

bool Journal::indexAndPack() {
    Statement documents(m_db, u"SELECT id, search FROM documents"_s);
    Statement index(m_db, u"INSERT INTO search_index(rowid, words) VALUES(?, ?)"_s);
    Statement bodies(m_db, u"SELECT id, answer, request FROM bodies"_s);
    Statement packed(m_db, u"UPDATE bodies SET answer = ?, request = ? WHERE id = ?"_s);
    if (!documents.ok() || !index.ok() || !bodies.ok() || !packed.ok()) {
        fail(u"migrating"_s);
        return false;
    }
    QHash<QString, qint64> pieces;
    while (sqlite3_step(documents.get()) == SQLITE_ROW) {
        const QString search = documents.text(1);
        index.bindAll({documents.integer(0), search});
        if (!stepOnce(index.get()))
            return false;
        for (const QString& piece : piecesOf(search))
            ++pieces[piece];
    }
    while (sqlite3_step(bodies.get()) == SQLITE_ROW) {
        packed.bind(1, QVariant(pack(bodies.blob(1))));
        if (sqlite3_column_type(bodies.get(), 2) == SQLITE_NULL)
            sqlite3_bind_null(packed.get(), 2);
        else
            packed.bind(2, QVariant(pack(bodies.blob(2))));
        packed.bind(3, QVariant(bodies.integer(0)));
        if (!stepOnce(packed.get()))
            return false;
    }
    return countPieces(pieces);
}

bool Journal::append(Record& record) {
    return append(std::span<Record>(&record, 1));
}

bool Journal::append(std::span<Record> records) {
    if (!m_db) {
        m_error = u"the journal is not open"_s;
        return false;
    }
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    if (insert(records) && exec("COMMIT"))
        return true;
    const QString error = m_error;
    const Failure failure = m_failure;
    exec("ROLLBACK");
    m_error = error;
    m_failure = failure;
    for (Record& record : records)
        record.row.id = 0;
    return false;
}

bool Journal::insert(std::span<Record> records) {
    Statement document(m_db, u"INSERT INTO documents(kind, operation, cashbox_id, cashbox_name, serial_number, "
                             u"registration_number, fiscal_number, shift_number, document_number, total, cash, card, "
                             u"mobile, operator_id, operator_name, issued_at, goods, search, original_fiscal_number) "
                             u"VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    Statement body(m_db,
                   u"INSERT INTO bodies(id, client_id, advertising_text, answer, request) VALUES(?, ?, ?, ?, ?)"_s);
    Statement index(m_db, u"INSERT INTO search_index(rowid, words) VALUES(?, ?)"_s);
    if (!document.ok() || !body.ok() || !index.ok()) {
        fail(u"writing the document"_s);
        return false;
    }
    QHash<QString, qint64> pieces;
    for (Record& record : records) {
        const Row& r = record.row;
        const QString search = QStringList{r.fiscalNumber, record.goods, r.operatorName}.join(u'\n').toLower();
        document.bindAll({qint64(int(r.kind)), qint64(r.operation), qint64(r.cashBoxId), r.cashBoxName, r.serialNumber,
                          r.registrationNumber, r.fiscalNumber, qint64(r.shiftNumber), qint64(r.documentNumber),
                          r.total, r.cash, r.card, r.mobile, qint64(r.operatorId), r.operatorName,
                          r.issuedAt.toString(kTimeFormat), record.goods, search, r.originalFiscalNumber});
        if (!stepOnce(document.get()))
            return false;
        record.row.id = sqlite3_last_insert_rowid(m_db);
        body.bindAll({record.row.id, record.clientId, record.advertisingText, pack(record.answer)});
        if (record.request.isNull())
            sqlite3_bind_null(body.get(), 5);
        else
            body.bind(5, pack(record.request));
        index.bindAll({record.row.id, search});
        if (!stepOnce(body.get()) || !stepOnce(index.get()))
            return false;
        for (const QString& piece : piecesOf(search))
            ++pieces[piece];
    }
    return countPieces(pieces);
}

bool Journal::stepOnce(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done)
        fail(u"writing the document"_s);
    sqlite3_reset(statement);
    return done;
}

bool Journal::countPieces(const QHash<QString, qint64>& pieces) {
    Statement add(m_db, u"INSERT INTO search_pieces(piece, documents) VALUES(?, ?) "
                        u"ON CONFLICT(piece) DO UPDATE SET documents = documents + excluded.documents"_s);
    if (!add.ok()) {
        fail(u"writing the document"_s);
        return false;
    }
    for (auto it = pieces.begin(); it != pieces.end(); ++it) {
        add.bindAll({it.key(), it.value()});
        if (!stepOnce(add.get()))
            return false;
    }
    return true;
}

Journal::TextPlan Journal::planText(const QString& lowered) {
    const auto quoted = [](QString piece) { return u'"' + piece.replace(u'"', u"\"\""_s) + u'"'; };
    QStringList terms;
    if (lowered.toUcs4().size() >= 3) {
        // Every piece of the text is in each document that holds it: a piece no document has ends the search, and
        // the rarest few pieces find few candidates, where the common ones would walk most of the journal.
        Statement documents(m_db, u"SELECT documents FROM search_pieces WHERE piece = ?"_s);
        QList<QPair<qint64, QString>> counted;
        for (const QString& piece : piecesOf(lowered)) {
            documents.bind(1, QVariant(piece));
            if (sqlite3_step(documents.get()) != SQLITE_ROW)
                return {TextPlan::None, {}};
            counted.append({documents.integer(0), piece});
            sqlite3_reset(documents.get());
        }
        std::sort(counted.begin(), counted.end());
        for (qsizetype i = 0; i < std::min<qsizetype>(counted.size(), kPiecesPerSearch); ++i)
            terms << quoted(counted[i].second);
        return {TextPlan::Index, terms.join(u" AND "_s)};
    }
    // One or two letters: each document that holds them has a piece that holds them (its text is longer than two),
    // so the pieces that do name the candidates; when there are too many of them the text is common, and the
    // newest documents hold it soon enough for a plain walk.
    Statement pieces(m_db, u"SELECT piece FROM search_pieces WHERE instr(piece, ?) > 0 LIMIT ?"_s);
    pieces.bind(1, QVariant(lowered));
    pieces.bind(2, QVariant(qint64(kPiecesOfShortText + 1)));
    while (sqlite3_step(pieces.get()) == SQLITE_ROW)
        terms << quoted(pieces.text(0));
    if (terms.isEmpty())
        return {TextPlan::None, {}};
    if (terms.size() > kPiecesOfShortText)
        return {TextPlan::Scan, {}};
    return {TextPlan::Index, terms.join(u" OR "_s)};
}

std::optional<Clause> Journal::matchingIds(const Filter& filter, qint64 enough) {
    const QString text = filter.text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QString lowered = text.toLower();
    const Clause fields = fieldTerms(filter);
    const QString limit = u" LIMIT %1"_s.arg(enough);
    QStringList arms;
    Clause ids;
    // Each part finds the newest matching documents first and stops when it has enough of them.
    switch (const TextPlan plan = planText(lowered); plan.how) {
    case TextPlan::Index:
        arms << u"SELECT search_index.rowid AS id FROM search_index JOIN documents ON documents.id = "
                u"search_index.rowid WHERE search_index MATCH ? AND instr(search, ?) > 0%1 "
                u"ORDER BY search_index.rowid DESC%2"_s.arg(andTerms(fields), limit);
        ids.values << QVariant(plan.match) << QVariant(lowered) << fields.values;
        break;
    case TextPlan::Scan:
        arms << u"SELECT id FROM documents WHERE instr(search, ?) > 0%1 ORDER BY id DESC%2"_s.arg(andTerms(fields),
                                                                                                  limit);
        ids.values << QVariant(lowered) << fields.values;
        break;
    case TextPlan::None:
        break;
    }
    if (const auto amount = amountOf(text)) {
        arms << u"SELECT id FROM documents WHERE total = ?%1 ORDER BY id DESC%2"_s.arg(andTerms(fields), limit);
        ids.values << QVariant(*amount) << fields.values;
    }
    if (arms.isEmpty())
        arms << u"SELECT 0 AS id WHERE 0"_s;
    for (QString& arm : arms)
        arm = u"SELECT id FROM ("_s + arm + u')';
    ids.sql = arms.join(u" UNION ALL "_s);
    return ids;
}

Clause Journal::listStatement(const Filter& filter, qint64 offset, qint64 limit) {
    Clause statement;
    const qint64 enough = limit < 0 ? -1 : offset + limit;
    std::optional<Clause> ids = m_db ? matchingIds(filter, enough) : std::nullopt;
    if (const Clause fields = whereClause(filter); !ids && !fields.sql.isEmpty()) {
        // The newest matching ids first, then their rows: the ids of a range of dates come from the index alone,
        // where sorting the range's whole rows would read each of them.
        ids = Clause{u"SELECT id FROM documents%1 ORDER BY id DESC LIMIT %2"_s.arg(fields.sql).arg(enough),
                     fields.values};
    }
    const Clause where = ids ? Clause{u" WHERE id IN ("_s + ids->sql + u')', ids->values} : Clause{};
    statement.sql =
        u"SELECT %1 FROM documents%2 ORDER BY id DESC LIMIT ? OFFSET ?"_s.arg(QLatin1String(kRowColumns), where.sql);
    statement.values = where.values;
    statement.values << QVariant(limit) << QVariant(offset);
    return statement;
}

QList<Row> Journal::list(const Filter& filter, qint64 offset, qint64 limit) {
    QList<Row> rows;
    if (!ready())
        return rows;
    const Clause statement = listStatement(filter, offset, limit);
    Statement select(m_db, statement.sql);
    if (!select.ok()) {
        fail(u"reading"_s);
        return rows;
    }
    select.bindAll(statement.values);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW)
        rows.append(readRow(select));
    if (step != SQLITE_DONE)
        fail(u"reading"_s);
    return rows;
}

qint64 Journal::count(const Filter& filter) {
    if (!ready())
        return 0;
    const std::optional<Clause> ids = matchingIds(filter, -1);
    const Clause where = ids ? Clause{u" WHERE id IN ("_s + ids->sql + u')', ids->values} : whereClause(filter);
    Statement select(m_db, u"SELECT count(*) FROM documents"_s + where.sql);
    if (!select.ok())
        return 0;
    select.bindAll(where.values);
    return sqlite3_step(select.get()) == SQLITE_ROW ? select.integer(0) : 0;
}

std::optional<Record> Journal::record(qint64 id) {
    if (!ready())
        return std::nullopt;
    Statement select(m_db, QString::fromLatin1(kRecordSelect).arg(QLatin1String(kRowColumns), u"id = ?"_s));
    if (!select.ok()) {
        fail(u"reading"_s);
        return std::nullopt;
    }
    select.bind(1, QVariant(id));
    return nextRecord(select);
}

QList<Record> Journal::returnsOf(const QString& fiscalNumber) {
    QList<Record> returns;
    if (!ready() || fiscalNumber.isEmpty())
        return returns;
    Statement select(m_db, QString::fromLatin1(kRecordSelect)
                               .arg(QLatin1String(kRowColumns), u"original_fiscal_number = ? ORDER BY id"_s));
    if (!select.ok()) {
        fail(u"reading"_s);
        return returns;
    }
    select.bind(1, QVariant(fiscalNumber));
    while (auto record = nextRecord(select))
        returns.append(std::move(*record));
    return returns;
}

QList<QPair<quint32, QString>> Journal::cashBoxes(std::optional<qint32> operatorId) {
    QList<QPair<quint32, QString>> boxes;
    if (!ready())
        return boxes;
    // The name of each cash box's newest document: a renamed cash box shows its present name.
    const QString own = operatorId ? u" WHERE operator_id = ?"_s : QString();
    Statement select(m_db, u"SELECT cashbox_id, cashbox_name FROM documents WHERE id IN "
                           u"(SELECT max(id) FROM documents%1 GROUP BY cashbox_id) ORDER BY cashbox_name"_s.arg(own));
    if (!select.ok())
        return boxes;
    if (operatorId)
        select.bind(1, QVariant(qint64(*operatorId)));
    while (sqlite3_step(select.get()) == SQLITE_ROW)
        boxes.append({quint32(select.integer(0)), select.text(1)});
    return boxes;
}

} // namespace vantorix::journal
