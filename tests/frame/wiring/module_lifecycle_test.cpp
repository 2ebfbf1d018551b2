// The module's start, step and stop, driven through the stand-in host.
#include "frame/wiring/module_lifecycle.h"

#include "fm/fmgc.h"
#include "frame/base/module_context.h"
#include "frame/base/shared_data.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace token = platform::gauge::token;

namespace {

using platform::gauge::kServicePostDraw;
using platform::gauge::kServicePreDraw;
using platform::gauge::kServicePreUpdate;

// Takes the module through connecting, running and disconnecting gauges in a simulated host and
// checks its start, its per-frame step and its stop. Gauges other than System are counted: the
// first to connect creates the main objects and the last to leave shuts them down. The System
// gauge is not counted, but it binds the shared block that getSharedData() returns. Each frame
// sends several services to each gauge, yet the main step runs once per new simulation time. The
// tests read this from the fixture's log of steps through count(), and from shared slots, the key
// event hook and the host's windows.
const char* const kFcu = "Flight Control Unit";
const char* const kBaro = "Baro";
const char* const kFlaps = "Flap Lever";

// Relies on the main objects having consecutive slot numbers from kSlotFmgc to
// kSlotSwitchToggleSync. The sound manager is checked by itself after the loop. One empty slot is
// enough for false, so a false result does not mean that all objects are gone.
bool mainObjectsExist() {
    for (int slot = kSlotFmgc; slot <= kSlotSwitchToggleSync; ++slot) {
        if (!sharedData().getPointer<void>(slot)) return false;
    }
    return sharedData().getPointer<void>(kSlotSoundManager) != nullptr;
}

TEST_F(SpineTest, StartsAtFirstConnectAndStopsAtLastDisconnect) {
    start({"System", kFcu, kBaro});
    EXPECT_EQ(count("initModule"), 1);
    // Three gauges are connected but the count is 2, because the System gauge does not take part
    // in it.
    EXPECT_EQ(sharedData().getInt(kSlotInitRefCount), 2);
    EXPECT_TRUE(mainObjectsExist());
    EXPECT_NE(engineControlObject(), nullptr);
    EXPECT_EQ(sharedData().getInt(kSlotAthrFollowsModule), 1);
    ASSERT_NE(sim->named().findBlock("MIRO_SHARED_DATA"), nullptr);
    EXPECT_EQ(sim->named().findBlock("MIRO_SHARED_DATA")->address, &sharedData());
    EXPECT_EQ(sim->named().findBlock("MIRO_SHARED_DATA")->typeCode, 0x24);
    EXPECT_TRUE(sim->keyEvents().hasHook());
    ASSERT_EQ(sim->configModule().calls.size(), 1u);
    EXPECT_EQ(sim->configModule().calls[0].function, "SetMenuName");
    EXPECT_EQ(sim->configModule().calls[0].text, "Veltra T610");
    EXPECT_EQ(getSharedData(), &sharedData());

    sim->runFrames(3);
    EXPECT_EQ(count("AutoflightLogic::update"), 3);

    auto& config = sim->configModule();
    sim->unload();
    EXPECT_EQ(count("shutdownModule"), 1);
    EXPECT_EQ(count("SettingsStore::saveCockpitState"), 1);
    EXPECT_EQ(sim->named().findBlock(kSharedBlockName), nullptr);
    EXPECT_FALSE(sim->keyEvents().hasHook());
    EXPECT_EQ(config.calls.back().function, "ResetMenuName");
    EXPECT_EQ(getModuleContext(), nullptr);
}

TEST_F(SpineTest, TheFourteenUpdatesRunInTheirOrder) {
    start({"System", kFcu});
    // Drops the steps logged during the start, so the list below comes from a single frame.
    steps().clear();
    sim->runFrame();
    std::vector<std::string> updates;
    for (const auto& s : steps()) {
        // The search for "::update" would also match Apu::updateSound, which runs on every service
        // and not once per step, so it is left out. The fuel update is a free function without
        // "::" and needs the exact match below.
        if (s.find("::update") != std::string::npos && s != "Apu::updateSound") updates.push_back(s);
        if (s == "updateFuelSystem") updates.push_back(s);
    }
    const std::vector<std::string> expected = {
        "AutoflightLogic::update", "ThrustLevers::update", "Fmgc::update",     "FbwControlLaws::update",
        "FlapsSpeedbrake::update", "EcamWarnings::update", "GpwsCallouts::update", "SdPageSelector::update",
        "Apu::update",             "NavMapCache::update",  "updateFuelSystem", "CockpitNoise::update",
        "AircraftState::update",   "SwitchToggleSync::update",
    };
    EXPECT_EQ(updates, expected);
}

// The two forwarding gauges are enough to create the objects and run the step. What depends on the
// System gauge stays undone: no shared block is bound, no data file loaded and no simFrameUpdate
// made.
TEST_F(SpineTest, WithoutSystemGaugeTheModuleRunsButNeverBindsTheBlock) {
    start({kFcu, kBaro});
    sim->runFrames(5);
    EXPECT_TRUE(mainObjectsExist());
    EXPECT_EQ(count("AutoflightLogic::update"), 5);
    EXPECT_EQ(getSharedData(), nullptr);
    EXPECT_EQ(count("SimVars::simFrameUpdate"), 0);
    EXPECT_EQ(count("loadDataFile"), 0);
}

TEST_F(SpineTest, TwoSystemGaugesShareOneContextBoundOnce) {
    start({"System", kFcu, "System"});
    ModuleContext* context = getModuleContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(count("loadDataFile"), 1);
    EXPECT_EQ(getSharedData(), &sharedData());

    // The System gauges are instances 0 and 2. Taking one away must leave the context in place for
    // the other; it goes with the last one, although the Flight Control Unit is still connected.
    sim->disconnect(2);
    EXPECT_EQ(getModuleContext(), context);
    sim->disconnect(0);
    EXPECT_EQ(getModuleContext(), nullptr);
    EXPECT_EQ(getSharedData(), nullptr);
}

// Here the start comes from a forwarding gauge, before a System gauge exists. The System gauge
// that follows must bind the block without starting the module a second time.
TEST_F(SpineTest, ForwardingGaugesConnectedBeforeTheSystemGauge) {
    start({kFcu, kBaro, "System"});
    EXPECT_EQ(count("initModule"), 1);
    EXPECT_TRUE(mainObjectsExist());
    EXPECT_EQ(getSharedData(), &sharedData());
    steps().clear();
    sim->runFrames(2);
    EXPECT_EQ(count("SimVars::simFrameUpdate"), 2 * 3);   // services 6, 10 and 11 of the System gauge
}

TEST_F(SpineTest, SharedDataIsNullUntilTheSystemGaugePreInstall) {
    std::string text = "window 0 2d visible main\ngauge 0 Flight Control Unit\ngauge 0 System\n";
    auto panel = host::PanelDescription::parse(text, nullptr);
    ASSERT_TRUE(panel);
    sim = std::make_unique<host::SimHost>();
    bool checked = false;
    // The observer has to be in place before load() connects the gauges, so this test builds its
    // host by hand. Instance 1 is the System gauge, the second in the panel text. By then the
    // Flight Control Unit has already created the main objects, but the block is not bound yet.
    // The flag proves that the check ran at all.
    sim->setServiceObserver([&](std::size_t instance, std::int32_t service) {
        if (instance == 1 && service == platform::gauge::kServicePreInstall && !checked) {
            checked = true;
            EXPECT_EQ(getSharedData(), nullptr);
            EXPECT_NE(getModuleContext(), nullptr);
            EXPECT_TRUE(mainObjectsExist());
        }
    });
    ASSERT_TRUE(sim->load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel));
    EXPECT_TRUE(checked);
    EXPECT_EQ(getSharedData(), &sharedData());
}

TEST_F(SpineTest, FirstDisconnectOfTwoSavesTheCockpitAndOnlyTheLastStops) {
    start({"System", kFcu, kBaro});
    sim->disconnect(1);
    // The cockpit is saved at the first disconnect after a start, not at the stop. Here the count
    // goes from 2 to 1, the save is made, and the module keeps its objects and goes on stepping.
    // The second disconnect does not save again, while the engine mode selector is set on both.
    EXPECT_EQ(count("SettingsStore::saveCockpitState"), 1);
    EXPECT_EQ(count("SimVars::setEngineModeSelector"), 1);
    EXPECT_EQ(count("shutdownModule"), 0);
    EXPECT_TRUE(sim->keyEvents().hasHook());
    EXPECT_TRUE(mainObjectsExist());
    sim->runFrame();
    EXPECT_EQ(count("AutoflightLogic::update"), 1);

    sim->disconnect(2);
    EXPECT_EQ(count("SettingsStore::saveCockpitState"), 1);
    EXPECT_EQ(count("SimVars::setEngineModeSelector"), 2);
    EXPECT_EQ(count("shutdownModule"), 1);
    EXPECT_FALSE(sim->keyEvents().hasHook());
    EXPECT_EQ(sharedData().getInt(kSlotInitRefCount), 0);
    EXPECT_EQ(sharedData().getInt(kSlotHardwareStopped), 1);

    // A stray disconnect or service after the stop changes nothing.
    sim->service(1, platform::gauge::kServiceDisconnect);
    sim->runFrame();
    EXPECT_EQ(count("shutdownModule"), 1);
    EXPECT_EQ(count("AutoflightLogic::update"), 1);
}

TEST_F(SpineTest, SeveralServicesPerFrameStepOncePerNewTime) {
    start({"System", kFcu, kBaro, kFlaps});
    steps().clear();
    sim->runFrame();   // 6, 10 and 11 to three forwarding gauges
    EXPECT_EQ(count("AutoflightLogic::update"), 1);
    EXPECT_EQ(count("SwitchToggleSync::update"), 1);
    // Three services to each of three forwarding gauges make 9 calls. Just one of them found a new
    // time and ran the main step.
    EXPECT_EQ(count("updateEngineStart"), 9);
    EXPECT_EQ(count("Apu::updateSound"), 9);

    // More services at the same time: no step, but the engine start and APU sound on every call.
    for (std::int32_t service : {kServicePreUpdate, kServicePreDraw, kServicePostDraw}) sim->service(2, service);
    EXPECT_EQ(count("AutoflightLogic::update"), 1);
    EXPECT_EQ(count("updateEngineStart"), 12);
    EXPECT_EQ(count("Apu::updateSound"), 12);
}

TEST_F(SpineTest, PausedSimulationRunsNoStep) {
    start({"System", kFcu});
    sim->runFrame();
    steps().clear();
    // While paused the simulation time stands still, so no call finds a new time. The ten frames
    // still deliver 3 services each to the one forwarding gauge, which gives the 30 calls below.
    sim->clock().setPaused(true);
    sim->runFrames(10);
    EXPECT_EQ(count("AutoflightLogic::update"), 0);
    EXPECT_EQ(count("updateEngineStart"), 30);
    EXPECT_EQ(count("Apu::updateSound"), 30);

    sim->sendPilotEvent(66055, 0);   // pause off
    sim->runFrame();
    EXPECT_EQ(count("AutoflightLogic::update"), 1);
}

TEST_F(SpineTest, FmgcTickEveryFiveSecondsAirborneAndAfterTimeMovedBack) {
    start({"System", kFcu}, {}, 1000.0);
    sim->tokens().setDouble(token::kOnGround, 0.0);   // airborne
    sim->runFrames(18 * 5 - 1);          // 4.94 s
    EXPECT_EQ(count("updateFmgcPredictions"), 0);
    // The clock moves 18 frames a second. After 89 frames 4.94 s have passed, after 91 about 5.06
    // s, so the first tick falls near 1005.06.
    sim->runFrames(2);                   // past 5 s
    EXPECT_EQ(count("updateFmgcPredictions"), 1);

    int stepsBefore = count("AutoflightLogic::update");
    // The step runs whenever the time differs, so it goes on after a jump back. The tick needs 5 s
    // beyond its last time, which stays at 1005.06, so the 20 s from 500 to 520 bring none. At
    // about 1009 only 4 s have passed since that tick, at about 1011 nearly 6.
    sim->clock().set(500.0);
    sim->runFrames(18 * 20);
    EXPECT_EQ(count("AutoflightLogic::update"), stepsBefore + 18 * 20);
    EXPECT_EQ(count("updateFmgcPredictions"), 1);   // the base stays at the old time

    sim->clock().set(1009.0);   // within 5 s of the last tick at 1005.06
    sim->runFrame();
    EXPECT_EQ(count("updateFmgcPredictions"), 1);
    sim->clock().set(1011.0);
    sim->runFrame();
    EXPECT_EQ(count("updateFmgcPredictions"), 2);
}

TEST_F(SpineTest, NoPredictionsOnTheGround) {
    start({"System", kFcu});
    // Twelve seconds would be long enough for two ticks in the air, so a count of 0 comes from
    // being on the ground.
    sim->runFrames(18 * 12);
    EXPECT_EQ(count("updateFmgcPredictions"), 0);
}

TEST_F(SpineTest, NoEhidClientWithoutHardware) {
    start({"System", kFcu});
    sim->runFrames(2);
    EXPECT_EQ(sharedData().getPointer<void>(kSlotEhidClient), nullptr);
    EXPECT_EQ(sim->windows().openCount(kMcduHardwareWindow), 0);
}

TEST_F(SpineTest, McduHardwareOpensItsWindowUntilTheHostShowsIt) {
    veltra_test::TempHostFolder folder;
    // The MCDU needs both settings: a port other than 0 in the preferences and an accepted
    // identity under its registry key.
    folder.put("Lumavesta/Veltra/Prefs.cfg", "[Common]\r\nMCDUPortNumber=5555\r\n");
    folder.put("Registry.cfg", "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\MCDU]\r\nID=4711-0001\r\n");
    host::HostOptions options;
    options.hostFolder = folder.root();
    start({"System", kFcu}, options);
    EXPECT_NE(sharedData().getPointer<void>(kSlotEhidClient), nullptr);

    sim->runFrame();   // the step asks for the window; the host shows it after the callback
    EXPECT_EQ(sim->windows().openCount(kMcduHardwareWindow), 1);
    EXPECT_TRUE(sim->windows().isVisible(kMcduHardwareWindow));
    sim->runFrame();   // seen visible: never asked for again in this load
    // Closing the window by hand must not bring it back. The count of openings stays at 1 over
    // five more frames, because the module has already seen the window visible.
    sim->closeWindow(kMcduHardwareWindow);
    sim->runFrames(5);
    EXPECT_EQ(sim->windows().openCount(kMcduHardwareWindow), 1);
    // The host belongs to the fixture and would outlive the local folder. It is destroyed here, so
    // the module still has its host folder when it stops.
    sim.reset();
}

TEST_F(SpineTest, HardwareNeedsItsIdentityAndTheMcduItsPort) {
    struct Case {
        const char* settings;
        const char* registry;
        bool ehid;
    };
    // The first row has a good identity but port 0. The next two have a port, but 1234 and the
    // shortened 471 are not accepted. The last row has no MCDU port at all: the ECAM panel's
    // identity alone creates the client, yet the MCDU window stays closed in that case too.
    const Case cases[] = {
        {"MCDUPortNumber=0", "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\MCDU]\r\nID=4711", false},
        {"MCDUPortNumber=5555", "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\MCDU]\r\nID=1234", false},
        {"MCDUPortNumber=5555", "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\MCDU]\r\nID=471", false},
        {"", "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\ECAM_CP]\r\nID=4712", true},
    };
    for (const Case& c : cases) {
        veltra_test::TempHostFolder folder;
        folder.put("Lumavesta/Veltra/Prefs.cfg", std::string("[Common]\r\n") + c.settings + "\r\n");
        folder.put("Registry.cfg", std::string(c.registry) + "\r\n");
        host::HostOptions options;
        options.hostFolder = folder.root();
        start({"System", kFcu}, options);
        EXPECT_EQ(sharedData().getPointer<void>(kSlotEhidClient) != nullptr, c.ehid) << c.settings << " " << c.registry;
        sim->runFrame();
        EXPECT_EQ(sim->windows().openCount(kMcduHardwareWindow), 0);
        sim.reset();
    }
}

TEST_F(SpineTest, AMissingMainObjectIsSkipped) {
    start({"System", kFcu});
    delete sharedData().getPointer<Fmgc>(kSlotFmgc);
    // The slot must be emptied after the delete, because the step and the stop go by the slot and
    // would otherwise use a freed object.
    sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);
    sim->tokens().setDouble(token::kOnGround, 0.0);
    // Six seconds in the air are past the first tick at 5 s, so the missing predictions are due to
    // the empty slot and not to the time. The control laws, which come next in the order, still
    // run in each of the 108 frames.
    sim->runFrames(18 * 6);
    EXPECT_EQ(count("Fmgc::update"), 0);
    EXPECT_EQ(count("FbwControlLaws::update"), 18 * 6);
    EXPECT_EQ(count("updateFmgcPredictions"), 0);
    sim->unload();
    EXPECT_EQ(count("shutdownModule"), 1);
}

TEST_F(SpineTest, ASecondStartInOneLoadBeginsAfresh) {
    start({"System", kFcu});
    sim->runFrame();
    EXPECT_EQ(count("SettingsStore::loadStartupSettings"), 1);
    sim->disconnect(1);
    EXPECT_EQ(count("shutdownModule"), 1);
    // Both slots get values that differ from those after a start. Finding 0 and 1 below then
    // proves that the second start set them anew and did not keep what was there.
    sharedData().setInt(kSlotNdRoseWithoutMap, 1);
    sharedData().setInt(kSlotAthrFollowsModule, 0);

    sim->connect(1);
    ASSERT_TRUE(host::clickPopupButton(*sim, "CLOSE")) << "the fresh start warns of the missing database again";
    EXPECT_EQ(count("initModule"), 2);
    EXPECT_EQ(sharedData().getInt(kSlotNdRoseWithoutMap), 0);
    EXPECT_EQ(sharedData().getInt(kSlotAthrFollowsModule), 1);
    EXPECT_TRUE(mainObjectsExist());
    EXPECT_TRUE(sim->keyEvents().hasHook());
    EXPECT_NE(sim->named().findBlock(kSharedBlockName), nullptr);
    sim->runFrame();
    EXPECT_EQ(count("SettingsStore::loadStartupSettings"), 2);

    sim->disconnect(1);
    // One save for each start: the first came with the earlier disconnect, the second with this
    // one.
    EXPECT_EQ(count("SettingsStore::saveCockpitState"), 2);
}

TEST_F(SpineTest, HostKindFollowsTheExecutableFileName) {
    struct Case {
        const char* executable;
        HostKind kind;
    };
    // The whole file name counts, not a part of it: myfs9.exe contains fs9.exe but is another
    // host. FS2002.EXE shows that capital letters are accepted.
    for (Case c : {Case{"fs9.exe", kHostFs9}, Case{"FS2002.EXE", kHostFs2002}, Case{"myfs9.exe", kHostOther},
                   Case{"sim.exe", kHostOther}}) {
        host::HostOptions options;
        options.executableName = c.executable;
        start({"System", kFcu}, options);
        EXPECT_EQ(queryHostKind(), c.kind) << c.executable;
        sim.reset();
    }
}

}  // namespace
