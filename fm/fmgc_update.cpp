// The time-driven side of the FMGC: the frame step, the two phase machines,
// the IRS alignment, the wind record and the first-leg shift.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/fmgc_state_file.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/number_conversion.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "platform/gauge/panel_services.h"
#include "systems/aircraft_state.h"
#include "systems/autoflight_logic.h"
#include "systems/thrust_levers.h"

namespace {

constexpr std::uint32_t kEventHeadingSet = 66042;
constexpr std::uint32_t kEventAirspeedSet = 66037;
constexpr int kDefaultIrsAlignmentSeconds = 60;
constexpr double kResumeSettleSeconds = 2.0;
// Longest stay in flight phase 5 after lift-off: lifting off at 1000 s gives phase 6 at 1500 ft
// radio altitude or just after 1120 s, whichever comes first.
constexpr double kClimbOutSeconds = 120.0;

EcamWarnings* warnings() { return sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }
AutoflightLogic* autoflight() { return sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }

// Without the warning engine no engine is known to run and there is no power.
int allEnginesStopped() {
    EcamWarnings* w = warnings();
    return w ? w->areAllEnginesStopped() : 1;
}
int isPowered() {
    EcamWarnings* w = warnings();
    return w && w->isPowered() ? 1 : 0;
}
// Missing thrust levers read as idle, so they can start neither the take-off phase nor a
// go-around.
int fadecMode() {
    ThrustLevers* levers = engineControlObject();
    return levers ? levers->getFadecMode() : ThrustLevers::kIdle;
}
double now() { return fmgc_in::simulationTime(); }

// Strictly less than 100 ft from a level.
bool within100Feet(double altitude, double level) { return std::fabs(altitude - level) < 100.0; }

}  // namespace

// The order of the steps matters. The restore comes before any use of the state, and the position
// before the waypoint distance. The phase machines run near the end, so the steps above them work
// with the phases of the frame before.
void Fmgc::update() {
    const FrameLinks& links = frameLinks_;
    const bool mcdu = links.mcduExists && links.mcduExists();

    // 1-2. The first frame's restore and the MCDU's power fade wait for the MCDU display.
    if (mcdu) {
        if (!frameWords_.firstFrameDone) runFirstFrame();
        if (links.mcduStepPowerFade) links.mcduStepPowerFade();
    }

    // 3. Position: the simulator's, shifted by the drift of an aligned IRS.
    const int userExperience = fmgc_in::userExperience();
    // With neither condition met the position is not touched and keeps its last value.
    if (irsAlignment == 2 || userExperience == 0) {
        // Dropping the drift before the subtraction makes the position the simulator's own in this
        // same frame. On the ground an aligned IRS keeps its drift.
        if ((!SimVars::isOnGround() || userExperience == 0) && (deltaLat != 0.0 || deltaLon != 0.0)) clearIrsDrift();
        const double* sim = SimVars::getAircraftPosition();
        position.latitude = sim[0] - deltaLat;
        position.longitude = sim[1] - deltaLon;
    }

    // 4-5. Alignment countdown; all three selectors off loses it at once.
    if (irsAlignment == 1) runIrsAlignment(frameWords_.irsReferenceLat, frameWords_.irsReferenceLon);
    // Tested after the countdown, so an alignment that ends in this frame with the selectors off
    // is lost too.
    if (irsModeSelectors[0] == 0 && irsModeSelectors[1] == 0 && irsModeSelectors[2] == 0) clearIrsAlignment();

    // 6. The next-waypoint distance and the leg sequencing; a passed leg arms the first-leg shift below.
    updateNextWaypointDistance();

    // 7. Managed heading.
    AutoflightLogic* af = autoflight();
    // A negative target means no heading to send, while 0 is a valid one. The event goes out on
    // each managed frame in flight, unlike the speed, which is sent only when it differs.
    if (af && af->isManagedHeading() && !SimVars::isOnGround() && managedHeadingTarget >= 0) {
        platform::gauge::sendHostKeyEvent(kEventHeadingSet, managedHeadingTarget);
    }

    // 8-9. Weights follow the simulator's burn.
    if (grossWeight > 0.0) grossWeight = fmgc_in::simGrossWeightKg() - grossWeightOffset;
    // The fuel offset lasts only while all engines are stopped. Once one runs, the fuel on board
    // is the simulator's total.
    if (!allEnginesStopped()) fuelOffset = 0.0;
    fuelOnBoard = fmgc_in::simTotalFuelKg() - fuelOffset;

    // 10. Managed speed; a target of 0 or less is never sent.
    const int target = getManagedSpeedTarget(-1);
    if (af && af->isManagedSpeed() && target > 0 && SimVars::getAutopilotSpeed() != target) {
        platform::gauge::sendHostKeyEvent(kEventAirspeedSet, target);
    }

    // 11-14.
    updateFlightPhase();
    updateFmsFlightPhase();
    updateWindRecord();
    updateFirstLegShift();
}

void Fmgc::runFirstFrame() {
    // The locals start from the present values, so a setting the store does not write stays as it
    // was.
    int ci = costIndex;
    double pf = perfFactor;
    SettingsStore::readPerformanceSettings(&ci, &pf);
    costIndex = ci;
    perfFactor = pf;
    if (frameLinks_.loadState) {
        frameLinks_.loadState();
    } else {
        loadFmgcState(*this, SettingsStore::getFmgcLoadPath().c_str());
    }

    // A saved phase that contradicts where the aircraft is starts both machines again.
    const bool onGround = SimVars::isOnGround() != 0;
    // FMS phases 3 to 7 belong to the air, the others to the ground. A state saved in phase 4 and
    // loaded on a runway is set to 0, from which updateFmsFlightPhase picks 1 on the ground or 3
    // in the air.
    if ((onGround && fmsFlightPhase >= 3 && fmsFlightPhase <= 7) ||
        (!onGround && (fmsFlightPhase <= 2 || fmsFlightPhase == 8))) {
        fmsFlightPhase = 0;
        flightPhase = 0;
    }
    if (frameLinks_.mcduRestorePageState) frameLinks_.mcduRestorePageState();
    updateEconSpeeds();
    // Saving is enabled only after the restore, so the values from before it are not written over
    // the stored ones.
    SettingsStore::setSaveEnabled(true);
    frameWords_.firstFrameDone = true;
}

// The tests are separate ifs in rising order, so one call can pass through several phases: with
// power on, engines running and the levers at FLEX, phase 0 reaches 3 at once. Reordering them
// would spread such a chain over several frames.
void Fmgc::updateFlightPhase() {
    if (!(SimVars::getSecondsSinceResume() > kResumeSettleSeconds)) return;
    const double t = now();
    const bool onGround = SimVars::isOnGround() != 0;
    const int stopped = allEnginesStopped();
    int& p = flightPhase;

    if (p == 0 && isPowered()) p = 1;
    if (p == 1 && !stopped) p = 2;
    // Phase 9 is accepted as well, so a new take-off after landing needs no engine shutdown in
    // between.
    if ((p == 2 || p == 9) && !stopped && fadecMode() >= ThrustLevers::kFlex) p = 3;
    if (p == 3 && onGround && SimVars::getIndicatedAirspeedKnots() > 80.0) p = 4;
    // Being airborne sets phase 5 again on each frame, whatever the phase was, and the tests below
    // must lead back to 6 or 7 within the same call. The lift-off time is taken only when coming
    // from 4, so later frames do not restart the clock.
    if (!onGround) {
        if (p == 4) frameWords_.liftOffTime = t;
        p = 5;
    }
    if (p == 5 && (SimVars::getRadioAltitudeFeet() > 1500.0 || t > frameWords_.liftOffTime + kClimbOutSeconds)) {
        p = 6;
        // The zero keeps the time test true on later frames, once the simulation time is past 120
        // s. On approach at 700 ft the phase then runs 5, 6, 7 in one call instead of sticking at
        // 5.
        frameWords_.liftOffTime = 0.0;
    }
    if (p == 6 && SimVars::getRadioAltitudeFeet() < 800.0) p = 7;
    if (p == 7 && onGround) p = 8;
    if (p == 8 && SimVars::getGroundSpeedKnots() < 80.0) p = 9;
    if (p == 9 && stopped) {
        p = 10;
        frameWords_.enginesStoppedTime = t;
    }
}

// Must run after updateFlightPhase: on the ground the FMS phase follows the flight phase, in the
// air it follows altitudes, the plan and the thrust levers.
void Fmgc::updateFmsFlightPhase() {
    const bool onGround = SimVars::isOnGround() != 0;
    int& fms = fmsFlightPhase;
    if (fms == 0) {
        fms = onGround ? 1 : 3;
        speedLimitTarget = -1;
    }

    if (onGround) {
        // Flight phases 5 to 8 match no branch, so the FMS phase is held through the landing roll.
        // It becomes 8 when the ground speed falls below 80 knots and the flight phase reaches 9.
        if (flightPhase < 3) fms = 1;
        else if (flightPhase == 3 || flightPhase == 4) fms = 2;
        else if (flightPhase > 8) fms = 8;
        speedLimitTarget = -1;
        return;
    }

    const FlightPlan& plan = flightPlans[0];
    const int c = plan.getCruiseAltitude();
    const int previous = plan.getPreviousCruiseAltitude();
    const double baro = SimVars::getBaroAltitudeFeet();
    AutoflightLogic* af = autoflight();

    if (fms == 2) {
        if (SimVars::getRadioAltitudeFeet() > 800.0) fms = 3;
    } else if (fms == 4 && c > 0) {
        // Descent needs both a lower selected altitude and a real departure from the level: with a
        // cruise of 35000 ft, below 34900. If the previous cruise was 33000, the aircraft is below
        // the new level because it has yet to climb, so the phase returns to 3.
        if (af && af->getSelectedAltitude() < c && baro < c - 100.0) {
            if (previous > 0 && previous < c) {
                fms = 3;   // a higher cruise level entered in cruise
            } else {
                fms = 5;
                speedLimitTarget = -1;
            }
        }
    } else if (fms == 3 && c > 0) {
        // For 35000 ft this holds strictly between 34900 and 35100, which does not overlap the
        // descent test above, so the phase cannot flip between 4 and 5 at the edge.
        if (within100Feet(baro, c)) fms = 4;
    }

    if (fms == 5 && af && af->getLateralMode() == AutoflightLogic::kNav) {
        // The limit is taken up early, from 20 percent above its altitude: for 10000 ft, below
        // 12000. It then stays until the phase changes or the aircraft lands.
        if (getCurrentSpeedLimitAltitude() * 1.2 > baro) speedLimitTarget = getCurrentSpeedLimit();
        const FlightPlanLeg* active = plan.getLeg(plan.getActiveLegIndex());
        if (active && active->Type == kLegPseudo && active->Category == kPseudoDecel) {
            const double toDecel = getDistanceToActiveLeg();
            const double toDestination = plan.getDistanceToDestination();
            // Both distances read -1 when not known; an unknown distance is not "close".
            if (toDecel >= 0.0 && toDecel < 1.0 && toDestination >= 0.0 && toDestination < 200.0) enterApproachPhase();
        }
    } else if (fms == 6 && fadecMode() == ThrustLevers::kToga) {
        fms = 7;
        if (af) af->engageGoAround();
    }
}

void Fmgc::enterApproachPhase() {
    fmsFlightPhase = 6;
    // Without this the speed limit of the descent would carry on into the approach.
    speedLimitTarget = -1;
    autotuneRunwayIls(flightPlans[0].ArrivalRunway);
}

void Fmgc::autotuneRunwayIls(const RunwayRecord& runway) {
    // Written as a negated comparison so that a NaN frequency is refused along with 0. A frequency
    // of 110.3 is passed on as the text 110.300.
    if (!(runway.IlsFrequency > 0.0) || !frameLinks_.mcduAutotuneIls) return;
    char frequency[32];
    std::snprintf(frequency, sizeof frequency, "%.3f", runway.IlsFrequency);
    frameLinks_.mcduAutotuneIls(wideFieldView(runway.IlsIdent), frequency, runway.LocCourse);
}

void Fmgc::resumeVorAutotune() {
    if (frameLinks_.mcduResumeVorAutotune) frameLinks_.mcduResumeVorAutotune();
    else autotuneVors();
}

void Fmgc::resetAfterFlight() {
    if (frameLinks_.mcduResetAfterFlight) frameLinks_.mcduResetAfterFlight();
    else resetFlightData(0);
}

// irsAlignment is 0 when idle, 1 while counting down and 2 when aligned. The first call only
// stores the reference and starts the clock. During the countdown the arguments are ignored and
// the stored reference is used.
void Fmgc::runIrsAlignment(double latitude, double longitude) {
    if (irsAlignment == 2) irsAlignment = 0;   // a new ALIGN IRS starts again on the new reference
    if (irsAlignment == 0) {
        frameWords_.irsReferenceLat = latitude;
        frameWords_.irsReferenceLon = longitude;
        alignmentStart = now();
        irsAlignment = 1;
        return;
    }
    if (irsAlignment != 1) return;

    const AircraftState* state = sharedData().getPointer<AircraftState>(kSlotAircraftState);
    const double total = state ? state->getIrsAlignmentTime() : kDefaultIrsAlignmentSeconds;
    alignmentRemaining = alignmentStart + total - now();
    // A total of 0 also ends here, so the division below never has a zero divisor.
    if (alignmentRemaining <= 0.0) {
        storeIrsDrift(frameWords_.irsReferenceLat, frameWords_.irsReferenceLon);
        alignmentStart = 0.0;
        alignmentRemaining = 0.0;
        irsAlignment = 2;
        for (int& aligned : irsAligned) aligned = 1;
        return;
    }
    // 1 + the whole tenths of the alignment still to run.
    const int minutes = 1 - static_cast<int>(alignmentRemaining / total * -10.0);
    if (EcamWarnings* w = warnings()) w->setIrsAlignMinutes(minutes);
}

void Fmgc::storeIrsDrift(double latitude, double longitude) {
    const double* sim = SimVars::getAircraftPosition();
    // Simulator minus reference, so subtracting it in update() gives the reference back: simulator
    // 48.00 with 48.01 entered stores -0.01, and the position reads 48.01.
    deltaLat = sim[0] - latitude;
    deltaLon = sim[1] - longitude;
    positionValid = 1;
}

void Fmgc::clearIrsDrift() {
    // The early return spares the plan a recomputation when there is no drift to remove.
    if (deltaLat == 0.0 && deltaLon == 0.0) return;
    deltaLat = 0.0;
    deltaLon = 0.0;
    flightPlans[0].computeFlightPlan(1);
}

void Fmgc::clearIrsAlignment() {
    positionValid = 0;
    irsAlignment = 0;
    for (int& aligned : irsAligned) aligned = 0;
}

void Fmgc::updateWindRecord() {
    const double baro = SimVars::getBaroAltitudeFeet();
    const int cruise = flightPlans[0].getCruiseAltitude();
    int slot = -1;
    if (within100Feet(baro, 5000.0)) slot = 0;
    else if (within100Feet(baro, 15000.0)) slot = 1;
    else if (within100Feet(baro, 25000.0)) slot = 2;
    // Tested last so that the cruise slot wins: with a cruise of 25000 ft the record goes to slot
    // 3, not 2.
    if (cruise > 0 && within100Feet(baro, cruise)) slot = 3;
    if (slot < 0) return;

    const double t = now();
    // Each slot has its own clock and is recorded at most once in 60 s.
    if (!(t > frameWords_.windRecordTime[slot] + 60.0)) return;
    // The winds file is the MCDU's; without it the record is skipped.
    if (frameLinks_.mcduRecordWind) {
        frameLinks_.mcduRecordWind(slot, number_conversion::truncToInt(SimVars::getWindDirectionMagnetic()),
                                   SimVars::getWindSpeedKnots());
    }
    frameWords_.windRecordTime[slot] = t;
}

void Fmgc::updateFirstLegShift() {
    if (!firstLegShiftRequest) return;
    const FlightPlan& plan = flightPlans[0];
    const int i = plan.getActiveLegIndex() - 1;
    if (i < 0 || i >= plan.getLegCount()) return;
    float d = 0.0f;
    plan_geodesy::distanceBearing({position.latitude, position.longitude},
                                  {plan.Legs[i].Lat, plan.Legs[i].Lon}, &d, nullptr);
    // The minimum follows the distance down, and the first larger value fires the shift: 1.2, 0.9,
    // 0.8, 0.85 fires at 0.85. A minimum left over from a nearer pass would fire at once, so it
    // must start high for each request.
    if (d < shiftMinimumDistance) shiftMinimumDistance = d;
    // Moving away from the leg just passed: the display starts from it.
    if (d > shiftMinimumDistance) {
        firstDrawnLeg = i;
        firstLegShiftRequest = 0;
    }
}
