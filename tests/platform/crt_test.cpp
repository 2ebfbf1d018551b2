// Tests of the C runtime stand-in: the 15-bit rand, C-locale and bounded formatting, the strict parsers and the trace sink.
#include <gtest/gtest.h>

#include <clocale>

#include "platform/crt/c_locale.h"
#include "platform/crt/crt_rand.h"
#include "platform/crt/trace.h"

namespace {

TEST(CrtRand, FifteenBitSequenceFromTheRuntimeSeed) {
    platform::crt::srand(1);
    // The runtime's documented first values for seed 1.
    EXPECT_EQ(platform::crt::rand(), 41);
    EXPECT_EQ(platform::crt::rand(), 18467);
    EXPECT_EQ(platform::crt::rand(), 6334);
    platform::crt::srand(12345);
    // Checks only the range, so a generator returning more than 15 bits or a negative value fails
    // here even if its first values for seed 1 are right.
    for (int i = 0; i < 1000; ++i) {
        int v = platform::crt::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, platform::crt::kRandMax);
    }
}

TEST(CrtRand, ReseedingRepeatsTheSequence) {
    platform::crt::srand(7);
    // Both values are drawn before the second srand, and the two initialisers run left to right,
    // so a is the first value after seeding and b the second.
    int a = platform::crt::rand(), b = platform::crt::rand();
    platform::crt::srand(7);
    EXPECT_EQ(platform::crt::rand(), a);
    EXPECT_EQ(platform::crt::rand(), b);
}

// setlocale returns null when this locale is not installed. The process locale then stays as it
// was and the checks below still run, but they prove less.
TEST(CLocale, FormattingIgnoresTheProcessLocale) {
    // A locale with a decimal comma must not leak into files.
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    char buf[32];
    // Under a decimal comma, plain printf would write "1,50", and strtod would stop at the point
    // and read 2 from "2.25xyz".
    platform::crt::formatTo(buf, sizeof buf, "%.2f", 1.5);
    EXPECT_STREQ(buf, "1.50");
    EXPECT_DOUBLE_EQ(platform::crt::parseDoublePrefix("2.25xyz"), 2.25);
    if (set) std::setlocale(LC_NUMERIC, "C");
}

TEST(CLocale, BoundedFormattingTruncatesAndTerminates) {
    char buf[5];
    // Five bytes hold four characters and the terminator. The result counts what was stored, 4,
    // where snprintf would report the full length, 8.
    int n = platform::crt::formatTo(buf, sizeof buf, "%s", "ABCDEFGH");
    EXPECT_EQ(n, 4);
    EXPECT_STREQ(buf, "ABCD");
}

TEST(CLocale, StrictParsersRejectWhatPilotsCannotType) {
    using platform::crt::parseStrictDecimal;
    using platform::crt::parseStrictInteger;
    EXPECT_EQ(parseStrictDecimal("12.5"), 12.5);
    EXPECT_EQ(parseStrictDecimal("-0.5"), -0.5);
    EXPECT_EQ(parseStrictDecimal(".5"), 0.5);
    // strtod would accept "1e5", "INF", "NAN", "0x10" and " 1", so the strict parser has to refuse
    // more than a plain conversion does.
    for (const char* bad : {"", "-", ".", "1e5", "INF", "NAN", "0x10", "1.2.3", " 1", "1 "}) {
        EXPECT_FALSE(parseStrictDecimal(bad).has_value()) << bad;
    }
    EXPECT_EQ(parseStrictInteger("350"), 350);
    EXPECT_FALSE(parseStrictInteger("3.5").has_value());
    // Twenty nines exceed 64 bits; the parser must give no value rather than a clamped or wrapped
    // one.
    EXPECT_FALSE(parseStrictInteger("99999999999999999999").has_value());
}

TEST(Trace, LinesReachTheSinkOnlyWhileEnabled) {
    std::vector<std::string> lines;
    platform::crt::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    platform::crt::setTraceLevel(0);
    platform::crt::traceMessage("[EHID] hidden %d", 1);
    platform::crt::setTraceLevel(1);
    platform::crt::traceMessage("[EHID] shown %d", 2);
    std::string longText(2000, 'x');
    platform::crt::traceMessage("[CFP] %s", longText.c_str());
    // The sink refers to the local lines, so it is removed before the ASSERT below, which could
    // leave the test early.
    platform::crt::setTraceLevel(0);
    platform::crt::setTraceSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[EHID] shown 2");
    // The prefix takes 6 characters, so the full text would be 2006 long; it arrives cut to 767.
    EXPECT_EQ(lines[1].size(), 767u);
}

}  // namespace
