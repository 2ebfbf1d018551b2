#include "host/scenario_setting.h"

#include <cctype>

#include "host/common_setting.h"
#include "host/sim_host.h"

namespace host {

namespace {
constexpr std::size_t kMaxSettingText = 64;

// A key or value the settings file's line form keeps whole: no separator, no line break.
bool plain(const std::string& text, bool key) {
    if (text.empty() || text.size() > kMaxSettingText) return false;
    for (unsigned char c : text) {
        if (key ? !(std::isalnum(c) || c == '_') : (!std::isgraph(c) || c == '=' || c == '[' || c == ']')) return false;
    }
    return true;
}
}  // namespace

std::optional<bool> runSettingCommand(const std::string& command, std::istringstream& words, SimHost& host,
                                      SavedFiles& saved, std::string* why) {
    if (command != "setting") return std::nullopt;
    std::string key, value, in, section, extra;
    words >> key >> value >> in >> section >> extra;
    // "in" names a section and needs one; without it the key is the Common section's.
    if (in.empty()) section = "Common";
    if (!plain(key, true) || !plain(value, false) || (!in.empty() && (in != "in" || !plain(section, true))) ||
        !extra.empty()) {
        *why = "setting <key> <value> [in <section>], a key and section of letters, digits and _, a value without spaces";
        return false;
    }
    if (host.loaded()) {
        *why = "setting comes before load: the module reads its settings when it starts";
        return false;
    }
    const std::filesystem::path file = settingsFileOf(host.hostFolder());
    saved.keep(file);
    writeSetting(file, section, key, value);
    return true;
}

}  // namespace host
