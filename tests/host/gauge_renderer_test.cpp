// The host draws a gauge from its element tree and artwork, clicks its mouse
// areas, and writes snapshots.
#include "host/gauge_renderer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/gauge/service_ids.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/lifetime.h"
#include "tests/platform/temp_folder.h"

namespace {

using namespace platform::gauge;

// Two small gauges are declared as static tables, linked into a module in this process and loaded
// into a SimHost by the fixture. The tests then render the host's instances of them to cairo
// images and read single pixels, or send clicks to their mouse areas. The callbacks talk to the
// tests through the two counters here, which SetUp resets. The artwork is PNG files named by
// resource number, written into a temporary folder.
int lampFrame = 0;
int clicks = 0;
// An icon's callback returns the number of the frame to show.
double lamp(ElementHeader*) { return lampFrame; }
// A string's callback writes its text into the element it is handed, which is the instance's copy
// and not the static one below.
double label(ElementHeader* e) {
    std::strcpy(e->text, "88");
    return 0;
}
bool press(const MouseRect*, std::uint32_t) {
    ++clicks;
    return true;
}

// "Lamp Panel": a 40x20 face (resource 1), a 10x10 lamp of two frames (resource 2) and a text.
ElementHeader text{.kind = ElementKind::String, .x = 20, .y = 0, .width = 20, .height = 10, .callback = label,
                   .textColor = 0x0000FF};
// Child lists end with a null pointer. The elements are chained as face, lamp, text, so the face
// is drawn first and the lamp on top of it.
ElementHeader* const afterLamp[] = {&text, nullptr};
ElementHeader lampElement{.kind = ElementKind::Icon, .resourceId = 2, .x = 5, .y = 5, .width = 10, .height = 10,
                          .frameCount = 2, .callback = lamp, .children = afterLamp};
ElementHeader* const afterFace[] = {&lampElement, nullptr};
ElementHeader face{.kind = ElementKind::StaticImage, .resourceId = 1, .width = 40, .height = 20, .children = afterFace};
ElementHeader* const lampList[] = {&face, nullptr};
// The Parent takes no clicks but gives the tooltip. The first child has a callback and the second
// only an event number, so the two ways of answering a click are both covered. The End entry
// closes the list.
const MouseRect lampAreas[] = {
    {.kind = MouseRectKind::Parent, .width = 40, .height = 20, .tooltip = "Lamp test"},
    {.kind = MouseRectKind::Child, .x = 5, .y = 5, .width = 10, .height = 10, .cursor = 2,
     .mouseFlags = kMouseLeftSingle, .callback = press},
    {.kind = MouseRectKind::Child, .x = 20, .width = 20, .height = 20, .eventId = 65580, .mouseFlags = kMouseLeftSingle},
    {.kind = MouseRectKind::End},
};
GaugeHeader lampPanel{.name = "Lamp Panel", .elementList = lampList, .mouseRects = lampAreas};

// "Screen": a display whose first element holds its 30x20 24-bit picture itself.
ElementHeader screenImage{.kind = ElementKind::StaticImage, .width = 30, .height = 20,
                          .imageFlags = kImageHoldsItself | kImage24Bit};
ElementHeader* const screenList[] = {&screenImage, nullptr};
GaugeHeader screen{.name = "Screen", .elementList = screenList};

ImportTableRecord imports = {{kPanelServicesImportId, nullptr}, {0, nullptr}};
Linkage linkage = {.gauges = {&lampPanel, &screen, nullptr}};

// Frames are stacked downwards, frame f starting at row f * h. The lamp's two 10x10 frames make a
// 10x20 picture with black above and green below.
void writeArt(const std::string& path, int w, int h, int frames, const double (*colours)[3]) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h * frames);
    cairo_t* cr = cairo_create(s);
    for (int f = 0; f < frames; ++f) {
        cairo_set_source_rgb(cr, colours[f][0], colours[f][1], colours[f][2]);
        cairo_rectangle(cr, 0, f * h, w, h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    // Cairo may hold back drawing, so the surface is flushed before its memory is read. A pixel is
    // one 32-bit word with alpha in the top byte, and the mask leaves red, green and blue.
    cairo_surface_flush(s);
    const std::uint8_t* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    std::uint32_t p;
    std::memcpy(&p, row + 4 * x, 4);
    return p & 0xFFFFFF;
}

class GaugeRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        lampFrame = 0;
        clicks = 0;
        folder = artFolder.path();
        const double grey[][3] = {{0.5, 0.5, 0.5}};
        const double lampColours[][3] = {{0, 0, 0}, {0, 1, 0}};
        writeArt((folder / "1.png").string(), 40, 20, 1, grey);
        writeArt((folder / "2.png").string(), 10, 10, 2, lampColours);
        // The order of the gauge lines gives the instance numbers the tests use: 0 is the Lamp
        // Panel, 1 the Screen.
        auto panel = host::PanelDescription::parse("window 0 2d visible m\ngauge 0 Lamp Panel\ngauge 0 Screen\n", nullptr);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(sim.load(host::ModuleBinding::inProcess(&linkage, &imports, nullptr), *panel)) << sim.error();
    }
    void TearDown() override {
        sim.unload();
    }
    veltra_test::TempFolder artFolder{"veltra-art-"};
    std::filesystem::path folder;
    host::SimHost sim;
};

TEST_F(GaugeRendererTest, ElementsDrawInOrderWithTheirFrames) {
    host::ArtworkStore art(folder.string());
    host::GaugeInstance& gauge = sim.instance(0);
    cairo_surface_t* image = host::renderGauge(gauge, art);
    EXPECT_EQ(cairo_image_surface_get_width(image), 40);
    EXPECT_EQ(cairo_image_surface_get_height(image), 20);
    // (1, 1) lies on the face outside the lamp, where 0.5 grey is stored as 0x80. (10, 10) lies
    // inside the lamp, which covers 5 to 14 both ways.
    EXPECT_EQ(pixel(image, 1, 1), 0x808080u);
    EXPECT_EQ(pixel(image, 10, 10), 0x000000u);
    cairo_surface_destroy(image);
    EXPECT_STREQ(gauge.header.elementList[0]->children[0]->children[0]->text, "88");
    EXPECT_STREQ(text.text, "") << "the instance has its own copy of the elements";
    EXPECT_NE(gauge.header.elementList[0]->imageFlags & kImageOnScreen, 0u);

    lampFrame = 1;
    // At scale 2 the image is 80 wide and the lamp's point (10, 10) is found at (20, 20).
    image = host::renderGauge(gauge, art, 2.0);
    EXPECT_EQ(cairo_image_surface_get_width(image), 80);
    EXPECT_EQ(pixel(image, 20, 20), 0x00FF00u);
    cairo_surface_destroy(image);

    lampFrame = 99;   // out of range: the last frame
    image = host::renderGauge(gauge, art);
    EXPECT_EQ(pixel(image, 10, 10), 0x00FF00u);
    cairo_surface_destroy(image);
}

TEST_F(GaugeRendererTest, ADisplayGetsAPictureItDrawsInto) {
    host::GaugeInstance& gauge = sim.instance(1);
    ASSERT_NE(gauge.picture, nullptr);
    // The host leaves the display's drawing context in its first element, where a gauge picks it
    // up.
    auto dc = static_cast<platform::gfx::DeviceContext>(gauge.header.elementList[0]->hostData);
    ASSERT_NE(dc, nullptr);
    platform::gfx::StartupToken token = platform::gfx::startup();
    {
        // The inner block ends the Graphics object before the graphics library is shut down.
        auto g = platform::gfx::Graphics::fromDeviceContext(dc);
        EXPECT_EQ(g->clear(0xFFFF0000u), platform::gfx::Status::ok);
    }
    platform::gfx::shutdown(token);
    host::ArtworkStore art(folder.string());
    cairo_surface_t* image = host::renderGauge(gauge, art);
    EXPECT_EQ(pixel(image, 15, 10), 0xFF0000u);
    cairo_surface_destroy(image);
}

TEST_F(GaugeRendererTest, MouseAreasRunTheirHandlerOrSendTheirEvent) {
    EXPECT_TRUE(sim.mouse(0, 8, 8, kMouseLeftSingle));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(sim.mouse(0, 8, 8, kMouseRightSingle)) << "the area does not take right clicks";
    EXPECT_FALSE(sim.mouse(0, 2, 18, kMouseLeftSingle)) << "no area there";
    EXPECT_TRUE(sim.mouse(0, 30, 10, kMouseLeftSingle));
    // Only the second click is logged: the area with a callback ran it and sent no event.
    ASSERT_EQ(sim.keyEvents().log().size(), 1u);
    EXPECT_EQ(sim.keyEvents().log()[0].id, 65580u);
    EXPECT_EQ(sim.keyEvents().log()[0].origin, host::EventOrigin::MouseArea);
    EXPECT_FALSE(sim.mouse(1, 1, 1, kMouseLeftSingle)) << "a gauge without areas";

    host::SimHost::Hover h = sim.hover(0, 8, 8);
    EXPECT_TRUE(h.found);
    // The lamp's area has no tooltip of its own, so the text comes from the Parent, while the
    // cursor is the child's.
    EXPECT_EQ(h.tooltip, "Lamp test");
    EXPECT_EQ(h.cursor, 2);
    EXPECT_FALSE(sim.hover(0, 100, 100).found);
}

TEST_F(GaugeRendererTest, SnapshotsOfAGaugeAndAWindow) {
    host::ArtworkStore art(folder.string());
    std::string gaugePng = (folder / "gauge.png").string(), windowPng = (folder / "window.png").string();
    ASSERT_TRUE(host::writeGaugePng(sim.instance(0), art, gaugePng));
    ASSERT_TRUE(host::writeWindowPng(sim, 0, art, windowPng));
    // Reading the file back through cairo shows that it is a valid picture. The window holds both
    // gauges side by side, so it is at least 40 + 30 wide, with room left for margins.
    cairo_surface_t* sheet = cairo_image_surface_create_from_png(windowPng.c_str());
    ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
    EXPECT_GE(cairo_image_surface_get_width(sheet), 40 + 30);
    EXPECT_GE(cairo_image_surface_get_height(sheet), 20);
    cairo_surface_destroy(sheet);
    // A file that cannot be written is reported by the return value.
    EXPECT_FALSE(host::writeGaugePng(sim.instance(0), art, "/nonexistent/dir/x.png"));
}

}  // namespace
