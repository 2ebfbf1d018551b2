/*
 * Finds fields by column name in a result already held in memory. field checks for a current row,
 * scans the names, and returns a reference into that row or to one shared empty value.
 */
#include "platform/db/recordset.h"

#include <string>

#include "platform/crt/ascii_case.h"
#include "platform/crt/trace.h"

namespace platform::db {

namespace {
using crt::equalsNoCase;

// field returns a reference, so the empty value must outlive the call.
const Value& emptyValue() {
    static const Value v;
    return v;
}
}  // namespace

Recordset::Recordset(std::vector<std::string> columns, std::vector<std::vector<Value>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

int Recordset::columnIndex(std::string_view column) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // When two columns share a name, the first one wins.
        if (equalsNoCase(columns_[i], column)) return static_cast<int>(i);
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
    // The constructor does not check row lengths against the column names, so a short row is
    // caught here.
    if (index < 0 || static_cast<std::size_t>(index) >= row.size()) {
        platform::crt::traceMessage("[DB] no column %.*s", static_cast<int>(column.size()), column.data());
        return emptyValue();
    }
    return row[static_cast<std::size_t>(index)];
}

}  // namespace platform::db
