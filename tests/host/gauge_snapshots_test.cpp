// Every gauge that has its element tree draws at its size and shows something.
#include <cairo.h>
#include <gtest/gtest.h>

#include "frame/base/module_load.h"
#include "frame/wiring/gauge_table.h"
#include "host/gauge_renderer.h"
#include "platform/gauge/panel_services.h"
#include "resources/artwork_table.h"
#include "tests/platform/temp_folder.h"

namespace {

// Loads the default panel and the module, runs two frames, then renders the gauges one by one and
// checks each picture against the size its artwork or first element gives. Gauges with artwork
// must also be more than half covered, which coverage() measures as the share of pixels whose
// alpha is not zero. The test owns each surface renderGauge() hands back and destroys it before
// going on.
double coverage(cairo_surface_t* image) {
    // Cairo may still hold pending drawing, so the flush has to come before the pixel bytes are
    // read directly.
    cairo_surface_flush(image);
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    int stride = cairo_image_surface_get_stride(image), drawn = 0;
    const unsigned char* p = cairo_image_surface_get_data(image);
    for (int y = 0; y < h; ++y) {
        // Rows lie stride bytes apart, which can be more than 4 * w. With a stride of 400, the
        // alpha of x 2, y 1 is byte 400 + 8 + 3 = 411.
        for (int x = 0; x < w; ++x) drawn += p[y * stride + 4 * x + 3] != 0;   // alpha
    }
    return static_cast<double>(drawn) / (w * h);
}

TEST(GaugeSnapshotsTest, EveryGaugeWithElementsDrawsAtItsSize) {
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    ASSERT_TRUE(panel) << error;
    // A folder of its own: the module saves the cockpit and FMGC state into the host folder.
    veltra_test::TempFolder folder{"veltra-gauge-snapshots-"};
    host::HostOptions options;
    options.hostFolder = folder.path().string();
    host::SimHost sim(options);
    ASSERT_TRUE(sim.load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel));
    sim.runFrames(2);
    host::ArtworkStore artwork(VELTRA_BINARY_DIR "/artwork");
    int checked = 0;
    for (std::size_t i = 0; i < sim.instanceCount(); ++i) {
        host::GaugeInstance& gauge = sim.instance(i);
        auto* const* list = gauge.header.elementList;
        if (!list || !list[0]) continue;
        const artwork::Resource* face = artwork::findResource(list[0]->resourceId);
        // Resource id 0 without artwork marks a display. It has no face to take a size from, is
        // not tested for coverage and does not count in checked.
        if (!face && list[0]->resourceId == 0 && gauge.picture) {
            // A display: the picture the module draws, at its element's size.
            cairo_surface_t* image = host::renderGauge(gauge, artwork);
            EXPECT_EQ(cairo_image_surface_get_width(image), list[0]->width) << gauge.name;
            EXPECT_EQ(cairo_image_surface_get_height(image), list[0]->height) << gauge.name;
            cairo_surface_destroy(image);
            continue;
        }
        // Fatal, because face is dereferenced from here on.
        ASSERT_NE(face, nullptr) << gauge.name;
        if (face->style == artwork::Style::Blank) continue;   // the invisible System gauge
        cairo_surface_t* image = host::renderGauge(gauge, artwork);
        EXPECT_EQ(cairo_image_surface_get_width(image), face->width) << gauge.name;
        EXPECT_EQ(cairo_image_surface_get_height(image), face->height) << gauge.name;
        EXPECT_GT(coverage(image), 0.5) << gauge.name << " is blank";
        cairo_surface_destroy(image);
        ++checked;
    }
    // Without this floor the test would pass even if every gauge were skipped above.
    EXPECT_GE(checked, 3) << "the FCU, its virtual-cockpit twin and the FD-LS switch";
}

}  // namespace
