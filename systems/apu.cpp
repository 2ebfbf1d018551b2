/*
 * Runs the APU as a state machine around its speed N, which climbs or falls by a fixed step per
 * update. The switch methods mostly set flags; update first finds out whether fuel is available,
 * then applies a start, then a shutdown, then the temperatures, and passes N and EGT to the host.
 * The random factor, the first-update mark and the previous N are file-level state shared by all
 * Apu objects and reset at module load. updateSound handles only the steady running sound; the
 * start and shutdown sounds come from changes in N or from shutDown.
 */
#include "systems/apu.h"

#include <algorithm>
#include <cmath>

#include "ecam/ecam_warnings.h"
#include "ecam/sd_page_selector.h"
#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "platform/crt/crt_rand.h"
#include "platform/gauge/host_token_var.h"
#include "platform/gauge/panel_services.h"
#include "systems/fuel_system.h"
#include "systems/sound_manager.h"

namespace {

// A full spool-up or spool-down takes 334 updates.
constexpr double kSpoolStep = 0.3;            // % per update
constexpr double kBurnPerN = 0.00007;         // pounds per update and % N
constexpr double kMinTankPounds = 22.0;
constexpr double kValveClosesBelow = 5.0;
constexpr double kBleedDropsBelow = 80.0;
constexpr double kStartEgtLimit = 1038.0;
constexpr double kEgtLimitAboveAmbient = 690.0;
constexpr double kEgtTargetBase = 580.0;
constexpr std::int32_t kFuelSelectorToken = 635;
constexpr int kSelectorLeft = 2, kSelectorRight = 3, kSelectorCentre = 6, kSelectorBoth = 16;
// The host's internal tank contents, pounds.
constexpr std::size_t kLeftMainTank = 0x854, kRightMainTank = 0x878, kCentreTank = 0x92C, kSecondCentreTank = 0x950;

// Kept once per module load.
struct LoadState {
    bool drawn = false;
    double randomFactor = 1.0;
    double egtTarget = 580.0;
    bool firstUpdateDone = false;
    // N at the end of the last update, kept so that update can notice N leaving 0 or 100.
    double previousN = 0.0;
};
LoadState load;
const bool registered = registerModuleLoadReset([] { load = LoadState{}; });

void drawFactors() {
    // Both static getters and the first update come through here, so whichever runs first fixes
    // the values for all.
    if (load.drawn) return;
    load.drawn = true;
    // The factor runs from 0.9 to 1.1, which puts the EGT target between about 522 and 638, with
    // 580 in the middle.
    load.randomFactor = 0.9 + platform::crt::rand() / static_cast<double>(platform::crt::kRandMax) * 0.2;
    load.egtTarget = std::trunc(kEgtTargetBase * load.randomFactor);
}

EcamWarnings* warnings() { return sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }
SoundManager* sound() { return sharedData().getPointer<SoundManager>(kSlotSoundManager); }
bool hasElectricalPower() {
    EcamWarnings* ecam = warnings();
    return ecam && ecam->isPowered();
}

void burnFrom(std::size_t tank, double pounds) {
    double contents = 0.0;
    // A failed read leaves the tank alone; otherwise the write would store a contents value
    // computed from 0.
    if (!SimVars::readSimInternal(tank, &contents, sizeof contents)) return;
    contents -= pounds;
    SimVars::writeSimInternal(tank, &contents, sizeof contents);
}

}  // namespace

double Apu::getRandomFactor() {
    drawFactors();
    return load.randomFactor;
}
double Apu::getEgtTarget() {
    drawFactors();
    return load.egtTarget;
}

void Apu::setMasterSwitch(int on) {
    masterSwitch_ = on;
    if (on) {
        fuelValve_ = 1;
        if (auto* pages = sharedData().getPointer<SdPageSelector>(kSlotSdPageSelector)) pages->noteApuEvent();
    } else {
        shutDown();
    }
}

void Apu::requestStart() {
    if (!shutdown_) startRequest_ = 1;
}

void Apu::shutDown() {
    // A request is still pending only before N reaches 100, so this ends an unfinished start. From
    // full speed, update plays the shutdown sound when N drops below 100.
    if (startRequest_) {
        if (SoundManager* s = sound()) {
            s->stopApuStart();
            s->playApuShutdown();
        }
    }
    startRequest_ = 0;
    // Stays set until update has brought N down to 0, and requestStart does nothing until then.
    shutdown_ = 1;
}

void Apu::setBleedSwitch(int on) {
    if (!hasElectricalPower()) return;
    if (!on) bleedSwitch_ = 0;
    else if (n_ == 100.0) bleedSwitch_ = 1;
}

void Apu::firstUpdate() {
    (void)registered;
    load.firstUpdateDone = true;
    drawFactors();
    // With this setting the APU begins at full speed without spooling up.
    if (SettingsStore::readApuAvailable()) {
        masterSwitch_ = 1;
        n_ = 100.0;
        fuelValve_ = 1;
    }
    generatorSwitch_ = SettingsStore::readApuGenerator();
    // A saved bleed setting does not survive with the APU stopped: the same update clears it
    // because N is below 80.
    bleedSwitch_ = SettingsStore::readApuBleed();
}

void Apu::burnFuel() {
    // Fuel counts as present when the host's data cannot be read or the selector names no known
    // tank; nothing is burned in either case.
    fuelSupply_ = true;
    if (!SimVars::getSimInternalData()) return;
    platform::gauge::HostTokenVar selectorToken;
    selectorToken.id = kFuelSelectorToken;
    platform::gauge::lookupModuleVariable(selectorToken);
    // A value the host cannot mean (not a number, far out of range) selects no tank.
    const double raw = selectorToken.asDouble();
    // The range test also rejects NaN and must come before the cast, which is undefined for values
    // an int cannot hold.
    int selector = (raw >= 0.0 && raw <= kSelectorBoth) ? static_cast<int>(raw) : -1;
    // Without crossfeed the "both" position acts as left.
    if (selector == kSelectorBoth && !SimVars::getCrossfeedState()) selector = kSelectorLeft;
    // stopping_ is still the value from the previous update here. At N 100 the burn is 0.007
    // pounds per update.
    const double burn = stopping_ ? 0.0 : n_ * kBurnPerN;
    const FuelSystem* fuel = sharedData().getPointer<FuelSystem>(kSlotFuelSystem);
    const bool leftPump = fuel && (fuel->isLeftPump1On() || fuel->isLeftPump2On());
    const bool rightPump = fuel && (fuel->isRightPump1On() || fuel->isRightPump2On());
    const bool centrePump = fuel && (fuel->isCenterPump1On() || fuel->isCenterPump2On());
    // A tank supplies fuel only with more than 22 pounds in it and at least one of its two pumps
    // on.
    const bool left = SimVars::getLeftMainTankFuelPounds() > kMinTankPounds && leftPump;
    const bool right = SimVars::getRightMainTankFuelPounds() > kMinTankPounds && rightPump;
    switch (selector) {
        case kSelectorLeft:
            fuelSupply_ = left;
            burnFrom(kLeftMainTank, burn);
            break;
        case kSelectorRight:
            fuelSupply_ = right;
            burnFrom(kRightMainTank, burn);
            break;
        case kSelectorCentre: {
            const double second = SimVars::getCenter2TankFuelPounds();
            fuelSupply_ = (SimVars::getCenterTankFuelPounds() > kMinTankPounds || second > kMinTankPounds) && centrePump;
            // The second centre tank is drawn on first while it holds more than 22 pounds.
            burnFrom(second > kMinTankPounds ? kSecondCentreTank : kCentreTank, burn);
            break;
        }
        case kSelectorBoth:
            fuelSupply_ = left || right;
            // If only one side can feed, it bears the whole burn; otherwise the burn is split
            // evenly.
            if (left != right) {
                burnFrom(left ? kLeftMainTank : kRightMainTank, burn);
            } else {
                burnFrom(kLeftMainTank, burn / 2.0);
                burnFrom(kRightMainTank, burn / 2.0);
            }
            break;
        default: break;
    }
}

void Apu::update() {
    if (!load.firstUpdateDone) firstUpdate();
    burnFuel();
    if (!masterSwitch_ || !hasElectricalPower()) startRequest_ = 0;
    if (startRequest_ && fuelSupply_) {
        // The clamp makes N exactly 100.0, which the equality tests here and in the header depend
        // on.
        n_ = std::min(n_ + kSpoolStep, 100.0);
        starting_ = 1;
        stopping_ = 0;
        fuelValve_ = 1;
    }
    const double r = load.randomFactor;
    if (n_ == 100.0) {
        starting_ = 0;
        // The load is 23.8 for a factor of 0.9, 34 for 1.0 and 44.2 for 1.1.
        generatorLoad_ = ((r - 1.0) * 3.0 + 1.0) * 34.0;
    }
    SoundManager* s = sound();
    if (load.previousN == 0.0 && n_ > 0.0 && !shutdown_ && s) s->playApuStart();
    // Follows the start step so that a shutdown, the master switch or lost fuel wins over a start
    // in the same update.
    if (shutdown_ || !masterSwitch_ || !fuelSupply_) {
        startRequest_ = 0;
        generatorLoad_ = 0.0;
        starting_ = 0;
        stopping_ = 1;
        n_ = std::max(n_ - kSpoolStep, 0.0);
        if (n_ < kValveClosesBelow) fuelValve_ = 0;
    }
    if (load.previousN == 100.0 && n_ < 100.0 && s) s->playApuShutdown();
    if (n_ < kBleedDropsBelow) bleedSwitch_ = 0;
    // Has to follow both sound checks above, which compare the old N with the new one.
    load.previousN = n_;
    // N then holds at 100 with no request, since only the shutdown branch lowers it.
    if (n_ == 100.0) startRequest_ = 0;
    if (shutdown_ && n_ == 0.0) shutdown_ = 0;

    const double ambient = SimVars::getAmbientTemperatureCelsius();
    egtLimit_ = starting_ ? kStartEgtLimit : ambient + kEgtLimitAboveAmbient;
    if (stopping_) {
        // Cooling is 1.25 degrees per update at N 100 and shrinks with N to a floor of 0.25,
        // reached at N 20; it ends at ambient.
        egt_ = std::max(egt_ - std::max(n_ * 0.0125, 0.25), ambient);
    } else if (n_ > 0.0) {
        // Heating closes 1 % of the gap per update, so it slows near the target: from 80 towards
        // 580 the first step is 5. An EGT above the target drops to it at once.
        egt_ = egt_ < load.egtTarget ? egt_ + (load.egtTarget - egt_) * 0.01 : load.egtTarget;
    } else if (egt_ < ambient) {
        egt_ = ambient;
    }
    SimVars::setApuReadings(n_, egt_);
}

void Apu::updateSound() {
    SoundManager* s = sound();
    if (!s) return;
    if (n_ == 100.0) {
        // This runs more often than update, so the playing checks keep a sound from being started
        // or stopped again on every call.
        if (s->isApuStartPlaying()) s->stopApuStart();
        if (!s->isApuRunPlaying()) s->playApuRun();
    } else if (s->isApuRunPlaying()) {
        s->stopApuRun();
    }
}
