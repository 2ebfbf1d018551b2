#pragma once
// What the standby instruments and the DDRMI show of the host's variables.
#include <cstddef>

namespace standby_instruments {

double airspeedNeedleKnots();   // the indicated airspeed limited to 60..400 kt
void altitudeCounterText(char* out, std::size_t size);   // "%05d"
double altimeterNeedleDegrees();   // (altitude mod 1000) x 0.36 - 90: one turn per 1000 ft
double attitudeBankDegrees();   // right wing down positive
double attitudePitchDegrees();  // the host's pitch, nose down positive, as it stands
// Receiver 1 (left) or 2 (right): "%5.1f" NM, " --.-" without a station.
void ddrmiDistanceText(int receiver, char* out, std::size_t size);
double ddrmiCardDegrees();   // minus the magnetic heading
double ddrmiNeedleDegrees(int receiver);   // the VOR bearing - 90

}  // namespace standby_instruments
