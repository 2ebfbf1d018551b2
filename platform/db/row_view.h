#pragma once
// The current row of a statement while it is being stepped, read by column
// position: for hot look-ups that read a few columns of each row and keep
// none. Valid only inside the visit it is handed to.
#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace platform::db {

class RowView {
public:
    explicit RowView(sqlite3_stmt* statement);

    int columnCount() const { return columns_; }
    // A column that is out of range reads as empty.
    bool isNull(int column) const;
    // Null or an empty text: a field of size 0.
    bool isEmpty(int column) const;
    // Stored as an integer (not null, not a text or a real).
    bool isInteger(int column) const;
    std::int64_t asInt64(int column) const;
    double asDouble(int column) const;
    std::string_view asText(int column) const;

private:
    bool inRange(int column) const { return column >= 0 && column < columns_; }

    sqlite3_stmt* statement_;
    int columns_;
};

}  // namespace platform::db
