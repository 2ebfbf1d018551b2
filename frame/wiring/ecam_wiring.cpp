// Connects the warning engine to the FMGC, the panels and the flight exports,
// and fills the ECAM hooks of the command targets.
#include "ecam/ecam_links.h"
#include "efis/efis_gauges.h"
#include "efis/pfd_display.h"
#include "ecam/ecam_warnings.h"
#include "ecam/ewd_display.h"
#include "ecam/sd_display.h"
#include "ecam/sd_page_selector.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/command_targets.h"
#include "frame/wiring/ecam_wiring.h"
#include "frame/wiring/flight_exports.h"
#include "panels/engine_starters_logic.h"
#include "panels/master_lights.h"
#include "panels/overhead_light_switches.h"

namespace {

// Fetched at every call and never kept. It is null while no FMGC is in the slot, so the hooks that
// use it test the result and supply their own fallback.
Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
AircraftSystems* systems() { return sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }

// Runs `f` on the aircraft-systems object when it exists.
template <typename F>
auto onSystems(F f) {
    // The returned lambda takes whatever arguments the hook's signature has, so one helper serves
    // both void() and void(int) hooks. It copies `f`, looks the object up at call time and returns
    // nothing, which rules it out for the bool queries.
    return [f](auto... args) {
        if (AircraftSystems* s = systems()) f(*s, args...);
    };
}

// Initialising this constant is what runs the wiring at module load; its value carries no
// information.
const bool wired = [] {
    wireEcamLinks();
    return true;
}();

}  // namespace

// Each link listed here is assigned anew, so a second call restores it and drops any replacement
// put in since.
void wireEcamLinks() {
    EcamLinks& l = ecamLinks();
    l.flightPhase = [] {
        Fmgc* f = fmgc();
        return f ? f->getFlightPhase() : 0;
    };
    // An empty optional tells the caller there is no FMGC; a plain 0 could not be told apart from
    // a value the FMGC returned.
    l.flexTemperature = []() -> std::optional<int> {
        Fmgc* f = fmgc();
        if (!f) return std::nullopt;
        return f->getFlexTemp();
    };
    l.irsAlignmentState = [] {
        Fmgc* f = fmgc();
        return f ? f->getIrsAlignmentState() : 0;
    };
    l.clearIrsDrift = [] {
        if (Fmgc* f = fmgc()) f->clearIrsDrift();
    };
    l.setFmgcUnit = [](int kilograms) {
        if (Fmgc* f = fmgc()) f->setUnit(kilograms);
    };
    // The speed comes from a free function that takes no FMGC, so the test here is only for its
    // presence.
    l.maxSpeed = []() -> std::optional<double> {
        if (!fmgc()) return std::nullopt;
        return getMaxSpeed();
    };
    l.noteTakeoffConfigTested = [] { setExtendedDataTakeoffConfigFlag(); };
    l.resetEngineStarters = engine_starters::resetEngineStarters;
    l.setLandingLightSwitch = overhead_lights::setLandingLightSwitch;
    l.runFmaUpdate = [](int allEnginesRunning, int allEnginesStopped) {
        if (PfdDisplay* pfd = pfdDisplay()) pfd->runFmaUpdate(allEnginesRunning, allEnginesStopped);
    };
    // The master lights flash for the engine's warnings and cautions; the
    // warning light's press ends the take-off configuration test.
    master_lights::AlertSource alerts;
    // The null test comes first, so without the aircraft systems no warning is reported; the
    // engine's number is reduced to yes or no.
    alerts.hasActiveWarning = [] {
        const AircraftSystems* s = systems();
        return s && s->hasActiveWarning() != 0;
    };
    alerts.hasActiveCaution = [] {
        const AircraftSystems* s = systems();
        return s && s->hasActiveCaution() != 0;
    };
    alerts.endTakeoffConfigTest = [] {
        if (AircraftSystems* s = systems()) s->endTakeoffConfigTest();
    };
    master_lights::setAlertSource(alerts);
    // The engine and warning display, while its gauge is connected.
    l.landingFlapConfig = [] {
        Fmgc* f = fmgc();
        return f ? f->getLandingFlapConfig() : 0;
    };
    l.thrustLimit = [](int leverMode) -> std::optional<double> {
        Fmgc* f = fmgc();
        if (!f) return std::nullopt;
        return f->getThrustLimit(leverMode);
    };
    l.currentThrustLimit = []() -> std::optional<double> {
        Fmgc* f = fmgc();
        if (!f) return std::nullopt;
        return f->getCurrentThrustLimit();
    };
    l.hasFlexTemperature = [] {
        Fmgc* f = fmgc();
        return f && f->hasFlexTemp() != 0;
    };
    // The return type is spelled out so that the display pointer converts to its base type; it is
    // null while there is no display.
    l.engineWarningDisplay = []() -> EcamDisplayBase* { return ewdDisplay(); };
    l.resetEngineWarningDisplay = [] {
        if (EwdDisplay* d = ewdDisplay()) d->resetPeaks();
    };
    l.engineWarningUnitChange = [] {
        Fmgc* f = fmgc();
        // Both objects are needed, since the unit comes from the FMGC and goes to the display; if
        // either is missing the change is dropped.
        if (EwdDisplay* d = ewdDisplay(); d && f) d->onUnitChange(f->getUnit());
    };
    // The system display, while its gauge is connected, and what its pages read of the FMGC.
    l.hasSystemDisplay = [] { return sdDisplay() != nullptr; };
    l.systemDisplayUnitChange = [] {
        Fmgc* f = fmgc();
        if (SdDisplay* d = sdDisplay(); d && f) d->onUnitChange(f->getUnit());
    };
    l.transitionAltitude = [] {
        Fmgc* f = fmgc();
        // Without an FMGC this answers 18000, whereas GetInternalData reports 0 in the same case.
        return f ? f->getTransitionAltitude() : 18000;
    };
    l.grossWeight = [] {
        Fmgc* f = fmgc();
        return f ? f->getGrossWeight() : 0.0;
    };
    // The value is the altitude of the leg at the plan's arrival index. A missing FMGC or plan, or
    // fewer than two legs, gives no value, so a plan with a single leg is never asked for its
    // arrival.
    l.landingElevation = []() -> std::optional<double> {
        Fmgc* f = fmgc();
        const FlightPlan* plan = f ? f->getActiveFlightPlan() : nullptr;
        if (!plan || plan->getLegCount() < 2) return std::nullopt;
        const FlightPlanLeg* arrival = plan->getLeg(plan->getArrivalIndex());
        if (!arrival) return std::nullopt;
        return arrival->Alt;
    };
    (void)wired;
}

// builtTargets calls this before its overhead group, which replaces the flood light and gear lever
// hooks set here; the other hooks keep these handlers.
void addWarningTargets(CommandTargets& t) {
    t.setTakeoffConfigButton = onSystems([](AircraftSystems& s, int pressed) { s.setTakeoffConfigButton(pressed); });
    t.toggleFloodLight = onSystems([](AircraftSystems& s) { s.toggleFloodLight(); });
    t.setFloodLightLevel = onSystems([](AircraftSystems& s, int level) { s.setFloodLight(level); });
    t.clearEcamAlerts = onSystems([](AircraftSystems& s) { s.clearEcamAlerts(); });
    t.recallEcamAlerts = onSystems([](AircraftSystems& s) { s.recallEcamAlerts(); });
    t.toggleGearLever = onSystems([](AircraftSystems& s) { s.toggleGearLever(); });
    t.setGearLever = onSystems([](AircraftSystems& s, int down) { s.setGearLever(down); });
    t.disarmAutobrakeOnBraking = onSystems([](AircraftSystems& s) { s.disarmAutobrakeOnBraking(); });
    // This one goes to the page selector, which has its own slot, so onSystems does not fit.
    t.noteFlightControlInput = [] {
        if (auto* pages = sharedData().getPointer<SdPageSelector>(kSlotSdPageSelector)) pages->noteFlightControlInput();
    };
    // Written out by hand because the query must return a value; without the aircraft systems it
    // is false.
    t.isStrobeEventFromSync = [] {
        AircraftSystems* s = systems();
        return s && s->isStrobeEventFromSync();
    };
    t.isBatteryEventFromSync = [] {
        AircraftSystems* s = systems();
        return s && s->isBatteryEventFromSync();
    };
}
