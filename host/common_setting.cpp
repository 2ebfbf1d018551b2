#include "host/common_setting.h"

#include <fstream>
#include <sstream>

namespace host {

std::filesystem::path settingsFileOf(const std::string& hostFolder) {
    return std::filesystem::path(hostFolder) / "Lumavesta" / "Veltra" / "Prefs.cfg";
}

void writeCommonSetting(const std::filesystem::path& prefs, const std::string& key, const std::string& value) {
    std::string text;
    if (std::ifstream in(prefs, std::ios::binary); in) {
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + "=", 0) == 0) continue;
        kept += line + "\n";
    }
    const std::string entry = key + "=" + value + "\r\n";
    const std::size_t common = kept.find("[Common]");
    if (common == std::string::npos) {
        kept += "[Common]\r\n" + entry;
    } else {
        kept.insert(kept.find('\n', common) + 1, entry);
    }
    std::filesystem::create_directories(prefs.parent_path());
    std::ofstream(prefs, std::ios::binary) << kept;
}

SavedFiles::~SavedFiles() {
    for (const File& f : files_) {
        std::error_code ec;
        if (f.existed) {
            std::ofstream(f.path, std::ios::binary) << f.text;
        } else {
            std::filesystem::remove(f.path, ec);
        }
    }
}

void SavedFiles::keep(const std::filesystem::path& path) {
    for (const File& f : files_) {
        if (f.path == path.string()) return;
    }
    File f{path.string(), "", false};
    if (std::ifstream in(path, std::ios::binary); in) {
        std::stringstream text;
        text << in.rdbuf();
        f.text = text.str();
        f.existed = true;
    }
    files_.push_back(f);
}

}  // namespace host
