/*
 * Turns simulator readings into needle angles and window texts for the standby instruments and the
 * DDRMI. A reading that is not finite is replaced before it is clamped or formatted.
 */
#include "panels/standby_instruments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/base/sim_vars.h"

namespace standby_instruments {

namespace {
double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }
}  // namespace

// A missing reading becomes 0 and is then raised to 60, the low end of the scale.
double airspeedNeedleKnots() { return std::clamp(finiteOr(SimVars::getIndicatedAirspeedKnots(), 0.0), 60.0, 400.0); }

void altitudeCounterText(char* out, std::size_t size) {
    if (size == 0) return;
    // Clamped before the cast, since converting a double that int cannot hold is undefined. 1234.9
    // ft reads "01234" and -250 ft reads "-0250".
    const double feet = std::clamp(finiteOr(SimVars::getBaroAltitudeFeet(), 0.0), -99999.0, 99999.0);
    std::snprintf(out, size, "%05d", static_cast<int>(feet));
}

double altimeterNeedleDegrees() {
    const double feet = std::clamp(finiteOr(SimVars::getBaroAltitudeFeet(), 0.0), -1e7, 1e7);
    // One turn is 1000 ft: 2500 ft leaves 500, and 500 * 0.36 - 90 = 90 degrees.
    return std::fmod(feet, 1000.0) * 0.36 - 90.0;
}

double attitudePitchDegrees() { return std::clamp(finiteOr(SimVars::getPitchDegrees(), 0.0), -90.0, 90.0); }

double attitudeBankDegrees() { return std::clamp(finiteOr(SimVars::getBankDegrees(), 0.0), -180.0, 180.0); }

void ddrmiDistanceText(int receiver, char* out, std::size_t size) {
    if (size == 0) return;
    // The fallback of -1 sends a missing distance to the dashes, the same way as a negative one.
    const double nm = finiteOr(SimVars::getDmeDistance(receiver), -1.0);
    if (nm < 0.0) std::snprintf(out, size, " --.-");
    else std::snprintf(out, size, "%5.1f", std::min(nm, 9999.9));
}

double ddrmiCardDegrees() { return -finiteOr(SimVars::getMagneticHeadingDegrees(), 0.0); }

double ddrmiNeedleDegrees(int receiver) {
    // A receiver other than 2 reads VOR1.
    const double bearing = receiver == 2 ? SimVars::getVor2BearingDegrees() : SimVars::getVor1BearingDegrees();
    return finiteOr(bearing, 0.0) - 90.0;
}

}  // namespace standby_instruments
