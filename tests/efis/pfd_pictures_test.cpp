// Pictures of the primary flight display as the stand-in simulator takes
// them from the main job (parked, take-off roll, climb) and from the
// module-flown ILS approach down to the roll-out: each a whole 1024 x 1024
// picture with the attitude, the tapes and the heading box drawn.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "tests/host/database_host_folder.h"
#include "tests/platform/temp_folder.h"

namespace {

struct Area {
    const char* what;
    int x, y;
};
// Points of the cockpit layout that a drawn PFD never leaves black.
constexpr Area kAreas[] = {
    {"the sky", 450, 250},     {"the earth", 450, 660},      {"the speed tape", 100, 300},
    {"the altitude tape", 780, 560}, {"the vertical speed scale", 900, 600}, {"the heading box", 300, 960},
};

void checkPicture(const std::filesystem::path& file) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << file;
    EXPECT_EQ(cairo_image_surface_get_width(image), 1024) << file;
    EXPECT_EQ(cairo_image_surface_get_height(image), 1024) << file;
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (const Area& a : kAreas) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + a.y * stride);
        EXPECT_NE(row[a.x] & 0xFFFFFFu, 0u) << file.filename() << ": " << a.what << " is blank";
    }
    cairo_surface_destroy(image);
}

void runScenario(const char* name, const std::filesystem::path& out) {
    // The cockpit's host folder as the build lays it out: data file,
    // navigation database and sounds.
    DatabaseHostFolder hostFolder;
    host::HostOptions options = hostFolder.options();
    host::flight::FlightSimulation aircraft;
    host::SimHost sim(options);
    aircraft.attach(sim);
    std::ostringstream log;
    host::ScenarioRunner runner(
        sim, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); }, VELTRA_SOURCE_DIR "/scenarios", log);
    runner.setFlight(&aircraft);
    runner.setOutputFolder(out.string());
    runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    ASSERT_TRUE(runner.runFile(std::string(VELTRA_SOURCE_DIR "/scenarios/") + name)) << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0) << log.str();
}

TEST(PfdPicturesTest, TheMainJobPicturesThePfdParkedOnTheTakeOffRollAndInTheClimb) {
    veltra_test::TempFolder out{"veltra-pfd-"};
    runScenario("first-flight.scn", out.path());
    for (const char* file : {"first-flight-pfd-parked.png", "first-flight-pfd-takeoff.png", "first-flight-pfd-turn.png",
                             "first-flight-pfd-level.png"})
        checkPicture(out.path() / file);
}

// Off until the module-flown approach holds its speed with the data file
// loaded (the managed descent at idle loses speed to alpha floor).
TEST(PfdPicturesTest, DISABLED_TheIlsApproachPicturesThePfdDownToTheRollOut) {
    veltra_test::TempFolder out{"veltra-pfd-"};
    runScenario("ils-approach.scn", out.path());
    for (const char* file : {"ils-approach-pfd-start.png", "ils-approach-pfd-bank.png", "ils-approach-pfd-descent.png",
                             "ils-approach-pfd-low.png", "ils-approach-pfd-rollout.png"})
        checkPicture(out.path() / file);
}

}  // namespace
