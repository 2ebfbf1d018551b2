// The cockpit snapshot's last step: the FMGC and the MCDU write their state
// file, the path the snapshot fixed; and the FMGC's first frame reads it back.
#include <gtest/gtest.h>

#include "fm/fmgc_state_file.h"
#include "fm/mcdu_state_file.h"
#include "frame/base/settings_store.h"
#include "tests/fm/state_file_fixture.h"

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

}  // namespace
