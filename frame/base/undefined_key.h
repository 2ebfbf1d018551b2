#pragma once
// The text a profile read is given as its default, so that a key the file
// lacks can be told from one that is present.
#include <cstring>

inline constexpr char kUndefinedKeyText[] = "<UNDEFINDED>";

// True when the buffer holds exactly that text (the 12 characters and the
// terminator); the same text followed by anything else is a value.
inline bool isUndefinedKeyText(const char* buffer) {
    return buffer && std::strcmp(buffer, kUndefinedKeyText) == 0;
}
