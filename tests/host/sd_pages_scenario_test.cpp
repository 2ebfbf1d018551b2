// The system display's pages scenario on the module's shared library: the
// DOOR/OXY, FUEL, WHEEL, F/CTL, ENGINE and cruise pages, each checked by its
// texts on the system display and kept as a full-size snapshot with the page
// drawn where it stands.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/host/database_scenario_fixture.h"
#include "tests/host/picture_pixels.h"

namespace {

struct Picture {
    explicit Picture(const std::filesystem::path& png)
        : surface(cairo_image_surface_create_from_png(png.string().c_str())) {}
    ~Picture() { cairo_surface_destroy(surface); }
    bool loaded() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    int lit(int x0, int y0, int x1, int y1) const { return picture_pixels::lit(surface, x0, y0, x1, y1); }
    cairo_surface_t* surface;
};

class SdPagesScenarioTest : public DatabaseScenarioTest {
protected:
    void SetUp() override {
        DatabaseScenarioTest::SetUp();
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    }
};

TEST_F(SdPagesScenarioTest, EachPageShowsFromTheGateToTheCruise) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/sd-pages.scn")) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_EQ(out.str().find("FAILED"), std::string::npos) << out.str();
    for (const char* name : {"door", "fuel", "wheel", "fctl", "engine-start", "engine", "cruise"}) {
        const Picture p(folder.path() / ("sd-pages-" + std::string(name) + ".png"));
        ASSERT_TRUE(p.loaded()) << name;
        EXPECT_EQ(p.width(), 1024);
        EXPECT_EQ(p.height(), 1024);
        EXPECT_GT(p.lit(0, 0, 1024, 60), 300) << name << ": the title";
        EXPECT_GT(p.lit(0, 100, 1024, 900), 5000) << name << ": the page";
    }
}

}  // namespace
