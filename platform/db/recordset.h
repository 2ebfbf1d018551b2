#pragma once
// The rows one query returned, read one at a time: end-of-file test, field by
// column name (without regard to case), field size, move to the next row. The
// rows are held by the recordset itself, so it outlives the connection and can
// be handed between threads.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db_value.h"

namespace platform::db {

class Recordset {
public:
    Recordset() = default;
    Recordset(std::vector<std::string> columns, std::vector<std::vector<Value>> rows);

    // True when there is no current row (no rows at all, or past the last).
    bool isEof() const { return position_ >= rows_.size(); }
    void moveNext() {
        if (position_ < rows_.size()) ++position_;
    }

    // The current row's value of that column. An unknown column, or a read at
    // end of file, gives an empty value (and a trace line) rather than failing.
    const Value& field(std::string_view column) const;
    std::size_t actualSize(std::string_view column) const { return field(column).actualSize(); }
    bool hasColumn(std::string_view column) const { return columnIndex(column) >= 0; }

    std::size_t rowCount() const { return rows_.size(); }
    const std::vector<std::string>& columns() const { return columns_; }

private:
    int columnIndex(std::string_view column) const;

    std::vector<std::string> columns_;
    std::vector<std::vector<Value>> rows_;
    std::size_t position_ = 0;
};

}  // namespace platform::db
