#pragma once
// Number formatting and parsing in the C locale whatever the process locale is:
// files and the cockpit always use "." as the decimal point.
#include <cstdarg>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::crt {

// printf-style formatting into a bounded buffer; returns the length written
// (truncated to size - 1) and always terminates the text.
int formatTo(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int formatToV(char* buffer, std::size_t size, const char* format, va_list args);
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Lenient parsers in the manner of atof/atoi: leading blanks, an optional
// number prefix, 0 when nothing parses.
double parseDoublePrefix(const char* text);
int parseIntPrefix(const char* text);

// Like a "%d" or "%lf" scan: leading blanks, a number prefix; none when no
// number starts the text. A real that is not finite is refused too.
std::optional<int> scanIntPrefix(const char* text);
std::optional<double> scanDoublePrefix(const char* text);
// The same scans of a value that must be the number alone (blanks around it
// aside): "12abc" is none, and so is an integer beyond an int.
std::optional<int> scanWholeInt(const char* text);
std::optional<double> scanWholeDouble(const char* text);
// Strict parsers for pilot entries: optional sign, digits, at most one ".",
// nothing else (no exponent, "INF", "NAN" or hex). The whole text must match.
std::optional<double> parseStrictDecimal(std::string_view text);
std::optional<long> parseStrictInteger(std::string_view text);

}  // namespace platform::crt
