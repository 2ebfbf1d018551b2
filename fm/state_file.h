#pragma once
// One FMGC state file (a profile file) read once or written at once. The
// reader gives each key with its default; the writer collects every key of a
// save and replaces the file in one atomic step, so a save that fails or is
// cut short leaves the previous file whole.
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/profile_file_batch.h"
#include "platform/win/profile_source.h"

class StateFileReader {
public:
    // None when the file does not exist or cannot be read.
    static std::optional<StateFileReader> open(const char* path);
    // A file without keys: every read gives its default.
    static StateFileReader empty() { return StateFileReader(std::string_view()); }

    std::string text(const char* section, const char* key, const char* defaultText) const;
    int integer(const char* section, const char* key, int defaultValue) const;
    double real(const char* section, const char* key, double defaultValue) const;
    bool has(const char* section, const char* key) const;

private:
    explicit StateFileReader(std::string_view text) : source_(text) {}
    platform::win::ProfileMemorySource source_;
};

class StateFileWriter {
public:
    // An empty or null path makes a writer whose commit fails.
    explicit StateFileWriter(const char* path);

    void eraseSection(const char* section);
    void erase(const char* section, const char* key);
    // A line break, which a profile value cannot hold, is written as a blank.
    void putText(const char* section, const char* key, std::string_view text);
    void putInt(const char* section, const char* key, int value);
    // value with a printf format of one double ("%lf", "%.2f").
    void putReal(const char* section, const char* key, const char* format, double value);
    // Replaces the file (creating the FMGC folder when it is missing); false when nothing could be written.
    bool commit();

private:
    bool valid_;
    platform::win::ProfileFileBatch batch_;
    std::string path_;
};

// The single-byte form of a wide text as the state files hold it: characters
// beyond one byte become "?".
std::string narrowStateText(std::u16string_view wide);

// The module path "<folder>\\<name><extension>" of a file named by the pilot,
// a route or a flight: empty when the name is not a plain file name inside
// the folder (empty, a path separator, "..", a character no file name holds,
// or a path longer than kStateFilePathMax).
inline constexpr std::size_t kStateFilePathMax = 259;
std::string stateFilePathInFolder(std::string_view folder, std::string_view name, std::string_view extension);
