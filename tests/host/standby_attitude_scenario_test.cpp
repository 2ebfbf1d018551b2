// The standby attitude indicator as the stand-in host draws its sphere
// sprite, with the stand-in aircraft flying in the attitude: at 10 degrees
// nose up in a 20-degree right bank the horizon stands
// 40 pixels (4 a degree) below the centre along the sphere's turned axis,
// higher on the right than on the left, and the sphere shows only through
// its round window.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "tests/host/database_host_folder.h"
#include "tests/platform/temp_folder.h"

namespace {

// A picture of the gauge; horizonDown gives the first row, from the top of
// the window down a column, that shows the sphere's ground (-1: none).
struct Picture {
    explicit Picture(const std::filesystem::path& png) : image(cairo_image_surface_create_from_png(png.c_str())) {
        cairo_surface_flush(image);
    }
    ~Picture() { cairo_surface_destroy(image); }
    bool ok() const { return cairo_surface_status(image) == CAIRO_STATUS_SUCCESS; }
    const unsigned char* at(int x, int y) const {
        return cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image) + 4 * x;   // B, G, R, A
    }
    bool sky(int x, int y) const { return at(x, y)[0] > at(x, y)[2] + 80; }
    // Brown, not the fixed symbol's amber.
    bool ground(int x, int y) const {
        const unsigned char* p = at(x, y);
        return p[2] > p[0] + 60 && p[1] > p[0] && p[2] < 200;
    }
    int horizonDown(int x) const {
        for (int y = 30; y < 226; ++y)
            if (ground(x, y)) return y;
        return -1;
    }
    cairo_surface_t* image;
};

TEST(StandbyAttitudeScenarioTest, TheSphereShowsPitchAndBankThroughItsWindow) {
    DatabaseHostFolder hostFolder;
    veltra_test::TempFolder out{"veltra-standby-"};
    host::flight::FlightSimulation aircraft;   // outlives the host, as in the host's program
    host::SimHost sim(hostFolder.options());
    aircraft.attach(sim);
    std::ostringstream log;
    host::ScenarioRunner runner(
        sim, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); }, VELTRA_SOURCE_DIR "/scenarios", log);
    runner.setFlight(&aircraft);
    runner.setOutputFolder(out.path().string());
    runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/standby-attitude.scn")) << runner.error() << log.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << log.str();

    // The window's centre is the gauge's (128, 128). The horizon, turned 20
    // degrees anticlockwise, crosses the centre's column 40 / cos 20 = 42.6
    // below it, and 60 pixels either side 21.8 higher or lower.
    const double pi = std::acos(-1.0), below = 40 / std::cos(20 * pi / 180), slope = 60 * std::tan(20 * pi / 180);
    for (const char* name : {"standby-attitude.png", "standby-attitude-vc.png"}) {
        Picture p(out.path() / name);
        ASSERT_TRUE(p.ok()) << name;
        EXPECT_TRUE(p.sky(128, 110)) << name << ": nose up, sky above the fixed symbol";
        EXPECT_NEAR(p.horizonDown(128), 128 + below, 3) << name;
        EXPECT_NEAR(p.horizonDown(68), 128 + below + slope, 3) << name << ": the left of the horizon lower";
        EXPECT_NEAR(p.horizonDown(188), 128 + below - slope, 3) << name << ": the right higher";
        // Inside the sprite's square but outside its round window: no sphere.
        for (auto [x, y] : {std::pair{40, 40}, std::pair{216, 40}, std::pair{128, 24}, std::pair{216, 216}}) {
            EXPECT_FALSE(p.sky(x, y) || p.ground(x, y)) << name << ": the sphere at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
