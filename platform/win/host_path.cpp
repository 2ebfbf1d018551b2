/*
 * Turns a module path into a local one component by component, starting from the root or the
 * host's folder. Each component is looked up in the folder built so far, so a directory's spelling
 * on disk is settled before its contents are searched. The last two functions work on the text
 * alone and never touch the disk.
 */
#include "platform/win/host_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/crt/ascii_case.h"
#include "platform/gauge/panel_services.h"

namespace platform::win {

namespace {
bool exists(const std::string& path) {
    // lstat does not follow links, so a link whose target is gone still counts as an entry.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name without regard to case, or name
// itself when none does.
std::string matchEntry(const std::string& folder, const std::string& name) {
    const std::string probe = folder.empty() ? name : folder + "/" + name;
    // An exact match wins over one that differs only in case, and saves reading the directory.
    if (exists(probe)) return name;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return name;
    std::string found = name;
    while (dirent* e = ::readdir(dir)) {
        if (crt::equalsNoCase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}
}  // namespace

std::string hostPath(std::string_view modulePath) {
    std::string given(modulePath);
    for (char& c : given)
        if (c == '\\') c = '/';

    std::string result;
    std::size_t pos = 0;
    if (!given.empty() && given[0] == '/') {
        result = "/";
        pos = 1;
    } else {
        result = platform::gauge::hostFolder();
        if (result.empty()) result = ".";
    }
    // After the last component pos is size + 1, which ends the loop. Doubled slashes give empty
    // parts, skipped below.
    while (pos <= given.size()) {
        std::size_t end = given.find('/', pos);
        if (end == std::string::npos) end = given.size();
        std::string part = given.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") continue;
        std::string folder = result;
        if (part != "..") part = matchEntry(folder, part);
        if (!result.empty() && result.back() != '/') result += '/';
        result += part;
    }
    return result;
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string_view::npos;
}

std::string parentFolder(std::string_view localPath) {
    std::size_t slash = localPath.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(localPath.substr(0, slash));
}

}  // namespace platform::win
