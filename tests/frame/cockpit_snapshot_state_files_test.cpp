// The cockpit snapshot's last step: the FMGC and the MCDU write their state
// file, the path the snapshot fixed; and the FMGC's first frame reads it back.
#include <gtest/gtest.h>

#include "fm/fmgc_state_file.h"
#include "fm/mcdu_state_file.h"
#include "frame/base/settings_store.h"
#include "tests/fm/state_file_fixture.h"
#include "tests/platform/child_process.h"

namespace {

class SnapshotStateFilesTest : public StateFileTest {
protected:
    void TearDown() override {
        setMcduStateWriter(nullptr);
        StateFileTest::TearDown();
    }
    std::string fmgcFile() { return folder.get(std::string(kFmgcFolder) + "/fmgc.cfg"); }
    void smallPlan() {
        addLeg(active(), "EDDF", kLegAirport, kUsageEnRoute);
        addLeg(active(), "CHA", kLegIntersection, kUsageEnRoute);
        addLeg(active(), "EDDM", kLegAirport, kUsageEnRoute);
        addMarker(active(), u"END OF F-PLN", kLegEnd);
        active().ArrivalIndex = 2;
        active().NextWaypoint = 2;
    }
};

TEST_F(SnapshotStateFilesTest, TheSaveHandsItsPathToTheFmgcAndMcduWriters) {
    std::vector<std::string> mcduSaves;
    setMcduStateWriter([&](const char* path) {
        mcduSaves.push_back(path);
        McduStateFields fields;
        fields.flightNumber = u"VT610";
        return saveMcduState(path, fields, fmgc());
    });
    smallPlan();
    fmgc().v2 = 151;
    SettingsStore::setSaveEnabled(true);
    sim->disconnect(1);   // the first disconnect saves

    ASSERT_EQ(mcduSaves.size(), 1u);
    EXPECT_EQ(mcduSaves[0], kFmgcFile);
    EXPECT_STREQ(SettingsStore::stateFilePath(), kFmgcFile);
    const std::string text = fmgcFile();
    for (const char* key : {"[FMGC]", "V2=151", "TransitionAltitude=18000", "[Flight Plan]", "WPT001-Name=CHA",
                            "NextWaypoint=2", "[MCDU]", "FlightNumber=VT610"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key << " in\n" << text;
    }

    // The MCDU's own save ("FMGC SAVED") keeps to the FCU and the FMGC.
    fmgc().v2 = 152;
    SettingsStore::saveCockpitState(1);
    EXPECT_EQ(mcduSaves.size(), 1u);
    EXPECT_NE(fmgcFile().find("V2=152"), std::string::npos);
}

TEST_F(SnapshotStateFilesTest, TheFirstFrameLoadsTheLoadedFlightOrElseTheFmgcFile) {
    smallPlan();
    fmgc().v1 = 133;
    ASSERT_EQ(saveFmgcState(fmgc(), kFmgcFile), 1);
    fmgc().v1 = 134;
    std::filesystem::create_directories(folder.local("Flights"));
    ASSERT_EQ(saveFmgcState(fmgc(), "Flights\\Saved.FLT"), 1);
    fmgc().resetFlightData(1);

    // No MCDU, no load.
    Fmgc::FrameLinks links;
    bool mcdu = false;
    links.mcduExists = [&] { return mcdu; };
    fmgc().setFrameLinks(links);
    sim->runFrame();
    EXPECT_EQ(active().LegCount, 0);

    sim->configModule().flightPath = "Flights";
    sim->configModule().loadedFlightName = "Saved.FLT";
    mcdu = true;
    sim->runFrame();
    EXPECT_EQ(fmgc().getV1(), 134) << "the loaded flight holds FMGC data";
    EXPECT_EQ(nameOf(active().getActiveLeg()), "EDDM");
}

TEST_F(SnapshotStateFilesTest, AFlightWithoutFmgcDataLoadsTheFmgcFile) {
    smallPlan();
    fmgc().v1 = 133;
    ASSERT_EQ(saveFmgcState(fmgc(), kFmgcFile), 1);
    fmgc().resetFlightData(1);
    folder.put("Flights/Other.FLT", "[Main]\r\nTitle=Other\r\n");
    sim->configModule().flightPath = "Flights";
    sim->configModule().loadedFlightName = "Other.FLT";
    Fmgc::FrameLinks links;
    links.mcduExists = [] { return true; };
    fmgc().setFrameLinks(links);
    sim->runFrame();
    EXPECT_EQ(fmgc().getV1(), 133);
    EXPECT_EQ(nameOf(active().getArrivalLeg()), "EDDM");
}

// One cockpit save is two files: the FMGC data file, which holds the whole
// save with a copy of the cockpit keys, and then the settings file. A save
// killed between the two: the next load completes the settings file from the
// copy, so the cockpit and the FMGC come back from the same save.
TEST_F(SnapshotStateFilesTest, ASaveKilledBetweenItsFilesLoadsBackAsOneSave) {
    const std::string prefs = folder.local("Lumavesta/Veltra/Prefs.cfg");
    const auto costIndexSaved = [] { return SettingsStore::readIntOr("T610_DATA", "CostIndex", -1); };
    SettingsStore::setSaveEnabled(true);
    fmgc().setCostIndex(10);
    fmgc().v2 = 110;
    ASSERT_TRUE(SettingsStore::saveCockpitState(0));
    ASSERT_EQ(costIndexSaved(), 10);

    fmgc().setCostIndex(20);
    fmgc().v2 = 120;
    {
        // The settings folder held: the save stops between its two files, and is killed there.
        veltra_test::HeldFolderLock other(prefs.c_str());
        ASSERT_TRUE(other.held());
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            platform::win::setThreadLockWait(platform::win::kLockWaitUnbounded);
            SettingsStore::saveCockpitState(0);
            ::_exit(0);
        }
        bool written = false;
        for (int i = 0; i < 10000 && !written; ++i) {
            written = fmgcFile().find("V2=120") != std::string::npos;
            if (!written) ::usleep(1000);
        }
        ::kill(saver, SIGKILL);
        EXPECT_EQ(veltra_test::exitStatusOf(saver), -1) << "killed, not finished";
        ASSERT_TRUE(written) << "the FMGC data file was written first";
    }
    ASSERT_EQ(costIndexSaved(), 10) << "the settings file is one save behind";

    // The next load: the cockpit is the one of the FMGC's save.
    SettingsStore::setSaveEnabled(false);
    sim.reset();
    host::HostOptions options;
    options.hostFolder = folder.root();
    start({"System", "Flight Control Unit"}, options);
    EXPECT_EQ(costIndexSaved(), 20);
    std::string generation;
    ASSERT_TRUE(SettingsStore::readText("T610_DATA", "SaveGeneration", &generation));
    EXPECT_NE(fmgcFile().find("SaveGeneration=" + generation), std::string::npos);
    EXPECT_NE(fmgcFile().find("V2=120"), std::string::npos);

    // A settings file a hand changed afterwards (its generation kept) is taken as it is.
    ASSERT_TRUE(SettingsStore::writeInt("T610_DATA", "CostIndex", 35));
    sim.reset();
    start({"System", "Flight Control Unit"}, options);
    EXPECT_EQ(costIndexSaved(), 35);
}

}  // namespace
