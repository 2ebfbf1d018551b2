#include "platform/win/profile_file.h"

#include <mutex>
#include <string>

#include "platform/win/files.h"
#include "platform/win/profile_text.h"

namespace platform::win {

namespace {
// Writers read, change and replace the whole file; one at a time in this
// process (the file lock below orders processes).
std::mutex& writeMutex() {
    static std::mutex m;
    return m;
}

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
    if (!modulePath) return false;
    std::lock_guard lock(writeMutex());
    // Another process (the configuration program) may write the same file:
    // the read, the change and the rename happen under one lock, and what a
    // killed writer left behind goes before the new temporary is made.
    FileWriteLock fileLock(modulePath);
    if (fileLock.held()) removeLeftoverReplacements(modulePath);
    std::string text;
    ReadResult read = readWholeFile(modulePath, text, kProfileFileLimit);
    if (read != ReadResult::Ok && read != ReadResult::Missing) return false;
    ProfileText profile(text);
    if (!profile.write(section, key, value)) return false;
    std::string updated = profile.text();
    if (read == ReadResult::Ok && updated == text) return true;
    return replaceFileAtomically(modulePath, updated);
}

}  // namespace platform::win
