#pragma once
// Profile text (sections of key=value lines) with the host's profile-file
// rules, held in memory: sections and keys match without regard to case, a
// value is read trimmed of blanks (and of one pair of enclosing quotes), lines
// starting with ";" are comments, and a write changes only the line of its
// key, keeping every other line, comment and line ending as it was. A UTF-8
// byte-order mark that an editor put at the start is skipped and kept.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

class ProfileText {
public:
    ProfileText() = default;
    explicit ProfileText(std::string_view text);

    // The value of key in section, trimmed; none when the key is missing.
    // Duplicate sections are searched in file order; the first key wins.
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;

    // Read with the host's rules into a caller buffer of size bytes (always
    // terminated when size > 0): the value, or the default trimmed of trailing
    // blanks when the key is missing (a null default reads as ""). Returns the
    // length copied; a value too long for the buffer is cut to size - 1.
    // A null key lists the section's key names, a null section all section
    // names, each terminated, the list ending in a second terminator.
    std::size_t getString(const char* section, const char* key, const char* defaultText, char* buffer,
                          std::size_t size) const;

    // The value read as a decimal integer prefix (0 when it has none); the
    // default when the key is missing.
    int getInt(const char* section, const char* key, int defaultValue) const;

    bool hasSection(std::string_view section) const;
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    // Write with the host's rules: replaces the key's line in place, adds the
    // key at the end of its section or a new section at the end of the text.
    // A null value deletes the key, a null key the whole section. A section
    // name with "]" or a line break, a key with "=" or a line break, an empty
    // key or a value with a line break would not read back as written and is
    // refused (false, nothing changed).
    bool write(const char* section, const char* key, const char* value);

    // Many writes to one section in one pass over the text, with the result
    // of calling write for each in turn (a value of none deletes the key).
    // False, and nothing changed, when any one of them would be refused.
    using KeyWrite = std::pair<std::string, std::optional<std::string>>;
    bool writeKeys(const char* section, const std::vector<KeyWrite>& writes);

    // Every key line in file order, with its section and its value as read.
    void forEachKey(const std::function<void(std::string_view section, std::string_view key, std::string_view value)>&
                        visit) const;

    // The whole text, with the line endings it was read with ("\r\n" for a
    // text that had none).
    std::string text() const;

private:
    struct Line {
        std::string text;
        std::string end;  // "\r\n", "\n" or "" for a last line without one
    };
    std::vector<Line> lines_;
    std::string newLine_ = "\r\n";
    std::string byteOrderMark_;

    std::optional<std::string_view> sectionOf(std::size_t line) const;
    bool keyOf(std::size_t line, std::string_view& key, std::string_view& value) const;
    // The first header of section; the line of key in section (duplicate
    // sections in file order, the first key winning). Both take trimmed names.
    std::optional<std::size_t> headerLine(std::string_view section) const;
    std::optional<std::size_t> keyLine(std::string_view section, std::string_view key) const;
    // Drops the lines of key in every copy of section, or with no key every
    // copy of the section itself, its header included.
    void erase(std::string_view section, std::optional<std::string_view> key);
};

}  // namespace platform::win
