// The pilot's ND selectors in a scenario: the mode line turns the EFIS mode
// selector and the range line reaches the cockpit's shared block, the navigation
// display follows them on its next frames, and lines it cannot take say why.
#include <gtest/gtest.h>

#include <sstream>

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/gauge_table.h"
#include "host/scenario.h"
#include "tests/host/database_host_folder.h"

namespace {

class NdScenarioTest : public ::testing::Test {
protected:
    NdScenarioTest() {
        // The installed host folder without saved cockpit state: the EFIS
        // selectors start where a fresh cockpit has them.
        sim = std::make_unique<host::SimHost>(folder.options());
        runner = std::make_unique<host::ScenarioRunner>(
            *sim, [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); }, root(), log);
    }
    ~NdScenarioTest() override { sim->unload(); }
    std::string root() const { return folder.path(); }

    DatabaseHostFolder folder;
    std::unique_ptr<host::SimHost> sim;
    std::ostringstream log;
    std::unique_ptr<host::ScenarioRunner> runner;
};

TEST_F(NdScenarioTest, ModeAndRangeLinesReachTheDisplaysSelections) {
    ASSERT_TRUE(runner->run("panel " VELTRA_SOURCE_DIR "/data/panels/default.pnl\nload\nframes 40\n")) << runner->error();
    // The aircraft's ND takes the mode from the EFIS selector when it moves:
    // a fresh cockpit's ROSE ILS.
    EXPECT_EQ(sharedData().getInt(kSlotNdMode), 1);
    ASSERT_TRUE(runner->run("nd mode plan\nnd range 80\nframes 2\n")) << runner->error();
    EXPECT_EQ(sharedData().getInt(kSlotNdMode), 2);
    EXPECT_EQ(sharedData().getFloat(kSlotNdRange), 80.0f);
    // The mode line turns the EFIS selector: the display's map and course words follow it,
    // so PLAN draws its plan and ROSE VOR its course without the map.
    struct Words {
        const char* mode;
        int selector, ndMode, map, roseWithoutMap;
    };
    for (const Words& w : {Words{"plan", 4, 2, 1, 0}, Words{"vor", 1, 1, 0, 1}, Words{"arc", 3, 0, 1, 0},
                           Words{"ls", 0, 1, 0, 1}, Words{"nav", 2, 1, 1, 0}}) {
        SCOPED_TRACE(w.mode);
        ASSERT_TRUE(runner->run(std::string("nd mode ") + w.mode + "\nframes 6\n")) << runner->error();
        EXPECT_EQ(sim->named().getByName("LV_EfisMode"), w.selector);
        EXPECT_EQ(sharedData().getInt(kSlotNdMode), w.ndMode);
        EXPECT_EQ(sharedData().getInt(kSlotNdMapDrawn), w.map);
        EXPECT_EQ(sharedData().getInt(kSlotNdRoseWithoutMap), w.roseWithoutMap);
    }

    struct Case {
        const char* line;
        const char* why;
    };
    for (const Case& c : {Case{"nd mode sideways", "arc or plan"}, Case{"nd range 3", "from 5 to 640"},
                          Case{"nd range 12x", "nd range <NM>"}, Case{"nd brightness 1", "nd mode or nd range"}}) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(runner->run(std::string(c.line) + "\n"));
        EXPECT_NE(runner->error().find(c.why), std::string::npos) << runner->error();
    }
    EXPECT_EQ(sharedData().getFloat(kSlotNdRange), 80.0f) << "a refused line changes nothing";
}

}  // namespace
