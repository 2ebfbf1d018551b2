#pragma once
// Aircraft variables read by number, units code and index, and the units codes.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace host {

class AircraftVariables {
public:
    // Each value is kept in the unit the module asks for it in.
    void set(std::int32_t number, std::int32_t index, double value) { values_[{number, index}] = value; }
    double get(std::int32_t number, std::int32_t index) const;

    // Case-insensitive; "degree" and "degrees" are one unit. An unknown name gives 0.
    static std::int32_t unitsCode(const char* name);

private:
    std::map<std::pair<std::int32_t, std::int32_t>, double> values_;
};

}  // namespace host
