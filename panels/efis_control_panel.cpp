/*
 * Keeps the four EFIS selector positions and passes their changes on to the shared block, the
 * named variables and the map cache. Positions arrive in three ways: relative steps, absolute
 * selections and silent stores. The first two act on a change the selector reports, while the
 * stores have no further effect, so restoreEfisPanel publishes by itself once they are done. The
 * five map filters have no copy here; their shared slots are the state, and switching one on
 * clears the others.
 */
#include "panels/efis_control_panel.h"

#include "frame/base/module_load.h"
#include "fm/nav_map_cache.h"
#include "frame/base/named_variable.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "hardware/fcu_hardware_link.h"
#include "panels/panel_conventions.h"

namespace {
// The first three numbers are the lowest, highest and initial position; store repeats the bounds,
// so a changed range has to be changed there too.
struct Selectors {
    panel::Selector mode{0, 4, 0, panel::Click::Rotary};
    panel::Selector range{0, 5, 0, panel::Click::Rotary};
    panel::Selector leftNav{0, 2, 1};
    panel::Selector rightNav{0, 2, 1};
};
Selectors selectors;
const bool registered = registerModuleLoadReset([] { selectors = Selectors{}; });

// Indexed by the numeric value of Filter, and walked in step with the saved filters in
// restoreEfisPanel, so the order here has to agree with both.
constexpr int kFilterSlots[5] = {kSlotEfisConstraint, kSlotEfisWaypoint, kSlotEfisVord, kSlotEfisNdb,
                                 kSlotEfisAirport};
// One entry per range position: position 3 gives 80.
constexpr int kRangeNm[6] = {10, 20, 40, 80, 160, 320};

// A position stored without a click: the restore's own setter.
void store(panel::Selector& selector, int first, int last, int position) {
    // A position out of bounds is ignored, not clamped, which lets the restore pass -1 and keep
    // the current one.
    if (position < first || position > last) return;
    // The whole selector is replaced, so its click kind must be given again. It is chosen by the
    // bounds: 0 to 2 gives Switch, the wider ranges give Rotary.
    selector = panel::Selector(first, last, position, first == 0 && last == 2 ? panel::Click::Switch
                                                                               : panel::Click::Rotary);
}

void reloadMap() {
    // Without a map cache there is nothing to reload and the request is dropped.
    if (auto* cache = sharedData().getPointer<NavMapCache>(kSlotNavMapCache)) cache->requestReload();
}
}  // namespace

int getEfisMode() { return selectors.mode.position(); }
int getEfisRange() { return selectors.range.position(); }
int getEfisLeftNav() { return selectors.leftNav.position(); }
int getEfisRightNav() { return selectors.rightNav.position(); }
// These four setters change the position alone; a caller that wants the slots and named variables
// to follow must update them itself.
void setEfisMode(int mode) { store(selectors.mode, 0, 4, mode); }
void setEfisRange(int range) { store(selectors.range, 0, 5, range); }
void setEfisLeftNav(int position) { store(selectors.leftNav, 0, 2, position); }
void setEfisRightNav(int position) { store(selectors.rightNav, 0, 2, position); }

namespace efis_panel {

// Copies the range into the shared block as a distance and returns the position, not the distance.
int computeNdRange() {
    int index = selectors.range.position();
    if (index >= 0 && index <= 5) sharedData().setFloat(kSlotNdRange, static_cast<float>(kRangeNm[index]));
    return index;
}

void updateNavSelectorFlags() {
    SharedData& d = sharedData();
    // Position 2 sets the VOR flag and 0 the ADF flag of that side; the middle position 1 clears
    // both.
    d.setInt(kSlotLeftNavaidVor, getEfisLeftNav() == 2 ? 1 : 0);
    d.setInt(kSlotRightNavaidVor, getEfisRightNav() == 2 ? 1 : 0);
    d.setInt(kSlotLeftNavaidAdf, getEfisLeftNav() == 0 ? 1 : 0);
    d.setInt(kSlotRightNavaidAdf, getEfisRightNav() == 0 ? 1 : 0);
}

void publishEfisVariables() {
    setNamedVariable("LV_EfisMode", getEfisMode());
    setNamedVariable("LV_EfisRange", getEfisRange());
    setNamedVariable("LV_EfisLeftNav", getEfisLeftNav());
    setNamedVariable("LV_EfisRightNav", getEfisRightNav());
}

namespace {
void stepMode(int direction) {
    // The mode has no shared slot to refresh in this file, so publishing the variables is enough.
    if (selectors.mode.step(direction)) publishEfisVariables();
}
void stepRange(int direction) {
    if (!selectors.range.step(direction)) return;
    // The new distance is stored before the reload is requested, so the reload finds the range it
    // is meant for.
    computeNdRange();
    reloadMap();
    publishEfisVariables();
}
void stepNav(panel::Selector& selector, int direction) {
    if (!selector.step(direction)) return;
    updateNavSelectorFlags();
    publishEfisVariables();
}
}  // namespace

void incrementEfisMode() { stepMode(+1); }
void decrementEfisMode() { stepMode(-1); }
void incrementEfisRange() { stepRange(+1); }
void decrementEfisRange() { stepRange(-1); }
void incrementEfisLeftNav() { stepNav(selectors.leftNav, +1); }
void decrementEfisLeftNav() { stepNav(selectors.leftNav, -1); }
void incrementEfisRightNav() { stepNav(selectors.rightNav, +1); }
void decrementEfisRightNav() { stepNav(selectors.rightNav, -1); }

// The absolute selections update the shared slots where there are any, but unlike the steps they
// do not write the named variables.
void selectEfisMode(int mode) { selectors.mode.set(mode); }
void selectEfisRange(int index) {
    if (!selectors.range.set(index)) return;
    computeNdRange();
    reloadMap();
}
void selectEfisLeftNav(int position) {
    if (selectors.leftNav.set(position)) updateNavSelectorFlags();
}
void selectEfisRightNav(int position) {
    if (selectors.rightNav.set(position)) updateNavSelectorFlags();
}

bool isFilterOn(Filter filter) { return sharedData().getInt(kFilterSlots[static_cast<int>(filter)]) != 0; }

void toggleFilter(Filter filter) {
    panel::playClick(panel::Click::Button);
    SharedData& d = sharedData();
    const int slot = kFilterSlots[static_cast<int>(filter)];
    // Switching a filter off clears its own slot and asks for no reload.
    if (d.getInt(slot) != 0) {
        d.setInt(slot, 0);
    } else {
        // Clearing all five first keeps at most one filter on: with NDB lit, pressing Airport
        // leaves Airport alone.
        for (int s : kFilterSlots) d.setInt(s, 0);
        d.setInt(slot, 1);
        // The constraints are drawn from the flight plan, not from the map items.
        if (filter != Filter::Constraint) reloadMap();
    }
    // Sent after both branches, because switching one filter on may also have put another one's
    // lamp out.
    sendEfisFilterLamps();
}

void sendEfisFilterLamps() {
    FcuHardwareLink* fcu = fcuHardwareLink();
    if (!fcu) return;
    const SharedData& d = sharedData();
    // Left and right lamps are fed from the same five slots, so both sides show the same filter.
    fcu->sendLeftAirportLamp(d.getInt(kSlotEfisAirport) == 1);
    fcu->sendLeftNdbLamp(d.getInt(kSlotEfisNdb) == 1);
    fcu->sendLeftVordLamp(d.getInt(kSlotEfisVord) == 1);
    fcu->sendLeftWaypointLamp(d.getInt(kSlotEfisWaypoint) == 1);
    fcu->sendLeftConstraintLamp(d.getInt(kSlotEfisConstraint) == 1);
    fcu->sendRightAirportLamp(d.getInt(kSlotEfisAirport) == 1);
    fcu->sendRightNdbLamp(d.getInt(kSlotEfisNdb) == 1);
    fcu->sendRightVordLamp(d.getInt(kSlotEfisVord) == 1);
    fcu->sendRightWaypointLamp(d.getInt(kSlotEfisWaypoint) == 1);
    fcu->sendRightConstraintLamp(d.getInt(kSlotEfisConstraint) == 1);
}

void restoreEfisPanel() {
    // -1 stands for "not saved": store rejects it and the loop skips it, so a field the read
    // leaves alone keeps its present value.
    SettingsStore::EfisPanelState saved{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    SettingsStore::readEfisPanelState(&saved);
    setEfisMode(saved.mode);
    setEfisRange(saved.range);
    setEfisLeftNav(saved.navLeft);
    setEfisRightNav(saved.navRight);
    const int filters[5] = {saved.constraint, saved.waypoint, saved.vord, saved.ndb, saved.airport};
    bool one = false;
    for (int i = 0; i < 5; ++i) {
        // At most one filter is on, whatever the file says.
        const bool on = filters[i] == 1 && !one;
        // The first filter saved as 1 wins. With waypoint and NDB both at 1, waypoint is set to 1
        // and NDB is written as 0.
        if (filters[i] >= 0) sharedData().setInt(kFilterSlots[i], on ? 1 : 0);
        one = one || on;
    }
    // Done once after the stores, which do not publish; the distance, the navaid flags and the
    // variables are then derived from the final positions.
    computeNdRange();
    updateNavSelectorFlags();
    publishEfisVariables();
}

}  // namespace efis_panel
