// Every bitmap a gauge element names is in the artwork table at the element's
// size and frame count, and the build drew it.
#include "resources/artwork_table.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "frame/wiring/gauge_table.h"

namespace {

using platform::gauge::ElementHeader;

void collect(ElementHeader* const* list, std::set<const ElementHeader*>& out) {
    for (; list && *list; ++list) {
        if (!out.insert(*list).second) continue;
        collect((*list)->children, out);
    }
}

TEST(ArtworkTableTest, EveryElementBitmapIsInTheTableAndBuilt) {
    std::set<const ElementHeader*> elements;
    for (int i = 0; Linkage.gauges[i]; ++i) collect(Linkage.gauges[i]->elementList, elements);
    ASSERT_FALSE(elements.empty());
    for (const ElementHeader* e : elements) {
        if (e->kind == platform::gauge::ElementKind::String || e->resourceId == 0) continue;
        const artwork::Resource* r = artwork::findResource(e->resourceId);
        ASSERT_NE(r, nullptr) << "resource " << e->resourceId;
        EXPECT_EQ(r->frames, e->frameCount) << r->name;
        if (e->kind == platform::gauge::ElementKind::Sprite && e->sprite) {
            // A sprite's image covers its window wherever it moves; its mask is the window.
            EXPECT_GE(r->width, e->width) << r->name;
            EXPECT_GE(r->height, e->height) << r->name;
            const artwork::Resource* mask = artwork::findResource(e->sprite->maskResourceId);
            ASSERT_NE(mask, nullptr) << r->name << ": mask " << e->sprite->maskResourceId;
            EXPECT_EQ(mask->width, e->width) << mask->name;
            EXPECT_EQ(mask->height, e->height) << mask->name;
            continue;
        }
        EXPECT_EQ(r->width, e->width) << r->name;
        EXPECT_EQ(r->height, e->height) << r->name;
    }
    std::set<std::int32_t> ids;
    for (const artwork::Resource& r : artwork::resources()) {
        EXPECT_TRUE(ids.insert(r.id).second) << "resource " << r.id << " twice";
        std::string path = std::string(VELTRA_BINARY_DIR "/artwork/") + std::to_string(r.id) + ".png";
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_EQ(cairo_image_surface_get_width(png), r.width);
        EXPECT_EQ(cairo_image_surface_get_height(png), r.height * r.frames);
        cairo_surface_destroy(png);
    }
}

// The lit master lights glow over their whole face with the legend dark on it: no lighter trace
// of the unlit legend shows through the glow. The glow's own colour is the face's commonest one.
TEST(ArtworkTableTest, TheLitMasterLightsShowNoFadedCopyOfTheirLegend) {
    for (const char* name : {"master warning", "master caution"}) {
        SCOPED_TRACE(name);
        const artwork::Resource* r = nullptr;
        for (const artwork::Resource& each : artwork::resources()) {
            if (std::string(each.name) == name) r = &each;
        }
        ASSERT_NE(r, nullptr);
        const std::string path = std::string(VELTRA_BINARY_DIR "/artwork/") + std::to_string(r->id) + ".png";
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << path;
        cairo_surface_flush(png);
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        for (int frame = 1; frame < r->frames; frame += 2) {   // the lit frames, by day and by night
            std::map<std::uint32_t, int> colours;
            auto green = [&](int x, int y) { return data[(frame * r->height + y) * stride + 4 * x + 1]; };
            for (int y = 4; y < r->height - 4; ++y) {
                for (int x = 4; x < r->width - 4; ++x) ++colours[green(x, y)];
            }
            int glow = 0, most = 0;
            for (const auto& [g, n] : colours) {
                if (n > most) glow = static_cast<int>(g), most = n;
            }
            int lighter = 0;
            for (int y = 4; y < r->height - 4; ++y) {
                for (int x = 4; x < r->width - 4; ++x) lighter += green(x, y) > glow + 20;
            }
            EXPECT_LT(lighter, 5) << "frame " << frame << ": pixels lighter than the glow " << glow;
        }
        cairo_surface_destroy(png);
    }
}

}  // namespace
