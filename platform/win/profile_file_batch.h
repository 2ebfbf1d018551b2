#pragma once
// Many writes to one profile file that land together: the writes are kept
// until commit, which applies them with the host's rules (profile_text.h) to
// the file as it is at that moment, under its write lock, and replaces the
// file atomically (files.h, updateFileAtomically). So a reader or a killed
// process sees either the old file or the new one, never a part of the
// writes, and another writer's changes made meanwhile are kept.
#include <optional>
#include <string>
#include <vector>

namespace platform::win {

class ProfileFileBatch {
public:
    // A batch for the file by module path; a null or empty path makes every commit fail.
    explicit ProfileFileBatch(const char* modulePath);

    // As ProfileText::write (a null key removes the section); a write that is
    // refused makes the commit fail.
    void write(const char* section, const char* key, const char* value);
    // Deletes every key of the section and keeps its header, so the section
    // keeps its place in the file.
    void eraseKeys(const char* section);
    // Adds the other batch's operations after this one's, in their order (a
    // refused write of it makes this commit fail too).
    void append(const ProfileFileBatch& other);
    // The values the batch's key writes give, in their order (a removal has none).
    struct KeyWrite {
        std::string section, key;
        std::optional<std::string> value;
    };
    std::vector<KeyWrite> keyWrites() const;
    // Writes the file when anything changed. False when a write was refused,
    // the file exists but cannot be read (or is too large), or it cannot be
    // replaced; the file is then as it was.
    bool commit();

private:
    enum class Kind { Write, RemoveSection, EraseKeys };
    struct Operation {
        Kind kind;
        std::string section;
        std::string key;
        std::optional<std::string> value;
    };
    std::vector<Operation> operations_;
    std::string path_;
    bool refused_ = false;
};

}  // namespace platform::win
