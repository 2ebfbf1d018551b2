/*
 * Walks the slash-separated components of a name and joins it to the folder only when none is
 * ".."; "a..b/c" passes, since whole components are compared.
 */
#include "host/scenario_output_path.h"

#include <string_view>

namespace host {

std::string scenarioOutputPath(const std::string& folder, const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return "";
    std::string_view rest = name;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..") return "";
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return folder.empty() ? name : folder + "/" + name;
}

}  // namespace host
