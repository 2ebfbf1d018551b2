/*
 * Reads profile text through a default-giving reader and collects changes in a batch that reaches
 * the disk on commit. A thread-local pointer holds the innermost open save; a writer built for the
 * same path joins it, and its commit moves its batch into the save's total instead of the file.
 * Writers must therefore be built while the save is open and commit before the save does. The last
 * two functions prepare text and paths for such files.
 */
#include "fm/state_file.h"

#include "frame/base/settings_store.h"
#include "frame/base/state_file_readers.h"
#include "frame/base/undefined_key.h"
#include "platform/crt/c_locale.h"
#include "platform/win/files.h"
#include "platform/win/profile_file.h"

std::optional<StateFileReader> StateFileReader::open(const char* path) {
    if (!path || !*path) return std::nullopt;
    std::string text;
    if (platform::win::readWholeFile(path, text, platform::win::kProfileFileLimit) != platform::win::ReadResult::Ok) {
        return std::nullopt;
    }
    return StateFileReader(text);
}

std::string StateFileReader::text(const char* section, const char* key, const char* defaultText) const {
    return readStateFileText(source_, section, key, defaultText);
}

int StateFileReader::integer(const char* section, const char* key, int defaultValue) const {
    return readStateFileInt(source_, section, key, defaultValue);
}

double StateFileReader::real(const char* section, const char* key, double defaultValue) const {
    return readStateFileDouble(source_, section, key, defaultValue);
}

bool StateFileReader::has(const char* section, const char* key) const {
    // The marker text serves as the default, so getting it back means the key is absent.
    return !isUndefinedKeyText(text(section, key, kUndefinedKeyText).c_str());
}

namespace {
thread_local StateFileSave* activeSave = nullptr;
}  // namespace

StateFileWriter::StateFileWriter(const char* path)
    : valid_(path && *path), batch_(valid_ ? path : nullptr), path_(valid_ ? path : "") {
    // The match is on the exact path text and with the innermost save alone; another spelling of
    // the same file gives an independent writer.
    if (valid_ && activeSave && activeSave->total_.path_ == path_) joined_ = activeSave;
}

StateFileSave::StateFileSave(const char* path) : total_(path), outer_(activeSave), own_(nullptr) {
    // total_ was built while the outer save was still active, so a nested save of the same path
    // joins that one. own_ has to be built after this line to join this save.
    activeSave = this;
    own_ = StateFileWriter(path);
}

StateFileSave::~StateFileSave() {
    // After a commit the outer save is already active again; the test keeps this from undoing a
    // later save.
    if (activeSave == this) activeSave = outer_;
}

bool StateFileSave::commit() {
    if (activeSave == this) activeSave = outer_;
    // Moves the save's own keys into total_, which must happen before total_ is written.
    if (!own_.commit()) return false;
    return total_.commit();
}

// The keys go and the header stays, so the section keeps its place in the
// file and a save of unchanged data gives the same bytes.
void StateFileWriter::eraseSection(const char* section) { batch_.eraseKeys(section); }

void StateFileWriter::erase(const char* section, const char* key) {
    // A null value erases the key; a null key is ignored, since in Windows profile calls it means
    // the whole section.
    if (key) batch_.write(section, key, nullptr);
}

void StateFileWriter::putText(const char* section, const char* key, std::string_view text) {
    std::string value(text);
    for (char& c : value) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    batch_.write(section, key, value.c_str());
}

void StateFileWriter::putInt(const char* section, const char* key, int value) {
    batch_.write(section, key, platform::crt::format("%d", value).c_str());
}

void StateFileWriter::putReal(const char* section, const char* key, const char* format, double value) {
    char text[64];
    platform::crt::formatTo(text, sizeof text, format, value);
    batch_.write(section, key, text);
}

bool StateFileWriter::commit() {
    if (!valid_) return false;
    if (joined_) {
        joined_->total_.batch_.append(batch_);
        // Starts an empty batch, so a second commit does not hand the same keys over again.
        batch_ = platform::win::ProfileFileBatch(path_.c_str());
        return true;
    }
    const std::size_t slash = path_.find_last_of('\\');
    // Only a file directly in the FMGC folder gets its folder created.
    if (slash != std::string::npos && path_.compare(0, slash, SettingsStore::getFmgcFolder()) == 0) {
        platform::win::createFolders(SettingsStore::getFmgcFolder());
    }
    return batch_.commit();
}

std::string narrowStateText(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (char16_t c : wide) {
        if (c == 0) break;
        // U+00E9 stays the single byte E9, while U+20AC becomes "?".
        out.push_back(c < 256 ? static_cast<char>(c) : '?');
    }
    return out;
}

std::string stateFilePathInFolder(std::string_view folder, std::string_view name, std::string_view extension) {
    // Two dots are refused anywhere in the name, so "A..B" gives an empty path too.
    if (name.empty() || name.find("..") != std::string_view::npos) return {};
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return {};
    }
    std::string path;
    path.reserve(folder.size() + 1 + name.size() + extension.size());
    path.append(folder).append("\\").append(name).append(extension);
    // The limit covers the whole path: a 200-character folder, the separator and a 4-character
    // extension leave 54 for the name.
    if (path.size() > kStateFilePathMax) return {};
    return path;
}
