// The message window in a scenario: the pilot resets the flight with its key
// command, the module's message pops up over the panel and pauses the host,
// and Escape closes it and lets the simulation run on.
#include <gtest/gtest.h>
#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "host/scenario.h"
#include "host/sim_host.h"
#include "tests/host/database_host_folder.h"

namespace {

TEST(MessageWindowScenario, TheResetMessagePausesUntilEscapeAndShowsOverThePanel) {
    DatabaseHostFolder hostFolder;
    host::HostOptions options;
    options.hostFolder = hostFolder.path();
    host::SimHost sim(options);
    std::ostringstream out;
    host::ScenarioRunner runner(
        sim, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); }, VELTRA_SOURCE_DIR "/scenarios", out);
    veltra_test::TempFolder folder;
    runner.setOutputFolder(folder.path().string());
    runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    const char* script = R"(panel ../data/panels/default.pnl
time 36000
load
run 1
popup list
key press Shift Ctrl
key tap R
key release Shift Ctrl
run 1
popup list
snapshot window 0 message-window.png
)";
    ASSERT_TRUE(runner.run(script)) << runner.error() << out.str();
    EXPECT_NE(out.str().find("popups 0\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("popup \"Message\" at 320,300 size 640x200 [CLOSE]"), std::string::npos) << out.str();
    EXPECT_TRUE(sim.clock().paused());
    const double pausedAt = sim.clock().now();
    ASSERT_TRUE(runner.run("run 1\n"));
    EXPECT_EQ(sim.clock().now(), pausedAt) << "the simulation stands still under the message";

    // The popup's grey sits over the middle of the main panel's picture.
    const std::string png = (folder / "message-window.png").string();
    // Kept beside the build for a look at it.
    std::filesystem::copy_file(png, VELTRA_BINARY_DIR "/message-window.png",
                               std::filesystem::copy_options::overwrite_existing);
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const auto* data = cairo_image_surface_get_data(image);
    std::uint32_t centre;
    std::memcpy(&centre, data + (h / 2 + 20) * cairo_image_surface_get_stride(image) + (w / 2) * 4, 4);
    EXPECT_EQ(centre & 0xFFFFFF, 0x808080u);
    cairo_surface_destroy(image);

    ASSERT_TRUE(runner.run("key tap Escape\nrun 1\npopup list\n")) << runner.error();
    EXPECT_FALSE(sim.clock().paused());
    EXPECT_GT(sim.clock().now(), pausedAt);
    EXPECT_NE(out.str().rfind("popups 0\n"), out.str().find("popups 0\n")) << "closed again";
}

}  // namespace
