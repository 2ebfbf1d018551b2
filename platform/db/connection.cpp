/*
 * Runs SQL against one SQLite file and keeps prepared statements in a cache keyed by their text. A
 * query takes mutex_, then boundStatement checks the handle, gets the statement from
 * preparedStatement and binds the values; execute or forEachRow steps it, and a StatementReset
 * guard rewinds it on the way out. The private helpers take no lock, because mutex_ is not
 * recursive and their callers already hold it. Cached statements belong to the connection and are
 * finalized before the handle is closed.
 */
#include "platform/db/connection.h"

#include <sqlite3.h>

#include <cstdlib>
#include <vector>

#include "platform/crt/trace.h"

namespace platform::db {

namespace {
using platform::crt::traceMessage;

// Leaves a cached statement ready for its next use, whatever happened in this one.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        // A statement left unreset refuses new bindings with SQLITE_MISUSE, and one stopped before
        // its last row would stay active. Clearing the bindings then drops the pointers to the
        // caller's texts.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// When a 129th distinct text arrives, preparedStatement finalizes all 128 cached statements and
// keeps just the new one.
constexpr std::size_t kMaxCachedStatements = 128;

// Semicolons count as blank, so "SELECT 1; ;" is still one statement. A comment after the
// semicolon is not blank, so such a text is refused.
bool onlyBlanks(const char* from, const char* to) {
    for (const char* p = from; p < to; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') return false;
    }
    return true;
}

// SQLite numbers parameters from 1, so index is the position plus one. A value that is neither
// number nor text is bound as NULL.
bool bindValue(sqlite3_stmt* statement, int index, const Value& value) {
    const auto& v = value.storage();
    if (auto* i = std::get_if<std::int64_t>(&v)) return sqlite3_bind_int64(statement, index, *i) == SQLITE_OK;
    if (auto* d = std::get_if<double>(&v)) return sqlite3_bind_double(statement, index, *d) == SQLITE_OK;
    if (auto* s = std::get_if<std::string>(&v)) {
        // The value outlives the statement's run, and the bindings are cleared after it: no copy.
        return sqlite3_bind_text(statement, index, s->data(), static_cast<int>(s->size()), SQLITE_STATIC) == SQLITE_OK;
    }
    return sqlite3_bind_null(statement, index) == SQLITE_OK;
}

Value columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(statement, column));
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The text is fetched before its size because the fetch may convert the value, and the
            // size must be that of the converted bytes. A zero-length blob gives a null pointer,
            // which becomes an empty text.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            int size = sqlite3_column_bytes(statement, column);
            return Value(std::string(text ? text : "", text ? static_cast<std::size_t>(size) : 0));
        }
        default:
            return Value();
    }
}
}  // namespace

Connection::~Connection() { close(); }

bool Connection::isOpen() const {
    std::lock_guard lock(mutex_);
    return handle_ != nullptr;
}

void Connection::finalizeStatements() {
    for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
}

// Closing twice is harmless: the second call finds an empty cache and a null handle. That lets
// open and the destructor call it in any state.
void Connection::close() {
    std::lock_guard lock(mutex_);
    finalizeStatements();
    if (handle_) sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

// Needs mutex_ held and an open handle. The cache owns the returned statement, which lasts only
// until the next finalizeStatements, so callers must not keep it or finalize it.
sqlite3_stmt* Connection::preparedStatement(std::string_view sql) {
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &statement, &tail);
    // A text of blanks or comments alone prepares with SQLITE_OK but yields no statement, hence
    // the second test. Finalizing a null statement does nothing.
    if (rc != SQLITE_OK || !statement) {
        traceMessage("[DB] query failed: %.*s: %s", static_cast<int>(sql.size()), sql.data(), sqlite3_errmsg(handle_));
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (tail && !onlyBlanks(tail, sql.data() + sql.size())) {
        traceMessage("[DB] more than one statement refused: %.*s", static_cast<int>(sql.size()), sql.data());
        sqlite3_finalize(statement);
        return nullptr;
    }
    // Texts built at run time would fill the cache without end; start it again when full.
    if (statements_.size() >= kMaxCachedStatements) finalizeStatements();
    statements_.emplace(std::string(sql), statement);
    return statement;
}

bool Connection::open(const std::string& path) {
    // close takes mutex_ itself, so it has to run before the lock further down; calling it under
    // that lock would deadlock. Until then the new handle is local, and a failure on the way
    // leaves the connection closed.
    close();
    sqlite3* handle = nullptr;
    // Every use of the handle holds mutex_, so the library's own lock on each
    // call (several per row read) would only be paid for twice.
    int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        traceMessage("[DB] cannot open %s: %s", path.c_str(), handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed; a null one is ignored.
        sqlite3_close_v2(handle);
        return false;
    }
    // Nobody writes the file while it is open, so the read lock is kept instead of
    // being taken and the file re-checked on every query. A file that is not a
    // database opens fine and fails on its first read, and an empty file reads
    // as a database without tables; find out now.
    int tables = 0;
    auto countTables = [](void* count, int, char** values, char**) {
        *static_cast<int*>(count) = values && values[0] ? std::atoi(values[0]) : 0;
        return 0;
    };
    rc = sqlite3_exec(handle, "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM sqlite_master", countTables, &tables,
                      nullptr);
    if (rc != SQLITE_OK || tables == 0) {
        traceMessage("[DB] %s is not a database: %s", path.c_str(), rc != SQLITE_OK ? sqlite3_errmsg(handle) : "no tables");
        sqlite3_close_v2(handle);
        return false;
    }
    std::lock_guard lock(mutex_);
    handle_ = handle;
    return true;
}

sqlite3_stmt* Connection::boundStatement(std::string_view sql, std::span<const Value> parameters) {
    if (!handle_) {
        traceMessage("[DB] query on a closed connection: %.*s", static_cast<int>(sql.size()), sql.data());
        return nullptr;
    }
    sqlite3_stmt* statement = preparedStatement(sql);
    if (!statement) return nullptr;
    // SQLite would run a statement with unbound parameters and read them as NULL, so a wrong count
    // is caught here, before anything is bound.
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(parameters.size())) {
        traceMessage("[DB] query wants %d values, %zu given: %.*s", sqlite3_bind_parameter_count(statement),
                     parameters.size(), static_cast<int>(sql.size()), sql.data());
        return nullptr;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (!bindValue(statement, static_cast<int>(i + 1), parameters[i])) {
            traceMessage("[DB] cannot bind value %zu: %s", i + 1, sqlite3_errmsg(handle_));
            // The callers create their StatementReset only after this method succeeds. If the
            // third of four values fails, the first two are already bound and must be dropped
            // here.
            sqlite3_clear_bindings(statement);
            return nullptr;
        }
    }
    return statement;
}

bool Connection::execute(std::string_view sql, std::span<const Value> parameters, Recordset& out) {
    // The result is emptied before the first step that can fail and filled only after SQLITE_DONE,
    // so rows read before a failing step are discarded.
    out = Recordset();
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = boundStatement(sql, parameters);
    if (!statement) return false;
    // Declared after the lock, so it is destroyed first and the statement is reset while mutex_ is
    // still held.
    StatementReset guard{statement};

    int columnCount = sqlite3_column_count(guard.statement);
    std::vector<std::string> columns;
    columns.reserve(static_cast<std::size_t>(columnCount));
    for (int c = 0; c < columnCount; ++c) {
        const char* name = sqlite3_column_name(guard.statement, c);
        columns.emplace_back(name ? name : "");
    }
    std::vector<std::vector<Value>> rows;
    int rc;
    while ((rc = sqlite3_step(guard.statement)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(columnCount));
        for (int c = 0; c < columnCount; ++c) row.push_back(columnValue(guard.statement, c));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        traceMessage("[DB] query failed: %.*s: %s", static_cast<int>(sql.size()), sql.data(), sqlite3_errmsg(handle_));
        return false;
    }
    out = Recordset(std::move(columns), std::move(rows));
    return true;
}

bool Connection::forEachRow(std::string_view sql, std::span<const Value> parameters,
                            const std::function<bool(const RowView&)>& visit) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = boundStatement(sql, parameters);
    if (!statement) return false;
    StatementReset guard{statement};
    int rc;
    while ((rc = sqlite3_step(guard.statement)) == SQLITE_ROW) {
        // Stopping early counts as success, and the guard rewinds the half-read statement. After a
        // failing step, in contrast, the rows already visited cannot be taken back.
        if (!visit(RowView(guard.statement))) return true;
    }
    if (rc != SQLITE_DONE) {
        traceMessage("[DB] query failed: %.*s: %s", static_cast<int>(sql.size()), sql.data(), sqlite3_errmsg(handle_));
        return false;
    }
    return true;
}

}  // namespace platform::db
