#pragma once
// Many writes to one profile file that land together: the file is read once,
// the writes change the text in memory with the host's rules (profile_text.h),
// and commit replaces the file atomically, so a reader or a killed process
// sees either the old file or the new one, never a part of the writes.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/profile_text.h"

namespace platform::win {

class ProfileFileBatch {
public:
    // Reads the file by module path; a missing file starts empty. A file that
    // exists but cannot be read (or is too large) makes every commit fail, so
    // its content is never lost.
    explicit ProfileFileBatch(const char* modulePath);

    // As ProfileText::write; a write that is refused makes the commit fail.
    void write(const char* section, const char* key, const char* value);
    // Writes the file when anything changed; false when a write was refused or the file cannot be replaced.
    bool commit();

    // The text with every write so far.
    const ProfileText& text();

private:
    // Consecutive writes to one section go to the text together, in one pass.
    void flush();
    std::string pendingSection_;
    std::vector<ProfileText::KeyWrite> pending_;
    std::string path_;
    std::string original_;
    ProfileText text_;
    bool readable_ = false;
    bool refused_ = false;
};

}  // namespace platform::win
