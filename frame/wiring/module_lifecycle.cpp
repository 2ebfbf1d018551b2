/*
 * Runs the module's life from the services the host sends: a connect starts it, a disconnect stops
 * it, and other services may run a frame step. Connects are counted, so only the first builds the
 * main objects and only the last gives up the host registrations. A step runs only when the
 * simulation time has changed, however many gauges call in between. The last stop frees the
 * hardware links and the aircraft state; the other main objects stay until the next first connect
 * or a module-load reset deletes them. Host key events also enter here and go on to the router.
 */
#include "frame/wiring/module_lifecycle.h"

#include <new>

#include "ecam/ecam_warnings.h"
#include "ecam/sd_page_selector.h"
#include "fm/fmgc.h"
#include "fm/nav_database.h"
#include "fm/nav_map_cache.h"
#include "frame/base/config_module.h"
#include "frame/base/gauge_service.h"
#include "frame/base/message_window.h"
#include "frame/base/module_context.h"
#include "frame/base/module_instance.h"
#include "frame/base/module_load.h"
#include "frame/base/pc_keyboard.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/spine_trace.h"
#include "frame/wiring/key_event_router.h"
#include "frame/wiring/named_var_bridge.h"
#include "hardware/ehid_client.h"
#include "hardware/fcu_hardware_link.h"
#include "hardware/fsuipc_link.h"
#include "hardware/hardware_presence.h"
#include "hardware/rmp_hardware.h"
#include "panels/engine_starters_logic.h"
#include "panels/transponder_panel.h"
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/panel_services.h"
#include "platform/gauge/service_ids.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/autoflight_logic.h"
#include "systems/cockpit_noise.h"
#include "systems/fbw_control_laws.h"
#include "systems/flaps_speedbrake.h"
#include "systems/fuel_system.h"
#include "systems/gpws_callouts.h"
#include "systems/sound_manager.h"
#include "systems/switch_toggle_sync.h"
#include "systems/thrust_levers.h"

using platform::gauge::HostTokenVar;

namespace {

// The message window, a base service, sounds the cockpit's chime.
const bool chimeInstalled = (setMessageWindowChime([] {
                                 // Looked up when the chime sounds, because no sound manager
                                 // exists yet when this is installed during static initialisation,
                                 // and a later start replaces the object.
                                 if (auto* sound = sharedData().getPointer<SoundManager>(kSlotSoundManager)) {
                                     sound->playSigns();
                                 }
                             }),
                             true);

// Every forwarding gauge reaches the spine through the base's hand-over.
const bool gaugeServiceInstalled = setGaugeServiceHandler(runGaugeService);


// Words of one module load.
struct SpineWords {
    // Simulation time of the last step or connect; a service that finds the same time does not
    // step.
    double lastStepTime = 0.0;
    // Simulation time from which the wait for the next prediction update is measured.
    double tickBase = 0.0;
    // Re-armed by every start, so that a panel restarted within one module load
    // gets its start-up settings, hardware links and cockpit-state save again.
    bool startupDone = false;
    // Set by the first disconnect after a start, so that the remaining ones do not save again.
    bool cockpitStateSaved = false;
    // A folder another process held past the load's wait: the rest of the
    // load waits for it no longer than a frame does.
    bool folderHeldAtLoad = false;
    // Set once the window has been seen visible, not when opening it is requested.
    bool mcduWindowOpened = false;
    HostTokenVar simTime{};
};
SpineWords words;

template <typename T>
T* slot(int index) {
    return sharedData().getPointer<T>(index);
}

// Clearing the slot makes later lookups skip the object and a second destroy harmless, since
// deleting null does nothing.
template <typename T>
void destroySlot(int index) {
    delete slot<T>(index);
    sharedData().setPointer<T>(index, nullptr);
}

// A hardware link stops its threads and timers before it is freed.
template <typename T>
void stopAndDestroySlot(int index) {
    if (T* link = slot<T>(index)) link->stop();
    destroySlot<T>(index);
}

// The main objects of an earlier start, before a fresh set replaces them, and at unload.
void destroyMainObjects() {
    // The two links go first, so their threads have stopped before any other main object is freed.
    stopAndDestroySlot<EhidClient>(kSlotEhidClient);
    stopAndDestroySlot<FcuHardwareLink>(kSlotFcuHardwareLink);
    destroySlot<SwitchToggleSync>(kSlotSwitchToggleSync);
    destroySlot<AircraftState>(kSlotAircraftState);
    destroySlot<CockpitNoise>(kSlotCockpitNoise);
    destroySlot<NavMapCache>(kSlotNavMapCache);
    destroySlot<NavDatabase>(kSlotNavDatabase);
    destroySlot<Apu>(kSlotApu);
    destroySlot<FuelSystem>(kSlotFuelSystem);
    destroySlot<SdPageSelector>(kSlotSdPageSelector);
    destroySlot<GpwsCallouts>(kSlotGpwsCallouts);
    destroySlot<AircraftSystems>(kSlotAircraftSystems);
    destroySlot<FbwControlLaws>(kSlotFbwControlLaws);
    // This object is held through a reference-returning function and not a numbered slot, so it is
    // deleted and cleared by hand.
    delete engineControlObject();
    engineControlObject() = nullptr;
    destroySlot<AutoflightLogic>(kSlotAutoflightLogic);
    destroySlot<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    destroySlot<Fmgc>(kSlotFmgc);
    destroySlot<SoundManager>(kSlotSoundManager);
}

void endModuleLoad() {
    // Has to come before the shared block is replaced: the fresh block holds no pointers, and the
    // objects could no longer be found to delete.
    destroyMainObjects();
    sharedData() = SharedData{};
    words = SpineWords{};
}
// The library's detach asks for this reset unless the process is already exiting.
const bool registered = registerModuleLoadReset(endModuleLoad);

double refreshSimulationTime() {
    // Set on every call because a module-load reset clears the words, and the id with them.
    words.simTime.id = platform::gauge::token::kSimulationTime;
    platform::gauge::lookupModuleVariable(words.simTime);
    return words.simTime.asDouble();
}

// Creates one main object into its slot; a failed allocation leaves the slot null.
template <typename T>
T* createInto(int index) {
    // The slot is overwritten without deleting what it held, so an earlier object must be
    // destroyed first, as initModule does.
    T* object = new (std::nothrow) T();
    sharedData().setPointer(index, object);
    return object;
}

// One frame of work. The caller makes sure that the module is started and that the time has
// changed.
void runStep(double now) {
    if (!words.startupDone) {
        // The first step belongs to the load: its writes may wait, boundedly.
        platform::win::LockWaitScope loadWait(words.folderHeldAtLoad ? SettingsStore::kFrameLockWait
                                                                      : SettingsStore::kLoadLockWait);
        noteSpineStep("SettingsStore::loadStartupSettings");
        SettingsStore::loadStartupSettings();
        // Made only when a port is set and no link exists yet. The port is asked for after the
        // settings are loaded, so keep this order.
        if (getFcuComPort() != 0 && !slot<FcuHardwareLink>(kSlotFcuHardwareLink)) {
            sharedData().setPointer(kSlotFcuHardwareLink, new (std::nothrow) FcuHardwareLink(getFcuComPort()));
        }
        // Also set when the link could not be allocated; it is not tried again until the next
        // start.
        words.startupDone = true;
    }

    // The comparison is strict. After a connect at 100.0, a step at 105.0 does nothing; one at
    // 105.1 updates the predictions and moves the base to 105.1.
    if (words.tickBase + 5.0 < now) {
        updateFmgcPredictions();
        words.tickBase = now;
    }

    // The per-frame updates, always in this order. A main object that could
    // not be created is skipped rather than taking the module down.
    if (auto* o = slot<AutoflightLogic>(kSlotAutoflightLogic)) { noteSpineStep("AutoflightLogic::update"); o->update(); }
    if (auto* o = engineControlObject()) { noteSpineStep("ThrustLevers::update"); o->update(); }
    if (auto* o = slot<Fmgc>(kSlotFmgc)) { noteSpineStep("Fmgc::update"); o->update(); }
    if (auto* o = slot<FbwControlLaws>(kSlotFbwControlLaws)) { noteSpineStep("FbwControlLaws::update"); o->update(); }
    if (auto* o = slot<FlapsSpeedbrake>(kSlotFlapsSpeedbrake)) { noteSpineStep("FlapsSpeedbrake::update"); o->update(); }
    if (auto* o = slot<AircraftSystems>(kSlotAircraftSystems)) { noteSpineStep("EcamWarnings::update"); o->update(); }
    if (auto* o = slot<GpwsCallouts>(kSlotGpwsCallouts)) { noteSpineStep("GpwsCallouts::update"); o->update(); }
    if (auto* o = slot<SdPageSelector>(kSlotSdPageSelector)) { noteSpineStep("SdPageSelector::update"); o->update(); }
    if (auto* o = slot<Apu>(kSlotApu)) { noteSpineStep("Apu::update"); o->update(); }
    if (auto* o = slot<NavMapCache>(kSlotNavMapCache)) { noteSpineStep("NavMapCache::update"); o->update(); }
    // Tied to the map cache's presence and run after its update; without the cache the transponder
    // standby is not updated either.
    if (slot<NavMapCache>(kSlotNavMapCache)) transponder_panel::updateTransponderStandby();
    if (auto* o = slot<FuelSystem>(kSlotFuelSystem)) { noteSpineStep("updateFuelSystem"); updateFuelSystem(o); }
    if (auto* o = slot<CockpitNoise>(kSlotCockpitNoise)) { noteSpineStep("CockpitNoise::update"); o->update(); }
    if (auto* o = slot<AircraftState>(kSlotAircraftState)) { noteSpineStep("AircraftState::update"); o->update(); }
    if (auto* o = slot<SwitchToggleSync>(kSlotSwitchToggleSync)) { noteSpineStep("SwitchToggleSync::update"); o->update(); }

    auto* autoflight = slot<AutoflightLogic>(kSlotAutoflightLogic);
    // Published after the updates above, so readers of the shared block get this frame's state;
    // without an autoflight object it reads 0.
    sharedData().setInt(kSlotAthrEngaged, autoflight ? autoflight->isAutothrustEngaged() : 0);

    // Polled only if the keyboard was set up successfully at the start.
    if (sharedData().getInt(kSlotKeyboardReady) != 0) pollKeyboard();
    updateNamedVarBindings();
    if (getFcuComPort() != 0) {
        if (auto* fcu = slot<FcuHardwareLink>(kSlotFcuHardwareLink)) fcu->update();
    }

    if (isMcduHardwarePresent()) {
        // Opened once so that the MCDU gauge exists for the hardware; the MCDU
        // display closes the window again on its next draw.
        if (!words.mcduWindowOpened && !platform::gauge::isPanelWindowVisible(kMcduHardwareWindow)) {
            platform::gauge::openPanelWindow(kMcduHardwareWindow);
        }
        // Checked after the request, so a window that did not open is asked for again at the next
        // step. Once seen, it is not reopened after the MCDU display closes it.
        if (platform::gauge::isPanelWindowVisible(kMcduHardwareWindow)) words.mcduWindowOpened = true;
    }

    words.lastStepTime = now;
}

}  // namespace

void createSoundManager() {
    auto* sound = createInto<SoundManager>(kSlotSoundManager);
    if (!sound) return;
    HostKind kind = queryHostKind();
    // Only these two hosts get the sound byte; on others the sound manager works without it.
    if (kind != kHostFs2002 && kind != kHostFs9) return;
    void* global = platform::gauge::findHostModule("GLOBAL.DLL");
    auto* linkage = static_cast<const volatile std::uint8_t*>(platform::gauge::findHostSymbol(global, "Linkage"));
    // Points into the host module's own memory. It is volatile because the host may change the
    // byte at any time.
    if (linkage) sound->setHostSoundOnByte(linkage + platform::gauge::host_block::kGlobalSoundOnByte);
}

// Expects the slots to be empty. A failed allocation leaves a null slot and the rest are still
// created, so users have to test for null.
void createMainObjects() {
    createInto<Fmgc>(kSlotFmgc);
    createInto<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    createInto<AutoflightLogic>(kSlotAutoflightLogic);
    engineControlObject() = new (std::nothrow) ThrustLevers();
    createInto<FbwControlLaws>(kSlotFbwControlLaws);
    sharedData().setPointer(kSlotAircraftSystems, createAircraftSystems());
    createInto<GpwsCallouts>(kSlotGpwsCallouts);
    createInto<SdPageSelector>(kSlotSdPageSelector);
    sharedData().setPointer(kSlotFuelSystem, createFuelSystem());
    createInto<Apu>(kSlotApu);
    NavDatabase* database = createInto<NavDatabase>(kSlotNavDatabase);
    // A missing database only brings up a warning; the object stays in its slot and the load goes
    // on.
    if (database && database->isMissing()) {
        showMessageWindow("WARNING !! The Lumavesta Navigation Database was not found", "Please install the database.");
    }
    createInto<NavMapCache>(kSlotNavMapCache);
    createInto<CockpitNoise>(kSlotCockpitNoise);
    sharedData().setPointer(kSlotAircraftState, createAircraftState());
    createInto<SwitchToggleSync>(kSlotSwitchToggleSync);

    // Either piece of hardware is enough to need the client.
    if (isMcduHardwarePresent() || isEcamControlPanelHardwarePresent()) {
        auto* ehid = new (std::nothrow) EhidClient(SettingsStore::readMcduPortNumber());
        sharedData().setPointer(kSlotEhidClient, ehid);
        if (ehid) ehid->sendPacket(EhidPacket(kEhidGreetingMessage, 0));
    }
}

void initModule() {
    SharedData& block = sharedData();
    // With three gauges, the first connect does the set-up and the count rises to 3; only the
    // third disconnect brings it back to 0 and shuts the module down.
    if (block.getInt(kSlotInitRefCount) == 0) {
        noteSpineStep("initModule");
        // This is the frame thread: its writes never wait long for a lock
        // another simulator holds; the load's own writes wait a bounded time.
        platform::win::setThreadLockWait(SettingsStore::kFrameLockWait);
        platform::win::LockWaitScope loadWait(SettingsStore::kLoadLockWait);
        // A start within the same module load begins from fresh objects.
        destroyMainObjects();
        words.startupDone = false;
        words.cockpitStateSaved = false;
        words.mcduWindowOpened = false;

        block.setInt(kSlotKeyboardReady, initKeyboard() ? 1 : 0);
        configSetMenuName(kProductMenuName, moduleInstance());
        // Shares the block under a name; the last disconnect withdraws that name again.
        platform::gauge::registerNamedBlock(&block, kSharedBlockTypeCode, kSharedBlockName);
        platform::gauge::registerKeyEventHandler(onHostKeyEvent, nullptr);
        block.setInt(kSlotNdRoseWithoutMap, 0);
        block.setInt(kSlotAthrFollowsModule, 1);
        words.folderHeldAtLoad = !SettingsStore::removeLeftoverWrites();
        // Replaces the longer load wait for the rest of this block, so that a folder held by
        // another process does not cost the full wait at each later access.
        if (words.folderHeldAtLoad) platform::win::setThreadLockWait(SettingsStore::kFrameLockWait);
        SettingsStore::completeCutShortSave();
        // Made ahead of the other main objects, so it is already in its slot while they are being
        // constructed.
        createSoundManager();
        createMainObjects();
    }
    block.setInt(kSlotInitRefCount, block.getInt(kSlotInitRefCount) + 1);
}

void shutdownModule() {
    SharedData& block = sharedData();
    // Without this the count would fall to -1, and the next connect would skip the set-up and
    // merely bring it back to 0.
    if (block.getInt(kSlotInitRefCount) <= 0) return;   // a disconnect without a connect

    // The save belongs to the first disconnect, while the count may still be above zero and every
    // main object still exists.
    if (!words.cockpitStateSaved) {
        // The last save has no later frame to be tried again in: it may wait, boundedly.
        platform::win::LockWaitScope closeWait(SettingsStore::kLoadLockWait);
        noteSpineStep("SettingsStore::saveCockpitState");
        SettingsStore::saveCockpitState(0);
        words.cockpitStateSaved = true;
    }
    noteSpineStep("SimVars::setEngineModeSelector");
    // Unlike the save, this happens at each counted disconnect, and after the save.
    SimVars::setEngineModeSelector(0);

    block.setInt(kSlotInitRefCount, block.getInt(kSlotInitRefCount) - 1);
    // Other gauges are still connected, so the registrations and objects below must stay.
    if (block.getInt(kSlotInitRefCount) != 0) return;

    noteSpineStep("shutdownModule");
    // No more frames need protecting from a long wait; the next first connect sets the short frame
    // wait again.
    platform::win::setThreadLockWait(platform::win::kLockWaitUnbounded);
    platform::gauge::unregisterNamedVariable(kSharedBlockName);
    platform::gauge::unregisterKeyEventHandler(onHostKeyEvent);
    configResetMenuName();
    // Both sound objects outlive this shutdown, so their sounds are stopped explicitly and not
    // left to a destructor.
    if (auto* sound = slot<SoundManager>(kSlotSoundManager)) sound->stopLoopingSounds();
    if (auto* noise = slot<CockpitNoise>(kSlotCockpitNoise)) noise->stopSounds();
    releaseKeyboard();
    if (isRmpHardwarePresent()) blankRmpHardware();
    destroySlot<AircraftState>(kSlotAircraftState);
    stopAndDestroySlot<FcuHardwareLink>(kSlotFcuHardwareLink);
    closeFsuipcLink();
    block.setInt(kSlotHardwareStopped, 1);
    stopAndDestroySlot<EhidClient>(kSlotEhidClient);
    if (messageWindowExists()) destroyMessageWindow();
}

void runGaugeService(platform::gauge::GaugeHeader*, std::int32_t service, std::uintptr_t) {
    using namespace platform::gauge;
    if (service == kServiceConnectToWindow) {
        initModule();
        // Every connect restarts both clocks. After one at 100.0, a service at 100.0 does not
        // step, so the start-up settings load only once the time moves on.
        double now = refreshSimulationTime();
        words.tickBase = now;
        words.lastStepTime = now;
        return;
    }
    if (service == kServiceDisconnect) {
        shutdownModule();
        return;
    }

    // This and the APU sound run for every remaining service, even while the simulation time
    // stands still and before the check that the module is started.
    noteSpineStep("updateEngineStart");
    updateEngineStart();
    if (auto* apu = slot<Apu>(kSlotApu)) { noteSpineStep("Apu::updateSound"); apu->updateSound(); }

    // Only started modules step; a service that reaches a stopped module does nothing more.
    if (sharedData().getInt(kSlotInitRefCount) <= 0) return;
    double now = refreshSimulationTime();
    // Several gauges calling at time 200.5 cause a single step. Any difference counts, so a time
    // that jumps back steps too.
    if (now == words.lastStepTime) return;
    runStep(now);
}

// Both routers see each event, in this order, and the result is 0 whatever they did with it.
std::int32_t onHostKeyEvent(std::uint32_t event, std::int32_t value, void*) {
    routeSimKeyEvent(event, value);
    routeThrottleAndClickEvents(event, value);
    return 0;
}

void updateFmgcPredictions() {
    // Nothing is predicted on the ground, yet runStep still moves its base on, so the first update
    // after lift-off may wait for the rest of an interval.
    if (SimVars::isOnGround()) return;
    Fmgc* fmgc = slot<Fmgc>(kSlotFmgc);
    if (!fmgc) return;
    noteSpineStep("updateFmgcPredictions");
    fmgc->updateClimbPrediction();
    fmgc->updateLevelOffPrediction();
}
