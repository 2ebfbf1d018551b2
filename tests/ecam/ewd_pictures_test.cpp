// Pictures of the engine and warning display as the stand-in simulator takes
// them with the module loaded as a library: a cold aircraft at the gate ("XX"
// in grey, no needles), the main job's FLX take-off roll and its levelled-off
// climb in the CL detent, and the module-flown ILS approach with the LDG memo.
// The scenarios check the texts; here each picture is read back for the ink a
// pilot would see in its areas.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "tests/host/database_host_folder.h"
#include "tests/platform/temp_folder.h"

namespace {

// A pixel rectangle whose right and bottom ends are exclusive: Picture::count reads x up to x +
// width - 1 and does not clip. Every area therefore has to lie inside the 1024 x 1024 picture that
// Picture::ok() demands.
struct Area {
    int x, y, width, height;
};
// The cockpit layout's areas (pixels = layout units at 1024 x 1024).
constexpr Area kThrustLimit{615, 25, 270, 45};
// The dial area ends at y 150 and the value area starts at y 160, so green digits of the N1 value
// cannot count as needle or pie ink.
constexpr Area kLeftN1Dial{70, 40, 200, 110};
constexpr Area kLeftN1Value{160, 160, 110, 50};
constexpr Area kFlapHandleText{700, 515, 130, 40};
constexpr Area kWarningArea{20, 690, 550, 300};

// Neighbouring channels may differ by at most 11, which leaves room for slight tints from edge
// smoothing; the red bounds shut out near-black background and white text.
bool grey(std::uint32_t c) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 90 && r < 200 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}
// Blue has to stay under 100 here and go above 150 in cyan(), so no pixel counts as both, and the
// two colours can be counted in the same area.
bool green(std::uint32_t c) { return ((c >> 8) & 0xFF) > 150 && ((c >> 16) & 0xFF) < 100 && (c & 0xFF) < 100; }
bool cyan(std::uint32_t c) { return ((c >> 8) & 0xFF) > 150 && (c & 0xFF) > 150 && ((c >> 16) & 0xFF) < 100; }

// Owns one cairo surface from constructor to destructor. Cairo returns an error surface, not null,
// when the file is missing or unreadable, so the destructor needs no check and ok() has to ask for
// the status.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) : image_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Picture() { cairo_surface_destroy(image_); }
    // Assert this before calling count(): an error surface has no pixel data, and the fixed size
    // keeps the area constants within the image.
    bool ok() const {
        return cairo_surface_status(image_) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(image_) == 1024 &&
               cairo_image_surface_get_height(image_) == 1024;
    }
    int count(const Area& a, const std::function<bool(std::uint32_t)>& colour) const {
        cairo_surface_flush(image_);
        const unsigned char* data = cairo_image_surface_get_data(image_);
        const int stride = cairo_image_surface_get_stride(image_);
        int n = 0;
        // Rows are stepped by the stride in bytes, which may exceed width times four. The mask
        // drops the top byte, so the colour tests see red, green and blue alone.
        for (int y = a.y; y < a.y + a.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = a.x; x < a.x + a.width; ++x) n += colour(row[x] & 0xFFFFFFu) ? 1 : 0;
        }
        return n;
    }

private:
    cairo_surface_t* image_;
};

class EwdPicturesTest : public ::testing::Test {
protected:
    // Runs a scenario file of the project, or the given text, into the output folder.
    void run(const std::string& scenarioFile, const std::string& text = "") {
        host::HostOptions options = hostFolder.options();
        host::flight::FlightSimulation aircraft;
        host::SimHost sim(options);
        aircraft.attach(sim);
        std::ostringstream log;
        host::ScenarioRunner runner(
            sim, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); }, VELTRA_SOURCE_DIR "/scenarios",
            log);
        runner.setFlight(&aircraft);
        runner.setOutputFolder(out.path().string());
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
        // A non-empty text wins over the file name. A failed ASSERT leaves run() but not the
        // calling test, which then stops at its own ASSERT on ok() when the picture was not
        // written.
        if (text.empty()) {
            ASSERT_TRUE(runner.runFile(std::string(VELTRA_SOURCE_DIR "/scenarios/") + scenarioFile)) << runner.error();
        } else {
            ASSERT_TRUE(runner.run(text)) << runner.error() << "\n" << log.str();
        }
        // Checked apart from the run's own result, and without ending the test, so the pictures
        // are still examined after a failed scenario expectation.
        EXPECT_EQ(runner.failedExpectations(), 0) << log.str();
    }
    std::filesystem::path file(const char* name) const { return out.path() / name; }

    DatabaseHostFolder hostFolder;
    veltra_test::TempFolder out{"veltra-ewd-"};
};

TEST_F(EwdPicturesTest, AColdAircraftShowsXxInGreyAndNoNeedles) {
    run("", "panel ../data/panels/default.pnl\n"
            "world ../data/navdata\n"
            "time 36000\n"
            "place airport EDDF runway 25C config 0 engines cold\n"
            "load\n"
            "event 66241\n"
            "run 3\n"
            "expect text \"XX\" on Engine/Warning Display within 600 20 290 60\n"
            "expect text \"XX\" on Engine/Warning Display within 150 150 130 70\n"
            "snapshot gauge ewd-cold.png of Engine/Warning Display\n"
            "unload\n");
    Picture p(file("ewd-cold.png"));
    ASSERT_TRUE(p.ok());
    EXPECT_GT(p.count(kThrustLimit, grey), 100) << "the rating and limit read XX in grey";
    EXPECT_GT(p.count(kLeftN1Value, grey), 100) << "N1 reads XX";
    // Exactly zero is asked for because even a short needle at the bottom of its scale would leave
    // green ink; the presence checks use minimum counts instead, so small changes of font or
    // smoothing do not break them.
    EXPECT_EQ(p.count(kLeftN1Dial, green), 0) << "no needle, no pie";
}

TEST_F(EwdPicturesTest, TheMainJobShowsTheFlxTakeOffAndTheClimbRating) {
    run("first-flight.scn");
    Picture takeoff(file("first-flight-ewd-takeoff.png"));
    ASSERT_TRUE(takeoff.ok());
    EXPECT_GT(takeoff.count(kThrustLimit, cyan), 300) << "FLX and its limit";
    EXPECT_GT(takeoff.count(kLeftN1Dial, green), 300) << "the N1 needle and pie";
    EXPECT_GT(takeoff.count(kFlapHandleText, green), 50) << "1+F";
    // Both pictures come from the single run above, so this one shows the same flight later on,
    // with the flap text gone from the area that held it at take-off.
    Picture level(file("first-flight-ewd-level.png"));
    ASSERT_TRUE(level.ok());
    EXPECT_GT(level.count(kThrustLimit, cyan), 300) << "CL and its limit";
    EXPECT_EQ(level.count(kFlapHandleText, green), 0) << "flaps in: no handle text";
}

TEST_F(EwdPicturesTest, TheIlsApproachShowsTheLandingMemo) {
    run("ils-approach.scn");
    Picture low(file("ils-approach-ewd-low.png"));
    ASSERT_TRUE(low.ok());
    EXPECT_GT(low.count(kWarningArea, green), 300) << "LDG and its done lines";
    EXPECT_GT(low.count(kWarningArea, cyan), 100) << "the open FLAPS ... FULL line";
    EXPECT_GT(low.count(kFlapHandleText, green), 30) << "CONF 3's handle text";
}

}  // namespace
