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

void ProfileFileBatch::write(const char* section, const char* key, const char* value) {
    if (!readable_ || !section) {
        refused_ = true;
        return;
    }
    if (!key) {
        flush();
        if (!text_.write(section, nullptr, nullptr)) refused_ = true;
        return;
    }
    if (!pending_.empty() && pendingSection_ != section) flush();
    pendingSection_ = section;
    pending_.emplace_back(key, value ? std::optional<std::string>(value) : std::nullopt);
}

void ProfileFileBatch::flush() {
    if (pending_.empty()) return;
    if (!text_.writeKeys(pendingSection_.c_str(), pending_)) refused_ = true;
    pending_.clear();
}

const ProfileText& ProfileFileBatch::text() {
    flush();
    return text_;
}

bool ProfileFileBatch::commit() {
    flush();
    if (!readable_ || refused_) return false;
    std::string updated = text_.text();
    if (updated == original_ && fileExists(path_.c_str())) return true;
    if (!replaceFileAtomically(path_.c_str(), updated)) return false;
    original_ = std::move(updated);
    return true;
}

}  // namespace platform::win
