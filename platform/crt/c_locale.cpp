/*
 * Formats and parses numbers under a fixed C locale. The printf family takes no locale argument,
 * so formatting switches the calling thread's locale for a moment, while the parsers hand the
 * locale straight to strtod_l and strtol_l. The parsers differ in what they accept around the
 * number and in whether an integer out of range is clamped or refused.
 */
#include "platform/crt/c_locale.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace platform::crt {

namespace {
locale_t cLocale() {
    // Created on first use and then shared by all calls; the initialisation of a local static is
    // thread-safe.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

// Switches this thread to the C locale for the lifetime of the guard.
class CLocaleScope {
public:
    // uselocale affects the calling thread alone and returns the locale it replaces, which the
    // destructor puts back on every way out. Copies are barred because each would restore the
    // locale again.
    CLocaleScope() : previous_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};
}  // namespace

int formatToV(char* buffer, std::size_t size, const char* fmt, va_list args) {
    if (!buffer || size == 0) return 0;
    CLocaleScope scope;
    int n = std::vsnprintf(buffer, size, fmt, args);
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // vsnprintf returns the length the full text would have had. For 12 characters and a size of 8
    // the buffer holds 7, so 7 is returned.
    return static_cast<std::size_t>(n) >= size ? static_cast<int>(size - 1) : n;
}

int formatTo(char* buffer, std::size_t size, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = formatToV(buffer, size, fmt, args);
    va_end(args);
    return n;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The arguments are walked twice, once to measure and once to write, and a va_list cannot be
    // reused after the first walk.
    va_copy(copy, args);
    std::string out;
    {
        CLocaleScope scope;
        int n = std::vsnprintf(nullptr, 0, fmt, copy);
        if (n > 0) {
            // One extra byte takes the terminator and is trimmed off afterwards: "2.5" measures 3,
            // is written into 4 and ends at 3.
            out.resize(static_cast<std::size_t>(n) + 1);
            std::vsnprintf(out.data(), out.size(), fmt, args);
            out.resize(static_cast<std::size_t>(n));
        }
    }
    va_end(copy);
    va_end(args);
    return out;
}

double parseDoublePrefix(const char* text) {
    if (!text) return 0.0;
    return strtod_l(text, nullptr, cLocale());
}

int parseIntPrefix(const char* text) {
    if (!text) return 0;
    long v = strtol_l(text, nullptr, 10, cLocale());
    // long may be wider than int, so "3000000000" is clamped to 2147483647 rather than cut by the
    // cast.
    if (v > 2147483647L) return 2147483647;
    if (v < -2147483647L - 1) return -2147483647 - 1;
    return static_cast<int>(v);
}

std::optional<int> scanIntPrefix(const char* text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    long v = strtol_l(text, &end, 10, cLocale());
    // An end that has not moved means no number was read, which tells "abc" from a real "0".
    if (end == text) return std::nullopt;
    if (v > 2147483647L) v = 2147483647L;
    if (v < -2147483647L - 1) v = -2147483647L - 1;
    return static_cast<int>(v);
}

std::optional<double> scanDoublePrefix(const char* text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    double v = strtod_l(text, &end, cLocale());
    // strtod also accepts "inf" and "nan" and returns infinity for "1e999"; the finite test
    // refuses all three.
    if (end == text || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {
bool onlyBlanksFrom(const char* end) {
    while (*end == ' ' || *end == '\t') ++end;
    return *end == 0;
}
}  // namespace

std::optional<int> scanWholeInt(const char* text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success. Where long is as narrow as
    // int, ERANGE is the one sign of overflow, because the comparisons cannot fail.
    errno = 0;
    const long v = strtol_l(text, &end, 10, cLocale());
    if (end == text || !onlyBlanksFrom(end) || errno == ERANGE || v > 2147483647L || v < -2147483647L - 1) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

std::optional<double> scanWholeDouble(const char* text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    const double v = strtod_l(text, &end, cLocale());
    if (end == text || !onlyBlanksFrom(end) || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits and at most one point (when allowed); at least one digit.
bool isStrictNumber(std::string_view t, bool allowPoint) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            digits = true;
        } else if (t[i] == '.' && allowPoint && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // "5." and ".5" pass, while "", "-" and "." fail for want of a digit.
    return digits;
}
}  // namespace

std::optional<double> parseStrictDecimal(std::string_view text) {
    if (text.size() > 64 || !isStrictNumber(text, true)) return std::nullopt;
    // A string_view need not end in a terminator, which strtod_l requires.
    std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, cLocale());
}

std::optional<long> parseStrictInteger(std::string_view text) {
    // With a 64-bit long, 18 digits stay below its limit of about 9.2e18, so the conversion cannot
    // overflow.
    if (text.size() > 18 || !isStrictNumber(text, false)) return std::nullopt;
    std::string copy(text);
    return strtol_l(copy.c_str(), nullptr, 10, cLocale());
}

}  // namespace platform::crt
