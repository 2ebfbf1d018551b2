/*
 * Saves the FMGC's state as a section of a state file and restores it, together with the active
 * flight plan. Reading puts most values through a range or limit check and falls back to the value
 * for "not entered", so an old or edited file cannot bring in an entry the checks refuse. Writing
 * leaves out most unset values, and reading turns their absence back into the same defaults. The
 * two functions at the end combine section and plan, and the Fmgc members offer the steps one by
 * one by path.
 */
#include "fm/fmgc_state_file.h"

#include <cmath>

#include "fm/flight_plan_file.h"
#include "fm/fmgc.h"
#include "fm/fmgc_entry_limits.h"
#include "fm/state_file.h"
#include "frame/base/settings_store.h"
#include "frame/base/sim_vars_getters.h"

namespace {

constexpr const char* kSection = kFmgcSection;
constexpr double kAbsentReal = -99999.99;
constexpr double kMaxMassKg = 1.0e6;

// A present value in range replaces the field; any other leaves it as it was.
void readRanged(const StateFileReader& file, const char* key, int low, int high, int* field) {
    if (!file.has(kSection, key)) return;
    const int value = file.integer(kSection, key, *field);
    if (value >= low && value <= high) *field = value;
}

// A mass no aircraft has (or none) reads as not entered.
double readMass(const StateFileReader& file, const char* key) {
    // The absent value is negative, so a missing key fails the same test as a mass of zero or
    // below.
    const double kg = file.real(kSection, key, kAbsentReal);
    return kg > 0.0 && kg <= kMaxMassKg ? kg : kAbsentReal;
}

// A value the check refuses reads as not entered (-1).
int readWithin(const StateFileReader& file, const char* key, bool (*accepted)(int)) {
    // A missing key reads as -1, and the result is -1 whether or not the check accepts that.
    const int value = file.integer(kSection, key, -1);
    return accepted(value) ? value : -1;
}

void writeSpeedGroup(StateFileWriter& file, const char* modeKey, int mode, const char* speedKey, int speed,
                     const char* machKey, double mach) {
    if (mode != 0) file.putInt(kSection, modeKey, mode);
    if (speed > 0) file.putInt(kSection, speedKey, speed);
    if (mach > 0.0) file.putReal(kSection, machKey, "%.2f", mach);
}

}  // namespace

int readFmgcSection(Fmgc& f, const StateFileReader* file) {
    // Without a file only the alignment, the drift and the position's validity are reset; the
    // remaining fields keep what they had.
    if (!file) {
        f.deltaLat = f.deltaLon = 0.0;
        f.irsAlignment = 0;
        f.positionValid = 0;
        return 0;
    }
    readRanged(*file, "FlightPhase", 0, 10, &f.flightPhase);
    readRanged(*file, "FMSFlightPhase", 0, 8, &f.fmsFlightPhase);

    const int alignment = file->integer(kSection, "IRSAlignment", -1);
    if (alignment < 0 || alignment > 2) {
        f.clearIrsAlignment();
    } else {
        f.irsAlignment = alignment;
    }
    f.positionValid = 0;
    // A drift belongs only to a finished alignment, state 2. In the other states the position
    // stays invalid, whatever drift the file holds.
    if (f.irsAlignment == 2) {
        const double dLat = file->real(kSection, "DeltaLat", kAbsentReal);
        const double dLon = file->real(kSection, "DeltaLon", kAbsentReal);
        // A drift beyond the globe is no drift the IRS can have made.
        if (dLat == kAbsentReal || dLon == kAbsentReal || std::fabs(dLat) > 90.0 || std::fabs(dLon) > 360.0) {
            f.irsAlignment = 0;
            f.deltaLat = f.deltaLon = 0.0;
        } else {
            f.deltaLat = dLat;
            f.deltaLon = dLon;
            f.positionValid = 1;
            const double* sim = SimVars::getAircraftPosition();
            // The stored drift is simulator minus FMGC position, so it is taken off the present
            // simulator position: at 48.10 with a drift of 0.02 the FMGC is at 48.08. The error
            // thus survives a reload even if the aircraft has been moved.
            f.position.latitude = sim[0] - dLat;
            f.position.longitude = sim[1] - dLon;
        }
    }
    // The aligned flags follow the position, not the stored state: an alignment saved while still
    // running (1) is cleared here and has to be started again.
    if (f.positionValid) {
        for (int& aligned : f.irsAligned) aligned = 1;
    } else {
        f.clearIrsAlignment();
    }

    // A centre of gravity INIT B would not take (0 < CG < 100) reads as absent.
    const double cg = file->real(kSection, "ZFWCG", 25.0);
    f.zfwCg = cg > 0.0 && cg < 100.0 ? cg : 25.0;
    // Values the MCDU would refuse read as not entered.
    f.zfw = readMass(*file, "ZFW");
    // A second, narrower check after the general mass range. An absent mass goes through it too
    // and can only end as absent.
    if (!fmgc_limits::isZeroFuelWeightKg(f.zfw)) f.zfw = kAbsentReal;
    f.blockFuel = readMass(*file, "BlockFuel");
    if (!fmgc_limits::isBlockFuelKg(f.blockFuel)) f.blockFuel = kAbsentReal;
    f.v1 = readWithin(*file, "V1", fmgc_limits::isTakeoffSpeed);
    f.vr = readWithin(*file, "VR", fmgc_limits::isTakeoffSpeed);
    f.v2 = readWithin(*file, "V2", fmgc_limits::isTakeoffSpeed);
    f.flexTemp = readWithin(*file, "FlexTemp", fmgc_limits::isFlexTemperature);
    f.setClimbSpeedMode(file->integer(kSection, "ClimbSpeedMode", 0));
    f.preselectedClimbSpeed = file->integer(kSection, "PreselectedClimbSpeed", -1);
    f.preselectedClimbMach = file->real(kSection, "PreselectedClimbMach", -1.0);
    f.setCruiseSpeedMode(file->integer(kSection, "CruiseSpeedMode", 0));
    f.preselectedCruiseSpeed = file->integer(kSection, "PreselectedCruiseSpeed", -1);
    f.preselectedCruiseMach = file->real(kSection, "PreselectedCruiseMach", -1.0);
    f.setDescentSpeedMode(file->integer(kSection, "DescentSpeedMode", 0));
    f.preselectedDescentSpeed = file->integer(kSection, "PreselectedDescentSpeed", -1);
    f.preselectedDescentMach = file->real(kSection, "PreselectedDescentMach", -1.0);
    f.descentAutoSpeed = file->integer(kSection, "DescentAutoSpeed", -1);
    f.descentAutoMach = file->real(kSection, "DescentAutoMach", -1.0);
    f.mda = file->integer(kSection, "MDA", -1);
    f.dh = file->integer(kSection, "DH", -1);
    const int flaps = file->integer(kSection, "FlapConfig", 5);
    // Only 1 to 5 is accepted. 5 is the default, and the writer omits it, so a missing key and a
    // stored 5 mean the same.
    f.flapConfig = flaps > 0 && flaps <= 5 ? flaps : 5;

    // The unit comes from the user's settings, not from the state file, so a saved flight follows
    // the present choice; a setting of 0 selects unit 1, the kilogram unit.
    f.setUnit(SettingsStore::readUnitSystem() == 0 ? 1 : 0);
    return f.positionValid;
}

void writeFmgcSection(const Fmgc& f, StateFileWriter& file) {
    // The old section goes first. Values not set are skipped below, and without this their keys
    // from an earlier save would remain and be read back as entries.
    file.eraseSection(kSection);
    file.putInt(kSection, "FlightPhase", f.flightPhase);
    file.putInt(kSection, "FMSFlightPhase", f.fmsFlightPhase);
    file.putInt(kSection, "IRSAlignment", f.irsAlignment);
    // Six decimals of a degree, about 0.1 m in latitude. The drift is written even when zero,
    // since reading a finished alignment without it drops the alignment.
    file.putReal(kSection, "DeltaLat", "%lf", f.deltaLat);
    file.putReal(kSection, "DeltaLon", "%lf", f.deltaLon);
    if (f.zfwCg > 0.0) file.putReal(kSection, "ZFWCG", "%.2f", f.zfwCg);
    if (f.zfw > 0.0) file.putReal(kSection, "ZFW", "%.0f", f.zfw);
    if (f.blockFuel > 0.0) file.putReal(kSection, "BlockFuel", "%.0f", f.blockFuel);
    if (f.v1 > 0) file.putInt(kSection, "V1", f.v1);
    if (f.vr > 0) file.putInt(kSection, "VR", f.vr);
    if (f.v2 > 0) file.putInt(kSection, "V2", f.v2);
    if (f.flexTemp > 0) file.putInt(kSection, "FlexTemp", f.flexTemp);
    writeSpeedGroup(file, "ClimbSpeedMode", f.climbSpeedMode, "PreselectedClimbSpeed", f.preselectedClimbSpeed,
                    "PreselectedClimbMach", f.preselectedClimbMach);
    writeSpeedGroup(file, "CruiseSpeedMode", f.cruiseSpeedMode, "PreselectedCruiseSpeed", f.preselectedCruiseSpeed,
                    "PreselectedCruiseMach", f.preselectedCruiseMach);
    writeSpeedGroup(file, "DescentSpeedMode", f.descentSpeedMode, "PreselectedDescentSpeed",
                    f.preselectedDescentSpeed, "PreselectedDescentMach", f.preselectedDescentMach);
    if (f.descentAutoSpeed > 0) file.putInt(kSection, "DescentAutoSpeed", f.descentAutoSpeed);
    if (f.descentAutoMach > 0.0) file.putReal(kSection, "DescentAutoMach", "%.2f", f.descentAutoMach);
    if (f.mda > 0) file.putInt(kSection, "MDA", f.mda);
    if (f.dh > 0) file.putInt(kSection, "DH", f.dh);
    if (f.flapConfig != 5) file.putInt(kSection, "FlapConfig", f.flapConfig);
}

int Fmgc::readFmgcSection(const char* path) {
    const std::optional<StateFileReader> file = StateFileReader::open(path);
    // The leading :: is needed because the member of the same name hides the free function. A file
    // that cannot be opened is passed on as null.
    return ::readFmgcSection(*this, file ? &*file : nullptr);
}

int Fmgc::writeFmgcSection(const char* path) {
    StateFileWriter file(path);
    ::writeFmgcSection(*this, file);
    // The result is that of the commit, so a failed write returns 0.
    return file.commit() ? 1 : 0;
}

int Fmgc::loadActiveFlightPlan(const char* path) {
    FlightPlan& plan = flightPlans[0];
    const int loaded = loadFlightPlan(&plan, path);
    const int cruise = plan.getCruiseAltitude();
    // A plan without a cruise altitude leaves the cruise entry and temperature alone.
    if (cruise > 0) {
        if (frameLinks_.mcduSetCruiseFlightLevelEntered) {
            frameLinks_.mcduSetCruiseFlightLevelEntered(cruise);
        } else {
            // With no MCDU linked, the temperature is taken from the standard fall of 2 degrees
            // per 1000 ft from 15 at sea level: 35000 ft gives 15 - 70 = -55. The division drops
            // the remainder, so 35900 ft gives -55 too.
            setCruiseTemperature(15 - 2 * (cruise / 1000));
        }
    }
    setDisplayFirstLegToLastPassed();
    return loaded;
}

int loadFmgcState(Fmgc& fmgc, const char* path) {
    const std::optional<StateFileReader> file = StateFileReader::open(path);
    // Both steps run even when the file could not be opened, so the alignment is reset in that
    // case as well; the return value then reports 0.
    readFmgcSection(fmgc, file ? &*file : nullptr);
    const int plan = fmgc.loadActiveFlightPlan(path);
    // The masses were assigned directly to the fields, so the change is flagged by hand before the
    // weights are updated. This comes after the plan is loaded.
    fmgc.weightsChanged = 1;
    fmgc.updateWeights();
    return file && plan ? 1 : 0;
}

int saveFmgcState(Fmgc& fmgc, const char* path) {
    // Section and plan go into one writer with a single commit, so one result covers both.
    StateFileWriter file(path);
    writeFmgcSection(fmgc, file);
    saveFlightPlan(fmgc.getActiveFlightPlan(), file);
    return file.commit() ? 1 : 0;
}
