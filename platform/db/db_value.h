#pragma once
// One value of a database row or one bound parameter: empty (null), a whole
// number, a real or a text. Reads convert the way the module's callers expect
// of a recordset field: a number read as text gives its digits, a text read as
// a number gives its leading number or 0, an empty value gives 0 or "".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform::db {

class Value {
public:
    Value() = default;
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(data_); }
    bool isReal() const { return std::holds_alternative<double>(data_); }
    bool isText() const { return std::holds_alternative<std::string>(data_); }

    std::int64_t asInt64() const;
    // Whole numbers outside the 32-bit range are clamped to it.
    std::int32_t asInt() const;
    double asDouble() const;
    std::string asText() const;
    // The stored number when it is one (a whole number or a finite real) and
    // lies within [low, high]; none for an empty value, a text or a number
    // beyond the limits, so a reader can take the row as missing.
    std::optional<double> numberWithin(double low, double high) const;

    // Bytes the stored value occupies: 0 for an empty value or empty text, the
    // text's length, 4 for a 32-bit whole number, 8 for a wider one or a real.
    std::size_t actualSize() const;

    using Storage = std::variant<std::monostate, std::int64_t, double, std::string>;
    const Storage& storage() const { return data_; }

private:
    Storage data_;
};

}  // namespace platform::db
