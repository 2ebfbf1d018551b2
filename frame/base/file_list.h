#pragma once
// Files of the module's folders: existence and folder listings (the company
// route list).
#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t kMaxListedFiles = 100;
inline constexpr std::size_t kMaxListedNameLength = 99;

// 1 when the file opens for reading, else 0.
int fileExists(const char* path);

// The names of the entries of folder matching pattern ("*.rte"), in the order
// the file system lists them: at most kMaxListedFiles names; a name longer
// than kMaxListedNameLength cannot be held by the route list and is left out,
// so every name listed is whole and the count is the list's size.
std::vector<std::string> listFiles(const char* folder, const char* pattern);
