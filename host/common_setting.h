#pragma once
// A key of the module's settings file written by the host for a scenario (a
// hardware port, an option): the key replaced in the "Common" section, every
// other line kept; and the files a scenario changed, put back at its end.
#include <filesystem>
#include <string>
#include <vector>

namespace host {

// The module's settings file in a host folder.
std::filesystem::path settingsFileOf(const std::string& hostFolder);

// The key replaced in a section of the file (the section added when missing), every other line kept.
void writeSetting(const std::filesystem::path& prefs, const std::string& section, const std::string& key,
                  const std::string& value);
void writeCommonSetting(const std::filesystem::path& prefs, const std::string& key, const std::string& value);

// Files as they were before a scenario first changed them.
class SavedFiles {
public:
    SavedFiles() = default;
    SavedFiles(const SavedFiles&) = delete;
    SavedFiles& operator=(const SavedFiles&) = delete;
    ~SavedFiles();
    // Keeps the file's text (or its absence) unless it is kept already.
    void keep(const std::filesystem::path& path);
    bool empty() const { return files_.empty(); }

private:
    struct File {
        std::string path, text;
        bool existed = false;
    };
    std::vector<File> files_;
};

}  // namespace host
