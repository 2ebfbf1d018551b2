// The ADIRS display's text: what the selected IR shows on each page.
#include "panels/adirs_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "panels/cockpit_switches.h"
#include "panels/panel_conventions.h"
#include "platform/crt/crt_rand.h"

namespace adirs_display {

namespace {
constexpr int kIrs = 3;
struct State {
    bool scatterDrawn = false;
    double scatter[kIrs] = {1.0, 1.0, 1.0};
};
State state;
// The lambda puts back factors of 1.0 and a false scatterDrawn, so a new module load draws fresh
// factors instead of keeping the last ones.
const bool registered = registerModuleLoadReset([] { state = State{}; });

// Draws on first use, not at start-up, and the flag then holds the factors steady so that the
// figures don't jitter from one call to the next.
void drawScatter() {
    (void)registered;
    if (state.scatterDrawn) return;
    state.scatterDrawn = true;
    for (double& f : state.scatter) {
        // The cast forces floating division, since two integers would nearly always give 0. A
        // random value of 0 gives 0.999, half of kRandMax gives 1.000 and kRandMax itself gives
        // 1.001.
        f = platform::crt::rand() / static_cast<double>(platform::crt::kRandMax) * 0.002 + 0.999;
    }
}
}  // namespace

// Draws first, so a caller gets the same factor whether or not format has run yet. An index
// outside 0..2 gets the neutral 1.0.
double scatter(int ir) {
    drawScatter();
    return ir >= 0 && ir < kIrs ? state.scatter[ir] : 1.0;
}
void setScatterForTest(double factor) {
    // Marking the factors as drawn stops the next drawScatter from overwriting the ones set here.
    state.scatterDrawn = true;
    for (double& f : state.scatter) f = factor;
}

void format(char* out, std::size_t size) {
    if (size == 0) return;
    // Terminated first, so that the early return below and an unlisted page leave an empty string.
    out[0] = '\0';
    drawScatter();
    const int system = cockpit_switches::getAdirsSystemSelector();
    // Selector positions 1..3 become indexes 0..2; any other position leaves the window blank.
    if (system < 1 || system > kIrs || !panel::isAircraftPowered()) return;
    const int n = system - 1;
    const double f = state.scatter[n];
    Fmgc* fm = sharedData().getPointer<Fmgc>(kSlotFmgc);
    const bool aligned = fm && fm->isIrsAligned(n);
    // Non-finite values become 0 in both helpers, because converting a NaN or infinity to int has
    // no defined result.
    auto truncated = [](double v) { return std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0; };
    auto rounded = [](double v) { return std::isfinite(v) ? static_cast<int>(std::lround(v)) : 0; };
    switch (cockpit_switches::getAdirsDisplaySelector()) {
        case 0: std::snprintf(out, size, "%s", "888888888888888888"); break;
        case 1:
            if (aligned) {
                std::snprintf(out, size, "TRK %03d    GS %03d", truncated(SimVars::getTrueHeadingDegrees()),
                              truncated(SimVars::getGroundSpeedKnots()));
            } else {
                std::snprintf(out, size, "%s", "TRK ---    GS ---");
            }
            break;
        case 2:
            if (aligned) {
                const GeoPosition* p = fm->getPosition();
                // With a factor of 1.001, latitude 47.5 becomes 47.5475 and is shown as "N 47547":
                // thousandths of a degree, cut off, not rounded. The clamp keeps the number within
                // its five digits.
                const double lat = p->latitude * f, lon = p->longitude * f;
                std::snprintf(out, size, "%c %05d   %c %05d", lat > 0.0 ? 'N' : 'S',
                              std::clamp(truncated(std::fabs(lat) * 1000.0), 0, 99999), lon > 0.0 ? 'E' : 'W',
                              std::clamp(truncated(std::fabs(lon) * 1000.0), 0, 99999));
            } else {
                std::snprintf(out, size, "%s", "- -----   - -----");
            }
            break;
        case 3:
            if (aligned) {
                std::snprintf(out, size, "DIR %03d    VEL %03d", rounded(SimVars::getWindDirectionMagnetic() * f),
                              rounded(SimVars::getWindSpeedKnots() * f));
            } else {
                std::snprintf(out, size, "%s", "DIR ---    VEL ---");
            }
            break;
        case 4:
            if (aligned) {
                // True heading from the magnetic one, shown within 000 .. 359.
                int heading = rounded(SimVars::getMagneticHeadingDegrees() - SimVars::getMagneticVariationDegrees());
                // The % operator keeps the sign, so 360 is added before the second one: heading 3
                // with variation 8 gives -5, then 355. A result of 360 wraps to 000.
                heading = ((heading % 360) + 360) % 360;
                std::snprintf(out, size, "HDG %03d", heading);
            } else {
                std::snprintf(out, size, "%s", "HDG ---");
            }
            break;
        case 5: {
            // A missing Fmgc counts as state 0. The countdown below is reached only in state 1, so
            // fm isn't null where it is read there.
            const int alignment = fm ? fm->getIrsAlignmentState() : 0;
            if (alignment == 0) std::snprintf(out, size, "%s", "STS-ENTER PPOS");
            else if (alignment != 1) std::snprintf(out, size, "%s", "STS- ---");
            else if (SimVars::getGroundSpeedMetresPerSecond() > 1.0)
                std::snprintf(out, size, "%s", "STS-EXCESS MOTION");
            else
                std::snprintf(out, size, "STS-ALIGN %d", truncated(fm->getIrsAlignmentRemaining() / 60.0) + 1);
            break;
        }
        default: break;
    }
}

}  // namespace adirs_display
