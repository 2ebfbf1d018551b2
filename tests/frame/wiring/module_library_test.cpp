// The module as a host loads it: the shared library opened by path.
#include <cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <vector>

#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/shared_block.h"
#include "tests/platform/temp_folder.h"

namespace token = platform::gauge::token;
namespace shared_block = platform::gauge::shared_block;
#include "tests/host/database_host_folder.h"
#include "tests/host/picture_pixels.h"

namespace {

TEST(ModuleLibraryTest, LoadsRunsAndUnloadsTwice) {
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    ASSERT_TRUE(panel) << error;
    for (int load = 0; load < 2; ++load) {
        // The library the last host unloaded is gone: nothing the module keeps
        // (a thread-local object with a destructor, say) pins it, so a new
        // load starts from the library's own initial state.
        if (void* still = ::dlopen(VELTRA_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD)) {
            ::dlclose(still);
            ADD_FAILURE() << "the unloaded module's library is still loaded";
        }
        // A folder of its own: the module saves the cockpit and FMGC state into the host folder.
        veltra_test::TempFolder folder{"veltra-module-library-"};
        host::HostOptions options;
        options.hostFolder = folder.path().string();
        host::SimHost sim(options);
        sim.clock().set(2000.0);
        sim.tokens().setDouble(token::kOnGround, 1.0);
        ASSERT_TRUE(sim.load(host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH), *panel)) << sim.error();
        EXPECT_EQ(sim.instanceCount(), 44u);
        const auto* block = sim.named().findBlock(shared_block::kSharedBlockName);
        ASSERT_NE(block, nullptr);
        auto* words = static_cast<const std::intptr_t*>(block->address);
        EXPECT_EQ(words[shared_block::kSlotInitRefCount], 20) << "every forwarding gauge counts one start";
        for (int slot = shared_block::kFirstObjectSlot; slot <= shared_block::kLastObjectSlot; ++slot) EXPECT_NE(words[slot], 0) << slot;
        EXPECT_TRUE(sim.keyEvents().hasHook());
        sim.runFrames(36);
        sim.unload();
        EXPECT_EQ(sim.named().findBlock(shared_block::kSharedBlockName), nullptr);
        EXPECT_FALSE(sim.keyEvents().hasHook());
        // The FMGC's first frame (with the MCDU on the panel) also asks for the loaded flight.
        std::vector<host::ConfigModuleCall> menu;
        for (const auto& call : sim.configModule().calls) {
            if (call.function == "SetMenuName" || call.function == "ResetMenuName") menu.push_back(call);
        }
        ASSERT_EQ(menu.size(), 2u) << "a fresh load starts once and stops once";
        EXPECT_EQ(menu[0].function, "SetMenuName");
        EXPECT_NE(menu[0].instance, nullptr);
        EXPECT_EQ(menu[1].function, "ResetMenuName");
    }
}

TEST(ModuleLibraryTest, TheMainScenarioRuns) {
    host::flight::FlightSimulation aircraft;
    // A host folder with the navigation database, as the main job has.
    DatabaseHostFolder hostFolder;
    const host::HostOptions options = hostFolder.options();
    host::SimHost sim(options);
    aircraft.attach(sim);
    std::ostringstream out;
    host::ScenarioRunner runner(
        sim, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); }, VELTRA_SOURCE_DIR "/scenarios", out);
    runner.setFlight(&aircraft);
    veltra_test::TempFolder output{"veltra-main-"};
    const std::filesystem::path& folder = output.path();
    runner.setOutputFolder(folder.string());
    runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/first-flight.scn")) << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0);
    EXPECT_NE(out.str().find("loaded: 44 gauges; shared block published, 15 main objects"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("unloaded: shared block not published; key-event hook not registered"), std::string::npos);
    for (const char* file : {"first-flight.csv", "first-flight-start.png", "first-flight-climb.png", "first-flight-end.png"}) {
        EXPECT_GT(std::filesystem::file_size(folder / file), 100u) << file;
    }
    // The system display on the ground and in level flight: full size, its data strip drawn.
    for (const char* file : {"first-flight-sd-parked.png", "first-flight-sd-level.png"}) {
        cairo_surface_t* image = cairo_image_surface_create_from_png((folder / file).string().c_str());
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << file;
        EXPECT_EQ(cairo_image_surface_get_width(image), 1024) << file;
        EXPECT_EQ(cairo_image_surface_get_height(image), 1024) << file;
        EXPECT_GT(picture_pixels::lit(image, 0, 930, 1024, 1024), 2000) << file << ": the data strip";
        EXPECT_GT(picture_pixels::lit(image, 0, 930, 340, 1024), 500) << file << ": the temperatures";
        cairo_surface_destroy(image);
    }
}

}  // namespace
