/*
 * Turns the text entries of a profile into numbers, switches, words, points, boxes, lists and
 * colours. Each reader fetches its entry through one common helper and falls back to the caller's
 * default when the key is missing, while an entry that is present is parsed as far as it goes.
 * Points, boxes, number lists and numeric colours are first split into fields, and real numbers
 * are forced to be finite on the way. Nothing is kept between calls, so the readers can be used in
 * any order.
 */
#include "display/profile_readers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/base/display_text.h"
#include "frame/base/undefined_key.h"
#include "platform/crt/ascii_case.h"
#include "platform/crt/c_locale.h"

namespace {
// Every reader's buffer has this size. Taking the array by reference lets sizeof in readValue give
// the full 99 bytes, not a pointer's size.
constexpr std::size_t kValueBuffer = 99;

// The key's value, or false when it is missing.
bool readValue(const ProfileSource& profile, const char* section, const char* key, char (&buffer)[kValueBuffer]) {
    if (!section || !key) return false;
    // The marker text is handed over as the default, so getting it back means the key is missing.
    // An entry that spells the marker itself counts as missing too.
    profile.getString(section, key, kUndefinedKeyText, buffer, sizeof buffer);
    return !isUndefinedKeyText(buffer);
}

// Fields between separators, empty ones skipped, at most maxFields of them.
std::vector<std::string> splitFields(std::string_view text, char separator, std::size_t maxFields) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < text.size() && fields.size() < maxFields) {
        std::size_t end = text.find(separator, pos);
        if (end == std::string_view::npos) end = text.size();
        // A skipped field does not keep its place: "10,,20" gives 10 and 20 as the first and
        // second field. Text after the last allowed field is dropped.
        if (end > pos) fields.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

double parseReal(const char* text) { return finiteOrZero(platform::crt::parseDoublePrefix(text)); }

// The second test is needed because a finite double can still be too large for a float; 1e39
// becomes 0 here.
float toFloat(double v) {
    const float f = static_cast<float>(v);
    return std::isfinite(f) ? f : 0.0f;
}

// The fallback is for a field that is absent; one that is present but no number keeps the parser's
// result.
float fieldOr(const std::vector<std::string>& fields, std::size_t i, float fallback) {
    return i < fields.size() ? toFloat(parseReal(fields[i].c_str())) : fallback;
}
}  // namespace

int ReadInt(const ProfileSource& profile, const char* section, const char* key, int defaultValue) {
    char buffer[kValueBuffer];
    if (!readValue(profile, section, key, buffer)) return defaultValue;
    return platform::crt::parseIntPrefix(buffer);
}

char ReadChar(const ProfileSource& profile, const char* section, const char* key, int defaultValue) {
    char buffer[kValueBuffer];
    // Only the low byte of the default is used.
    if (!readValue(profile, section, key, buffer)) return static_cast<char>(defaultValue & 0xFF);
    return buffer[0];
}

float ReadFloat(const ProfileSource& profile, const char* section, const char* key, float defaultValue) {
    char buffer[kValueBuffer];
    if (!readValue(profile, section, key, buffer)) return defaultValue;
    return toFloat(parseReal(buffer));
}

double ReadDouble(const ProfileSource& profile, const char* section, const char* key, double defaultValue) {
    char buffer[kValueBuffer];
    if (!readValue(profile, section, key, buffer)) return defaultValue;
    return parseReal(buffer);
}

// The whole text must match one of the words, in upper or lower case. Anything else, such as "2",
// gives the default and not an error.
int ReadBool(const ProfileSource& profile, const char* section, const char* key, int defaultValue) {
    char buffer[kValueBuffer];
    if (!readValue(profile, section, key, buffer)) return defaultValue;
    using platform::crt::equalsNoCase;
    for (const char* word : {"YES", "TRUE", "1", "ON"})
        if (equalsNoCase(buffer, word)) return 1;
    for (const char* word : {"NO", "FALSE", "0", "OFF"})
        if (equalsNoCase(buffer, word)) return 0;
    return defaultValue;
}

std::string ReadString(const ProfileSource& profile, const char* section, const char* key, const char* defaultText) {
    char buffer[kValueBuffer];
    if (!readValue(profile, section, key, buffer)) return defaultText ? defaultText : "";
    std::string text = buffer;
    // Underscores in an entry stand for blanks, so "RADIO_ALT" reads "RADIO ALT". The default text
    // is returned unchanged.
    for (char& c : text)
        if (c == '_') c = ' ';
    return text;
}

std::u16string ReadWideText(const ProfileSource& profile, const char* section, const char* key,
                            std::u16string_view defaultText) {
    char buffer[kValueBuffer];
    if (!readValue(profile, section, key, buffer)) return std::u16string(defaultText);
    return toWideDisplayText(buffer);
}

int ReadEnum(const ProfileSource& profile, const char* section, const char* key, int count,
             std::span<const char* const> names, int defaultValue) {
    char buffer[kValueBuffer];
    if (!readValue(profile, section, key, buffer)) return defaultValue;
    // The search stops at the shorter of count and the list, and a negative count searches
    // nothing. The result is the index of the first match, so the order of the names fixes the
    // meaning of the number.
    const std::size_t n = count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), names.size());
    for (std::size_t i = 0; i < n; ++i)
        if (names[i] && platform::crt::equalsNoCase(buffer, names[i])) return static_cast<int>(i);
    return defaultValue;
}

int ReadAnchor(const ProfileSource& profile, const char* section, const char* key, int defaultCode) {
    char buffer[kValueBuffer];
    if (!readValue(profile, section, key, buffer)) return defaultCode;
    for (const auto& anchor : kAnchorWords)
        if (platform::crt::equalsNoCase(buffer, anchor.word)) return anchor.code;
    return defaultCode;
}

LayoutPoint ReadPoint(const ProfileSource& profile, const char* section, const char* key, const char* defaultText) {
    char buffer[kValueBuffer];
    std::string_view text = readValue(profile, section, key, buffer) ? buffer : (defaultText ? defaultText : "");
    // An entry replaces the default text as a whole: "12" gives (12, 0) and does not borrow the
    // default's second number.
    const auto fields = splitFields(text, ',', 2);
    return LayoutPoint{fieldOr(fields, 0, 0.0f), fieldOr(fields, 1, 0.0f)};
}

LayoutBox ReadBox(const ProfileSource& profile, const char* section, const char* key, const char* defaultText) {
    char buffer[kValueBuffer];
    std::string_view text = readValue(profile, section, key, buffer) ? buffer : (defaultText ? defaultText : "");
    const auto fields = splitFields(text, ',', 4);
    const float x1 = fieldOr(fields, 0, 0.0f), y1 = fieldOr(fields, 1, 0.0f);
    // The text holds two corners, while the box holds a corner and a size: "10,20,110,70" becomes
    // 100 wide and 50 high. A missing second corner repeats the first, which gives size 0.
    const float x2 = fieldOr(fields, 2, x1), y2 = fieldOr(fields, 3, y1);
    return LayoutBox{x1, y1, x2 - x1, y2 - y1};
}

// A missing key sets the whole array to zero and returns 0. Otherwise only the fields found are
// written, so the caller must go by the returned count.
int ReadNumberList(const ProfileSource& profile, const char* section, const char* key, double* values,
                   int capacity) {
    if (!values || capacity <= 0) return 0;
    char buffer[kValueBuffer];
    if (!readValue(profile, section, key, buffer)) {
        for (int i = 0; i < capacity; ++i) values[i] = 0.0;
        return 0;
    }
    // The dash separates the numbers, so it cannot serve as a minus sign: "10-20-30" gives three
    // values and "-5" gives 5.
    const auto fields = splitFields(buffer, '-', static_cast<std::size_t>(capacity));
    for (std::size_t i = 0; i < fields.size(); ++i) values[i] = parseReal(fields[i].c_str());
    return static_cast<int>(fields.size());
}

// Names are tried first, then the transparent word, then up to three numbers. The flag is only
// ever raised here, so the caller has to clear it beforehand, as ReadColor does.
ColorRef ParseColor(const char* text, int* transparent) {
    if (!text) return 0;
    for (const auto& color : kColorNames)
        if (platform::crt::equalsNoCase(text, color.name)) return color.value;
    if (platform::crt::equalsNoCase(text, kTransparentColorName)) {
        if (transparent) *transparent = 1;
        return 0;
    }
    const auto fields = splitFields(text, ',', 3);
    ColorRef value = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Each number is cut to one byte, so 256 becomes 0. The first goes into the lowest byte:
        // "255,128,0" gives 0x0080FF. Missing numbers leave their byte at 0.
        const auto byte = static_cast<ColorRef>(platform::crt::parseIntPrefix(fields[i].c_str())) & 0xFFu;
        value |= byte << (8 * i);
    }
    return value;
}

ColorRef ReadColor(const ProfileSource& profile, const char* section, const char* key, const char* defaultText,
                   int* transparent) {
    if (transparent) *transparent = 0;
    char buffer[kValueBuffer];
    // The default is parsed like an entry, so it may be a colour name or the transparent word and
    // raise the flag as well.
    if (!readValue(profile, section, key, buffer)) return ParseColor(defaultText ? defaultText : "", transparent);
    return ParseColor(buffer, transparent);
}

ColorRef ReadColorValue(const ProfileSource& profile, const char* section, const char* key, ColorRef defaultValue) {
    char buffer[kValueBuffer];
    if (!readValue(profile, section, key, buffer)) return defaultValue;
    // With no flag to raise, a transparent entry simply comes back as 0 here.
    return ParseColor(buffer, nullptr);
}
