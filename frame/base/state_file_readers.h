#pragma once
// Typed reads of the FMGC state files (profile files). A key that is missing,
// or whose value is not what the read expects, gives the caller's default.
#include <cstddef>
#include <string>

namespace platform::win {
class ProfileSource;
}

// Values longer than this are cut.
inline constexpr std::size_t kStateTextMax = 98;

std::string readStateFileText(const char* file, const char* section, const char* key, const char* defaultText);

// A decimal integer; the default when the value is not one number alone
// ("12abc", a line damaged or edited by hand, is no value) or beyond an int.
int readStateFileInt(const char* file, const char* section, const char* key, int defaultValue);

// A decimal real; the default when the value is not one number alone, and
// for "inf" and "nan", which no state file writes.
double readStateFileDouble(const char* file, const char* section, const char* key, double defaultValue);

// The same reads from a file already read into memory (one read for many keys).
std::string readStateFileText(const platform::win::ProfileSource& file, const char* section, const char* key,
                              const char* defaultText);
int readStateFileInt(const platform::win::ProfileSource& file, const char* section, const char* key, int defaultValue);
double readStateFileDouble(const platform::win::ProfileSource& file, const char* section, const char* key,
                           double defaultValue);
