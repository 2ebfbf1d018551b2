#pragma once
// The navigation display's small decisions, each a pure function of its
// readings, shared by the drawing code and the checks.
#include <string>

namespace nd_rules {

// A range-ring distance as labelled: whole numbers bare, others with one decimal.
std::string ringLabel(double nm);

// The cross-track error text ("L0.3" left of track for a positive error, "R1.5"
// for a negative one); empty below 0.1 NM, from 1000 NM on, or when not finite.
std::string crossTrackText(double nm);

// Whether the track line joins the aircraft to the track diamond: HDG, TRK and GA TRK.
bool trackLineShown(int lateralMode);

// Seconds to fly a distance (NM) at a ground speed (m/s); 0 at 10 m/s or less
// or when the time is not a usable number.
int legEtaSeconds(double distanceNm, double groundSpeedMetresPerSecond);

}  // namespace nd_rules
