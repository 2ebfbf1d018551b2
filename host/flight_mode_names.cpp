/*
 * Turns the numeric mode codes the module publishes into the names one annunciator column shows. A
 * call first reads all seven variables through read(), then picks by column which codes count, and
 * nameOf() looks each up in its table. A non-zero autoland stage overrides the lateral and
 * vertical columns and empties the armed one. The tables are indexed by code, so their order must
 * follow the published values.
 */
#include "host/flight_mode_names.h"

#include <cmath>

namespace host {

namespace {
// The module's mode codes, in the order of its published variables' values.
const char* const kVertical[] = {"", "G/S", "G/S*", "ALT", "ALT*", "V/S", "CLB", "DES", "OP CLB", "OP DES", "SRS"};
const char* const kLateral[] = {"", "RWY", "RWY TRK", "HDG", "TRACK", "NAV", "LOC*", "LOC", "GA TRK"};
const char* const kSpeed[] = {"", "SPEED", "MACH", "THR CLB", "THR IDLE"};
const char* const kAutoland[] = {"", "LAND", "FLARE", "ROLL OUT"};

template <std::size_t N>
std::string nameOf(const char* const (&table)[N], double code) {
    // A fraction or a code past the table is shown as its whole number instead of indexing: in
    // kSpeed, with five entries, 4 gives THR IDLE, 5 gives "mode 5" and 2.5 gives "mode 2".
    if (!(code >= 0.0) || code >= static_cast<double>(N) || code != std::floor(code)) {
        return "mode " + std::to_string(static_cast<long long>(code));
    }
    return table[static_cast<std::size_t>(code)];
}

bool read(const NamedVariables& v, const char* name, double* out) {
    std::int32_t id = v.check(name);
    // An id of zero or below counts as not published, and *out keeps its value.
    if (id <= 0) return false;
    *out = v.get(id);
    return true;
}
}  // namespace

bool flightModeNames(const NamedVariables& v, const std::string& column, std::vector<std::string>* names, std::string* why) {
    double speed = 0, athr = 0, vertical = 0, armedVertical = 0, lateral = 0, armedLateral = 0, land = 0;
    if (!read(v, "LV_FmaSpeedMode", &speed) || !read(v, "LV_FmaAutothrust", &athr) ||
        !read(v, "LV_FmaVerticalMode", &vertical) || !read(v, "LV_FmaArmedVertical", &armedVertical) ||
        !read(v, "LV_FmaLateralMode", &lateral) || !read(v, "LV_FmaArmedLateral", &armedLateral) ||
        !read(v, "LV_FmaAutolandStage", &land)) {
        *why = "the module publishes no modes (is it loaded and running?)";
        return false;
    }
    names->clear();
    auto add = [&](const std::string& n) {
        // Code 0 maps to the empty string in each table, so an inactive mode adds no entry.
        if (!n.empty()) names->push_back(n);
    };
    if (column == "lateral" || column == "vertical") {
        if (land != 0.0) add(nameOf(kAutoland, land));
        else add(column == "lateral" ? nameOf(kLateral, lateral) : nameOf(kVertical, vertical));
    } else if (column == "speed") {
        if (athr != 0.0) add(nameOf(kSpeed, speed));
    } else if (column == "armed") {
        if (land == 0.0) {
            add(nameOf(kVertical, armedVertical));
            add(nameOf(kLateral, armedLateral));
        }
    } else {
        *why = "mode lateral, vertical, speed or armed";
        return false;
    }
    return true;
}

}  // namespace host
