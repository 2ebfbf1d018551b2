/*
 * Builds the table of hooks through which commands reach the panels, displays and aircraft
 * systems. builtTargets fills a fresh table, partly itself and partly through grouped helpers, and
 * commandTargets keeps one such table for the module and hands out a writable reference to it.
 * Hooks that need a display or a shared object look it up when called, not when the table is
 * built, so that object may appear or go away later. The order of the groups matters, because a
 * later one overwrites hooks set by an earlier one.
 */
#include "frame/wiring/command_targets.h"

#include "ecam/ewd_display.h"
#include "ecam/sd_display.h"
#include "efis/efis_gauges.h"
#include "efis/nd_display.h"
#include "efis/pfd_display.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/ecam_wiring.h"
#include "panels/baro_panel.h"
#include "panels/ecam_control_panel.h"
#include "panels/efis_control_panel.h"
#include "panels/engine_starters_logic.h"
#include "panels/fcu_panel.h"
#include "panels/fd_ls_panel.h"
#include "panels/master_lights.h"
#include "panels/cockpit_switches.h"
#include "panels/overhead_panel.h"
#include "panels/small_panels.h"
#include "panels/overhead_light_switches.h"
#include "panels/rmp_panel.h"
#include "panels/transponder_panel.h"
#include "panels/weather_radar_opening.h"
#include "panels/weather_radar_switch.h"
#include "systems/switch_toggle_sync.h"

namespace {

// Each of the displays the brightness keys work on that exists; each keeps
// its own steps, so the call goes to its own type.
template <typename Operation>
void forEachBrightDisplay(Operation operation) {
    // Looks each display up afresh at every call and skips a missing one, so with only the PFD and
    // E/WD present the operation runs twice. The operation must accept all four pointer types,
    // which is why callers pass a generic lambda.
    if (PfdDisplay* d = pfdDisplay()) operation(d);
    if (NdDisplay* d = ndDisplay()) operation(d);
    if (EwdDisplay* d = ewdDisplay()) operation(d);
    if (SdDisplay* d = sdDisplay()) operation(d);
}

// The navigation display follows the EFIS mode selector from the first frame on.
const bool ndFollowsEfisMode = (NdDisplay::setEfisModeReader(getEfisMode), true);
// Its navaid labels follow the EFIS navaid selectors' positions.
const bool ndFollowsNavSelectors = (NdDisplay::setNavSelectorReaders({getEfisLeftNav, getEfisRightNav}), true);
// The navigation display opens the weather radar through the radar gauge and follows its power switch.
const bool ndOpensRadar = (NdDisplay::setRadarHooks({openWeatherRadar, weather_radar_switch::radarPanelState}), true);

// Translates knob by knob, so the two enumerations need not share an order or numbering.
fcu_panel::Knob knobOf(FcuKnob knob) {
    switch (knob) {
        case FcuKnob::Speed: return fcu_panel::Knob::Speed;
        case FcuKnob::Heading: return fcu_panel::Knob::Heading;
        case FcuKnob::Altitude: return fcu_panel::Knob::Altitude;
        case FcuKnob::VerticalSpeed: return fcu_panel::Knob::VerticalSpeed;
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer; it then
    // counts as the speed knob.
    return fcu_panel::Knob::Speed;
}

// There is no default branch: a value outside the enumeration presses nothing, unlike knobOf,
// which falls back to a knob. A new button needs its case here or its command stays silent.
void pressFcuButton(FcuButton button) {
    switch (button) {
        case FcuButton::Ap1: fcu_panel::pressAp1(); break;
        case FcuButton::Ap2: fcu_panel::pressAp2(); break;
        case FcuButton::Expedite: fcu_panel::pressExpedite(); break;
        case FcuButton::Localizer: fcu_panel::pressLocalizer(); break;
        case FcuButton::Approach: fcu_panel::pressApproach(); break;
        case FcuButton::SpeedMach: fcu_panel::pressSpeedMach(); break;
        case FcuButton::HdgVsTrkFpa: fcu_panel::pressTrackMode(); break;
        case FcuButton::MetricAltitude: fcu_panel::pressMetricAltitude(); break;
        // The step is passed as a position, 0 for 100 and 1 for 1000, not as a number of feet.
        case FcuButton::AltitudeStep100: fcu_panel::selectAltitudeStep(0); break;
        case FcuButton::AltitudeStep1000: fcu_panel::selectAltitudeStep(1); break;
        case FcuButton::LandingSystem: fd_ls_panel::toggleIlsDisplaySwitch(); break;
    }
}

// The EFIS, baro, ECAM, brightness, RMP, engine-start and TCAS controls.
void addGlareshieldAndPedestalTargets(CommandTargets& t) {
    t.incrementEfisMode = efis_panel::incrementEfisMode;
    t.decrementEfisMode = efis_panel::decrementEfisMode;
    t.incrementEfisRange = efis_panel::incrementEfisRange;
    t.decrementEfisRange = efis_panel::decrementEfisRange;
    t.selectEfisMode = efis_panel::selectEfisMode;
    t.selectEfisRange = efis_panel::selectEfisRange;
    t.selectEfisLeftNav = efis_panel::selectEfisLeftNav;
    t.selectEfisRightNav = efis_panel::selectEfisRightNav;
    t.pressEfisButton = [](EfisButton button) {
        switch (button) {
            case EfisButton::Airport: efis_panel::toggleFilter(efis_panel::Filter::Airport); break;
            case EfisButton::Ndb: efis_panel::toggleFilter(efis_panel::Filter::Ndb); break;
            case EfisButton::VorDme: efis_panel::toggleFilter(efis_panel::Filter::Vord); break;
            case EfisButton::Waypoint: efis_panel::toggleFilter(efis_panel::Filter::Waypoint); break;
            case EfisButton::Constraint: efis_panel::toggleFilter(efis_panel::Filter::Constraint); break;
        }
    };
    t.toggleBaroUnit = [] { baro_panel::toggleBaroUnit(); };
    t.setBaroUnitInHg = baro_panel::selectBaroInHg;
    t.setBaroUnitHpa = baro_panel::selectBaroHpa;
    t.clickBaroKnob = baro_panel::onBaroKnobMouse;
    t.increaseBaroPressure = baro_panel::incrementBaro;
    t.decreaseBaroPressure = baro_panel::decrementBaro;
    t.syncBaroToFcuHardware = baro_panel::syncBaroToFcuHardware;
    t.pressEcamPageButton = [](int page) { ecam_panel::pressEcamPageButton(page); };
    t.pressLeftRmpTransfer = pressLeftRmpTransfer;
    t.setLeftEngineStarter = engine_starters::setLeftEngineStarter;
    t.setRightEngineStarter = engine_starters::setRightEngineStarter;
    t.setIgnitionSwitch = engine_starters::setIgnitionSwitch;
    t.setTcasMode = transponder_panel::setTcasMode;
    t.setTcasAdvisory = transponder_panel::setTcasAdvisory;
}

// The overhead selectors, the flood light, the master lights and the gear lever.
void addOverheadAndSmallPanelTargets(CommandTargets& t) {
    t.setPackFlow = overhead_panel::setPackFlow;
    t.setCrossBleed = overhead_panel::setCrossBleed;
    // The hook carries only a position, so the lambda adds the zone it is for. The three
    // temperature hooks differ in that first argument alone.
    t.setCockpitTemperature = [](int p) { overhead_panel::setTemperature(cockpit_switches::kCockpit, p); };
    t.setForwardCabinTemperature = [](int p) { overhead_panel::setTemperature(cockpit_switches::kFwdCabin, p); };
    t.setAftCabinTemperature = [](int p) { overhead_panel::setTemperature(cockpit_switches::kAftCabin, p); };
    // The units are numbered left 0, centre 1, right 2, so calling setCenterIrMode with 2 becomes
    // setIrMode(1, 2).
    t.setLeftIrMode = [](int p) { overhead_panel::setIrMode(0, p); };
    t.setCenterIrMode = [](int p) { overhead_panel::setIrMode(1, p); };
    t.setRightIrMode = [](int p) { overhead_panel::setIrMode(2, p); };
    t.setAdirsSystem = overhead_panel::setAdirsSystem;
    // addWarningTargets has already set this hook, the level hook below and the two gear lever
    // hooks. The assignments here replace them, so this group must run after that one for the
    // panel handlers to win.
    t.toggleFloodLight = small_panels::turnFloodLight;
    t.setFloodLightLevel = small_panels::setFloodLightLevel;
    t.cancelMasterWarning = master_lights::cancelMasterWarning;
    t.cancelMasterCaution = master_lights::cancelMasterCaution;
    t.toggleGearLever = cockpit_switches::toggleGearLever;
    t.setGearLever = cockpit_switches::setGearLever;
}

// The targets the module has today; the others stay empty until their owners exist.
CommandTargets builtTargets() {
    // Every hook is empty at this point, and one that no group fills stays empty, which callTarget
    // and askTarget accept.
    CommandTargets t;
    t.turnFcuKnob = [](FcuKnob knob, bool increase, std::uint32_t flags) {
        // The direction becomes a sign while the size of the step is left to the mouse flags:
        // decreasing with a left click passes -1 and kMouseLeftClick.
        fcu_panel::turnKnob(knobOf(knob), increase ? 1 : -1, flags);
    };
    t.clickFcuKnobCentre = [](FcuKnob knob, std::uint32_t flags) { fcu_panel::knobCentre(knobOf(knob), flags); };
    t.pressFcuButton = pressFcuButton;
    t.pressMcduKey = pressMcduKey;
    t.setFcuSpeedValue = [](int knots) { fcu_panel::setSpeedValue(knots); };
    t.setFcuHeadingValue = [](int degrees) { fcu_panel::setHeadingValue(degrees); };
    t.setFcuAltitudeValue = [](int feet) { fcu_panel::setAltitudeValue(feet); };
    t.setFcuVerticalSpeedValue = [](int fpm) { fcu_panel::setVerticalSpeedValue(fpm); };
    // The lookup is a small lambda copied into both hooks, so each event fetches the current
    // object. Fetching the pointer once here would freeze whatever the slot held while the table
    // was built.
    auto sync = [] { return sharedData().getPointer<SwitchToggleSync>(kSlotSwitchToggleSync); };
    t.onSimToggle66239 = [sync] { if (SwitchToggleSync* s = sync()) s->onSimToggle66239(); };
    t.onSimToggle66379 = [sync] { if (SwitchToggleSync* s = sync()) s->onSimToggle66379(); };
    // Only position 2 counts as on; 0 and 1 both answer false.
    t.isLandingLightSwitchOn = [] { return overhead_lights::getLandingLightSwitch() == 2; };
    t.setLandingLightSwitch = [](int on) { overhead_lights::setLandingLightSwitch(on); };
    addGlareshieldAndPedestalTargets(t);
    // The brightness of the PFD, ND, E/WD and SD, each while it exists.
    t.increaseBrightness = [] { forEachBrightDisplay([](auto* d) { d->increaseBrightness(); }); };
    t.decreaseBrightness = [] { forEachBrightDisplay([](auto* d) { d->decreaseBrightness(); }); };
    t.resetBrightness = [] { forEachBrightDisplay([](auto* d) { d->resetBrightness(); }); };
    addWarningTargets(t);
    addOverheadAndSmallPanelTargets(t);
    return t;
}

}  // namespace

CommandTargets& commandTargets() {
    // Built on first use, so code that runs during static initialisation can already call this;
    // later calls return the same object.
    static CommandTargets targets = builtTargets();
    return targets;
}

// Assigns into the existing table, so references obtained earlier stay valid, but hooks filled by
// others are lost.
void resetCommandTargets() { commandTargets() = builtTargets(); }
