#include "systems/switch_toggle_sync.h"

#include "ecam/ecam_warnings.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "panels/overhead_light_switches.h"
#include "platform/gauge/panel_services.h"
#include "systems/apu.h"
#include "systems/host_engines.h"
#include "systems/sound_manager.h"

namespace {

// The first update takes the navigation-light and beacon switches from the host.
bool firstUpdate = true;
const bool registered = registerModuleLoadReset([] { firstUpdate = true; });

void send(std::uint32_t event) { platform::gauge::sendHostKeyEvent(event, 0); }

void clickSwitch() {
    if (auto* sound = sharedData().getPointer<SoundManager>(kSlotSoundManager)) sound->playSwitchClick();
}

}  // namespace

SwitchToggleSync::SwitchToggleSync() { (void)registered; }

int SwitchToggleSync::isAcPowerAvailable() const {
    if (anyEngineGeneratorOnLine()) return 1;
    const Apu* apu = sharedData().getPointer<Apu>(kSlotApu);
    if (apu && apu->isAvailable() && apu->isGeneratorOn()) return 1;
    const EcamWarnings* ecam = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    return ecam && ecam->getExternalPowerSwitch() ? 1 : 0;
}

void SwitchToggleSync::onSimToggle66379() {
    if (navGuard_) {
        navGuard_ = 0;
        return;
    }
    navLight_ = !navLight_;
    clickSwitch();
}

void SwitchToggleSync::onSimToggle66239() {
    if (beaconGuard_) {
        beaconGuard_ = 0;
        return;
    }
    beacon_ = !beacon_;
    clickSwitch();
}

void SwitchToggleSync::update() {
    landingLight_ = overhead_lights::getLandingLightSwitch() == 2;
    noseLight_ = overhead_lights::getNoseLightSwitch() > 0;
    if (firstUpdate) {
        firstUpdate = false;
        navLight_ = SimVars::isNavLightOn() != 0;
        beacon_ = SimVars::isBeaconLightOn() != 0;
    }
    const bool landingOn = SimVars::isLandingLightOn() != 0;
    const bool taxiOn = SimVars::isTaxiLightOn() != 0;
    const bool navOn = SimVars::isNavLightOn() != 0;
    const bool beaconOn = SimVars::isBeaconLightOn() != 0;
    // What this update already switched; each host light is switched at most once.
    bool landingSent = false, taxiSent = false;

    // A toggle whose echo has not come back yet is not sent a second time:
    // the host state read this frame does not show it.
    auto toggleNav = [&] {
        if (navGuard_) return;
        navGuard_ = 1;
        send(kNavLightToggle);
    };
    auto toggleBeacon = [&] {
        if (beaconGuard_) return;
        beaconGuard_ = 1;
        send(kBeaconToggle);
    };

    if (!isAcPowerAvailable()) {
        if (landingOn) {
            send(kLandingLightsOff);
            landingSent = true;
        }
        if (taxiOn) {
            send(kTaxiLightToggle);
            taxiSent = true;
        }
        if (navOn) toggleNav();
        if (beaconOn) toggleBeacon();
    } else {
        if (landingLight_ && !landingOn) send(kLandingLightsOn);
        if (noseLight_ && !taxiOn) {
            send(kTaxiLightToggle);
            taxiSent = true;
        }
        if (navLight_ && !navOn) toggleNav();
        if (beacon_ && !beaconOn) toggleBeacon();
    }

    if (!landingLight_ && landingOn && !landingSent) send(kLandingLightsOff);
    if (!noseLight_ && taxiOn && !taxiSent) send(kTaxiLightToggle);
    if (!navLight_ && navOn) toggleNav();
    if (!beacon_ && beaconOn) toggleBeacon();
}
