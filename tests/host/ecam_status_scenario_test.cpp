// The ECAM status scenario on the module's shared library: a caution cleared
// from the engine and warning display is listed on the system display's
// STATUS page and leaves it "NORMAL" once recalled; the pictures of the
// system display are full size and drawn where the page, its list and the
// data strip stand.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/host/database_scenario_fixture.h"
#include "tests/host/picture_pixels.h"

namespace {

// A snapshot the scenario wrote.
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

class EcamStatusScenarioTest : public DatabaseScenarioTest {};

TEST_F(EcamStatusScenarioTest, AClearedCautionIsListedOnTheStatusPageUntilRecalled) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/ecam-status.scn")) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_EQ(out.str().find("FAILED"), std::string::npos) << out.str();

    const Picture listed(folder.path() / "ecam-status-sts.png");
    const Picture normal(folder.path() / "ecam-status-normal.png");
    const Picture parked(folder.path() / "ecam-status-parked.png");
    for (const Picture* p : {&listed, &normal, &parked}) {
        ASSERT_TRUE(p->loaded());
        EXPECT_EQ(p->width(), 1024);
        EXPECT_EQ(p->height(), 1024);
        EXPECT_GT(p->lit(0, 930, 1024, 1024), 2000) << "the data strip";
    }
    // The title on top, the caution's row at y 100 on the left, "NORMAL" in the middle.
    EXPECT_GT(listed.lit(400, 0, 620, 60), 500);
    EXPECT_GT(listed.lit(10, 100, 400, 150), 1000);
    EXPECT_EQ(listed.lit(400, 400, 660, 460), 0);
    EXPECT_EQ(normal.lit(10, 100, 400, 150), 0);
    EXPECT_GT(normal.lit(400, 400, 660, 460), 500);
}

}  // namespace
