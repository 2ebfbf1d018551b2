#pragma once
// A read-only connection to a database file. Queries are prepared statements
// whose values are bound, never written into the query text. A failed open or
// query gives a closed connection or an empty recordset and a trace line; it
// never throws. Queries from several threads are serialised on the connection.
#include <functional>
#include <initializer_list>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/db/db_value.h"
#include "platform/db/recordset.h"
#include "platform/db/row_view.h"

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

    // Runs one statement as execute does, handing each row to `visit` as it is
    // read instead of keeping the rows; `visit` returns false to stop there. It
    // runs with the connection held, so it must not query this connection.
    bool forEachRow(std::string_view sql, std::span<const Value> parameters,
                    const std::function<bool(const RowView&)>& visit);

private:
    sqlite3_stmt* preparedStatement(std::string_view sql);
    // The prepared statement with its values bound, or null (and a trace line).
    sqlite3_stmt* boundStatement(std::string_view sql, std::span<const Value> parameters);

    // Finds a statement by its text without copying the text.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    void finalizeStatements();

    mutable std::mutex mutex_;
    sqlite3* handle_ = nullptr;
    // The program sends a fixed set of query texts; each is prepared once.
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

}  // namespace platform::db
