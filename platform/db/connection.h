#pragma once
// A read-only connection to a database file. Queries are prepared statements
// whose values are bound, never written into the query text. A failed open or
// query gives a closed connection or an empty recordset and a trace line; it
// never throws. Queries from several threads are serialised on the connection.
#include <initializer_list>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/db/db_value.h"
#include "platform/db/recordset.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file for reading; false when it is absent or
    // is not a database. An open connection is closed first.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;

    // Runs one statement with its '?' parameters bound in order. False (and an
    // empty recordset) when the text does not prepare, holds more than one
    // statement, the parameter count differs, or a step fails.
    bool execute(std::string_view sql, std::span<const Value> parameters, Recordset& out);
    bool execute(std::string_view sql, std::initializer_list<Value> parameters, Recordset& out) {
        return execute(sql, std::span<const Value>(parameters.begin(), parameters.size()), out);
    }
    bool execute(std::string_view sql, Recordset& out) { return execute(sql, std::span<const Value>(), out); }

private:
    sqlite3_stmt* preparedStatement(std::string_view sql);
    void finalizeStatements();

    mutable std::mutex mutex_;
    sqlite3* handle_ = nullptr;
    // The program sends a fixed set of query texts; each is prepared once.
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace platform::db
