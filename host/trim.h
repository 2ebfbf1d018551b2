#pragma once
// The words of a host text file's line without the blanks around them;
// a carriage return left by a CRLF file counts as a blank.
#include <string>

namespace host {

inline std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace host
