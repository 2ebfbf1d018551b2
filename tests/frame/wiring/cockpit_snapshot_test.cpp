// The cockpit snapshot written at the panel's close and read back by its owners.
#include <gtest/gtest.h>

#include "ecam/ecam_warnings.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "panels/efis_control_panel.h"
#include "platform/gauge/host_tokens.h"
#include "systems/aircraft_state.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace token = platform::gauge::token;

namespace {

const char* const kPrefs = "Lumavesta/Veltra/Prefs.cfg";

// The settings file lives in a temporary host folder belonging to the fixture, so a test sees only
// what it wrote itself or what its own run saved.
class SnapshotTest : public SpineTest {
protected:
    void startHere() {
        host::HostOptions options;
        options.hostFolder = folder.root();
        start({"System", "Flight Control Unit"}, options);
        sim->tokens().setDouble(token::kEngineCount, 2);   // two engines, seen at the next refresh
        sim->runFrame();
    }
    // Dereferences the shared pointer without a check, so startHere() must have run first.
    EcamWarnings& ecam() { return *sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }
    veltra_test::TempHostFolder folder;
};

TEST_F(SnapshotTest, TheFullSaveWritesEveryGroupInOrderAndReadsBack) {
    startHere();
    // Has to come before the disconnect, because nothing is written while saving is disabled.
    SettingsStore::setSaveEnabled(true);
    setEfisMode(3);
    setEfisRange(4);
    sharedData().setInt(kSlotEfisAirport, 1);
    sharedData().setInt(kSlotBaroStandard, 1);
    sharedData().setFloat(kSlotPfdBrightness, 0.75f);
    ecam().setSeatBeltsSwitch(2);
    ecam().setHydPumpSwitch(1, 0);
    sim->disconnect(1);   // the first disconnect saves

    std::string text = folder.get(kPrefs);
    const char* order[] = {"FCU_ManagedSpeed=", "FCU_Autoland=", "FCU_SpeedMode=", "FADEC_Mode_0=1", "FADEC_TLA_1=",
                           "MCP_Airport=1",     "ND_Mode=3",     "ND_Range=4",     "SeatBeltSign=2", "BaroStandard=1",
                           "CostIndex=",        "PFD_Brightness=0.75", "SD_Brightness=", "Battery1=",
                           "GPU_Energy=",       "BluePump=0",    "PTU=1"};
    std::size_t at = 0;
    for (const char* key : order) {
        // The search resumes at the previous match, so a key that exists only further up is not
        // found. That turns a plain presence check into a check of the order.
        std::size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " missing or out of order in\n" << text;
        at = found;
    }
    // With two engines the file holds indices 0 and 1, so index 2 would belong to a third.
    EXPECT_EQ(text.find("FADEC_Mode_2"), std::string::npos) << "only the host's engines";

    SettingsStore::EfisPanelState efis{};
    SettingsStore::readEfisPanelState(&efis);
    EXPECT_EQ(efis.mode, 3);
    EXPECT_EQ(efis.range, 4);
    EXPECT_EQ(efis.airport, 1);
    EXPECT_DOUBLE_EQ(SettingsStore::readPfdBrightness(), 0.75);
    // Neither value can be 7 after a successful read, so the 0 expected for format must have been
    // stored by the reader and is not just a leftover.
    int format = 7, standard = 7;
    SettingsStore::readBaroState(&format, &standard);
    EXPECT_EQ(format, 0);
    EXPECT_EQ(standard, 1);
}

TEST_F(SnapshotTest, TheMcduSaveKeepsToTheFcuAndNothingIsSavedUnlessEnabled) {
    startHere();
    SettingsStore::saveCockpitState(0);
    // The start-up settings consume the cold-and-dark request; the snapshot writes nothing.
    EXPECT_EQ(folder.get(kPrefs).find("T610_DATA"), std::string::npos) << "saving never enabled in this load";
    SettingsStore::setSaveEnabled(true);
    // Argument 1 writes the FCU and FADEC keys but neither the ND nor the overhead ones, unlike
    // the full save at disconnect.
    SettingsStore::saveCockpitState(1);
    std::string text = folder.get(kPrefs);
    EXPECT_NE(text.find("FCU_VerticalSpeed="), std::string::npos);
    EXPECT_NE(text.find("FADEC_TLA_0="), std::string::npos);
    EXPECT_EQ(text.find("ND_Mode"), std::string::npos);
    EXPECT_EQ(text.find("PTU"), std::string::npos);
    EXPECT_STREQ(SettingsStore::stateFilePath(), "Lumavesta\\Veltra\\FMGC\\T610\\fmgc.cfg");
}

TEST_F(SnapshotTest, ReadersGiveTheirDefaultsAndPresence) {
    // No module is started here: the readers work straight from the file. It leaves out some keys,
    // such as CostIndex and PFD_Brightness, and gives ND_Brightness a text that is no number.
    folder.put(kPrefs, "[T610_DATA]\r\nPerfFactor=1.5\r\nFADEC_Mode_0=4\r\nFADEC_TLA_0=22.5\r\nND_Brightness=garbage\r\n");
    int cost = -1;
    double perf = 0.0;
    // PerfFactor alone is enough for the reader to report true, and cost still holds the -1 it was
    // seeded with because its key is absent.
    EXPECT_TRUE(SettingsStore::readPerformanceSettings(&cost, &perf));
    EXPECT_DOUBLE_EQ(perf, 1.5);
    EXPECT_EQ(cost, -1);
    EXPECT_EQ(SettingsStore::readFadecMode(0), 4);
    EXPECT_DOUBLE_EQ(SettingsStore::readFadecTla(0), 22.5);
    // Engine 1 has no keys in the file, so it gets the defaults: mode 1 and lever angle 0.
    EXPECT_EQ(SettingsStore::readFadecMode(1), 1);
    EXPECT_DOUBLE_EQ(SettingsStore::readFadecTla(1), 0.0);
    EXPECT_DOUBLE_EQ(SettingsStore::readPfdBrightness(), -1.0);
    EXPECT_DOUBLE_EQ(SettingsStore::readNdBrightness(), 1.0);
    EXPECT_EQ(SettingsStore::readApuGenerator(), 1);
    EXPECT_EQ(SettingsStore::readFcuAutopilot(), 0);
    // The file has none of the FCU's vertical keys, so the reader returns false and the seeded
    // values survive. A caller can therefore preset its own defaults.
    int vs = 123, mode = 5, armed = 6, expedite = 7;
    EXPECT_FALSE(SettingsStore::readFcuVerticalState(&mode, &armed, &expedite, &vs));
    EXPECT_EQ(vs, 123);
    EXPECT_EQ(mode, 5);
}

TEST_F(SnapshotTest, OverheadRestoreTogglesBatteriesAndAppliesGroundPowerOnlyWhenConnected) {
    startHere();
    struct Case {
        const char* text;
        double hostBattery;
        int battery1, gpu, energy;
    };
    // Without saved batteries (a first start) they follow the host's master.
    const Case cases[] = {
        {"[T610_DATA]\r\nGPU_Available=0\r\nGPU_Energy=1\r\n", 0.0, 0, 0, 0},
        {"[T610_DATA]\r\nGPU_Available=0\r\n", 1.0, 1, 0, 0},
        {"[T610_DATA]\r\nBattery1=0\r\nGPU_Available=1\r\nGPU_Energy=1\r\n", 1.0, 0, 1, 1},
        {"[T610_DATA]\r\nBattery1=1\r\n", 0.0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        folder.put(kPrefs, c.text);
        sim->tokens().setDouble(token::kBatteryMaster, c.hostBattery);
        // The aircraft is started once for the whole table, so the switch is put back for each
        // row. The batteries are not: the second row leaves battery 1 on, and the third has to
        // turn it off although the host's master is on.
        ecam().setExternalPowerSwitch(0);
        SettingsStore::readOverheadState();
        // Battery1 in the file is index 0 here.
        EXPECT_EQ(ecam().isBatteryOn(0), c.battery1) << c.text;
        EXPECT_EQ(sharedData().getPointer<AircraftState>(kSlotAircraftState)->isGpuConnected(), c.gpu);
        EXPECT_EQ(ecam().getExternalPowerSwitch(), c.energy);
        EXPECT_EQ(ecam().getPtuSwitch(), 1);
    }
}

}  // namespace
