/*
 * Rewrites one key of a sectioned text file by reading it whole, filtering it line by line and
 * writing it back, and restores changed files at the end of a scope. For the restore, keep() must
 * run before a file's first change; the destructor then writes the kept text back or removes a
 * file that did not exist.
 */
#include "host/common_setting.h"

#include <fstream>
#include <sstream>

namespace host {

std::filesystem::path settingsFileOf(const std::string& hostFolder) {
    return std::filesystem::path(hostFolder) / "Lumavesta" / "Veltra" / "Prefs.cfg";
}

void writeSetting(const std::filesystem::path& prefs, const std::string& section, const std::string& key,
                  const std::string& value) {
    std::string text;
    if (std::ifstream in(prefs, std::ios::binary); in) {
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    // The key is replaced in its section only; every other line is kept as it was.
    const std::string header = "[" + section + "]";
    const std::string entry = key + "=" + value + "\r\n";
    std::string kept;
    bool inSection = false, written = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Only the copy used for comparing loses its carriage return; the line itself is written
        // back with it.
        const std::string bare = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
        if (!bare.empty() && bare.front() == '[') {
            inSection = bare == header;
            kept += line + "\n";
            // The new entry goes straight below the first matching header, and old ones are
            // dropped further down: "[Common]", "A=1", "B=2" with A set to 5 becomes "[Common]",
            // "A=5", "B=2".
            if (inSection && !written) {
                kept += entry;
                written = true;
            }
            continue;
        }
        // Including the "=" keeps the key "Port" from also removing "PortName=3".
        if (inSection && bare.rfind(key + "=", 0) == 0) continue;
        kept += line + "\n";
    }
    if (!written) kept += header + "\r\n" + entry;
    std::filesystem::create_directories(prefs.parent_path());
    std::ofstream(prefs, std::ios::binary) << kept;
}

void writeCommonSetting(const std::filesystem::path& prefs, const std::string& key, const std::string& value) {
    writeSetting(prefs, "Common", key, value);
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
        // The first copy wins, since a later one could already hold changed text.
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
