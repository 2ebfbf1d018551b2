#include "host/fresh_cockpit.h"

#include <system_error>

#include "host/common_setting.h"

namespace host {
namespace {

namespace fs = std::filesystem;

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The run's own entry goes, the set-aside one takes its place.
bool putBack(const fs::path& entry) {
    const fs::path aside = FreshCockpit::asideOf(entry);
    if (!present(aside)) return true;
    std::error_code ec;
    fs::remove_all(entry, ec);
    fs::rename(aside, entry, ec);
    return !ec;
}

}  // namespace

fs::path FreshCockpit::asideOf(const fs::path& entry) {
    return entry.parent_path() / (entry.filename().string() + ".set-aside-by-scenario");
}

FreshCockpit::FreshCockpit(const std::string& hostFolder) {
    const fs::path prefs = settingsFileOf(hostFolder);
    for (const fs::path& entry : {prefs, prefs.parent_path() / "FMGC"}) {
        if (!putBack(entry)) {
            problem_ = "could not put back " + asideOf(entry).string();
            continue;   // an earlier run's set-aside entry stays where it is, untouched
        }
        if (!present(entry)) {
            entries_.push_back(entry);   // nothing to set aside; whatever the run makes is removed at its end
            continue;
        }
        std::error_code ec;
        fs::rename(entry, asideOf(entry), ec);
        if (ec) {
            problem_ = "could not set aside " + entry.string() + ": " + ec.message();
        } else {
            entries_.push_back(entry);
        }
    }
}

FreshCockpit::~FreshCockpit() {
    for (const fs::path& entry : entries_) {
        if (present(asideOf(entry))) {
            putBack(entry);
        } else {
            std::error_code ec;
            fs::remove_all(entry, ec);
        }
    }
}

}  // namespace host
