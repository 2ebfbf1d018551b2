// The managed speed target and the ECON speeds of the FMGC.
#include "fm/fmgc.h"
#include "systems/reference_speeds.h"

namespace {

// ECON speeds are computed for the entered cruise level, else this typical one.
constexpr int kDefaultEconAltitudeFt = 33000;

}  // namespace

void Fmgc::updateEconSpeeds() {
    const int entered = flightPlans[0].getCruiseAltitude();
    computeEconSpeeds(entered > 0 ? entered : kDefaultEconAltitudeFt, costIndex, &econClimbSpeed, &econClimbMach,
                      &econCruiseSpeed, &econCruiseMach, &econDescentSpeed, &econDescentMach);
    updatePredictions();
}

// The managed target needs the characteristic speeds; until they are built no
// target is known and the frame step sends none.
int Fmgc::getManagedSpeedTarget(int /*phase*/) { return -1; }
