/*
 * Serves callers outside the module through C functions: they read data records, have the FMGC
 * state written into a saved flight, reset the flight and send commands. Each getter refills one
 * static record from shared slots, simulator variables and the hooks of flightDataSources, then
 * returns the same address as before, so an earlier result changes under its holder. Saving runs
 * from FlightSaveNotify through name, folder and length checks to saveIntoFlightFile. Records and
 * hooks go back to their defaults when the module load reset runs.
 */
#include "frame/wiring/flight_exports.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "ecam/ecam_warnings.h"
#include "ecam/sd_page_selector.h"
#include "efis/efis_gauges.h"
#include "efis/pfd_display.h"
#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "fm/fmgc_state_file.h"
#include "mcdu/mcdu_gauge.h"
#include "panels/engine_starters_logic.h"
#include "panels/transponder_panel.h"
#include "frame/base/config_module.h"
#include "frame/base/data_file_loader.h"
#include "frame/base/flight_folder.h"
#include "frame/wiring/key_commands.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/autoflight_logic.h"
#include "systems/autothrust_servo.h"
#include "systems/fbw_control_laws.h"
#include "systems/flaps_speedbrake.h"
#include "systems/gpws_callouts.h"
#include "systems/thrust_levers.h"
#include "platform/win/files.h"
#include "platform/win/folders.h"
#include "platform/win/host_path.h"

namespace {

// The records live in static storage for the module load: a reader keeps the
// pointer it was given, and a refill can never fail for want of memory.
struct Records {
    InternalDataRecord internal{};
    HudDataRecord hud{};
    ExtendedDataRecord extended{};
    // Set once the starting values are in, so later calls do not wipe fields that a fill leaves
    // alone.
    bool hudMade = false;
    bool extendedMade = false;
};
Records records;

constexpr std::size_t kFlightPathCapacity = 416;
// Large enough for any saved flight the host writes; a bigger file is not ours to rewrite.
constexpr std::size_t kFlightFileLimit = 16 * 1024 * 1024;

// The annunciator's words in the record's order: the display's 0, 1, 2, 4..11, then 3.
void addPfdSources(FlightDataSources& sources) {
    sources.fmaCodes = [](std::int32_t (&codes)[12]) {
        const PfdDisplay* pfd = pfdDisplay();
        // Leaves the array untouched without a display; GetHUDData passes zeros in, so the codes
        // then read 0.
        if (!pfd) return;
        const std::int32_t words[12] = {pfd->getSpeedModeCode(), pfd->getAthrModeCode(), pfd->getAthrMessageCode(),
                                        pfd->getVerticalModeCode(), pfd->getArmedVerticalModeCode(),
                                        pfd->getLateralModeCode(), pfd->getArmedLateralModeCode(),
                                        pfd->getCapabilityCode(), pfd->getMonitoringCode(), pfd->getMinimumCode(),
                                        pfd->getAutopilotCode(), pfd->getAutolandModeCode()};
        std::memcpy(codes, words, sizeof words);
    };
    sources.flightDirectorBars = [](float (&bars)[3]) {
        if (const PfdDisplay* pfd = pfdDisplay())
            bars[0] = pfd->getFdRollBarPosition(), bars[1] = pfd->getFdPitchBarPosition(), bars[2] = pfd->getFdYawBarPosition();
    };
    sources.pfdBaroSetting = [] {
        const PfdDisplay* pfd = pfdDisplay();
        return pfd ? static_cast<float>(pfd->getHudBaroSetting()) : 0.0f;
    };
}

// The sources a load starts with: the FMGC's own state writer, the warning
// engine's alert counts, the TCAS selector, the GPWS alerts, the MCDU and the
// primary flight display's values (0 while its gauge is not connected).
FlightDataSources withStateWriter() {
    FlightDataSources sources;
    sources.saveFmgcState = [](const char* path) {
        Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
        return fmgc ? saveFmgcState(*fmgc, path) : 0;
    };
    sources.cautionCount = [] {
        const auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
        return systems ? systems->getCautionCount() : 0;
    };
    sources.warningCount = [] {
        const auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
        return systems ? systems->getWarningCount() : 0;
    };
    sources.tcasMode = transponder_panel::getTcasMode;
    // Taking the array by reference keeps its length in the type, so sizeof gives all 16 bytes and
    // not the size of a pointer.
    sources.gpwsAlerts = [](std::int32_t (&alerts)[4]) {
        if (GpwsCallouts* gpws = sharedData().getPointer<GpwsCallouts>(kSlotGpwsCallouts))
            std::memcpy(alerts, gpws->getAlertFlags(), sizeof alerts);
    };
    sources.resetGpwsAlerts = [] {
        if (GpwsCallouts* gpws = sharedData().getPointer<GpwsCallouts>(kSlotGpwsCallouts))
            std::memset(gpws->getAlertFlags(), 0, GpwsCallouts::kAlertCount * sizeof(std::int32_t));
    };
    sources.mcduDisplay = []() -> void* { return mcduDisplay(); };
    addPfdSources(sources);
    return sources;
}

// Registers the reset during static initialisation. The reset assigns in place: pointers handed
// out earlier stay valid but see default values, the made flags drop to false, and hooks set by
// others give way to the standard ones.
const bool registered = registerModuleLoadReset([] {
    records = Records{};
    flightDataSources() = withStateWriter();
});

template <typename T>
T* slot(int index) {
    return sharedData().getPointer<T>(index);
}

// An empty hook gives the type's zero value: 0 for the counts, 0.0f for the baro setting, null for
// the MCDU display.
template <typename R>
R ask(const std::function<R()>& hook) {
    return hook ? hook() : R{};
}

// The record fill for the first time: what an outside reader finds before the
// FMGC exists (no runway, no heights, no margins).
void makeHud(HudDataRecord& r) {
    r = HudDataRecord{};
    r.decisionHeight = -1;
    r.minimumDescentAltitude = -1;
    r.lowerSpeedMargin = -1;
    r.upperSpeedMargin = -1;
    r.fSpeed = r.sSpeed = r.greenDotSpeed = -1.0f;
    r.runwayLength = -1.0;
}

void makeExtended(ExtendedDataRecord& r) { r = ExtendedDataRecord{}; }

// Needs an FMGC, hence the reference, while flaps and systems may be null: without flaps the stall
// speed is asked for configuration 0, and without systems the FAC counts as not engaged, which
// turns its three speeds into -1.
void fillFmgcSpeeds(HudDataRecord& r, Fmgc& fmgc, FlapsSpeedbrake* flaps, AircraftSystems* systems) {
    const double weightKg = SimVars::getGrossWeightKg();
    const int configuration = flaps ? flaps->getFlapConfiguration() : 0;
    const bool facEngaged = systems && systems->isFacEngaged();
    r.fSpeed = facEngaged ? static_cast<float>(Fmgc::facFlapRetractionSpeed(weightKg)) : -1.0f;
    r.sSpeed = facEngaged ? static_cast<float>(Fmgc::facSlatRetractionSpeed(weightKg)) : -1.0f;
    r.greenDotSpeed = facEngaged ? static_cast<float>(Fmgc::facGreenDotSpeed(weightKg)) : -1.0f;
    r.nextConfigMaxSpeed = static_cast<float>(getNextConfigMaxSpeed());
    r.lowestSelectableSpeed = fmgc.getLowestSelectableSpeed(-1, weightKg);
    r.stallSpeed = getStallSpeed(configuration, weightKg);
    // A stall speed of 120 gives 102 here.
    r.stallSpeed85 = r.stallSpeed * 0.85f;
    r.maxSpeed = static_cast<float>(getMaxSpeed());
}

void fillArrivalRunway(HudDataRecord& r, Fmgc& fmgc) {
    const RunwayRecord* runway = fmgc.getActiveFlightPlan()->getArrivalRunway();
    // A negative ID counts as no runway. Only the length is then reset, so position, heading and
    // width may still be those of an earlier runway; a reader must check for a runwayLength of -1
    // first.
    if (!runway || runway->ID < 0) {
        r.runwayLength = -1.0;
        return;
    }
    r.runwayLatitude = runway->Lat;
    r.runwayLongitude = runway->Lon;
    r.runwayElevation = runway->Elevation;
    r.runwayTrueHeading = runway->TrueHeading;
    r.runwayWidth = runway->Width;
    r.runwayLength = runway->Length;
}

// A flight name is a file name in the flight folder, never a path.
bool isPlainFileName(const char* name) {
    if (!name) return false;
    // Looks at no more than 416 bytes, so a name with no terminator within them is refused.
    const std::size_t length = strnlen(name, kFlightPathCapacity);
    if (length == 0 || length == kFlightPathCapacity) return false;
    for (std::size_t i = 0; i < length; ++i) {
        // Where char is signed, a byte such as 0xE9 would be negative and fail the control
        // character test; as unsigned it is 233 and passes.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == '\\' || c == '/' || c == ':') return false;
    }
    // Refuses two dots anywhere, so a name like a..b is turned down as well.
    return std::strstr(name, "..") == nullptr;
}

std::string savedFlightsFolder() {
    // The language DLL's folder comes first, then the configured one, then a folder under the
    // user's documents; null and empty both move on to the next. An empty result means no folder,
    // and FlightSaveNotify then gives up.
    const char* folder = getFlightFolderFromLanguageDll();
    if (!folder || !*folder) folder = configGetFlightPath();
    if (folder && *folder) return folder;
    const std::string documents = platform::win::documentsFolder();
    return documents.empty() ? std::string() : documents + "\\Flight Simulator Files";
}

// The writer works on a copy of the flight file beside it; the copy replaces
// the file only when the whole save succeeded, so the saved flight is never
// left half written. All of it happens under the flight file's write lock, and
// a copy left by a killed save goes with the next write in the folder.
int saveIntoFlightFile(const char* flightPath, const std::function<int(const char*)>& save) {
    // Returns what `save` returned, or 0 if a step around it failed. `save` is called without a
    // test, so the caller must pass a filled hook.
    const std::string target = platform::win::hostPath(flightPath);
    platform::win::FileWriteLock lock(target.c_str());
    if (lock.timedOut()) return 0;
    if (lock.held()) platform::win::removeLeftoverReplacements(target.c_str());
    std::string content;
    const auto read = platform::win::readWholeFile(target.c_str(), content, kFlightFileLimit);
    // A missing file is accepted and starts from empty content, so the save can create it; any
    // other read failure stops before a working copy is made.
    if (read != platform::win::ReadResult::Ok && read != platform::win::ReadResult::Missing) return 0;

    const std::string work = platform::win::makeWorkingCopy(target.c_str(), content);
    if (work.empty()) return 0;
    int result = save(work.c_str());
    std::string saved;
    // The conditions run left to right: the finished copy is read back, and only if that works is
    // the target replaced. When `save` returned 0 neither happens and the target stays as it was.
    if (result != 0 && (platform::win::readWholeFile(work.c_str(), saved, kFlightFileLimit) != platform::win::ReadResult::Ok ||
                        !platform::win::replaceFileAtomically(target.c_str(), saved))) {
        result = 0;
    }
    // Reached after success and failure alike. The target was replaced from the text in memory, so
    // the copy still has to be deleted.
    std::remove(work.c_str());
    return result;
}

}  // namespace

FlightDataSources& flightDataSources() {
    static FlightDataSources sources = withStateWriter();
    return sources;
}

ExtendedDataRecord* setExtendedDataTakeoffConfigFlag() {
    // Without this step the first GetExtendedData call would fill in the defaults and wipe the
    // flag set below.
    if (!records.extendedMade) {
        makeExtended(records.extended);
        records.extendedMade = true;
    }
    // GetExtendedData does not write this field, so the 1 survives its refills.
    records.extended.takeoffConfigTested = 1;
    return &records.extended;
}

extern "C" {

std::int32_t AircraftParked() {
    // The speed test is negated so that a value that is not a number also counts as not parked. At
    // 0.9 knots the aircraft qualifies, at 1.0 it does not.
    if (!SimVars::isOnGround() || !SimVars::isParkingBrakeSet() || !(SimVars::getGroundSpeedKnots() < 1.0)) return 0;
    if (auto* systems = slot<AircraftSystems>(kSlotAircraftSystems)) systems->setColdAndDark();
    engine_starters::resetEngineStarters();
    ResetFlight();
    return 1;
}

void ResetFlight() {
    DataFileLoader::resetConsumers();
    if (Fmgc* fmgc = slot<Fmgc>(kSlotFmgc)) fmgc->resetFlight(0);
}

// Returns 1 only when the save and the replacement of the flight file both succeeded. The name
// comes without its extension, since .FLT is added here: Evening becomes Evening.FLT in the flight
// folder.
std::int32_t FlightSaveNotify(const char* flightName) {
    Fmgc* fmgc = slot<Fmgc>(kSlotFmgc);
    if (!fmgc || fmgc->getSaveMode() == 0) return 0;
    if (!isPlainFileName(flightName)) return 0;
    const FlightDataSources& sources = flightDataSources();
    // Calling an empty std::function throws, so the hook is tested before it is passed on.
    if (!sources.saveFmgcState) return 0;
    const std::string folder = savedFlightsFolder();
    if (folder.empty()) return 0;
    char path[kFlightPathCapacity];
    // A joined path that does not fit is refused, never cut to another file's name.
    const int length = std::snprintf(path, sizeof path, "%s\\%s.FLT", folder.c_str(), flightName);
    // snprintf returns the length it needed, not what it wrote: 415 characters fit with the
    // terminator, 416 do not.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return 0;
    return saveIntoFlightFile(path, sources.saveFmgcState) != 0 ? 1 : 0;
}

void SendCommand(std::int32_t commandId) { dispatchCommand(commandId); }

// Clears the alerts at their source and not in the record, so a reader sees the change only after
// the next GetInternalData. The result is 0 whether or not a hook ran.
std::int32_t ResetInternalData() {
    if (const auto& reset = flightDataSources().resetGpwsAlerts) reset();
    return 0;
}

InternalDataRecord* GetInternalData() {
    InternalDataRecord& r = records.internal;
    const FlightDataSources& sources = flightDataSources();
    Fmgc* fmgc = slot<Fmgc>(kSlotFmgc);
    const Apu* apu = slot<Apu>(kSlotApu);
    const ThrustLevers* thrust = engineControlObject();
    r.apuAvailable = apu ? apu->isAvailable() : 0;
    r.fadecMode = thrust ? thrust->getFadecMode() : 0;
    r.tcasMode = ask(sources.tcasMode);
    r.baroStandard = sharedData().getInt(kSlotBaroStandard);
    r.transitionAltitude = fmgc ? fmgc->getTransitionAltitude() : 0;
    r.irsAlignment = fmgc ? fmgc->getIrsAlignmentState() : 0;
    r.engineModeSelector = SimVars::getEngineModeSelector();
    r.seatBeltSign = SimVars::isSeatBeltSignOn();
    r.noSmokingSign = SimVars::isNoSmokingSignOn();
    // Starts from zeros so that a missing hook or GPWS object gives cleared alerts and not those
    // of the last call.
    std::int32_t alerts[4] = {};
    if (sources.gpwsAlerts) sources.gpwsAlerts(alerts);
    std::memcpy(r.gpwsAlerts, alerts, sizeof alerts);
    r.cautionCount = ask(sources.cautionCount);
    r.warningCount = ask(sources.warningCount);
    return &r;
}

HudDataRecord* GetHUDData() {
    HudDataRecord& r = records.hud;
    if (!records.hudMade) {
        makeHud(r);
        records.hudMade = true;
    }
    const FlightDataSources& sources = flightDataSources();
    Fmgc* fmgc = slot<Fmgc>(kSlotFmgc);
    const AutoflightLogic* autoflight = slot<AutoflightLogic>(kSlotAutoflightLogic);
    FlapsSpeedbrake* flaps = slot<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    AircraftSystems* systems = slot<AircraftSystems>(kSlotAircraftSystems);

    r.powered = systems ? systems->isPowered() : 0;
    // Only alignment state 2 becomes 1. The comparison and && bind before ?:, so a missing FMGC
    // gives 0.
    r.irsAligned = fmgc && fmgc->getIrsAlignmentState() == 2 ? 1 : 0;
    std::int32_t codes[12] = {};
    if (sources.fmaCodes) sources.fmaCodes(codes);
    std::memcpy(r.fmaCodes, codes, sizeof codes);
    r.selectedTrack = autoflight ? autoflight->getSelectedTrack() : 0;
    r.selectedFpa = autoflight ? autoflight->getSelectedFpa() : 0.0f;
    r.autothrust = sharedData().getInt(kSlotAthrEngaged);
    r.radioAltitude = SimVars::getRadioAltitudeFeetRounded();
    r.track = SimVars::getTrackDegrees();
    r.flightPathAngle = SimVars::isOnGround() ? 0.0f : static_cast<float>(SimVars::getFlightPathAngleRadians());
    // The cast drops the fraction, so a target of 137.8 becomes 137.
    r.autothrustSpeedTarget = fmgc ? static_cast<std::int32_t>(getAutothrustSpeedTarget()) : 0;
    r.selectedAltitude = autoflight ? autoflight->getSelectedAltitude() : 0;
    r.baroSetting = ask(sources.pfdBaroSetting);
    r.flapConfiguration = flaps ? flaps->getFlapConfiguration() : 0;
    r.predictedAirspeed = static_cast<std::int32_t>(SimVars::getPredictedAirspeed());
    float bars[3] = {};
    if (sources.flightDirectorBars) sources.flightDirectorBars(bars);
    std::memcpy(r.flightDirectorBars, bars, sizeof bars);
    r.verticalDeviation = autoflight ? autoflight->getVerticalDeviation() : 0;
    r.glideSlopeAngle = -3.0;
    r.lsSwitch = sharedData().getInt(kSlotLsSwitch);
    // Without an FMGC this block is skipped, and its fields keep the markers from makeHud or the
    // values of the last fill.
    if (fmgc) {
        r.flexTemperature = fmgc->getFlexTemp();
        r.decisionHeight = fmgc->getDh();
        r.minimumDescentAltitude = fmgc->getMda();
        r.lowerSpeedMargin = fmgc->getLowerSpeedMargin();
        r.upperSpeedMargin = fmgc->getUpperSpeedMargin();
        fillFmgcSpeeds(r, *fmgc, flaps, systems);
        fillArrivalRunway(r, *fmgc);
    }
    return &r;
}

ExtendedDataRecord* GetExtendedData() {
    ExtendedDataRecord& r = records.extended;
    if (!records.extendedMade) {
        makeExtended(r);
        records.extendedMade = true;
    }
    Fmgc* fmgc = slot<Fmgc>(kSlotFmgc);
    const AutoflightLogic* autoflight = slot<AutoflightLogic>(kSlotAutoflightLogic);
    r.v1 = fmgc ? fmgc->getV1() : 0;
    r.vr = fmgc ? fmgc->getVr() : 0;
    r.v2 = fmgc ? fmgc->getV2() : 0;
    r.reductionAltitude = fmgc ? fmgc->getReductionAltitude() : 0;
    r.accelerationAltitude = fmgc ? fmgc->getAccelerationAltitude() : 0;
    r.fmsFlightPhase = fmgc ? fmgc->getFmsFlightPhase() : 0;
    r.managedNav = autoflight && autoflight->isManagedHeading() == 1 ? 1 : 0;
    // Reduced to 0 or 1 here, while GetHUDData passes the raw switch number on.
    r.lsSwitch = sharedData().getInt(kSlotLsSwitch) == 1 ? 1 : 0;
    r.fpaMode = autoflight ? autoflight->isFpaMode() : 0;
    // From here on the record carries bare pointers to live objects, null where the object is
    // absent. The record does not own them and only this call refreshes them, so a reader should
    // call again before using them.
    r.fmgc = fmgc;
    r.mcduDisplay = ask(flightDataSources().mcduDisplay);
    r.autoflightLogic = slot<AutoflightLogic>(kSlotAutoflightLogic);
    r.engineControl = engineControlObject();
    r.aircraftSystems = slot<AircraftSystems>(kSlotAircraftSystems);
    r.fbwControlLaws = slot<FbwControlLaws>(kSlotFbwControlLaws);
    r.gpwsCallouts = slot<GpwsCallouts>(kSlotGpwsCallouts);
    r.sdPageSelector = slot<SdPageSelector>(kSlotSdPageSelector);
    r.aircraftState = slot<AircraftState>(kSlotAircraftState);
    return &r;
}

}
