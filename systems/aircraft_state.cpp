/*
 * Advances a small per-frame model of cabin pressure, ground power, zone and generator-drive
 * temperatures and three hydraulic pressures, mixing host readings with switch positions from the
 * warnings object. AircraftState::update runs the cabin part first, then the three hydraulic
 * systems, then picks the PTU direction, so a new direction takes effect one update later. Getters
 * return what the last update stored. The rates are per call, not per second, so how fast values
 * move depends on how often update runs. The ground-power timer is shared by all objects of the
 * class.
 */
#include "systems/aircraft_state.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "ecam/ecam_warnings.h"
#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/host_engines.h"

namespace {

// Cabin altitude reaches the 8000 ft cap at an aircraft altitude of about 39000 ft, as 8000 /
// 0.20513 shows.
constexpr double kCabinAltitudeFactor = 0.20513;
constexpr double kMaxCabinAltitude = 8000.0;
constexpr double kPsiPerFoot = 0.00021025641025641022;   // 8.2 psi at 39000 ft
constexpr double kGroundPowerDelay = 60.0;               // seconds parked
constexpr double kParkedSpeed = 1.0;                     // m/s
constexpr float kZoneStep = 0.005f;                      // degrees per frame
constexpr double kIdgPerN2 = 1.6;
constexpr double kIdgRate = 0.01;
constexpr double kEngineRunningN2 = 20.0;
constexpr double kPtuStep = 5.0;
constexpr double kPumpStep = 100.0;
constexpr double kDecay = 1.2;

// The ground-power timer: simulation time it started, 0 while not running; one for the class.
double groundPowerTimer = 0.0;
const bool registered = registerModuleLoadReset([] { groundPowerTimer = 0.0; });

// Can be null, so each caller tests the result and has a fallback.
EcamWarnings* warnings() { return sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }

// A pressure as the PTU logic and the pages read it: truncated to a multiple of 10 psi.
double rounded(double psi) { return std::trunc(psi / 10.0) * 10.0; }

// The index is checked against the engine count first, so the host is not asked about an engine it
// does not have.
bool engineRuns(int engine) { return engine < hostEngineCount() && SimVars::getEngineN2(engine) > kEngineRunningN2; }

// The host's hydraulic index of a system: GREEN is engine 1's, YELLOW engine 2's.
int hostIndex(int system) { return system == AircraftState::kYellow ? 1 : 0; }

}  // namespace

double CabinPressureModel::getCabinAltitude() { return SimVars::getBaroAltitudeFeet() * 0.0; }
double CabinPressureModel::getCabinRate() { return 0.0; }
double CabinPressureModel::getDifferentialPressure() {
    return (SimVars::getBaroAltitudeFeet() - getCabinAltitude()) / 28.0 * 0.0145;
}
double CabinPressureModel::getHydraulicQuantity(int system) {
    return system >= 0 && system < 4 ? SimVars::getHydraulicQuantity(system) : 0.0;
}
double CabinPressureModel::getHydraulicPressure(int system) {
    return system >= 0 && system < 4 ? SimVars::getHydraulicPressure(system) : 0.0;
}

CabinAirSystems::CabinAirSystems()
    : irsAlignmentTime_(SettingsStore::readIrsAlignmentTime()), pushbackType_(SettingsStore::readPushbackType()) {
    (void)registered;
}

double CabinAirSystems::getIdgTemperature(int engine) const {
    return engine >= 0 && engine < 4 ? idgTemperature_[engine] : 0.0;
}

void CabinAirSystems::update() {
    updatePressurisation();
    updateGroundPower();
    updateZoneTemperatures();
    updateIdgTemperatures();
}

void CabinAirSystems::updatePressurisation() {
    // With the gear down the cabin is treated as open to the outside: it has the aircraft's own
    // altitude and rate, and no differential pressure.
    if (!SimVars::isGearUp()) {
        cabinAltitude_ = SimVars::getBaroAltitudeFeet();
        cabinRate_ = SimVars::getVerticalSpeedFpm();
        differentialPressure_ = 0.0;
        return;
    }
    const double altitude = SimVars::getBaroAltitudeFeet();
    // At 10000 ft with the gear up this gives a cabin altitude of about 2051 ft and a differential
    // pressure of about 2.1 psi.
    cabinAltitude_ = std::min(kCabinAltitudeFactor * altitude, kMaxCabinAltitude);
    cabinRate_ = kCabinAltitudeFactor * SimVars::getVerticalSpeedFpm();
    differentialPressure_ = altitude * kPsiPerFoot;
}

void CabinAirSystems::updateGroundPower() {
    EcamWarnings* ecam = warnings();
    const bool stopped = ecam ? ecam->areAllEnginesStopped() != 0 : !anyEngineCombustion();
    const double speed = SimVars::getGroundSpeedMetresPerSecond();
    const double now = SimVars::getSimulationTime();
    // The timer starts only from 0, so staying parked does not restart it. Started at 100 s, it
    // makes ground power available on the first update later than 160 s.
    if (stopped && speed < kParkedSpeed && SimVars::isParkingBrakeSet() && groundPowerTimer == 0.0) {
        groundPowerTimer = now;
    }
    if (groundPowerTimer != 0.0 && now - groundPowerTimer > kGroundPowerDelay) groundPowerAvailable_ = 1;
    // Tested last, so it overrides an availability granted just above. A speed of exactly 1.0
    // neither starts nor cancels the timer, and releasing the parking brake alone does not cancel
    // it either.
    if (SimVars::isVariable560NotThree() || speed > kParkedSpeed || !stopped) {
        groundPowerAvailable_ = 0;
        if (ecam) ecam->setExternalPowerSwitch(0);
        groundPowerTimer = 0.0;
    }
}

void CabinAirSystems::updateZoneTemperatures() {
    EcamWarnings* ecam = warnings();
    // With hot air off, or no warnings object, the zones drift to the outside temperature and the
    // selected targets are ignored.
    const bool hotAir = ecam && ecam->getHotAirSwitch() != 0;
    const auto ambient = static_cast<float>(SimVars::getAmbientTemperatureCelsius());
    auto move = [&](float& zone, float target) {
        const float goal = hotAir ? target : ambient;
        // The step is fixed and is never cut short at the goal, so a settled zone swings around it
        // by up to 0.005 degrees. Going from 24 to 22 takes about 400 updates.
        zone += goal > zone ? kZoneStep : -kZoneStep;
    };
    move(cockpit_, cockpitTarget_);
    move(fwdCabin_, fwdCabinTarget_);
    move(aftCabin_, aftCabinTarget_);
}

void CabinAirSystems::updateIdgTemperatures() {
    const double ambient = SimVars::getAmbientTemperatureCelsius();
    const int engines = hostEngineCount();
    for (int e = 0; e < engines; ++e) {
        // The array has four entries, so hostEngineCount must not exceed 4.
        double& t = idgTemperature_[e];
        const double goal = kIdgPerN2 * SimVars::getEngineN2(e);
        // Closes 1 % of the gap per update: at N2 60 the goal is 96, so a drive at 20 moves by
        // 0.76 to 20.76. The clamp on the next line prevents overshoot, and the last one keeps the
        // result from falling below ambient.
        const double step = (goal - t) * kIdgRate;
        t = goal > t ? std::min(t + step, goal) : std::max(t + step, goal);
        t = std::max(t, ambient);
    }
}

double AircraftState::getHydraulicQuantity(int system) { return valid(system) ? quantity_[system] : 0.0; }
// The stored pressure keeps its fraction so that small steps add up; only the reading is
// truncated, as from 2987.6 to 2980.
double AircraftState::getHydraulicPressure(int system) { return valid(system) ? rounded(pressure_[system]) : 0.0; }
double AircraftState::getReservoirCapacity(int system) const { return valid(system) ? capacity_[system] : 0.0; }
int AircraftState::getBrakeTemperature(int) const { return 0; }

void AircraftState::update() {
    CabinAirSystems::update();
    // Must come before updatePtuDirection, which reads the switch. Without a warnings object the
    // last position stays.
    if (EcamWarnings* ecam = warnings()) setPtuSwitch(ecam->getPtuSwitch());
    updateGreen();
    updateBlue();
    updateYellow();
    updatePtuDirection();
}

void AircraftState::updateGreen() {
    EcamWarnings* ecam = warnings();
    double& p = pressure_[kGreen];
    const bool ptuFeeding = ptuDirection_ == kPtuYellowDrivesGreen && pressure_[kYellow] > p;
    const bool engine = engineRuns(0);
    // The PTU takes precedence over the engine pump, so green then rises by 5 per update, not 100.
    // With engine 1 stopped it is held to 2500 psi. The driving system loses no pressure for this.
    if (ptuFeeding) {
        p = std::min(p + kPtuStep, engine ? kMaxPressure : kMaxPressure - 500.0);
    } else if (engine && ecam && ecam->getHydPumpSwitch(kGreen)) {
        p = std::min(p + kPumpStep, kMaxPressure);
    } else {
        // With no source the pressure leaks away by 1.2 psi per update, so 3000 psi takes 2500
        // updates to reach 0.
        p = std::max(p - kDecay, 0.0);
    }
    // The host gives a percentage: 80 % of the 14.5 capacity is 11.6.
    quantity_[kGreen] = SimVars::getHydraulicQuantity(hostIndex(kGreen)) * capacity_[kGreen] * 0.01;
}

void AircraftState::updateBlue() {
    EcamWarnings* ecam = warnings();
    double& p = pressure_[kBlue];
    // Blue has no PTU branch: it needs a generator on line and its pump switch. Its quantity is
    // always the full capacity, because hostIndex maps only green and yellow to host systems.
    if (anyEngineGeneratorOnLine() && ecam && ecam->getHydPumpSwitch(kBlue)) {
        p = std::min(p + kPumpStep, kMaxPressure);
    } else {
        p = std::max(p - kDecay, 0.0);
    }
    quantity_[kBlue] = capacity_[kBlue];
}

void AircraftState::updateYellow() {
    EcamWarnings* ecam = warnings();
    double& p = pressure_[kYellow];
    const bool ptuFeeding = ptuDirection_ == kPtuGreenDrivesYellow && pressure_[kGreen] > p;
    const bool engine = engineRuns(1);
    const bool electric = ecam && ecam->getYellowElecPumpSwitch();
    // The PTU on its own brings yellow to 2500 psi at most; a running engine 2 or the electric
    // pump switch raises that to 3000.
    const double cap = engine || electric ? kMaxPressure : kMaxPressure - 500.0;
    if (engine && ecam && ecam->getHydPumpSwitch(kYellow) && !ptuFeeding) {
        p = std::min(p + (electric ? kPtuStep : kPumpStep), cap);
    } else if (ptuFeeding || electric) {
        p = std::min(p + kPtuStep, cap);
    } else {
        p = std::max(p - kDecay, 0.0);
    }
    quantity_[kYellow] = SimVars::getHydraulicQuantity(hostIndex(kYellow)) * capacity_[kYellow] * 0.01;
}

void AircraftState::updatePtuDirection() {
    if (!getPtuSwitch() || SimVars::isParkingBrakeSet()) {
        ptuDirection_ = kPtuNone;
        return;
    }
    const double green = rounded(pressure_[kGreen]);
    const double yellow = rounded(pressure_[kYellow]);
    if (ptuDirection_ == kPtuNone) {
        // Starting needs a gap of at least 500 psi: with yellow at 3000, green at 2500 starts the
        // PTU and 2510 does not. Once running it stops only when both truncated pressures are
        // equal, so it does not switch on and off around the threshold.
        if (green <= yellow - ptuThreshold_) {
            ptuDirection_ = kPtuYellowDrivesGreen;
        } else if (green - ptuThreshold_ >= yellow) {
            ptuDirection_ = kPtuGreenDrivesYellow;
        }
    } else if (green == yellow) {
        ptuDirection_ = kPtuNone;
    }
}

AircraftState* createAircraftState() { return new (std::nothrow) AircraftState(); }
