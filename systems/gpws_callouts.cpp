/*
 * Compares radio altitude, speed, gear and flaps with fixed limits and plays ground-proximity
 * warnings and height callouts through the shared sound manager. update() works out the alerts,
 * latches them in alertFlags_ and voices at most one, then runs the height and minimums callouts,
 * which must be armed from above before they sound on the way down. The constructor loads the
 * samples, so the sound manager must be in the shared block before it runs.
 */
#include "systems/gpws_callouts.h"

#include <cstdio>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/flaps_speedbrake.h"
#include "systems/sound_manager.h"
#include "systems/thrust_levers.h"

namespace {

constexpr double kSinkRateCeiling = 2500.0;
constexpr double kSinkRateSlope = 1.4285;
constexpr double kSinkRateBase = 1500.0;
constexpr double kFlapsAlertCeiling = 250.0;
constexpr double kGearAlertCeiling = 500.0;
constexpr double kTerrainAlertCeiling = 1000.0;
constexpr double kTerrainArmingHeight = 700.0;
constexpr double kAlertSpeed = 180.0;
constexpr double kArmingFactor = 1.1;
constexpr int kRetardHeight = 20;
constexpr int kFullConfiguration = 5;
constexpr int kThrustIdle = 1;

// The terrain mode arms once the aircraft has been above 700 ft with the gear up.
int terrainArmed = 0;
const bool registered = registerModuleLoadReset([] { terrainArmed = 0; });

SoundManager* sound() { return sharedData().getPointer<SoundManager>(kSlotSoundManager); }

// Callouts are voices, not clicks: the resume guard does not silence them.
void playCallout(platform::sound::SoundSample* sample) {
    if (SoundManager* s = sound()) s->playOnce(sample, true);
}

}  // namespace

GpwsCallouts::GpwsCallouts() {
    (void)registered;
    SoundManager* s = sound();
    for (int i = 0; i < kCalloutCount; ++i) {
        callouts_[i].heightFt = kCalloutHeights[i];
        // Large enough for the prefix, the longest int with its sign and the terminator.
        char name[16];
        std::snprintf(name, sizeof name, "GPWS%d", kCalloutHeights[i]);
        if (s) s->loadSound(callouts_[i].sound, name);
    }
    if (s) {
        s->loadSound(minimumsSound_, "minimums2");
        s->loadSound(retardSound_, "GPWS20_Retard");
    }
}

void GpwsCallouts::update() {
    const double ra = SimVars::getRadioAltitudeFeet();
    const int raRounded = SimVars::getRadioAltitudeFeetRounded();
    const double vs = SimVars::getVerticalSpeedFpm();
    const double ias = SimVars::getIndicatedAirspeedKnots();
    const bool onGround = SimVars::isOnGround() != 0;

    bool alerts[kAlertCount] = {false, false, false, false};
    // The permitted descent rate grows with height: at 1000 ft the alert needs more than 2928.5
    // ft/min down, at 100 ft more than 1642.85. The minus sign turns a descent into a positive
    // rate.
    alerts[kSinkRate] = ra < kSinkRateCeiling && -vs > ra * kSinkRateSlope + kSinkRateBase;
    if (!SimVars::isGearUp()) {
        FlapsSpeedbrake* flaps = sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
        const int configuration = flaps ? flaps->getFlapConfiguration() : 0;
        // With the switch at 1 only configuration 5 counts as landing flaps; otherwise 4 is
        // enough.
        const bool landingFlaps = flapModeSwitch_ == 1 ? configuration == kFullConfiguration : configuration > 3;
        alerts[kTooLowFlaps] = flapAlertSwitch_ && ra < kFlapsAlertCeiling && !onGround && vs < 0.0 &&
                               ias < kAlertSpeed && !landingFlaps;
        if (onGround) terrainArmed = 0;
    } else {
        if (ra > kTerrainArmingHeight) terrainArmed = 1;
        if (terrainArmed) {
            // Speed decides between the two: at 450 ft, 170 knots gives the gear alert even in
            // level flight, while 200 knots gives the terrain alert, and only in a descent.
            if (ias < kAlertSpeed && ra < kGearAlertCeiling) {
                alerts[kTooLowGear] = true;
            } else if (ias > kAlertSpeed && ra < kTerrainAlertCeiling && vs < 0.0) {
                alerts[kTooLowTerrain] = true;
            }
        }
    }

    // Flags are only ever set here, so they outlast the condition, and they are set even when no
    // voice may play.
    for (int a = 0; a < kAlertCount; ++a) {
        if (alerts[a]) alertFlags_[a] = 1;
    }
    EcamWarnings* ecam = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    if (SoundManager* s = sound(); s && systemOn_ && ecam && ecam->isPowered()) {
        if (alerts[kSinkRate]) s->playGpwsSinkRate();
        else if (alerts[kTooLowTerrain]) s->playGpwsTooLowTerrain();
        else if (alerts[kTooLowGear]) s->playGpwsTooLowGear();
        else if (alerts[kTooLowFlaps]) s->playGpwsTooLowFlaps();
    }

    const ThrustLevers* levers = engineControlObject();
    const bool idle = levers && levers->getFadecMode() == kThrustIdle;
    for (int i = 0; i < calloutCount_; ++i) {
        Callout& c = callouts_[i];
        // The 10 % margin stops repeats when the height wavers: the 20 ft callout arms above 22
        // ft, sounds once at or below 20 and stays quiet until the aircraft has been above 22
        // again.
        if (raRounded > kArmingFactor * c.heightFt) c.armed = 1;
        if (c.armed && raRounded <= c.heightFt) {
            // At 20 ft the retard sample replaces the height unless the levers are at idle; a
            // missing levers object counts as not idle.
            playCallout(c.heightFt == kRetardHeight && !idle ? retardSound_.get() : c.sound.get());
            c.armed = 0;
        }
    }

    const Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    const int dh = fmgc ? fmgc->getDh() : 0;
    // A decision height of 0, also used without an FMGC, disables the call. With 200 it arms above
    // 220 ft and sounds at or below 200.
    if (dh > 0) {
        if (raRounded > kArmingFactor * dh) minimumsArmed_ = 1;
        if (minimumsArmed_ && raRounded <= dh) {
            playCallout(minimumsSound_.get());
            minimumsArmed_ = 0;
        }
    }
}
