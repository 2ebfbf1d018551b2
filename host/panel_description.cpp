/*
 * Turns the text of a panel file into a list of windows and a list of gauges placed on them. The
 * text is read line by line, with the first word choosing the form of the rest. The first bad line
 * ends the parse with its number and a reason, and no partial panel is returned. Loading from disk
 * reads the whole file and passes it to the same parser.
 */
#include "host/panel_description.h"

#include <climits>
#include <fstream>
#include <sstream>

#include "host/trim.h"
#include "platform/crt/c_locale.h"

namespace host {

namespace {
constexpr std::size_t kMaxLines = 10000;

// Leaves the id untouched on failure. The range test is needed where long is wider than 32 bits,
// as a larger number would otherwise be cut to a different id.
bool parseId(const std::string& word, std::int32_t* id) {
    std::optional<long> value = platform::crt::parseStrictInteger(word);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return false;
    *id = static_cast<std::int32_t>(*value);
    return true;
}
}  // namespace

std::optional<PanelDescription> PanelDescription::parse(const std::string& text, std::string* error) {
    PanelDescription panel;
    std::istringstream in(text);
    std::string line;
    std::size_t number = 0;
    // Returns the empty result itself, so a caller can fail in one statement; the error pointer
    // may be null.
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::optional<PanelDescription>();
    };
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so the number in a message matches the file.
        if (++number > kMaxLines) return fail("too many lines");
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "window") {
            std::string id, kind, visibility, name;
            // A missing word leaves its string empty, which the checks below then reject.
            words >> id >> kind >> visibility;
            // The rest of the line is the name, so it may contain spaces: "window 3 2d visible
            // Main Panel" names the window "Main Panel". It may also be empty, unlike a gauge's
            // name.
            std::getline(words, name);
            PanelWindow window;
            if (!parseId(id, &window.id)) return fail("bad window id");
            if (kind != "2d" && kind != "vc") return fail("window kind must be 2d or vc");
            if (visibility != "visible" && visibility != "hidden") return fail("window must be visible or hidden");
            window.virtualCockpit = kind == "vc";
            window.visible = visibility == "visible";
            window.name = trim(name);
            for (const PanelWindow& w : panel.windows) {
                if (w.id == window.id) return fail("window " + id + " given twice");
            }
            panel.windows.push_back(window);
        } else if (keyword == "gauge") {
            std::string id, name;
            words >> id;
            std::getline(words, name);
            GaugePlacement gauge;
            if (!parseId(id, &gauge.windowId)) return fail("bad window id");
            gauge.gaugeName = trim(name);
            if (gauge.gaugeName.empty()) return fail("gauge without a name");
            bool known = false;
            // Looks only at windows read so far, so a window's line has to stand above its gauges.
            for (const PanelWindow& w : panel.windows) known = known || w.id == gauge.windowId;
            if (!known) return fail("gauge on an undefined window " + id);
            panel.gauges.push_back(gauge);
        } else {
            return fail("unknown keyword '" + keyword + "'");
        }
    }
    return panel;
}

std::optional<PanelDescription> PanelDescription::load(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string why;
    auto panel = parse(text.str(), &why);
    if (!panel && error) *error = path + ": " + why;
    return panel;
}

}  // namespace host
