/*
 * Answers engine questions from live simulator values, the two yes/no checks scanning indices from
 * 0 up to the clamped count and stopping at the first match, so a host reporting no engines gives
 * false.
 */
#include "systems/host_engines.h"

#include <algorithm>

#include "frame/base/sim_vars_getters.h"

namespace {
constexpr int kMaxEngines = 4;
constexpr double kGeneratorOnLineVolts = 13.0;
}  // namespace

int hostEngineCount() { return std::clamp(SimVars::getEngineCount(), 0, kMaxEngines); }

bool anyEngineCombustion() {
    const int engines = hostEngineCount();
    for (int e = 0; e < engines; ++e) {
        if (SimVars::hasEngineCombustion(e)) return true;
    }
    return false;
}

bool anyEngineGeneratorOnLine() {
    const int engines = hostEngineCount();
    for (int e = 0; e < engines; ++e) {
        if (SimVars::getGeneratorVoltage(e) > kGeneratorOnLineVolts) return true;
    }
    return false;
}
