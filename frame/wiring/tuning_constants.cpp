/*
 * Turns the text of the data file into tuning values for the thrust, flight control, autoflight,
 * spoiler and FMGC objects. One pass reads the keys group by group, fills a structure or a few
 * locals for each group, and hands them to the owner found at that moment. An owner that does not
 * exist yet gets nothing from this pass, so the objects have to be created before the data file is
 * loaded.
 */
#include "frame/wiring/tuning_constants.h"

#include "display/profile_readers.h"
#include "fm/fmgc.h"
#include "frame/base/data_file_loader.h"
#include "frame/base/shared_data.h"
#include "platform/win/profile_source.h"
#include "systems/autoflight_logic.h"
#include "systems/fbw_control_laws.h"
#include "systems/flaps_speedbrake.h"
#include "systems/thrust_levers.h"

namespace {

constexpr const char* kSection = "T610_DATA";

// Binds the profile source to the one section, so that a caller names just a key and the value to
// use without it.
class TuningReader {
public:
    explicit TuningReader(std::string_view text) : source_(text) {}
    double real(const char* key, double defaultValue) const { return ReadDouble(source_, kSection, key, defaultValue); }
    int integer(const char* key, int defaultValue) const { return ReadInt(source_, kSection, key, defaultValue); }
    std::string text(const char* key) const { return ReadString(source_, kSection, key, ""); }

    ThrustLevers::PidGains fadecGains(const char* set) const {
        // Joins prefix, set and name: the set "Fixed" with "IntegralFactor" gives the key
        // "FADECFixedIntegralFactor". The temporary string lives until the end of the full
        // statement, so its c_str() stays valid during the read.
        auto key = [&](const char* name) { return std::string("FADEC") + set + name; };
        ThrustLevers::PidGains g;
        g.proportionalFactor = real(key("ProportionalFactor").c_str(), 2000.0);
        g.integralFactor = real(key("IntegralFactor").c_str(), 13.0);
        g.derivativeFactor = real(key("DerivativeFactor").c_str(), 0.0);
        g.proportionalMax = real(key("ProportionalMax").c_str(), -1.0);
        g.integralMax = real(key("IntegralMax").c_str(), -1.0);
        g.derivativeMax = real(key("DerivativeMax").c_str(), -1.0);
        g.variationMax = real(key("VariationMax").c_str(), -1.0);
        return g;
    }

private:
    platform::win::ProfileMemorySource source_;
};

// Every data file load ends with this reader.
const bool readerInstalled = DataFileLoader::setTuningReader(readTuningConstants);

}  // namespace

// A key that is missing from the text takes the default written here, not the value an earlier
// load gave, so the result depends on this text alone.
void readTuningConstants(std::string_view profileText) {
    TuningReader r(profileText);
    SharedData& block = sharedData();

    ThrustLevers::AutothrustTuning at;
    // The key strings are part of the data file's format. Renaming one here would make files that
    // carry the present spelling fall back to the default, here 8.0.
    at.accelerationFactor = r.real("AcclerationFactor", 8.0);
    at.speedModePredictionFactor = r.real("SpeedModePredictionFactor", 4.0);
    at.vsModePredictionFactor = r.real("VSModePredictionFactor", 2.0);
    at.speedFactor = r.real("SpeedFactor", 1.0);
    at.machFactor = r.real("MachFactor", 375.0);
    at.n1Amplificator = r.real("N1Amplificator", 12.0);
    at.n1PredictionFactor = r.real("N1PredictionFactor", 4.0);
    at.n1DeltaMax = r.integer("N1DeltaMax", 6000);
    at.idleN1 = r.real("IdleN1", 27.0);
    at.n1Tolerance = r.real("N1Tolerance", 10.0);
    at.n1Ratio = r.real("N1Ratio", 110.0);
    at.vsSpeedFactor = r.real("VSSpeedFactor", 0.5);
    at.vsMachFactor = r.real("VSMachFactor", 300.0);
    // The limits for down and up both default to positive numbers, 500 and 4000, so the direction
    // lies in the key's name and not in the sign.
    at.vsDownMin = r.integer("VSDownMin", 500);
    at.vsDownMax = r.integer("VSDownMax", 4000);
    at.vsUpMin = r.integer("VSUpMin", 500);
    at.vsUpMax = r.integer("VSUpMax", 4000);
    at.maxReverse = r.real("MaxReverse", 0.9);
    if (ThrustLevers* thrust = engineControlObject()) thrust->setAutothrustTuning(at);

    // The two sets share their defaults but not their keys: a file that tunes only the
    // "FADECFixed" keys leaves the variable set at its defaults.
    ThrustLevers::PidGains fixed = r.fadecGains("Fixed");
    ThrustLevers::PidGains variable = r.fadecGains("Variable");
    if (ThrustLevers* thrust = engineControlObject()) thrust->setFadecPidTuning(fixed, variable);

    FbwControlLaws::TrimTuning trim;
    trim.takeOffElevTrim = r.integer("TakeOffElevTrim", 0);
    trim.bankFactor = r.real("BankFactor", 1638.4);
    // The file holds a positive factor and the control laws get it negated: 0.003 in the file
    // arrives as -0.003. A default changed here has to stay positive as well.
    trim.pitchFactor = -r.real("PitchFactor", 0.003);
    trim.loadFactorCorrector = r.real("LoadFactorCorrector", 1.0);
    trim.aileronTolerance = r.real("AileronTolerance", 0.1);
    trim.elevatorTolerance = r.real("ElevatorTolerance", 0.1);
    // Negated like the pitch factor, so the default of 5.0 is handed over as -5.0.
    trim.alphaProtMaxTrim = -r.real("AlphaProtMaxTrim", 5.0);
    trim.fakeFlareTrim = r.integer("FakeFlareTrim", 0);
    trim.fakeFlareStep = r.real("FakeFlareStep", 1.0);
    if (auto* fbw = block.getPointer<FbwControlLaws>(kSlotFbwControlLaws)) fbw->setTrimTuning(trim);

    // Pitch and load factor each have their own three factors, three maxima and a total maximum,
    // so one loop can be tuned without moving the other.
    FbwControlLaws::PidTuning pid;
    pid.pitchProportionalFactor = r.real("FBWPitchProportionalFactor", 8.0);
    pid.pitchIntegralFactor = r.real("FBWPitchIntegralFactor", 0.2);
    pid.pitchDerivativeFactor = r.real("FBWPitchDerivativeFactor", 4.0);
    pid.pitchProportionalMax = r.real("FBWPitchProportionalMax", -1.0);
    pid.pitchIntegralMax = r.real("FBWPitchIntegralMax", -1.0);
    pid.pitchDerivativeMax = r.real("FBWPitchDerivativeMax", -1.0);
    pid.pitchTotalMax = r.real("FBWPitchTotalMax", -1.0);
    pid.loadFactorProportionalFactor = r.real("FBWLoadFactorProportionalFactor", 0.1);
    pid.loadFactorIntegralFactor = r.real("FBWLoadFactorIntegralFactor", 0.01);
    pid.loadFactorDerivativeFactor = r.real("FBWLoadFactorDerivativeFactor", 0.2);
    pid.loadFactorProportionalMax = r.real("FBWLoadFactorProportionalMax", -1.0);
    pid.loadFactorIntegralMax = r.real("FBWLoadFactorIntegralMax", -1.0);
    pid.loadFactorDerivativeMax = r.real("FBWLoadFactorDerivativeMax", -1.0);
    pid.loadFactorTotalMax = r.real("FBWLoadFactorTotalMax", -1.0);
    pid.correctorN1Min = r.real("FBWCorrectorN1Min", 50.0);
    pid.correctorN1Divider = r.real("FBWCorrectorN1Divider", 5.0);
    if (auto* fbw = block.getPointer<FbwControlLaws>(kSlotFbwControlLaws)) fbw->setPidTuning(pid);

    int captureDelta = r.integer("AltitudeCaptureDelta", -1);
    int tolerance = r.integer("AltitudeTolerance", 50);
    // Signed in the file itself and passed on as read, unlike the pitch factor above: the default
    // reaches the autoflight logic as -400.
    int flareVs = r.integer("AutolandFlareVS", -400);
    if (auto* autoflight = block.getPointer<AutoflightLogic>(kSlotAutoflightLogic)) {
        // All three arguments are integers, so a swapped pair would still compile; the order is
        // capture delta, tolerance, flare value.
        autoflight->setTuning(captureDelta, tolerance, flareVs);
    }

    int halfPosition = r.integer("SpoilerHalfPos", 8192);
    int minimumPosition = r.integer("SpoilerMinimumPosition", 5900);
    int positions = r.integer("SpoilerNumberOfHandlePositions", 5);
    if (auto* flaps = block.getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake)) {
        // Again three plain integers: half position, minimum position, then the number of handle
        // positions.
        flaps->setSpoilerTuning(halfPosition, minimumPosition, positions);
    }

    // The margin and both type names go over in one call, so a new load replaces all three
    // together.
    int v2Margin = r.integer("V2Margin", 10);
    std::string aircraftType = r.text("AircraftType");
    std::string engineType = r.text("EngineType");
    if (Fmgc* fmgc = block.getPointer<Fmgc>(kSlotFmgc)) fmgc->setAircraftTuning(v2Margin, aircraftType, engineType);
}
