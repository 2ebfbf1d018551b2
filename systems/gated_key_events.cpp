#include "systems/gated_key_events.h"

#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "platform/gauge/panel_services.h"

namespace {

constexpr double kSuppressionSeconds = 1.0;

bool suppressed = false;
double suppressedSince = 0.0;
const bool registered = registerModuleLoadReset([] {
    suppressed = false;
    suppressedSince = 0.0;
});

}  // namespace

void startKeyEventSuppression() {
    suppressedSince = SimVars::getSimulationTime();
    suppressed = true;
}

void sendGatedKeyEvent(std::uint32_t event, std::int32_t value) {
    if (!suppressed) {
        platform::gauge::sendHostKeyEvent(event, value);
        return;
    }
    // A clock that went back (a flight reloaded) must not hold the gate shut for good.
    double elapsed = SimVars::getSimulationTime() - suppressedSince;
    if (elapsed > kSuppressionSeconds || elapsed < 0.0) suppressed = false;
}

bool isKeyEventSuppressed() { return suppressed; }
