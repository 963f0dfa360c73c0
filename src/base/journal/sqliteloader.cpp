// The SQLite functions the journal calls, forwarding to libsqlite3 opened at the journal's first use (see
// base/common/lazylibrary.h for why). A function the journal starts to call must be added here as well; until it
// is, the programs fail to link with that function's name. When the library cannot be opened, opening a database
// fails with SQLITE_CANTOPEN and the reason on the log, so the journal reports "cannot open" as for a bad file.
#include <sqlite3.h>

#include "base/common/lazylibrary.h"

#include <QDebug>

namespace {

// The functions forwarded, each with the type <sqlite3.h> declares.
// clang-format off
#define VANTORIX_SQLITE_FUNCTIONS(X) \
    X(sqlite3_open_v2) \
    X(sqlite3_close_v2) \
    X(sqlite3_busy_timeout) \
    X(sqlite3_exec) \
    X(sqlite3_free) \
    X(sqlite3_errcode) \
    X(sqlite3_errmsg) \
    X(sqlite3_last_insert_rowid) \
    X(sqlite3_prepare_v2) \
    X(sqlite3_step) \
    X(sqlite3_reset) \
    X(sqlite3_finalize) \
    X(sqlite3_bind_blob) \
    X(sqlite3_bind_int64) \
    X(sqlite3_bind_null) \
    X(sqlite3_bind_text) \
    X(sqlite3_column_blob) \
    X(sqlite3_column_bytes) \
    X(sqlite3_column_int64) \
    X(sqlite3_column_text) \
    X(sqlite3_column_type)
// clang-format on

struct SqliteFunctions {
#define VANTORIX_MEMBER(name) decltype(&::name) name = nullptr;
    VANTORIX_SQLITE_FUNCTIONS(VANTORIX_MEMBER)
#undef VANTORIX_MEMBER
    QString error;
    bool loaded = false;
};

SqliteFunctions loadFunctions() {
    vantorix::LibraryFunctions library(QStringLiteral(VANTORIX_SQLITE_LIBRARY));
    SqliteFunctions functions;
#define VANTORIX_RESOLVE(name) library.resolve(#name, functions.name);
    VANTORIX_SQLITE_FUNCTIONS(VANTORIX_RESOLVE)
#undef VANTORIX_RESOLVE
    functions.error = library.error();
    functions.loaded = library.complete();
    if (!functions.loaded)
        qWarning().noquote() << functions.error;
    return functions;
}

const SqliteFunctions& sqlite() {
    static const SqliteFunctions functions = loadFunctions(); // thread-safe once
    return functions;
}

} // namespace

// Without the library no database is ever opened, so no handle or statement can reach the functions after
// sqlite3_open_v2; they still answer the way SQLite answers a misuse rather than call through a null pointer.

int sqlite3_open_v2(const char* file, sqlite3** db, int flags, const char* vfs) {
    if (!sqlite().loaded) {
        *db = nullptr;
        return SQLITE_CANTOPEN;
    }
    return sqlite().sqlite3_open_v2(file, db, flags, vfs);
}

int sqlite3_close_v2(sqlite3* db) {
    return sqlite().loaded ? sqlite().sqlite3_close_v2(db) : SQLITE_OK;
}

int sqlite3_busy_timeout(sqlite3* db, int milliseconds) {
    return sqlite().loaded ? sqlite().sqlite3_busy_timeout(db, milliseconds) : SQLITE_MISUSE;
}

int sqlite3_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**), void* context,
                 char** error) {
    if (!sqlite().loaded) {
        if (error)
            *error = nullptr;
        return SQLITE_MISUSE;
    }
    return sqlite().sqlite3_exec(db, sql, callback, context, error);
}

void sqlite3_free(void* memory) {
    if (sqlite().loaded)
        sqlite().sqlite3_free(memory);
}

int sqlite3_errcode(sqlite3* db) {
    return sqlite().loaded ? sqlite().sqlite3_errcode(db) : SQLITE_CANTOPEN;
}

const char* sqlite3_errmsg(sqlite3* db) {
    return sqlite().loaded ? sqlite().sqlite3_errmsg(db) : "libsqlite3 is not loaded";
}

sqlite3_int64 sqlite3_last_insert_rowid(sqlite3* db) {
    return sqlite().loaded ? sqlite().sqlite3_last_insert_rowid(db) : 0;
}

int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail) {
    if (!sqlite().loaded) {
        *statement = nullptr;
        return SQLITE_MISUSE;
    }
    return sqlite().sqlite3_prepare_v2(db, sql, bytes, statement, tail);
}

int sqlite3_step(sqlite3_stmt* statement) {
    return sqlite().loaded ? sqlite().sqlite3_step(statement) : SQLITE_MISUSE;
}

int sqlite3_reset(sqlite3_stmt* statement) {
    return sqlite().loaded ? sqlite().sqlite3_reset(statement) : SQLITE_MISUSE;
}

int sqlite3_finalize(sqlite3_stmt* statement) {
    return sqlite().loaded ? sqlite().sqlite3_finalize(statement) : SQLITE_OK;
}

int sqlite3_bind_blob(sqlite3_stmt* statement, int index, const void* value, int bytes, void (*release)(void*)) {
    return sqlite().loaded ? sqlite().sqlite3_bind_blob(statement, index, value, bytes, release) : SQLITE_MISUSE;
}

int sqlite3_bind_int64(sqlite3_stmt* statement, int index, sqlite3_int64 value) {
    return sqlite().loaded ? sqlite().sqlite3_bind_int64(statement, index, value) : SQLITE_MISUSE;
}

int sqlite3_bind_null(sqlite3_stmt* statement, int index) {
    return sqlite().loaded ? sqlite().sqlite3_bind_null(statement, index) : SQLITE_MISUSE;
}

int sqlite3_bind_text(sqlite3_stmt* statement, int index, const char* value, int bytes, void (*release)(void*)) {
    return sqlite().loaded ? sqlite().sqlite3_bind_text(statement, index, value, bytes, release) : SQLITE_MISUSE;
}

const void* sqlite3_column_blob(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().sqlite3_column_blob(statement, column) : nullptr;
}

int sqlite3_column_bytes(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().sqlite3_column_bytes(statement, column) : 0;
}

sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().sqlite3_column_int64(statement, column) : 0;
}

const unsigned char* sqlite3_column_text(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().sqlite3_column_text(statement, column) : nullptr;
}

int sqlite3_column_type(sqlite3_stmt* statement, int column) {
    return sqlite().loaded ? sqlite().sqlite3_column_type(statement, column) : SQLITE_NULL;
}
