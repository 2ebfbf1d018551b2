// The system pages scenario on the module's shared library, from the cockpit
// left cold at the gate: ground power on the ELEC page, the APU's page
// showing by itself while it starts, and the BLEED, HYD, CAB PRESS and COND
// pages from their keys; each page's picture is full size and drawn where
// its title and schematic stand.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

class SdPagesSystemsScenarioTest : public DatabaseScenarioTest {
protected:
    void SetUp() override {
        DatabaseScenarioTest::SetUp();
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
        // The cockpit as it was left at the end of the last session: batteries off, the APU stopped.
        const std::filesystem::path settings = std::filesystem::path(hostFolder.path()) / "Lumavesta/Veltra";
        std::filesystem::create_directories(settings);
        std::ofstream(settings / "Prefs.cfg") << "[T610_DATA]\r\nBattery1=0\r\nBattery2=0\r\nAPU_Available=0\r\n";
    }
};

TEST_F(SdPagesSystemsScenarioTest, EachSystemPageShowsFromItsKeyOrItsEvent) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/sd-pages-systems.scn"))
        << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_EQ(out.str().find("FAILED"), std::string::npos) << out.str();

    struct Page {
        const char* file;
        int x0, y0, x1, y1;   // where the page draws most (device pixels)
    };
    const Page pages[] = {
        {"sd-systems-elec.png", 80, 580, 960, 780},     // the generator boxes
        {"sd-systems-apu.png", 200, 380, 420, 860},     // the two dials
        {"sd-systems-hyd.png", 120, 60, 900, 840},      // the three columns
        {"sd-systems-bleed.png", 120, 60, 900, 840},    // packs and ducts
        {"sd-systems-press.png", 100, 160, 930, 420},   // the three dials
        {"sd-systems-cond.png", 170, 280, 920, 620},    // zones, dials and duct
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.file);
        const Picture picture(folder.path() / p.file);
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width(), 1024);
        EXPECT_EQ(picture.height(), 1024);
        EXPECT_GT(picture.lit(0, 0, 1024, 60), 300) << "the title";
        EXPECT_GT(picture.lit(p.x0, p.y0, p.x1, p.y1), 3000) << "the schematic";
        EXPECT_GT(picture.lit(0, 930, 1024, 1024), 2000) << "the data strip";
    }
}

}  // namespace
