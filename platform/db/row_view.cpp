/*
 * Reads columns straight from a SQLite statement standing on a row, and owns neither the statement
 * nor its data. Each accessor checks the position first, because SQLite leaves an invalid column
 * index undefined.
 */
#include "platform/db/row_view.h"

#include <sqlite3.h>

namespace platform::db {

// The data count is 0 when no row is current, so every column then reads as out of range.
RowView::RowView(sqlite3_stmt* statement) : statement_(statement), columns_(sqlite3_data_count(statement)) {}

bool RowView::isNull(int column) const {
    return !inRange(column) || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

bool RowView::isInteger(int column) const {
    return inRange(column) && sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

bool RowView::isEmpty(int column) const {
    if (!inRange(column)) return true;
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_NULL:
            return true;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return sqlite3_column_bytes(statement_, column) == 0;
        default:
            return false;
    }
}

std::int64_t RowView::asInt64(int column) const {
    return inRange(column) ? static_cast<std::int64_t>(sqlite3_column_int64(statement_, column)) : 0;
}

double RowView::asDouble(int column) const { return inRange(column) ? sqlite3_column_double(statement_, column) : 0.0; }

std::string_view RowView::asText(int column) const {
    if (!inRange(column)) return {};
    // Fetching the text may convert the column, so the size is asked afterwards. The view points
    // into SQLite's memory and ends with the next step or reset.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!text) return {};
    return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

}  // namespace platform::db
