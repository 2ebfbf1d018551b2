#include "platform/db/recordset.h"

#include <string>

#include "platform/crt/trace.h"

namespace platform::db {

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

const Value& emptyValue() {
    static const Value v;
    return v;
}
}  // namespace

Recordset::Recordset(std::vector<std::string> columns, std::vector<std::vector<Value>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

int Recordset::columnIndex(std::string_view column) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (sameIgnoringCase(columns_[i], column)) return static_cast<int>(i);
    }
    return -1;
}

const Value& Recordset::field(std::string_view column) const {
    if (isEof()) {
        platform::crt::traceMessage("[DB] field %.*s read at end of file", static_cast<int>(column.size()), column.data());
        return emptyValue();
    }
    int index = columnIndex(column);
    const auto& row = rows_[position_];
    if (index < 0 || static_cast<std::size_t>(index) >= row.size()) {
        platform::crt::traceMessage("[DB] no column %.*s", static_cast<int>(column.size()), column.data());
        return emptyValue();
    }
    return row[static_cast<std::size_t>(index)];
}

}  // namespace platform::db
