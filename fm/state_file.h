#pragma once
// One FMGC state file (a profile file) read once or written at once. The
// reader gives each key with its default; the writer collects every key of a
// save and replaces the file in one atomic step, so a save that fails or is
// cut short leaves the previous file whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The names of the section's keys, in the file's order.
    std::vector<std::string> keyNames(const char* section) const { return source_.text().keyNames(section); }

private:
    explicit StateFileReader(std::string_view text) : source_(text) {}
    platform::win::ProfileMemorySource source_;
};

class StateFileSave;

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
    friend class StateFileSave;
    StateFileSave* joined_ = nullptr;
    bool valid_;
    platform::win::ProfileFileBatch batch_;
    std::string path_;
};

// One save of several parts into one state file, landing in one write: while
// it lives, every StateFileWriter of its path on this thread adds its keys to
// it (its commit only says they were taken), and the save's own commit writes
// them all at once. So a kill in the middle of the parts leaves the previous
// save whole, never a file with some parts of the new one.
class StateFileSave {
public:
    explicit StateFileSave(const char* path);
    ~StateFileSave();
    StateFileSave(const StateFileSave&) = delete;
    StateFileSave& operator=(const StateFileSave&) = delete;

    // A writer of the save's own (its commit too joins the save).
    StateFileWriter& writer() { return own_; }
    // Writes every part; false (and the file as it was) when a part was
    // refused or the file could not be written.
    bool commit();

private:
    friend class StateFileWriter;
    StateFileWriter total_;
    StateFileSave* outer_;
    StateFileWriter own_;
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
