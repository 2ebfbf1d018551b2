/*
 * Converts a stored variant into the type a caller asks for, leaving the stored value unchanged.
 * asInt64 holds the rules for whole numbers and asInt clamps its result, while numberWithin
 * accepts stored numbers only and never parses a text.
 */
#include "platform/db/db_value.h"

#include <cmath>
#include <limits>

#include "platform/crt/c_locale.h"

namespace platform::db {

namespace {
// Out-of-range or NaN reals would be undefined to convert.
std::int64_t truncateToInt64(double d) {
    // Infinity gives 0 here, just as NaN does, and not the nearest limit.
    if (!std::isfinite(d)) return 0;
    // The cut lies a little below 2^63, about 9.223e18, so the cast below stays in range. A real
    // of 9.21e18 therefore already gives the maximum.
    if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}
}  // namespace

std::int64_t Value::asInt64() const {
    if (auto* i = std::get_if<std::int64_t>(&data_)) return *i;
    if (auto* d = std::get_if<double>(&data_)) return truncateToInt64(*d);
    // The text passes through a double, so "12.9" gives 12, and whole numbers beyond 2^53 may lose
    // their last digits.
    if (auto* s = std::get_if<std::string>(&data_)) return truncateToInt64(platform::crt::parseDoublePrefix(s->c_str()));
    return 0;
}

std::int32_t Value::asInt() const {
    std::int64_t v = asInt64();
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

double Value::asDouble() const {
    if (auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&data_)) return *d;
    // A text reads its number prefix; "inf" or "nan" in a text is no number.
    if (auto* s = std::get_if<std::string>(&data_)) return platform::crt::scanDoublePrefix(s->c_str()).value_or(0.0);
    return 0.0;
}

std::optional<double> Value::numberWithin(double low, double high) const {
    double v = 0.0;
    if (auto* i = std::get_if<std::int64_t>(&data_)) {
        v = static_cast<double>(*i);
    } else if (auto* d = std::get_if<double>(&data_)) {
        v = *d;
    } else {
        return std::nullopt;
    }
    if (!(v >= low && v <= high)) return std::nullopt;   // also NaN
    return v;
}

std::string Value::asText() const {
    if (auto* i = std::get_if<std::int64_t>(&data_)) return platform::crt::format("%lld", static_cast<long long>(*i));
    // Fifteen digits print 0.1 as "0.1", and 2.0 comes out as "2".
    if (auto* d = std::get_if<double>(&data_)) return platform::crt::format("%.15g", *d);
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    return {};
}

std::size_t Value::actualSize() const {
    if (auto* i = std::get_if<std::int64_t>(&data_)) {
        // The size follows the value, not a column's declared type: 2147483647 takes 4 bytes,
        // 2147483648 takes 8.
        bool narrow = *i >= std::numeric_limits<std::int32_t>::min() && *i <= std::numeric_limits<std::int32_t>::max();
        return narrow ? 4 : 8;
    }
    if (std::holds_alternative<double>(data_)) return 8;
    if (auto* s = std::get_if<std::string>(&data_)) return s->size();
    return 0;
}

}  // namespace platform::db
