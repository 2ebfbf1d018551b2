/*
 * Keeps variable values in a map keyed by number and index, where a value never set reads as 0.0,
 * and turns unit names into codes through a fixed table.
 */
#include "host/aircraft_variables.h"

#include <cctype>

namespace host {

double AircraftVariables::get(std::int32_t number, std::int32_t index) const {
    auto it = values_.find({number, index});
    return it == values_.end() ? 0.0 : it->second;
}

std::int32_t AircraftVariables::unitsCode(const char* name) {
    if (!name) return 0;
    std::string lower;
    // The cut at 64 characters is longer than any name in the table, so an overlong name still
    // matches nothing.
    for (const char* p = name; *p && lower.size() < 64; ++p) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    static const std::pair<const char*, std::int32_t> kUnits[] = {
        {"knot", 1}, {"knots", 1}, {"percent", 2}, {"degree", 3}, {"degrees", 3}, {"number", 4},
        {"pound", 5}, {"pounds", 5}, {"khz", 6}, {"enum", 7}, {"feet", 8}, {"foot", 8},
        {"feet per minute", 9}, {"meter", 10}, {"meters", 10}, {"radian", 11}, {"radians", 11},
    };
    for (const auto& [unit, code] : kUnits) {
        if (lower == unit) return code;
    }
    return 0;
}

}  // namespace host
