#include "platform/win/profile_file_batch.h"

#include "platform/win/files.h"
#include "platform/win/profile_file.h"

namespace platform::win {

ProfileFileBatch::ProfileFileBatch(const char* modulePath) : path_(modulePath ? modulePath : "") {
    if (path_.empty()) return;
    const ReadResult read = readWholeFile(path_.c_str(), original_, kProfileFileLimit);
    readable_ = read == ReadResult::Ok || read == ReadResult::Missing;
    if (read != ReadResult::Ok) original_.clear();
    text_ = ProfileText(original_);
}

bool ProfileFileBatch::write(const char* section, const char* key, const char* value) {
    if (!readable_ || !text_.write(section, key, value)) {
        refused_ = true;
        return false;
    }
    return true;
}

bool ProfileFileBatch::commit() {
    if (!readable_ || refused_) return false;
    std::string updated = text_.text();
    if (updated == original_ && fileExists(path_.c_str())) return true;
    if (!replaceFileAtomically(path_.c_str(), updated)) return false;
    original_ = std::move(updated);
    return true;
}

}  // namespace platform::win
