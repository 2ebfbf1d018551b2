#pragma once
// Letter case of single-byte texts the way the host's names and files compare:
// only the ASCII letters A-Z fold, whatever the locale.
#include <string_view>

namespace platform::crt {

// 'A'..'Z' as 'a'..'z'; every other byte as it is.
constexpr char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the two texts are equal without regard to ASCII letter case.
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace platform::crt
