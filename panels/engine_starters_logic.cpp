/*
 * Keeps the engine mode selector, the two master switches and a start flag per engine in one
 * module state, and starts the engines from them. Clicks and named-variable setters change the
 * state, send the host event or variable, and publish the result. Each call of updateEngineStart
 * runs the start sequence and then copies the flags to the engine display. The start flag links
 * the parts: it marks a start in progress, holds back the other engine, and lets the end of the
 * start be sent once.
 */
#include "panels/engine_starters_logic.h"

#include "ecam/ecam_warnings.h"
#include "ecam/ewd_display.h"
#include "ecam/sd_page_selector.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/named_variable.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/panel_services.h"
#include "systems/apu.h"

namespace engine_starters {

namespace {
constexpr int kEngines = 2;
struct State {
    int selector = 1;
    // Follows the selector: moveSelector sets it on reaching 2 and clears it on any step down.
    bool startSelected = false;
    int master[kEngines] = {0, 0};
    int startFlag[kEngines] = {0, 0};
};
State state;
const bool registered = registerModuleLoadReset([] { state = State{}; });

bool validEngine(int engine) { return engine >= 0 && engine < kEngines; }
void send(std::uint32_t event) { platform::gauge::sendHostKeyEvent(event, 0); }

// Bleed air for engine i: the APU's, or through the open cross-bleed from
// another engine that turns with its bleed on.
bool hasBleedAir(int engine) {
    auto* apu = sharedData().getPointer<Apu>(kSlotApu);
    if (apu && apu->isAvailable() && apu->isBleedOn()) return true;
    auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    if (!systems || systems->getCrossBleedSelector() != 2) return false;
    for (int other = 0; other < kEngines; ++other) {
        // The other engine must be above 30 % N2, so one still being cranked at 20 % gives no air.
        if (other != engine && SimVars::getEngineN2(other) > 30.0 && systems->getEngineBleedSwitch(other)) return true;
    }
    return false;
}

bool anotherStarting(int engine) {
    for (int other = 0; other < kEngines; ++other) {
        if (other != engine && state.startFlag[other]) return true;
    }
    return false;
}
}  // namespace

int getIgnitionSwitch() { return state.selector; }
int getMasterSwitch(int engine) { return validEngine(engine) ? state.master[engine] : 0; }
// An engine outside 0..1 reads as 0, so updateEngineStart may ask for more engines than this panel
// has.
int getEngineStartFlag(int engine) { return validEngine(engine) ? state.startFlag[engine] : 0; }
void setEngineStartFlag(int engine, int on) {
    if (validEngine(engine)) state.startFlag[engine] = on ? 1 : 0;
}

void publishEngineStarterVariables() {
    setNamedVariable("LV_LeftEngineStarter", state.master[0]);
    setNamedVariable("LV_RightEngineStarter", state.master[1]);
    setNamedVariable("LV_IgnitionSwitch", state.selector);
}

namespace {
// One step; the named variables follow only when `publish` is set.
void moveSelector(int direction, bool publish) {
    if (direction > 0) {
        // At an end stop nothing happens, not even the click sound.
        if (state.selector >= 2) return;
        ++state.selector;
        state.startSelected = state.selector == 2;
    } else {
        if (state.selector <= 0) return;
        --state.selector;
        state.startSelected = false;
    }
    SimVars::setEngineModeSelector(state.selector);
    panel::playClick(panel::Click::Switch);
    if (publish) publishEngineStarterVariables();
}
}  // namespace

void stepSelector(int direction) { moveSelector(direction, true); }

void setMaster(int engine, int on) {
    if (!validEngine(engine)) return;
    on = on ? 1 : 0;
    // The event below is the same for on and off, so it must go out only on a real change.
    if (state.master[engine] == on) return;
    panel::playClick(panel::Click::Switch);
    state.master[engine] = on;
    send(kEventEngineMaster1 + 5 * engine);
    // runStartSequence skips an engine whose master is off and could not clear the flag itself;
    // left set, it would block the other engine.
    if (!on) state.startFlag[engine] = 0;
    publishEngineStarterVariables();
}

void setIgnitionSwitch(int target) {
    target = target < 0 ? 0 : (target > 2 ? 2 : target);
    if (target == state.selector) return;
    // The variable keeps the target until the selector is there: publishing the
    // step between would make that step the new target.
    const int direction = target > state.selector ? +1 : -1;
    // From 0 to 2 takes two calls: the first moves to 1 unpublished, the second reaches 2 and
    // publishes.
    moveSelector(direction, state.selector + direction == target);
}
void setLeftEngineStarter(int on) { setMaster(0, on); }
void setRightEngineStarter(int on) { setMaster(1, on); }

void syncEngineMastersFromHost() {
    // Written directly, not through setMaster, which would send events back to the host and play
    // clicks.
    for (int e = 0; e < kEngines; ++e) state.master[e] = SimVars::hasEngineCombustion(e) ? 1 : 0;
    publishEngineStarterVariables();
}

void resetEngineStarters() {
    for (int& m : state.master) m = 0;
    publishEngineStarterVariables();
}

void runStartSequence() {
    if (!state.startSelected) return;
    for (int e = 0; e < kEngines; ++e) {
        // Engine 0 is handled first: with both masters on it sets its flag, and engine 1 is then
        // skipped in the same pass.
        if (!state.master[e] || !hasBleedAir(e) || anotherStarting(e)) continue;
        // The starter event is repeated on each pass up to 21 % N2. At 22 % a flagged engine takes
        // the other branch once, as that clears the flag.
        if (SimVars::getEngineN1(e) < 50.0 && SimVars::getEngineN2(e) <= 21.0) {
            send(kEventStarter + e);
            if (auto* pages = sharedData().getPointer<SdPageSelector>(kSlotSdPageSelector)) pages->noteEngineStart(1);
            state.startFlag[e] = 1;
        } else if (state.startFlag[e]) {
            send(kEventEndOfStart + 5 * e);
            if (panel::readHostToken(563 + 10 * e) != 0.0) send(kEventStarter + e);
            state.startFlag[e] = 0;
        }
    }
}

}  // namespace engine_starters

void updateEngineStart() {
    engine_starters::runStartSequence();
    // The engine display keeps the start flags that its start symbols and the
    // system display's ENGINE page (the start valve open) read.
    if (EwdDisplay* ewd = ewdDisplay())
        for (int e = 0; e < kEicasMaxEngines; ++e) ewd->setEngineStartFlag(e, engine_starters::getEngineStartFlag(e));
}
