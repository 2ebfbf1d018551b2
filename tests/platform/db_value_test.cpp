// Tests of the database stand-in's field values: types, sizes and conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/db/db_value.h"

namespace {

using platform::db::Value;

TEST(DbValue, ReadsConvertBetweenNumbersAndText) {
    struct Case {
        Value value;
        std::int32_t asInt;
        double asDouble;
        const char* asText;
        std::size_t size;
    };
    // Integers out of range are clamped: 1 << 40 gives the 32-bit maximum, where keeping the low
    // 32 bits would give 0. Fractions are cut toward zero, -12.75 to -12, and text is read up to
    // its first non-numeric character.
    const Case cases[] = {
        {Value(), 0, 0.0, "", 0},
        {Value(""), 0, 0.0, "", 0},
        {Value(17301504), 17301504, 17301504.0, "17301504", 4},
        {Value(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max(), 1099511627776.0, "1099511627776", 8},
        {Value(-12.75), -12, -12.75, "-12.75", 8},
        {Value("123.7xyz"), 123, 123.7, "123.7xyz", 8},
        {Value("ABC"), 0, 0.0, "ABC", 3},
        {Value(std::nan("")), 0, std::nan(""), "nan", 8},
        {Value(1e300), std::numeric_limits<std::int32_t>::max(), 1e300, "1e+300", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asText);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // NaN never equals itself, so the ordinary comparison would fail even for the right
        // result.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.value.asDouble()));
        } else {
            EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        }
        EXPECT_EQ(c.value.asText(), c.asText);
        // Sizes are 4 for an integer that fits 32 bits, 8 for a larger one or a double, and the
        // length for text.
        EXPECT_EQ(c.value.actualSize(), c.size);
    }
}

}  // namespace
