/*
 * Keeps one tagged value per token id. A setter stores the value and marks its form, and the
 * readers check that mark first, so a field left over from an earlier form is not returned. An
 * unknown id reads as 0 or an empty string, while fill leaves the record alone. Entries are
 * changed in place, because a record filled with text points into the table.
 */
#include "host/token_table.h"

#include <cmath>

namespace host {

void TokenTable::setDouble(std::int32_t id, double value) {
    Value& v = values_[id];
    v.rep = Rep::Double;
    v.number = value;
}

void TokenTable::setInt(std::int32_t id, std::int32_t value) {
    Value& v = values_[id];
    v.rep = Rep::Int;
    v.integer = value;
}

void TokenTable::setText(std::int32_t id, const std::string& text) {
    Value& v = values_[id];
    v.rep = Rep::Text;
    v.text = text;
}

void TokenTable::restore(const TokenTable& earlier) {
    for (auto& [id, v] : values_) {
        auto it = earlier.values_.find(id);
        if (it == earlier.values_.end()) {
            // The entry is kept and its old text left alone, so a pointer handed out by fill still
            // has its string behind it; erasing would free it.
            v.rep = Rep::Double;
            v.number = 0.0;
            continue;
        }
        const Value& e = it->second;
        v.rep = e.rep;
        v.number = e.number;
        v.integer = e.integer;
        // Assigning an equal text could still rewrite the buffer that a filled record points to.
        if (v.text != e.text) v.text = e.text;
    }
    for (const auto& [id, e] : earlier.values_) {
        if (!values_.count(id)) values_[id] = e;
    }
}

double TokenTable::getDouble(std::int32_t id) const {
    auto it = values_.find(id);
    if (it == values_.end()) return 0.0;
    switch (it->second.rep) {
        case Rep::Double: return it->second.number;
        case Rep::Int: return it->second.integer;
        case Rep::Text: return 0.0;
    }
    return 0.0;
}

std::int32_t TokenTable::getInt32(std::int32_t id) const {
    auto it = values_.find(id);
    if (it == values_.end()) return 0;
    const Value& v = it->second;
    if (v.rep == Rep::Int) return v.integer;
    if (v.rep == Rep::Text || !std::isfinite(v.number)) return 0;
    // The limits come before the cast, which is undefined for a double outside the int range: 3e9
    // gives 2147483647, -2.9 gives -2.
    if (v.number >= 2147483647.0) return 2147483647;
    if (v.number <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(v.number);
}

std::string TokenTable::getText(std::int32_t id) const {
    auto it = values_.find(id);
    return it != values_.end() && it->second.rep == Rep::Text ? it->second.text : std::string();
}

void TokenTable::fill(platform::gauge::HostTokenVar& record) const {
    auto it = values_.find(record.id);
    if (it == values_.end()) return;
    const Value& v = it->second;
    switch (v.rep) {
        case Rep::Double: record.setDouble(v.number); break;
        case Rep::Int: record.setInt(v.integer); break;
        // The text stays owned by the table; it is valid until the token is set again.
        case Rep::Text: record.setText(v.text.c_str()); break;
    }
}

}  // namespace host
