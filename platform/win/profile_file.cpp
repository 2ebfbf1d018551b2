/*
 * Ties ProfileText's rules to a file on disk. Each read loads and parses the whole file again and
 * keeps nothing between calls, while a write parses, edits and hands back the text within one
 * updateFileAtomically call.
 */
#include "platform/win/profile_file.h"

#include <string>

#include "platform/win/files.h"
#include "platform/win/profile_text.h"

namespace platform::win {

namespace {
ProfileText loadForReading(const char* modulePath) {
    std::string text;
    if (readWholeFile(modulePath, text, kProfileFileLimit) != ReadResult::Ok) return ProfileText{};
    return ProfileText(text);
}
}  // namespace

std::size_t getPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer,
                                    std::size_t size, const char* modulePath) {
    return loadForReading(modulePath).getString(section, key, defaultText, buffer, size);
}

int getPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* modulePath) {
    return loadForReading(modulePath).getInt(section, key, defaultValue);
}

bool writePrivateProfileString(const char* section, const char* key, const char* value, const char* modulePath) {
    // Another process (the configuration program) may write the same file.
    return updateFileAtomically(modulePath, kProfileFileLimit, [&](std::string& text, bool) {
        // Parsed inside the callback, from the text handed in, so the edit builds on the file's
        // current content and not on an earlier read.
        ProfileText profile(text);
        if (!profile.write(section, key, value)) return false;
        text = profile.text();
        return true;
    });
}

}  // namespace platform::win
