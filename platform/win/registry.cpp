/*
 * Turns a root and key path into one section name, then reads or writes the value as a key of that
 * section. Each read loads and parses the file anew, so nothing is cached between calls. The
 * buffer and integer reads both go through the string read.
 */
#include "platform/win/registry.h"

#include "platform/crt/bounded_copy.h"
#include "platform/crt/c_locale.h"
#include "platform/win/files.h"
#include "platform/win/profile_file.h"
#include "platform/win/profile_text.h"

namespace platform::win {

namespace {
std::string sectionFor(RegistryRoot root, const char* keyPath) {
    std::string section = root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
    // A null path counts as empty and yields the bare root name.
    std::string path = keyPath ? keyPath : "";
    while (!path.empty() && (path.front() == '\\' || path.front() == '/')) path.erase(0, 1);
    for (char& c : path)
        if (c == '/') c = '\\';
    // "/Software/Panel" under CurrentUser becomes "HKEY_CURRENT_USER\Software\Panel"; a trailing
    // separator stays and names a different section.
    if (!path.empty()) section += "\\" + path;
    return section;
}
}  // namespace

std::optional<std::string> readRegistryString(RegistryRoot root, const char* keyPath, const char* valueName) {
    if (!valueName) return std::nullopt;
    std::string text;
    if (readWholeFile(kRegistryFileName, text, kProfileFileLimit) != ReadResult::Ok) return std::nullopt;
    ProfileText profile(text);
    auto value = profile.find(sectionFor(root, keyPath), valueName);
    if (!value) return std::nullopt;
    // The view points into the local profile, so the text is copied out before that is destroyed.
    return std::string(*value);
}

long readRegistryString(RegistryRoot root, const char* keyPath, const char* valueName, char* buffer,
                        std::size_t size) {
    if (!buffer || size == 0) return -1;
    buffer[0] = '\0';
    auto value = readRegistryString(root, keyPath, valueName);
    if (!value) return -1;
    return static_cast<long>(platform::crt::copyTerminated(*value, buffer, size));
}

std::optional<long> readRegistryInt(RegistryRoot root, const char* keyPath, const char* valueName) {
    auto value = readRegistryString(root, keyPath, valueName);
    if (!value) return std::nullopt;
    return platform::crt::parseStrictInteger(*value);
}

bool writeRegistryString(RegistryRoot root, const char* keyPath, const char* valueName, const char* value) {
    // Under the profile rules a null value deletes the key and a null name the whole section, so
    // both are refused here.
    if (!valueName || !value) return false;
    return writePrivateProfileString(sectionFor(root, keyPath).c_str(), valueName, value, kRegistryFileName);
}

}  // namespace platform::win
