/*
 * Answers the same profile queries in two ways: one source reads its file at every call, the other
 * parses a text once and looks values up by folded name. The index holds views into the lines
 * owned by text_, so it has to be rebuilt whenever text_ is replaced.
 */
#include "platform/win/profile_source.h"

#include "platform/crt/ascii_case.h"
#include "platform/crt/bounded_copy.h"
#include "platform/crt/c_locale.h"
#include "platform/win/profile_file.h"

namespace platform::win {

std::size_t ProfileFileSource::getString(const char* section, const char* key, const char* defaultText,
                                         char* buffer, std::size_t size) const {
    return getPrivateProfileString(section, key, defaultText, buffer, size, path_.c_str());
}

int ProfileFileSource::getInt(const char* section, const char* key, int defaultValue) const {
    return getPrivateProfileInt(section, key, defaultValue, path_.c_str());
}

namespace {
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
// The line feed keeps the names apart: without it "ab" with "c" and "a" with "bc" would share one
// entry. "Main" and " Key " give "main\nkey".
std::string indexKey(std::string_view section, std::string_view key) {
    std::string folded;
    folded.reserve(section.size() + key.size() + 1);
    for (char c : trimmed(section)) folded.push_back(crt::lowerAscii(c));
    folded.push_back('\n');
    for (char c : trimmed(key)) folded.push_back(crt::lowerAscii(c));
    return folded;
}
}  // namespace

ProfileMemorySource::ProfileMemorySource(std::string_view text) : text_(text) { buildIndex(); }

// A copied index would hold views into the other object's lines, so the copy builds its own. As no
// move is declared, moving a source copies it too.
ProfileMemorySource::ProfileMemorySource(const ProfileMemorySource& other) : text_(other.text_) { buildIndex(); }

ProfileMemorySource& ProfileMemorySource::operator=(const ProfileMemorySource& other) {
    if (this != &other) {
        text_ = other.text_;
        buildIndex();
    }
    return *this;
}

void ProfileMemorySource::buildIndex() {
    index_.clear();
    text_.forEachKey([this](std::string_view section, std::string_view key, std::string_view value) {
        index_.emplace(indexKey(section, key), value);   // the first line of a key wins
    });
}

// The pointer leads into index_ and holds until the next buildIndex.
const std::string_view* ProfileMemorySource::value(const char* section, const char* key) const {
    const auto found = index_.find(indexKey(section, key));
    return found == index_.end() ? nullptr : &found->second;
}

std::size_t ProfileMemorySource::getString(const char* section, const char* key, const char* defaultText,
                                           char* buffer, std::size_t size) const {
    // A null name asks for a list, which the index cannot give, and a missing buffer has nothing
    // to fill. ProfileText answers both.
    if (!buffer || size == 0 || !section || !key) return text_.getString(section, key, defaultText, buffer, size);
    if (const std::string_view* v = value(section, key)) return crt::copyTerminated(*v, buffer, size);
    // The default trimmed of trailing blanks, as the host reads a missing key.
    std::string_view fallback = defaultText ? defaultText : "";
    while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.remove_suffix(1);
    return crt::copyTerminated(fallback, buffer, size);
}

int ProfileMemorySource::getInt(const char* section, const char* key, int defaultValue) const {
    if (!section || !key) return defaultValue;
    const std::string_view* v = value(section, key);
    // An empty value counts as missing here, while getString returns it as empty text.
    if (!v || v->empty()) return defaultValue;
    // The view has no terminator of its own, hence the temporary string.
    return crt::parseIntPrefix(std::string(*v).c_str());
}

}  // namespace platform::win
