// Profile (INI) text as the settings file, the data file's plain text and the
// flight files hold it: reads of any section and key, and a write.
#include "platform/win/profile_text.h"
#include "tests/fuzz/fuzz_target.h"

VELTRA_FUZZ_TARGET(profile_text) {
    std::string_view input = veltra_fuzz::text(data, size);
    // The first line names what to ask for: "section key value".
    std::size_t end = input.find('\n');
    std::string ask(input.substr(0, end == std::string_view::npos ? 0 : end));
    std::string section = ask.substr(0, ask.find(' '));
    std::string rest = ask.find(' ') == std::string::npos ? "" : ask.substr(ask.find(' ') + 1);
    std::string key = rest.substr(0, rest.find(' '));
    std::string value = rest.find(' ') == std::string::npos ? "" : rest.substr(rest.find(' ') + 1);
    platform::win::ProfileText profile(input);
    char buffer[49];
    profile.getString(section.c_str(), key.c_str(), "<UNDEFINDED>", buffer, sizeof buffer);
    profile.getString(section.c_str(), nullptr, "", buffer, sizeof buffer);
    profile.getString(nullptr, nullptr, "", buffer, sizeof buffer);
    profile.getInt(section.c_str(), key.c_str(), -1);
    char one[1];
    profile.getString(section.c_str(), key.c_str(), "x", one, sizeof one);
    if (profile.write(section.c_str(), key.c_str(), value.c_str())) {
        platform::win::ProfileText again(profile.text());
        again.getString(section.c_str(), key.c_str(), "", buffer, sizeof buffer);
    }
    profile.write(section.c_str(), key.c_str(), nullptr);
    profile.write(section.c_str(), nullptr, nullptr);
    return 0;
}
