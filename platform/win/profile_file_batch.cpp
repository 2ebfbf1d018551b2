/*
 * Collects writes as a list of operations and replays them in order on the parsed file at commit.
 * Neighbouring key writes to one section are gathered and given to ProfileText::writeKeys
 * together; a section removal, a key erasure or a change of section first flushes what is
 * gathered, so the order holds. A null section marks the batch as refused, and commit then fails
 * before the file is touched. Commit does not clear the list, so a second call applies it again.
 */
#include "platform/win/profile_file_batch.h"

#include "platform/win/files.h"
#include "platform/win/profile_file.h"
#include "platform/win/profile_text.h"

namespace platform::win {

namespace {
// Consecutive key writes to one section go to the text together, in one pass.
bool apply(ProfileText& text, const std::string& section, std::vector<ProfileText::KeyWrite>& pending) {
    // With nothing pending the section name may still be empty, and writeKeys would refuse that.
    if (pending.empty()) return true;
    const bool ok = text.writeKeys(section.c_str(), pending);
    pending.clear();
    return ok;
}
}  // namespace

ProfileFileBatch::ProfileFileBatch(const char* modulePath) : path_(modulePath ? modulePath : "") {}

void ProfileFileBatch::write(const char* section, const char* key, const char* value) {
    if (!section) {
        refused_ = true;
        return;
    }
    if (!key) {
        operations_.push_back({Kind::RemoveSection, section, {}, std::nullopt});
        return;
    }
    operations_.push_back({Kind::Write, section, key, value ? std::optional<std::string>(value) : std::nullopt});
}

void ProfileFileBatch::eraseKeys(const char* section) {
    if (!section) {
        refused_ = true;
        return;
    }
    operations_.push_back({Kind::EraseKeys, section, {}, std::nullopt});
}

void ProfileFileBatch::append(const ProfileFileBatch& other) {
    // The other batch's path plays no part: its operations will go to this batch's file.
    operations_.insert(operations_.end(), other.operations_.begin(), other.operations_.end());
    refused_ = refused_ || other.refused_;
}

std::vector<ProfileFileBatch::KeyWrite> ProfileFileBatch::keyWrites() const {
    std::vector<KeyWrite> writes;
    for (const Operation& op : operations_) {
        if (op.kind == Kind::Write) writes.push_back({op.section, op.key, op.value});
    }
    return writes;
}

bool ProfileFileBatch::commit() {
    if (path_.empty() || refused_) return false;
    return updateFileAtomically(path_.c_str(), kProfileFileLimit, [this](std::string& content, bool) {
        ProfileText text(content);
        std::string section;
        std::vector<ProfileText::KeyWrite> pending;
        for (const Operation& op : operations_) {
            // Names are compared exactly here, so "Main" then "main" makes two runs. Both reach
            // the same section, as writeKeys ignores case.
            if (op.kind == Kind::Write && (pending.empty() || op.section == section)) {
                section = op.section;
                pending.emplace_back(op.key, op.value);
                continue;
            }
            if (!apply(text, section, pending)) return false;
            switch (op.kind) {
            case Kind::Write:
                section = op.section;
                pending.emplace_back(op.key, op.value);
                break;
            case Kind::RemoveSection:
                if (!text.write(op.section.c_str(), nullptr, nullptr)) return false;
                break;
            case Kind::EraseKeys:
                // Only key lines are named, so comments and blank lines stay along with the
                // header.
                for (const std::string& key : text.keyNames(op.section)) {
                    pending.emplace_back(key, std::nullopt);
                }
                section = op.section;
                if (!apply(text, section, pending)) return false;
                break;
            }
        }
        if (!apply(text, section, pending)) return false;
        // The content is replaced only once every operation has been accepted.
        content = text.text();
        return true;
    });
}

}  // namespace platform::win
