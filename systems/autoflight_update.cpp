// The autoflight's per-frame update: turns the host's present state into mode
// transitions (captures, level-offs, runway and take-off modes, autoland) and
// publishes the pitch-trim indicator.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "ecam/ecam_warnings.h"
#include "fm/flight_plan.h"
#include "fm/flight_plan_leg.h"
#include "fm/fmgc.h"
#include "fm/plan_geodesy.h"
#include "frame/base/number_conversion.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/fcu_hardware_link.h"
#include "platform/gauge/panel_services.h"
#include "systems/autoflight_logic.h"
#include "systems/fbw_control_laws.h"
#include "systems/host_engines.h"
#include "systems/sound_manager.h"
#include "systems/thrust_levers.h"

using number_conversion::saturatedInt;

namespace {

using namespace AutoflightEvents;

constexpr unsigned kElevatorSet = 65766;
constexpr double kInputDisconnectPercent = 75.0;
// Managed descent: below the path by more than this the aircraft waits for it
// at a fixed rate; back within the other it descends at idle on the path.
constexpr double kGlideslopeLocalizerDeviation = 0.5;   // of full scale: the glide slope joined within it
constexpr int kBelowPathFeet = -600;
constexpr int kOnPathFeet = -100;
constexpr int kBelowPathVerticalSpeed = -1000;
constexpr double kPassedFixNm = 0.02;      // moving away from a fix by more than this: passed
constexpr double kFixBehindNm = 3.0;       // a fix farther behind when sequenced is passed already

bool isFloorKind(int kind) { return kind == kAltitudeConstraintMin || kind == kAltitudeConstraintBoth; }

// The highest at-or-above or "at" altitude of the fixes from leg `from` to the destination that
// lies below `ceiling` (a floor above the aircraft is no level-off for a descent), else 0.
int floorAhead(const FlightPlan& plan, int from, int ceiling) {
    int floor = 0;
    const int last = std::min(plan.getArrivalIndex(), plan.getLegCount() - 1);
    for (int j = std::max(from, 0); j <= last; ++j) {
        const FlightPlanLeg* leg = plan.getLeg(j);
        if (!leg || !isFloorKind(leg->AltitudeConstraintType)) continue;
        if (leg->AltitudeConstraint < ceiling) floor = std::max(floor, leg->AltitudeConstraint);
    }
    return floor;
}

// The at-or-above or "at" altitude of the fix sequenced last, while the aircraft still closes on
// it, else 0: a fly-by fix is sequenced where its turn begins, 0.5 NM or more before it, and the
// level-off at its floor lasts until the aircraft is abeam it.
int floorOfFixBehind(FlightPlan& plan, int activeIndex, const GeoPosition& aircraft, AutoflightFrameState& frame) {
    int p = activeIndex - 1;
    while (p > 0 && plan.getLeg(p) && (plan.getLeg(p)->Type == kLegPseudo || plan.getLeg(p)->Type == kLegVirtual)) --p;
    const FlightPlanLeg* fix = p > 0 ? plan.getLeg(p) : nullptr;
    if (!fix || !isFloorKind(fix->AltitudeConstraintType) || fix->AltitudeConstraint < 1) {
        frame.floorFixIndex = -1;
        return 0;
    }
    float d = 0.0f;
    plan_geodesy::distanceBearing({aircraft.latitude, aircraft.longitude}, {fix->Lat, fix->Lon}, &d, nullptr);
    if (frame.floorFixIndex != p) {
        frame.floorFixIndex = p;
        frame.floorFixDistance = d;
        frame.floorFixPassed = d > kFixBehindNm;
    } else if (d > frame.floorFixDistance + kPassedFixNm) {
        frame.floorFixPassed = true;
    } else {
        frame.floorFixDistance = std::min<double>(frame.floorFixDistance, d);
    }
    return frame.floorFixPassed ? 0 : fix->AltitudeConstraint;
}

void send(unsigned event, int value = 0) { platform::gauge::sendHostKeyEvent(event, value); }

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
// NAV, and the localizer that takes over the plan's final leg: the managed descent goes on
// along the plan in both, with its path and its constraints.
bool followsPlan(int lateralMode) {
    return lateralMode == AutoflightLogic::kNav || lateralMode == AutoflightLogic::kLocalizerCapture ||
           lateralMode == AutoflightLogic::kLocalizer;
}

int flightPhase() {
    Fmgc* f = fmgc();
    return f ? f->getFlightPhase() : 0;
}
EcamWarnings* aircraftSystems() { return sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }
bool isPowered() {
    EcamWarnings* systems = aircraftSystems();
    return systems && systems->isPowered();
}

}  // namespace

double elevatorTrimIndicator(double t) {
    if (t >= 0.0) return t / 1.2962962962962963 + 0.22857142857142856 * 100.0;
    return (t + 100.0) * 0.22857142857142856;
}

void AutoflightLogic::update() {
    const int alt = SimVars::getBaroAltitudeFeetTruncated();
    const int onGround = SimVars::isOnGround() ? 1 : 0;
    const int d = number_conversion::saturatedDistance(alt, SimVars::getAutopilotAltitude());

    // The first frame.
    if (!frame_.firstFrameDone) {
        frame_.firstFrameDone = true;
        restoreFcuState();
        frame_.previousAltitude = alt;
        int hostAltitude = SimVars::getAutopilotAltitude();
        if (hostAltitude <= 1000) hostAltitude = 1000;
        else if (hostAltitude > 41000) hostAltitude = 10000;
        selectedAltitude_ = hostAltitude;
        int speed = SimVars::getAutopilotSpeed();
        send(kAirspeedSet, speed < 100 ? 100 : (speed > 400 ? 400 : speed));
        fdResetState_ = 1;
    }

    // Take-off modes once the directors are up after a resume.
    if (!frame_.takeoffModesArmed && SimVars::isFlightDirectorOn() && SimVars::getSecondsSinceResume() > 2.0) {
        frame_.takeoffModesArmed = true;
        armTakeoffModes();
    }

    // The directors come on at start with power.
    if (!frame_.flightDirectorsInitialised && aircraftSystems()) {
        frame_.flightDirectorsInitialised = true;
        if (isPowered() && !SimVars::isFlightDirectorOn()) send(kFlightDirectorToggle);
    }

    // A pilot forcing the controls takes the aircraft back.
    if (autopilotState_ != 0) {
        if (std::fabs(SimVars::getAileronInputPercent()) > kInputDisconnectPercent ||
            std::fabs(SimVars::getElevatorInputPercent()) > kInputDisconnectPercent ||
            std::fabs(SimVars::getRudderInputPercent()) > kInputDisconnectPercent) {
            autopilotOffWarning_ = 1;
            disengageAutopilot();
        }
        if (autopilotState_ != 0) autopilotOffWarning_ = 0;
    }

    captureAltitudes(alt, d);
    updateAltitudeAlert(d);

    // Without autopilot or directors there are no guidance modes.
    if (autopilotState_ == 0 && !SimVars::isFlightDirectorOn()) {
        if (isAutothrustEngaged()) refreshSpeedMode();
        verticalMode_ = kVerticalNone;
        lateralMode_ = kLateralNone;
    }

    // Track modes fly a heading corrected for the drift.
    if (lateralMode_ == kTrack || lateralMode_ == kGoAroundTrack) {
        int drift = saturatedInt(std::floor(SimVars::getDriftAngleDegrees() + 0.5));
        int heading = ((selectedTrack_ - drift + 360) % 360 + 360) % 360;
        if (heading != saturatedInt(SimVars::getAutopilotHeading())) send(kHeadingSet, heading);
    }

    // FPA: the vertical speed that holds the selected angle over the ground.
    if (verticalMode_ == kVerticalSpeed && fpaMode_) {
        double vs = 0.0;
        if (selectedFpa_ != 0.0f) {
            vs = SimVars::getGroundSpeedMetresPerSecond() * std::tan(selectedFpa_ * M_PI / 180.0) * 196.848;
        }
        int rounded = saturatedInt(std::floor(vs * 0.01 + 0.5)) * 100;
        if (rounded != SimVars::getAutopilotVerticalSpeed()) send(kVerticalSpeedSet, rounded);
    }

    captureApproach();
    runTakeoffModes(alt);

    // With the directors off and user experience 0 the runway mode loses its source.
    if (!SimVars::isFlightDirectorOn() && SimVars::getUserExperience() == 0) runwayModeSource_ = 0;

    runClimbTransitions(alt);

    // An engaged autopilot always has a lateral mode to fly.
    if (autopilotState_ != 0 && !SimVars::isHeadingHoldOn() &&
        (lateralMode_ == kLateralNone || lateralMode_ == kRunway || lateralMode_ == kRunwayTrack)) {
        if (lateralMode_ != kRunwayTrack) lateralMode_ = trackMode_ ? kTrack : kHeading;
        send(kHeadingSet, saturatedInt(SimVars::getMagneticHeadingDegrees()));
        send(kHeadingHoldToggle);
    }

    // The autoland runs in the flight phases above 4.
    if (flightPhase() > 4) updateAutoland();

    runAfterTouchdown(onGround);

    // In the air the runway mode has no source and the take-off trim may be sent again.
    if (!onGround) {
        runwayModeSource_ = 0;
        frame_.takeoffTrimSent = false;
    }

    // What the next frame compares with.
    frame_.previousAltitude = alt;
    frame_.previousOnGround = onGround;

    publishModes();

    // Pitch-trim indicator.
    if (frame_.trimVariableId == 0) frame_.trimVariableId = platform::gauge::registerNamedVariable("LV_ElevatorTrim");
    if (frame_.trimVariableId != 0) {
        platform::gauge::setNamedVariableValue(frame_.trimVariableId,
                                               elevatorTrimIndicator(SimVars::getElevatorTrimPercent()));
    }
}

// The modes the flight mode annunciator shows, as named variables outside
// readers (a host, a test, an outside display) can watch: the mode codes of
// this class, and the autoland stage (1 LAND, 2 FLARE, 3 ROLL OUT). Written
// only when a value changes.
void AutoflightLogic::publishModes() {
    static const char* const kNames[] = {"LV_FmaSpeedMode",    "LV_FmaAutothrust",      "LV_FmaVerticalMode",
                                         "LV_FmaArmedVertical", "LV_FmaLateralMode",     "LV_FmaArmedLateral",
                                         "LV_FmaAutolandStage"};
    const int values[] = {speedMode_, autothrustState_, verticalMode_, armedVerticalMode_, lateralMode_, armedLateralMode_,
                          autolandStage_};
    static_assert(std::size(kNames) == std::size(values) && std::size(values) == std::size(AutoflightFrameState{}.publishedModes));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (values[i] == frame_.publishedModes[i]) continue;
        if (frame_.modeVariableIds[i] == 0) frame_.modeVariableIds[i] = platform::gauge::registerNamedVariable(kNames[i]);
        if (frame_.modeVariableIds[i] == 0) continue;
        platform::gauge::setNamedVariableValue(frame_.modeVariableIds[i], values[i]);
        frame_.publishedModes[i] = values[i];
    }
}

// The captures of the climb, descent, SRS and V/S modes.
void AutoflightLogic::captureAltitudes(int alt, int d) {
    if (isClimbOrDescentMode() && !isAutolandEngaged()) {
        retargetAltitude();
        if (d < captureDelta_) {
            // An armed glide slope stays armed through any level-off.
            if (armedVerticalMode_ != kGlideslope) {
                if (constraintAltitude_ < 1) armedVerticalMode_ = kVerticalNone;
                else armedVerticalMode_ = selectedAltitude_ <= constraintAltitude_ ? kDescent : kClimb;
            } else {
                descentArmedWithGlideslope_ = constraintAltitude_ >= 1 && verticalMode_ == kDescent &&
                                              selectedAltitude_ <= constraintAltitude_;
            }
            refreshSpeedMode();
            verticalMode_ = kAltitudeCapture;
            expedite_ = 0;
            if (SimVars::getVerticalSpeedFpmTruncated() > 1800) send(kVerticalSpeedSet, 1800);
        }
    }

    // A take-off's SRS (CLB armed) below an FCU altitude lower than the acceleration altitude
    // levels there too: it would otherwise climb through it toward the host's far altitude.
    const bool takeoffBelowSelected = armedVerticalMode_ == kClimb && !SimVars::isOnGround() && alt < selectedAltitude_ &&
                                      SimVars::getVerticalSpeedFpmTruncated() > 0;
    // SRS climbs at TOGA thrust, up to twice a managed climb's rate: its capture starts as far
    // below as rounding that climb off takes (some 600 ft at 4000 ft/min), or it overshoots.
    const int srsCaptureDelta = std::max(captureDelta_, SimVars::getVerticalSpeedFpmTruncated() / 6);
    if (verticalMode_ == kSrs && (armedVerticalMode_ == kAltitude || takeoffBelowSelected) &&
        number_conversion::saturatedDistance(alt, selectedAltitude_) < srsCaptureDelta) {
        // Levelled short of the acceleration altitude, the radios leave the departure's ILS there.
        if (armedVerticalMode_ == kClimb) {
            if (Fmgc* f = fmgc()) f->resumeVorAutotune();
        }
        armedVerticalMode_ = kVerticalNone;
        refreshSpeedMode();
        verticalMode_ = kAltitudeCapture;
        // SRS flew toward the host's far altitude: the capture levels at the FCU's.
        send(kAltitudeSet, selectedAltitude_);
        send(kAltitudeHoldOn);
        if (SimVars::getVerticalSpeedFpmTruncated() > 1800) send(kVerticalSpeedSet, 1800);
    }

    if (!isAutolandEngaged() &&
        (verticalMode_ == kVerticalSpeed || (verticalMode_ == kDescent && speedMode_ == kSpeed))) {
        pushVsToHost();
        retargetAltitude();
        if (d < captureDelta_) {
            if (!SimVars::isAltitudeHoldOn()) send(kAltitudeHoldOn);
            // A managed descent levelling at a constraint goes on past its fix, as at idle.
            const bool atConstraint =
                verticalMode_ == kDescent && constraintAltitude_ >= 1 && selectedAltitude_ <= constraintAltitude_;
            if (armedVerticalMode_ != kGlideslope) armedVerticalMode_ = atConstraint ? kDescent : kVerticalNone;
            else descentArmedWithGlideslope_ = atConstraint ? 1 : 0;
            verticalMode_ = kAltitudeCapture;
            selectedVerticalSpeed_ = 0;
            dashVsWindow();
        }
        // The speed protection of V/S and FPA.
        const bool climbing = fpaMode_ ? selectedFpa_ > 0.0f : selectedVerticalSpeed_ >= 1;
        Fmgc* f = fmgc();
        const int ias = SimVars::getIndicatedAirspeedRounded();
        ThrustLevers* thrust = engineControlObject();
        const int vs = SimVars::getVerticalSpeedFpmTruncated();
        if (climbing) {
            if (f && f->getLowestSelectableSpeed(-1, 0.0) >= ias) {
                engageOpenClimb();
                if (thrust) thrust->setVerticalSpeedSeed(vs);
            }
        } else if (ias >= getMaxSpeed() + 10.0 || SimVars::getMach() >= getMaxMach()) {
            engageOpenDescent();
            if (thrust) thrust->setVerticalSpeedSeed(vs);
        }
    }
}

// The approaching and deviating flags and the altitude alert.
void AutoflightLogic::updateAltitudeAlert(int d) {
    if (verticalMode_ == kAltitude || verticalMode_ == kAltitudeCapture || armedVerticalMode_ == kAltitude) {
        if (d < captureDelta_) {
            approachingSelectedAltitude_ = 1;
            deviatingFromSelectedAltitude_ = 0;
            if (!frame_.altitudeAlertPlayed && autopilotState_ == 0) {
                if (auto* sound = sharedData().getPointer<SoundManager>(kSlotSoundManager)) sound->playAltitudeAlert();
            }
            frame_.altitudeAlertPlayed = true;
        } else {
            frame_.altitudeAlertPlayed = false;
        }
    } else {
        approachingSelectedAltitude_ = 0;
        frame_.altitudeAlertPlayed = false;
    }
    if (d > captureDelta_) {
        approachingSelectedAltitude_ = 0;
        deviatingFromSelectedAltitude_ = verticalMode_ == kAltitude ? 1 : 0;
    } else {
        deviatingFromSelectedAltitude_ = 0;
    }
    if (verticalMode_ == kVerticalNone) {
        approachingSelectedAltitude_ = 0;
        deviatingFromSelectedAltitude_ = 0;
        frame_.altitudeAlertPlayed = false;
    }
    if (d < altitudeTolerance_) {
        approachingSelectedAltitude_ = 0;
        if (verticalMode_ == kAltitudeCapture) {
            verticalMode_ = kAltitude;
            // Levelled at a constraint, the managed climb or descent stays armed to go on past its fix;
            // an armed glide slope stays armed until it is captured.
            if (armedVerticalMode_ != kClimb && armedVerticalMode_ != kDescent && armedVerticalMode_ != kGlideslope) {
                armedVerticalMode_ = kVerticalNone;
            }
        }
    }
}

// Localizer and glide-slope captures.
void AutoflightLogic::captureApproach() {
    const double loc = std::fabs(SimVars::getLocalizerDeviation());
    // A receiver without a localizer reads no deviation: that is no beam to capture.
    if (armedLateralMode_ == kLocalizer && SimVars::isLocalizerValid() && loc < 0.4) {
        if (!SimVars::isGlideslopeHoldOn()) send(kLocalizerHoldOn);
        lateralMode_ = kLocalizerCapture;
        armedLateralMode_ = kLateralNone;
    }
    if (lateralMode_ == kLocalizerCapture && SimVars::isLocalizerValid() && loc < 0.1) lateralMode_ = kLocalizer;

    // The glide slope is only joined on the localizer, and within half its scale: its beam also
    // reaches an aircraft flying beside or away from the runway, or overshooting the localizer
    // after a capture in a turn, where a capture would dive it off the approach.
    const bool onLocalizer = (lateralMode_ == kLocalizer || lateralMode_ == kLocalizerCapture) &&
                             SimVars::isLocalizerValid() && loc < kGlideslopeLocalizerDeviation;
    if (armedVerticalMode_ == kGlideslope && onLocalizer && SimVars::isGlideslopeValid() &&
        std::fabs(SimVars::getGlideslopeDeviation()) < 0.5) {
        if (SimVars::isApproachHoldOn()) send(kLocalizerHoldOff);
        send(kApproachHoldOn);
        verticalMode_ = kGlideslopeCapture;
        armedVerticalMode_ = kVerticalNone;
        refreshSpeedMode();
    }
    if (verticalMode_ == kGlideslopeCapture && !SimVars::isAltitudeHoldOn()) verticalMode_ = kGlideslope;
}

// Take-off thrust on the ground sets the runway and SRS modes.
void AutoflightLogic::runTakeoffModes(int /*alt*/) {
    ThrustLevers* thrust = engineControlObject();
    const bool takeoffThrust = SimVars::isOnGround() && thrust && thrust->getFadecMode() >= 4 && anyEngineCombustion();
    if (!takeoffThrust) {
        if (SimVars::getRadioAltitudeFeetRounded() > 500) frame_.takeoffDataCaptured = false;
        if (flightPhase() > 4) frame_.takeoffTrimSent = false;
        return;
    }
    // The take-off configuration is tested at take-off thrust (the IRS drift cleared with it).
    if (EcamWarnings* systems = aircraftSystems()) systems->startTakeoffConfigTest(1);
    Fmgc* f = fmgc();
    if (!frame_.takeoffDataCaptured && f) {
        frame_.takeoffDataCaptured = true;
        f->setTakeoffTime(SimVars::getZuluHour() * 3600 + SimVars::getZuluMinute() * 60);
        f->setTakeoffWeight(f->getGrossWeight());
        f->updateWeights();
    }
    if (runwayModeSource_ == 0) {
        RunwayRecord* runway = f ? f->getActiveFlightPlan()->getDepartureRunway() : nullptr;
        if (runway && runway->IlsFrequency > 0.0) {
            f->autotuneRunwayIls(*runway);
            runwayModeSource_ = 2;
        } else if (SimVars::getUserExperience() == 0) {
            runwayHeading_ = saturatedInt(SimVars::getMagneticHeadingDegrees());
            runwayModeSource_ = 1;
        }
    }
    if (lateralMode_ != kRunway) {
        if (SimVars::isApproachHoldOn()) leaveApproachModes();
        lateralMode_ = kRunway;
        armedLateralMode_ = managedHeading_ ? kNav : kHeading;
    }
    if (verticalMode_ != kSrs) engageSrs();
    if (!frame_.takeoffTrimSent && SimVars::getUserExperience() != 2) {
        frame_.takeoffTrimSent = true;
        if (auto* fbw = sharedData().getPointer<FbwControlLaws>(kSlotFbwControlLaws)) fbw->setTakeoffTrim();
    }
    if (autopilotState_ != 0) disengageAutopilot();
    if (SimVars::isHeadingHoldOn()) send(kHeadingHoldToggle);
    autolandStage_ = 0;
}

// A descent never climbs. Below the altitude it descends to (the constraint of
// a leg reached already below it, an FCU altitude turned above the aircraft)
// the host would climb back at idle thrust until the speed is gone: the
// aircraft holds its present altitude instead, the managed descent armed to go
// on once no constraint holds it and the FCU altitude is below.
void AutoflightLogic::holdDescentAboveTarget(int alt) {
    if (verticalMode_ != kDescent && verticalMode_ != kOpenDescent) return;
    if (isAutolandEngaged() || alt >= getTargetAltitude()) return;
    const bool resume = verticalMode_ == kDescent && selectedAltitude_ < alt;
    send(kAltitudeSet, alt / 100 * 100);
    send(kAltitudeHoldOn);
    verticalMode_ = kAltitudeCapture;
    if (armedVerticalMode_ != kGlideslope) armedVerticalMode_ = resume ? kDescent : kVerticalNone;
    else descentArmedWithGlideslope_ = resume ? 1 : 0;
    expedite_ = 0;
    refreshSpeedMode();
}

// The deviation from the descent profile, and in managed descent the speed
// mode that brings the aircraft back to it: below the path SPEED at
// -1000 ft/min lets the path come down to it, near or above it the idle
// descent holds the speed on the pitch.
void AutoflightLogic::updateVerticalDeviation(int alt) {
    Fmgc* f = fmgc();
    if (f) {
        FlightPlan* plan = f->getActiveFlightPlan();
        const double distance = lateralMode_ == kNav ? plan->getProfileDistanceToDestination()
                                                     : plan->getDirectDistanceToArrival();
        // An unknown distance (no position, a discontinuity ahead) gives no profile point to compare with.
        if (distance >= 0.0 && plan->getCruiseAltitude() > 0) {
            verticalDeviation_ =
                saturatedInt(static_cast<double>(alt) - f->getDescentProfileAltitude(static_cast<float>(distance)));
        } else {
            verticalDeviation_ = 0;
        }
    } else {
        verticalDeviation_ = 0;
    }
    const long long predicted = 41LL * verticalDeviation_ - 40LL * frame_.previousVerticalDeviation;
    predictedVerticalDeviation_ = saturatedInt(static_cast<double>(predicted));
    frame_.previousVerticalDeviation = verticalDeviation_;

    // A descent resumed on the localizer from a level-off would otherwise keep the level-off's
    // speed mode and never leave the level.
    if (!followsPlan(lateralMode_) || verticalMode_ != kDescent) return;
    if (verticalDeviation_ < kBelowPathFeet && speedMode_ != kSpeed) {
        speedMode_ = kSpeed;
        selectedVerticalSpeed_ = kBelowPathVerticalSpeed;
    } else if (verticalDeviation_ > kOnPathFeet && speedMode_ != kThrustIdle) {
        speedMode_ = kThrustIdle;
    }
}

// Acceleration altitude, constraints and the runway modes after lift-off.
void AutoflightLogic::runClimbTransitions(int alt) {
    Fmgc* f = fmgc();
    if (f) {
        const int acceleration = f->getAccelerationAltitude();
        if (acceleration >= frame_.previousAltitude && acceleration < alt && armedVerticalMode_ == kClimb) {
            f->resumeVorAutotune();
            if (lateralMode_ == kNav) {
                armOrEngageManagedClimb();
            } else {
                leaveManagedHeading();
                lateralMode_ = trackMode_ ? kTrack : kHeading;
                ensureHeadingHold();
                undashVsWindow();
                send(kAltitudeSet, selectedAltitude_);
                send(kAltitudeHoldOn);
                verticalMode_ = kVerticalSpeed;
                selectedVerticalSpeed_ = SimVars::getVerticalSpeedFpmTruncated() / 100 * 100;
                armedVerticalMode_ = kAltitude;
                refreshSpeedMode();
                send(kVerticalSpeedSet, selectedVerticalSpeed_);
                setSelectedFpa(SimVars::getFlightPathAngleRadians() * 180.0 / M_PI);
            }
        }
    }

    // Constraint altitude of the active leg.
    constraintAltitude_ = -1;
    if (armedVerticalMode_ != kGlideslope || (verticalMode_ != kAltitude && verticalMode_ != kAltitudeCapture)) {
        descentArmedWithGlideslope_ = 0;
    }
    const bool descentArmed = armedVerticalMode_ == kDescent || descentArmedWithGlideslope_ != 0;
    if (f && SimVars::getSecondsSinceResume() > 3.0 && followsPlan(lateralMode_)) {
        FlightPlan* plan = f->getActiveFlightPlan();
        // A pseudo waypoint ((DECEL), (LIM), ...) or a long leg's intermediate point is no fix:
        // the constraint ahead is the next fix's.
        int index = plan->getActiveLegIndex();
        while (index + 1 < plan->getLegCount() && plan->getLeg(index) &&
               (plan->getLeg(index)->Type == kLegPseudo || plan->getLeg(index)->Type == kLegVirtual)) {
            ++index;
        }
        const FlightPlanLeg* leg = plan->getLeg(index);
        const bool descending = verticalMode_ == kDescent || descentArmed;
        if (leg) {
            const int kind = leg->AltitudeConstraintType;
            const int legAltitude = leg->AltitudeConstraint;
            if ((verticalMode_ == kClimb || armedVerticalMode_ == kClimb) && (kind == 2 || kind == 3) &&
                legAltitude < selectedAltitude_) {
                constraintAltitude_ = legAltitude;
            } else if (descending && (kind == 1 || kind == 3) && legAltitude > selectedAltitude_) {
                constraintAltitude_ = legAltitude;
            }
        }
        const int behind = descending ? floorOfFixBehind(*plan, plan->getActiveLegIndex(), *f->getPosition(), frame_) : 0;
        if (behind > selectedAltitude_ && behind > constraintAltitude_) constraintAltitude_ = behind;
        // The floor of a fix further on holds too: a descent below it would have to climb back.
        const int ahead = descending ? floorAhead(*plan, index + 1, alt + captureDelta_) : 0;
        if (ahead > selectedAltitude_ && ahead > constraintAltitude_) constraintAltitude_ = ahead;
    }
    // Past the fix it levelled at, the next leg's constraint beyond the aircraft is the new
    // target of the managed mode, not a reason to stay level: consecutive constraints of a
    // descent (or a climb) would otherwise hold the aircraft at the first until the last is passed.
    const bool constraintAhead = constraintAltitude_ > 0 &&
                                 ((descentArmed && constraintAltitude_ < alt - captureDelta_) ||
                                  (armedVerticalMode_ == kClimb && constraintAltitude_ > alt + captureDelta_));
    if ((armedVerticalMode_ == kClimb || descentArmed) && verticalMode_ == kAltitude &&
        (constraintAltitude_ < 1 || constraintAhead)) {
        retargetAltitude();
        if (armedVerticalMode_ == kGlideslope) {
            // The glide slope stays armed over the descent it was armed in.
            verticalMode_ = kDescent;
        } else {
            verticalMode_ = armedVerticalMode_;
            armedVerticalMode_ = kVerticalNone;
        }
        descentArmedWithGlideslope_ = 0;
    }
    holdDescentAboveTarget(alt);

    updateVerticalDeviation(alt);

    // Runway mode after lift-off.
    if (lateralMode_ == kRunway && SimVars::getRadioAltitudeFeetRounded() > 30) {
        if (armedLateralMode_ == kNav) {
            FlightPlan* plan = f ? f->getActiveFlightPlan() : nullptr;
            const FlightPlanLeg* leg = plan ? plan->getActiveLeg() : nullptr;
            if (plan && plan->getLegCount() > 2 && leg && leg->Type != kLegDiscontinuity) engageManagedHeading();
            else lateralMode_ = kRunwayTrack;
        } else {
            selectHeadingMode();
            armedLateralMode_ = kLateralNone;
        }
    }
}

// The elevator release, the ground height and the
// flight-director reset after landing.
void AutoflightLogic::runAfterTouchdown(int onGround) {
    const double now = SimVars::getSimulationTime();
    if (onGround) {
        if (frame_.touchdownTime == 0.0) frame_.touchdownTime = now > 0.0 ? now : 1e-6;
        const double since = now - frame_.touchdownTime;
        if (since > 5.0 && !frame_.elevatorReleased) {
            frame_.elevatorReleased = true;
            send(kElevatorSet, 0);
        }
        if (since > 10.0 && !frame_.groundHeightWritten) {
            frame_.groundHeightWritten = true;
            SettingsStore::writeAircraftHeight(SimVars::getGroundReferenceHeight());
        }
    } else {
        frame_.touchdownTime = 0.0;
        frame_.elevatorReleased = false;
    }

    const int phase = flightPhase();
    if (phase < 5) fdResetState_ = 1;
    if (frame_.touchdownTime == 0.0 || phase <= 8) return;
    const double since = now - frame_.touchdownTime;
    if (since > 60.0 && fdResetState_ == 1) {
        fdResetInProgress_ = 1;
        frame_.touchdownTime = now - 60.0;
        if (Fmgc* f = fmgc()) f->resetAfterFlight();
        if (SimVars::isFlightDirectorOn()) {
            send(kFlightDirectorToggle);
            fdResetState_ = 2;
        } else {
            fdResetState_ = 3;
        }
        if (trackMode_) toggleTrackMode();
        sharedData().setInt(kSlotLsSwitch, 0);
        if (FcuHardwareLink* fcu = fcuHardwareLink()) {
            fcu->sendLeftLsLamp(false);
            fcu->sendRightLsLamp(false);
        }
        markFcuHardwareDirty(kFcuLampsDirty);
        return;
    }
    if (fdResetState_ == 2 && !SimVars::isFlightDirectorOn() && since > 60.5) {
        send(kFlightDirectorToggle);
        fdResetState_ = 3;
    }
    if (since > 61.0) fdResetInProgress_ = 0;
}

void AutoflightLogic::updateAutoland() {
    if (!SimVars::isFlightDirectorOn()) {
        autolandStage_ = 0;
        return;
    }
    const int ra = SimVars::getRadioAltitudeFeetRounded();
    if (ra > 350 && ra < 400 && lateralMode_ == kLocalizer && verticalMode_ == kGlideslope) autolandStage_ = 1;
    ThrustLevers* thrust = engineControlObject();
    if (thrust && thrust->getFadecMode() == 6) {
        // TOGA gives the host back the FCU targets the landing replaced; without
        // a landing to leave, the active mode's own targets stay (every frame at
        // TOGA would undo a V/S push's level-off or a constraint's).
        if (autolandStage_ != 0) {
            send(kAltitudeSet, selectedAltitude_);
            send(kVerticalSpeedSet, selectedVerticalSpeed_);
        }
        autolandStage_ = 0;
    }
    if (autolandStage_ == 1 && ra <= 45) flare();
    else if (autolandStage_ == 2 && SimVars::isOnGround()) autolandStage_ = 3;
}
