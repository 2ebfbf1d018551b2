#pragma once
// What the warning engine reaches outside the objects of the shared block:
// the FMGC's phase, flex temperature, IRS and units, the extended-data
// record, the engine starters and landing-light switch of the panels, and the
// ECAM and primary flight displays. The module's wiring fills the links when
// it loads; an empty link reads as the object missing, so the engine runs on
// alone (and a test may put its own in any place).
#include <functional>
#include <optional>

class EcamDisplayBase;

struct EcamLinks {
    // The FMGC.
    std::function<int()> flightPhase;                     // 0..10
    std::function<std::optional<int>()> flexTemperature;  // none without an FMGC
    std::function<int()> irsAlignmentState;               // 0 not aligned, 1 aligning, 2 aligned
    std::function<void()> clearIrsDrift;
    std::function<void(int kilograms)> setFmgcUnit;       // 1 kilograms, 0 pounds
    std::function<std::optional<double>()> maxSpeed;      // VMAX of the flap configuration
    std::function<int()> landingFlapConfig;               // 5 FULL, else CONF 3
    // The thrust limits the engine and warning display shows, N1 percent; none without an FMGC.
    std::function<std::optional<double>(int leverMode)> thrustLimit;   // of a lever detent (4 FLX, 6 TOGA)
    std::function<std::optional<double>()> currentThrustLimit;
    std::function<bool()> hasFlexTemperature;
    std::function<int()> transitionAltitude;              // feet
    std::function<double()> grossWeight;                  // the FMGC's unit; 0 unknown
    // The active plan's arrival altitude (feet) for the CAB PRESS page; none
    // with fewer than two legs or an arrival index outside the plan.
    std::function<std::optional<double>()> landingElevation;

    // The take-off configuration byte of the extended-data export.
    std::function<void()> noteTakeoffConfigTested;

    // Panels.
    std::function<void()> resetEngineStarters;
    std::function<void(int on)> setLandingLightSwitch;

    // The engine and warning display (its lists), its reset and unit change,
    // and the system display's unit change, each while the display exists.
    std::function<EcamDisplayBase*()> engineWarningDisplay;
    std::function<void()> resetEngineWarningDisplay;
    std::function<void()> engineWarningUnitChange;
    std::function<bool()> hasSystemDisplay;
    std::function<void()> systemDisplayUnitChange;

    // The primary flight display's annunciator update, early in every frame
    // while that display exists, with the engine's flags for all engines
    // running and all stopped.
    std::function<void(int allEnginesRunning, int allEnginesStopped)> runFmaUpdate;
};

EcamLinks& ecamLinks();

namespace ecam_link {
int flightPhase();
std::optional<int> flexTemperature();
int irsAlignmentState();
std::optional<double> maxSpeed();
EcamDisplayBase* engineWarningDisplay();
bool hasSystemDisplay();
// 18000 ft and 0 without an FMGC.
int transitionAltitude();
double grossWeight();
std::optional<double> landingElevation();
// Calls a link when it is filled.
template <typename F, typename... Args>
void call(const std::function<F>& link, Args&&... args) {
    if (link) link(std::forward<Args>(args)...);
}
}  // namespace ecam_link
