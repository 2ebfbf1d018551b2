#pragma once
// Profile files read and written with the host's rules (see profile_text.h),
// by module path (see host_path.h), as single-byte text.
#include <cstddef>

namespace platform::win {

// Profile files above this size are not read (the default holds) and not
// rewritten (the write fails and the file stays as it is).
inline constexpr std::size_t kProfileFileLimit = 16u * 1024u * 1024u;

// As ProfileText::getString on the file's text; a missing or unreadable file
// reads as an empty one.
std::size_t getPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer,
                                    std::size_t size, const char* modulePath);

int getPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* modulePath);

// As ProfileText::write; a missing file is created. The new text replaces the
// file atomically, so a failed write leaves the old file whole. False when the
// write is refused, the file cannot be read, or the new file cannot be written.
bool writePrivateProfileString(const char* section, const char* key, const char* value, const char* modulePath);

}  // namespace platform::win
