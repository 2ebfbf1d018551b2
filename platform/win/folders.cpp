/*
 * Both folders come from one helper, which makes the host's user folder absolute, adds a fixed
 * name and creates the result, and gives an empty string when either the path or the folder cannot
 * be made.
 */
#include "platform/win/folders.h"

#include <filesystem>
#include <system_error>

#include "platform/gauge/panel_services.h"
#include "platform/win/files.h"

namespace platform::win {

namespace {
std::string userSubfolder(const char* name) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::absolute(platform::gauge::userFolder(), ec);
    if (ec) return {};
    std::string folder = (base / name).lexically_normal().string();
    if (!createFolders(folder.c_str())) return {};
    return folder;
}
}  // namespace

std::string applicationDataFolder() { return userSubfolder(kApplicationDataFolderName); }
std::string documentsFolder() { return userSubfolder(kDocumentsFolderName); }

}  // namespace platform::win
