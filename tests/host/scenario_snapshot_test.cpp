// Scenario commands for the panel on screen: snapshots and clicks.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "frame/base/module_load.h"
#include "frame/wiring/gauge_table.h"
#include "host/scenario.h"
#include "platform/gauge/panel_services.h"
#include "tests/platform/temp_folder.h"

namespace {

// Scripts load the module in process with the default panel, then draw parts of it into PNG files
// or click on its gauges. The tests judge a picture by its size, read back through cairo, and a
// click by the text in log. Two temporary folders keep the pictures apart from the state that the
// module saves. The members depend on their order: hostFolder comes before sim, and sim and log
// before runner.
class ScenarioSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        out = outFolder.path();
        runner.setOutputFolder(out.string());
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    }
    // Unloads while the runner, the log and the host folder still exist, as members are destroyed
    // only after TearDown.
    void TearDown() override {
        sim.unload();
    }
    bool run(const std::string& script) { return runner.run("panel " VELTRA_SOURCE_DIR "/data/panels/default.pnl\n" + script); }
    // Gives -1 by -1 for a picture that cannot be read. Cairo then returns a surface in an error
    // state and not null, so the status must be asked first, and the surface is destroyed either
    // way.
    static std::pair<int, int> sizeOf(const std::filesystem::path& png) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(png.string().c_str());
        std::pair<int, int> size{-1, -1};
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            size = {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
        }
        cairo_surface_destroy(s);
        return size;
    }
    veltra_test::TempFolder outFolder{"veltra-snap-"};
    std::filesystem::path out;
    // A host folder of its own: the module saves the cockpit and FMGC state into it.
    veltra_test::TempFolder hostFolder{"veltra-snap-host-"};
    // Static, because it is called to initialise sim while the fixture is still being built.
    static host::HostOptions optionsIn(const veltra_test::TempFolder& folder) {
        host::HostOptions options;
        options.hostFolder = folder.path().string();
        return options;
    }
    host::SimHost sim{optionsIn(hostFolder)};
    std::ostringstream log;
    host::ScenarioRunner runner{sim, [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); },
                                "", log};
};

TEST_F(ScenarioSnapshotTest, SnapshotsOfAGaugeAWindowAndThePanel) {
    ASSERT_TRUE(run("load\nframes 2\n"
                    "snapshot gauge baro.png of Baro\n"
                    "snapshot gauge baro2.png scale 2 of Baro\n"
                    "snapshot window 10 pedestal.png\n"
                    "snapshot panel panel.png scale 0.5\n"))
        << runner.error();
    auto baro = sizeOf(out / "baro.png");
    EXPECT_GT(baro.first, 1);
    // Scale 2 must give exactly twice the width, with no pixel of rounding.
    EXPECT_EQ(sizeOf(out / "baro2.png").first, 2 * baro.first);
    EXPECT_GT(sizeOf(out / "pedestal.png").first, baro.first);
    EXPECT_GT(sizeOf(out / "panel.png").second, 100);
}

// A click that meets no mouse area is no error: the script goes on and the log says so. A wrong
// name, button, number or file type stops it.
TEST_F(ScenarioSnapshotTest, ClicksAndBadLinesSayWhat) {
    ASSERT_TRUE(run("load\nclick 3 3 on Baro\n")) << runner.error();
    EXPECT_NE(log.str().find("click 3 3 on Baro: no area"), std::string::npos) << log.str();
    struct Case {
        const char* line;
        const char* error;
    };
    // 4294967306 is 2 to the power of 32 plus 10. Cut to 32 bits it would be window 10, which
    // exists, so the number must be refused before it is narrowed.
    for (Case c : {Case{"click 3 3 on Nothing", "no gauge \"Nothing\" on the panel"},
                   Case{"click 3 3 twice on Baro", "unknown mouse button 'twice'"},
                   Case{"click x 3 on Baro", "click needs a point"},
                   Case{"click 99999999999 3 on Baro", "click needs a point"},
                   Case{"hover 3 -99999999999 on Baro", "hover <x> <y> on <gauge name>"},
                   Case{"snapshot gauge baro.jpg of Baro", "snapshot needs a .png file"},
                   Case{"snapshot window 77 w.png", "no such window"},
                   Case{"snapshot window 4294967306 w.png", "no such window"},
                   Case{"snapshot panel p.png scale 100", "scale from 0.05 to 8"},
                   Case{"snapshot screen p.png", "snapshot gauge, window or panel"}}) {
        EXPECT_FALSE(runner.run(c.line)) << c.line;
        EXPECT_NE(runner.error().find(c.error), std::string::npos) << runner.error();
    }
}

}  // namespace
