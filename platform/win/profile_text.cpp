/*
 * Holds a profile as lines that keep their own endings, so a text that is not edited comes back
 * byte for byte. Lookups walk the lines from the top through two parsers, sectionOf for headers
 * and keyOf for keys, and match names without regard to case. Edits replace, drop or insert whole
 * lines, and text() joins them again behind the byte order mark. The views that lookups return
 * point into lines_ and must not be used after an edit.
 */
#include "platform/win/profile_text.h"

#include <cstring>
#include <unordered_map>

#include "platform/crt/ascii_case.h"
#include "platform/crt/bounded_copy.h"
#include "platform/crt/c_locale.h"
#include "platform/win/host_path.h"

namespace platform::win {

namespace {
using crt::equalsNoCase;
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Takes off one matching pair only; a lone or unmatched quote stays. Callers trim first, so blanks
// inside the quotes survive.
std::string_view unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\'')) {
        s.remove_prefix(1);
        s.remove_suffix(1);
    }
    return s;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A list of terminated names ending in a second terminator, cut the host's way.
std::size_t copyList(const std::vector<std::string>& names, char* buffer, std::size_t size) {
    std::string list;
    for (const auto& name : names) {
        list += name;
        list += '\0';
    }
    // "a" and "bc" make five characters with their terminators and need a buffer of 6. With 5,
    // three are copied ("a", its terminator, "b"), two terminators follow and 3 is returned.
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        // An empty list also gets its second terminator where there is room, for readers that look
        // for the pair; the count stays 0.
        if (list.empty() && size > 1) buffer[1] = '\0';
        return list.size();
    }
    // One byte holds just a terminator, and size - 2 below would wrap around.
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}
}  // namespace

ProfileText::ProfileText(std::string_view text) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    // Left in place, the mark would stand before the first "[" and hide that section. It is kept
    // for text() to put back.
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        byteOrderMark_ = kUtf8Mark;
        text.remove_prefix(kUtf8Mark.size());
    }
    std::size_t pos = 0;
    bool endingSeen = false;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        Line line;
        // A last line without a break keeps an empty ending, which edits must fill before they add
        // a line after it.
        if (nl == std::string_view::npos) {
            line.text.assign(text.substr(pos));
            pos = text.size();
        } else {
            std::size_t end = nl;
            // Only a carriage return right before the line feed belongs to the ending; one
            // elsewhere stays in the text.
            if (end > pos && text[end - 1] == '\r') --end;
            line.text.assign(text.substr(pos, end - pos));
            line.end.assign(text.substr(end, nl + 1 - end));
            // The first ending found becomes the one for added lines, so they match the file even
            // when later lines differ.
            if (!endingSeen) {
                newLine_ = line.end;
                endingSeen = true;
            }
            pos = nl + 1;
        }
        lines_.push_back(std::move(line));
    }
}

// "[ Main ] note" gives "Main". The first "]" ends the name, and without one the rest of the line
// is taken. "[]" is still a header, with an empty name.
std::optional<std::string_view> ProfileText::sectionOf(std::size_t line) const {
    std::string_view t = trim(lines_[line].text);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    std::size_t close = t.find(']');
    if (close != std::string_view::npos) t = t.substr(0, close);
    return trim(t);
}

// Only the first "=" splits the line: Name = "a=b" gives the key Name and the value a=b. A line
// without "=" is no key.
bool ProfileText::keyOf(std::size_t line, std::string_view& key, std::string_view& value) const {
    std::string_view t = trim(lines_[line].text);
    if (t.empty() || t.front() == ';' || t.front() == '[') return false;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    key = trim(t.substr(0, eq));
    value = unquote(trim(t.substr(eq + 1)));
    return true;
}

std::optional<std::size_t> ProfileText::headerLine(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (auto name = sectionOf(i); name && equalsNoCase(*name, section)) return i;
    return std::nullopt;
}

// Copies of a section are searched as one: a key missing from the first copy is found in a later
// one, and the first match in file order wins.
std::optional<std::size_t> ProfileText::keyLine(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = sectionOf(i)) {
            inSection = equalsNoCase(*name, section);
            continue;
        }
        std::string_view k, v;
        if (inSection && keyOf(i, k, v) && equalsNoCase(k, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> ProfileText::find(std::string_view section, std::string_view key) const {
    const auto line = keyLine(trim(section), trim(key));
    if (!line) return std::nullopt;
    std::string_view k, v;
    // The result needs no check, as keyLine returned this line because keyOf accepted it.
    keyOf(*line, k, v);
    return v;
}

std::size_t ProfileText::getString(const char* section, const char* key, const char* defaultText, char* buffer,
                                   std::size_t size) const {
    if (!buffer || size == 0) return 0;
    // Tested before the key, so a null section lists the sections whatever the key is.
    if (!section) return copyList(sectionNames(), buffer, size);
    if (!key) return copyList(keyNames(section), buffer, size);
    if (auto value = find(section, key)) return crt::copyTerminated(*value, buffer, size);
    std::string_view fallback = defaultText ? defaultText : "";
    while (!fallback.empty() && isBlank(fallback.back())) fallback.remove_suffix(1);
    return crt::copyTerminated(fallback, buffer, size);
}

int ProfileText::getInt(const char* section, const char* key, int defaultValue) const {
    if (!section || !key) return defaultValue;
    auto value = find(section, key);
    // A key that is present but empty gives the default as well, unlike in getString.
    if (!value || value->empty()) return defaultValue;
    return platform::crt::parseIntPrefix(std::string(*value).c_str());
}

bool ProfileText::hasSection(std::string_view section) const { return headerLine(trim(section)).has_value(); }

// A section that occurs twice is listed twice, as is a repeated key in keyNames.
std::vector<std::string> ProfileText::sectionNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (auto name = sectionOf(i)) names.emplace_back(*name);
    return names;
}

std::vector<std::string> ProfileText::keyNames(std::string_view section) const {
    section = trim(section);
    std::vector<std::string> names;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = sectionOf(i)) {
            inSection = equalsNoCase(*name, section);
            continue;
        }
        std::string_view k, v;
        if (inSection && keyOf(i, k, v)) names.emplace_back(k);
    }
    return names;
}

void ProfileText::erase(std::string_view section, std::optional<std::string_view> key) {
    bool inSection = false;
    std::vector<Line> kept;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = sectionOf(i)) inSection = equalsNoCase(*name, section);
        std::string_view k, v;
        // Without a key the header goes too, as inSection is already set for its own line, and so
        // do the section's comments and blank lines. With a key the header stays, since keyOf
        // rejects it.
        const bool drop = inSection && (!key || (keyOf(i, k, v) && equalsNoCase(k, *key)));
        if (!drop) kept.push_back(lines_[i]);
    }
    lines_ = std::move(kept);
}

bool ProfileText::write(const char* sectionArg, const char* keyArg, const char* valueArg) {
    if (!sectionArg) return false;
    const std::string_view section = trim(sectionArg);
    // Refuses names that would not read back: "a]b" would be found as "a", and a line break would
    // split the header.
    if (section.empty() || hasLineBreak(section) || section.find(']') != std::string_view::npos) return false;

    if (!keyArg) {
        // Delete every copy of the section with all its lines.
        erase(section, std::nullopt);
        // True even when no such section was there.
        return true;
    }

    const std::string_view key = trim(keyArg);
    // An "=" would move the split between key and value, and a leading ";" or "[" would turn the
    // line into a comment or a header.
    if (key.empty() || hasLineBreak(key) || key.find('=') != std::string_view::npos || key.front() == ';' ||
        key.front() == '[')
        return false;

    if (!valueArg) {
        erase(section, key);
        return true;
    }

    // Stored as given, so outer blanks are lost on reading unless the value is quoted.
    const std::string_view value = valueArg;
    if (hasLineBreak(value)) return false;

    // Replace the key where it stands, keeping its spelling.
    if (const auto line = keyLine(section, key)) {
        std::string_view k, v;
        keyOf(*line, k, v);
        // The new text is complete before it is assigned, so k may still point into the line it
        // replaces.
        lines_[*line].text = std::string(k) + "=" + std::string(value);
        return true;
    }

    Line added{std::string(key) + "=" + std::string(value), newLine_};
    if (const auto firstSection = headerLine(section)) {
        // After the last key of the section: blank lines and comments that
        // follow it belong to what comes next.
        std::size_t last = *firstSection;
        for (std::size_t i = last + 1; i < lines_.size() && !sectionOf(i); ++i) {
            std::string_view k, v;
            if (keyOf(i, k, v)) last = i;
        }
        // Without an ending the new line would run on from this one, as in "a=1b=2".
        if (lines_[last].end.empty()) lines_[last].end = newLine_;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1), std::move(added));
        return true;
    }

    if (!lines_.empty()) {
        if (lines_.back().end.empty()) lines_.back().end = newLine_;
        // A blank line sets the new section apart, unless the text is empty or already ends in
        // one.
        if (!trim(lines_.back().text).empty()) lines_.push_back(Line{"", newLine_});
    }
    lines_.push_back(Line{"[" + std::string(section) + "]", newLine_});
    lines_.push_back(std::move(added));
    return true;
}

// Does the work of many write calls with one search of the lines and one rebuild. Every write is
// checked before a line is touched, so a refused one leaves the text as it was.
bool ProfileText::writeKeys(const char* sectionArg, const std::vector<KeyWrite>& writes) {
    if (!sectionArg) return false;
    const std::string_view section = trim(sectionArg);
    if (section.empty() || hasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
    std::vector<std::string> keys;
    keys.reserve(writes.size());
    for (const KeyWrite& w : writes) {
        const std::string_view key = trim(w.first);
        if (key.empty() || hasLineBreak(key) || key.find('=') != std::string_view::npos || key.front() == ';' ||
            key.front() == '[' || (w.second && hasLineBreak(*w.second)))
            return false;
        std::string folded(key);
        for (char& c : folded) c = crt::lowerAscii(c);
        keys.push_back(std::move(folded));
    }

    // The section's key lines by folded name (file order), and where its first copy starts and ends.
    std::unordered_map<std::string, std::vector<std::size_t>> lineOfKey;
    std::optional<std::size_t> header, firstEnd;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = sectionOf(i)) {
            if (inSection && header && !firstEnd) firstEnd = i;
            inSection = equalsNoCase(*name, section);
            if (inSection && !header) header = i;
            continue;
        }
        std::string_view k, v;
        if (!inSection || !keyOf(i, k, v)) continue;
        std::string folded(k);
        for (char& c : folded) c = crt::lowerAscii(c);
        // Lines from all copies of the section are gathered: a removal drops each of them, a new
        // value goes to the first.
        lineOfKey[folded].push_back(i);
    }
    if (header && !firstEnd) firstEnd = lines_.size();

    // Lines are marked and not erased yet, so the line numbers gathered above stay right until the
    // rebuild.
    std::vector<bool> dropped(lines_.size(), false);
    // New keys in the order they were first written: spelling and value; none once deleted again.
    std::vector<std::optional<std::pair<std::string, std::string>>> added;
    std::unordered_map<std::string, std::size_t> addedAt;
    for (std::size_t n = 0; n < writes.size(); ++n) {
        const std::string_view key = trim(writes[n].first);
        auto existing = lineOfKey.find(keys[n]);
        auto pending = addedAt.find(keys[n]);
        if (!writes[n].second) {
            if (existing != lineOfKey.end()) {
                for (std::size_t line : existing->second) dropped[line] = true;
                // Forgotten as well as dropped, so that a later write of the key adds a new line
                // instead of changing one that will vanish. Writing a=1, removing a and writing
                // a=2 thus leaves a=2 among the added keys.
                lineOfKey.erase(existing);
            }
            if (pending != addedAt.end()) {
                // The slot is emptied but kept, since addedAt holds positions in this list.
                added[pending->second].reset();
                addedAt.erase(pending);
            }
            continue;
        }
        if (existing != lineOfKey.end()) {
            std::string_view k, v;
            keyOf(existing->second.front(), k, v);
            lines_[existing->second.front()].text = std::string(k) + "=" + *writes[n].second;
        } else if (pending != addedAt.end()) {
            // The key keeps the spelling and place of its first write; only the value changes. The
            // slot is filled, because a removal takes its entry out of addedAt.
            added[pending->second]->second = *writes[n].second;
        } else {
            addedAt.emplace(keys[n], added.size());
            added.emplace_back(std::make_pair(std::string(key), *writes[n].second));
        }
    }
    std::vector<Line> newLines;
    for (const auto& a : added) {
        if (a) newLines.push_back(Line{a->first + "=" + a->second, newLine_});
    }

    // After the last key left in the first copy of the section (or its header).
    std::optional<std::size_t> insertAfter;
    if (header) {
        insertAfter = *header;
        for (std::size_t i = *header + 1; i < *firstEnd; ++i) {
            std::string_view k, v;
            if (!dropped[i] && keyOf(i, k, v)) insertAfter = i;
        }
    }
    std::vector<Line> rebuilt;
    rebuilt.reserve(lines_.size() + added.size() + 2);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!dropped[i]) rebuilt.push_back(std::move(lines_[i]));
        if (insertAfter && i == *insertAfter && !newLines.empty()) {
            // The last rebuilt line is the chosen one, just moved there, and it may be a final
            // line without an ending.
            if (rebuilt.back().end.empty()) rebuilt.back().end = newLine_;
            for (Line& line : newLines) rebuilt.push_back(std::move(line));
        }
    }
    // Removals alone leave newLines empty, so they do not create the section.
    if (!header && !newLines.empty()) {
        if (!rebuilt.empty()) {
            if (rebuilt.back().end.empty()) rebuilt.back().end = newLine_;
            if (!trim(rebuilt.back().text).empty()) rebuilt.push_back(Line{"", newLine_});
        }
        rebuilt.push_back(Line{"[" + std::string(section) + "]", newLine_});
        for (Line& line : newLines) rebuilt.push_back(std::move(line));
    }
    // The old lines have been moved from and cannot be read any more.
    lines_ = std::move(rebuilt);
    return true;
}

// Visits keys in file order, repeated ones included, and skips lines before the first header. A
// visitor may keep the views only as long as the text is not edited.
void ProfileText::forEachKey(
    const std::function<void(std::string_view section, std::string_view key, std::string_view value)>& visit) const {
    std::string_view section;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = sectionOf(i)) {
            section = *name;
            inSection = true;
            continue;
        }
        std::string_view k, v;
        if (inSection && keyOf(i, k, v)) visit(section, k, v);
    }
}

std::string ProfileText::text() const {
    std::string out = byteOrderMark_;
    for (const auto& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

}  // namespace platform::win
