/*
 * Chooses the system display's page by comparing the simulation time with a stamp kept for each
 * kind of event. The note methods write the stamps and lift the pilot's selection but leave the
 * stored page alone; update then runs the rules each frame and, when none applies, falls back on
 * getDefaultPage, which puts the stored page back in force. Two fields therefore carry the pilot's
 * choice: the page itself, and whether it currently holds.
 */
#include "ecam/sd_page_selector.h"

#include "ecam/ecam_links.h"
#include "ecam/ecam_warnings.h"
#include "ecam/sd_display.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/apu.h"

SdSelectorReadings SdPageSelector::readings() const {
    SdSelectorReadings r;
    r.now = SimVars::getSimulationTime();
    r.exitOpen = SimVars::isMainExitOpen() != 0 || SimVars::isSecondExitOpen() != 0;
    r.flightPhase = ecam_link::flightPhase();
    r.engineModeSelector = SimVars::getEngineModeSelector();
    const SharedData& block = sharedData();
    // If either system is absent its field keeps the default: no APU start, and all engines
    // stopped.
    if (const Apu* apu = block.getPointer<Apu>(kSlotApu)) r.apuStarting = apu->isStarting() != 0;
    r.onGround = SimVars::isOnGround() != 0;
    if (const AircraftSystems* s = block.getPointer<AircraftSystems>(kSlotAircraftSystems))
        r.allEnginesStopped = s->areAllEnginesStopped() != 0;
    r.altitude = SimVars::getBaroAltitudeFeetTruncated();
    r.transitionAltitude = ecam_link::transitionAltitude();
    return r;
}

SdDisplay* SdPageSelector::display() const { return sdDisplay(); }

void SdPageSelector::update() {
    SdDisplay* d = display();
    if (!d) return;
    const SdSelectorReadings r = readings();
    bool applied = false;
    // Each rule that applies shows its page at once; the last one decides.
    auto show = [&](int page) {
        d->selectPage(page);
        applied = true;
    };
    if (!manualSelection_) {
        if (r.exitOpen) show(kSdPageDoor);
        if (r.now < flightControlTime_ + kEventWindow && r.flightPhase < 3) show(kSdPageFlightControls);
        if (r.now < wheelTime_ + kWheelWindow) show(kSdPageWheel);
        if (r.now < fuelTime_ + kEventWindow) show(kSdPageFuel);
        // A selector away from 0 holds the engine page with no time limit, beyond the ten-second
        // window.
        if (r.now < engineStartTime_ + kEngineStartWindow || r.engineModeSelector != 0) show(kSdPageEngine);
        // Stamped anew in each frame of the start, so the window runs from its end: a start last
        // seen at 100 s keeps the page until 105 s.
        if (r.apuStarting) apuTime_ = r.now;
        if (r.now < apuTime_ + kEventWindow) show(kSdPageApu);
    }
    if (!applied && !manualSelection_) d->selectPage(getDefaultPage(r));
    // The pilot's page also reaches a display made after it was chosen (the
    // gauge connected again), which starts with no page.
    if (manualSelection_ && manualPage_ != 0) d->selectPage(manualPage_);
}

// Not a plain query: it also sets manualSelection_, which is how a suspended page takes hold
// again.
int SdPageSelector::getDefaultPage(const SdSelectorReadings& r) {
    // After an event's window the pilot's page comes back.
    if (manualPage_ != 0) {
        manualSelection_ = 1;
        return manualPage_;
    }
    manualSelection_ = 0;
    if (r.onGround) return r.allEnginesStopped ? kSdPageDoor : kSdPageWheel;
    return r.altitude < r.transitionAltitude ? kSdPageEngine : kSdPageCruise;
}

void SdPageSelector::selectManualPage(int page) {
    // Earlier events are dropped, so that a later event lifting the manual selection does not
    // bring their pages back with it.
    wheelTime_ = 0.0;
    flightControlTime_ = 0.0;
    manualSelection_ = 1;
    manualPage_ = page;
    fuelTime_ = 0.0;
    engineStartTime_ = 0.0;
    apuTime_ = 0.0;
    if (SdDisplay* d = display()) d->selectPage(page);
}

void SdPageSelector::clearManualPage() {
    manualSelection_ = 0;
    manualPage_ = 0;
}

int SdPageSelector::getCurrentPage() const {
    const SdDisplay* d = display();
    return d ? d->page() : 0;
}

void SdPageSelector::noteEvent(double& stamp) {
    stamp = readings().now;
    manualSelection_ = 0;
}

void SdPageSelector::noteFlightControlInput() {
    const int phase = readings().flightPhase;
    if (phase < 3 || phase > 7) noteEvent(flightControlTime_);
}

void SdPageSelector::noteFuelEvent() { noteEvent(fuelTime_); }

void SdPageSelector::noteApuEvent() { noteEvent(apuTime_); }

void SdPageSelector::noteEngineStart(int starting) {
    // A zero leaves both the stamp and the pilot's page untouched.
    if (starting) noteEvent(engineStartTime_);
}
