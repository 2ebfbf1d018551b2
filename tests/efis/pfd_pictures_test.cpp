// Pictures of the primary flight display as the stand-in simulator takes
// them from the main job (parked, take-off roll, climb) and from the
// module-flown ILS approach down to the roll-out: each a whole 1024 x 1024
// picture with the attitude, the tapes and the heading box drawn. The same
// flights picture the navigation display: ARC on the take-off roll, ROSE NAV
// in the climb, ROSE LS on the glide slope.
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

// A whole 1024 x 1024 picture read back from its file, or null (the failure reported).
struct Picture {
    cairo_surface_t* image = nullptr;
    const unsigned char* data = nullptr;
    int stride = 0;
    ~Picture() {
        if (image) cairo_surface_destroy(image);
    }
    std::uint32_t rgb(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu;
    }
};

void readPicture(const std::filesystem::path& file, Picture& p) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    p.image = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(p.image), CAIRO_STATUS_SUCCESS) << file;
    EXPECT_EQ(cairo_image_surface_get_width(p.image), 1024) << file;
    EXPECT_EQ(cairo_image_surface_get_height(p.image), 1024) << file;
    cairo_surface_flush(p.image);
    p.data = cairo_image_surface_get_data(p.image);
    p.stride = cairo_image_surface_get_stride(p.image);
}

void checkPicture(const std::filesystem::path& file) {
    Picture p;
    readPicture(file, p);
    if (!p.data) return;
    for (const Area& a : kAreas) {
        EXPECT_NE(p.rgb(a.x, a.y), 0u) << file.filename() << ": " << a.what << " is blank";
    }
}

// Areas of a navigation display picture that hold some drawing: the
// ground-speed texts, the heading box, the two bottom bearing symbols and the
// top of the compass (ARC and ROSE differ in their radius).
struct Box {
    const char* what;
    int x0, y0, x1, y1;
};
constexpr Box kNdAreas[] = {
    {"the GS and TAS texts", 20, 20, 340, 60}, {"the heading box", 450, 28, 574, 92},
    {"the left bearing symbol", 0, 890, 60, 980}, {"the right bearing symbol", 944, 890, 1004, 980},
};
constexpr Box kArcTop{"the ARC compass", 412, 200, 612, 260};
constexpr Box kRoseTop{"the ROSE compass", 412, 190, 612, 215};

void checkNdPicture(const std::filesystem::path& file, const Box& compass) {
    Picture p;
    readPicture(file, p);
    if (!p.data) return;
    auto lit = [&](const Box& b) {
        int n = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) n += p.rgb(x, y) != 0;
        return n;
    };
    for (const Box& b : kNdAreas) EXPECT_GT(lit(b), 20) << file.filename() << ": " << b.what << " is blank";
    EXPECT_GT(lit(compass), 20) << file.filename() << ": " << compass.what << " is blank";
    // The display is mostly its black background.
    EXPECT_LT(lit({"the whole picture", 0, 0, 1024, 1024}), 1024 * 1024 / 4) << file.filename();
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

TEST(PfdPicturesTest, TheMainJobPicturesThePfdParkedOnTheTakeOffRollAndInTheClimbAndTheNd) {
    veltra_test::TempFolder out{"veltra-pfd-"};
    runScenario("first-flight.scn", out.path());
    for (const char* file : {"first-flight-pfd-parked.png", "first-flight-pfd-takeoff.png", "first-flight-pfd-turn.png",
                             "first-flight-pfd-level.png"})
        checkPicture(out.path() / file);
    checkNdPicture(out.path() / "first-flight-nd-takeoff-arc.png", kArcTop);
    checkNdPicture(out.path() / "first-flight-nd-climb-rose-nav.png", kRoseTop);
}

TEST(PfdPicturesTest, TheIlsApproachPicturesThePfdDownToTheRollOutAndTheNdInRoseLs) {
    veltra_test::TempFolder out{"veltra-pfd-"};
    runScenario("ils-approach.scn", out.path());
    for (const char* file : {"ils-approach-pfd-start.png", "ils-approach-pfd-bank.png", "ils-approach-pfd-descent.png",
                             "ils-approach-pfd-low.png", "ils-approach-pfd-rollout.png"})
        checkPicture(out.path() / file);
    checkNdPicture(out.path() / "ils-approach-nd-rose-ls.png", kRoseTop);
}

}  // namespace
