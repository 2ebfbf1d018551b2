#pragma once
// Database rows holding whatever a fuzz input gives: each column's value in
// turn is a type byte, then 8 bytes of number or a text (NULL, a whole number,
// a real, a short text or a small signed number).
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace veltra_fuzz {

class Values {
public:
    Values(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Binds the next value to a statement's column.
    void bind(sqlite3_stmt* st, int column) {
        std::uint8_t type = next();
        switch (type % 5) {
            case 0: sqlite3_bind_null(st, column); break;
            case 1: sqlite3_bind_int64(st, column, static_cast<sqlite3_int64>(number())); break;
            case 2: {
                std::uint64_t bits = number();
                double d;
                std::memcpy(&d, &bits, sizeof d);
                sqlite3_bind_double(st, column, d);
                break;
            }
            case 3: {
                std::size_t n = next() % 12;
                std::string t;
                for (std::size_t i = 0; i < n; ++i) t += static_cast<char>(next());
                sqlite3_bind_text(st, column, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: sqlite3_bind_int64(st, column, static_cast<sqlite3_int64>(static_cast<std::int8_t>(next())));
        }
    }

private:
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint64_t number() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | next();
        return v;
    }
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

inline void insertRow(sqlite3* db, const char* sql, int columns, Values& values) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return;
    for (int c = 1; c <= columns; ++c) values.bind(st, c);
    sqlite3_step(st);
    sqlite3_finalize(st);
}


}  // namespace veltra_fuzz
