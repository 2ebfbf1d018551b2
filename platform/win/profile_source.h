#pragma once
// Where profile readers take their text from: a profile file by module path,
// or profile text held in memory (the deciphered data file, which is never
// written to disk). Both read with the same rules (profile_text.h).
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/win/profile_text.h"

namespace platform::win {

class ProfileSource {
public:
    virtual ~ProfileSource() = default;
    // As ProfileText::getString.
    virtual std::size_t getString(const char* section, const char* key, const char* defaultText, char* buffer,
                                  std::size_t size) const = 0;
    virtual int getInt(const char* section, const char* key, int defaultValue) const = 0;
};

// Reads the file on every call, as the host does, so changes made to it since
// are seen.
class ProfileFileSource final : public ProfileSource {
public:
    explicit ProfileFileSource(std::string modulePath) : path_(std::move(modulePath)) {}
    std::size_t getString(const char* section, const char* key, const char* defaultText, char* buffer,
                          std::size_t size) const override;
    int getInt(const char* section, const char* key, int defaultValue) const override;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Keys are found through an index made once, so reading many keys of a large
// text costs one pass over it.
class ProfileMemorySource final : public ProfileSource {
public:
    ProfileMemorySource() = default;
    explicit ProfileMemorySource(std::string_view text);
    ProfileMemorySource(const ProfileMemorySource& other);
    ProfileMemorySource& operator=(const ProfileMemorySource& other);
    std::size_t getString(const char* section, const char* key, const char* defaultText, char* buffer,
                          std::size_t size) const override;
    int getInt(const char* section, const char* key, int defaultValue) const override;
    const ProfileText& text() const { return text_; }

private:
    void buildIndex();
    const std::string_view* value(const char* section, const char* key) const;

    ProfileText text_;
    // Folded "section\nkey" to the value of its first line.
    std::unordered_map<std::string, std::string_view> index_;
};

}  // namespace platform::win
