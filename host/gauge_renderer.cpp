/*
 * Renders gauges to cairo images and PNG files by walking each gauge's element tree. renderGauge()
 * sizes the image with gaugeSize() and has drawList() paint parents before their children;
 * renderWindow() packs such images into rows, and writeContactSheet() stacks the windows. Drawing
 * is not read-only: it runs the elements' callbacks and sets their on-screen flags, so each
 * snapshot does so again. Finished images pass from hand to hand, and whoever receives one
 * destroys it.
 */
#include "host/gauge_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gauge/service_ids.h"

namespace host {

namespace {

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;

// Bounds the recursion in drawList(), so an element list that leads back to itself cannot overflow
// the stack.
constexpr int kMaxDepth = 64;
constexpr int kMaxRowWidth = 1600;
constexpr int kGap = 8;

// The element's callback value, 0 without a callback or for a value that is no number.
double callbackValue(ElementHeader* e) {
    if (!e->callback) return 0.0;
    double v = e->callback(e);
    return std::isfinite(v) ? v : 0.0;
}

// The value is clamped before the cast, which then drops the fraction. With four frames 2.9 gives
// frame 2, 7 gives 3 and -1 gives 0; a frame count of zero or less is treated as one.
int frameOf(double value, int frameCount) {
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(std::max(1, frameCount) - 1)));
}


void drawText(cairo_t* cr, ElementHeader* e) {
    // The returned value is ignored; the call comes first so that text or colour the callback
    // writes into the element is what gets drawn.
    if (e->callback) e->callback(e);
    // cairo reads up to a terminator, so one is forced into the last byte in case the text fills
    // the buffer.
    e->text[sizeof e->text - 1] = '\0';
    std::uint32_t c = e->textColor;   // 0x00BBGGRR
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double h = e->height > 0 ? e->height : 12;
    cairo_set_font_size(cr, h * 0.8);
    // cairo places text by its baseline, not its top: a height of 20 gives font size 16 and a
    // baseline 16 below e->y.
    cairo_move_to(cr, e->x, e->y + h * 0.8);
    cairo_show_text(cr, e->text);
}

// A sprite: its image centred on the element's window, turned about the
// window's centre, moved down its own axis, painted through the mask.
void drawSprite(cairo_t* cr, ElementHeader* e, ArtworkStore& artwork) {
    const platform::gauge::SpriteMotion& m = *e->sprite;
    // A value that is no number moves and turns nothing: cairo would take it
    // for a broken transform and stop drawing the panel.
    double shift = callbackValue(e) * m.shiftScale;
    // A finite value can still overflow when scaled, so the product is checked again.
    if (!std::isfinite(shift)) shift = 0.0;
    // A limit of zero or less leaves the shift unbounded.
    if (m.shiftLimit > 0) shift = std::clamp(shift, -m.shiftLimit, m.shiftLimit);
    double turn = 0.0;
    if (m.turn) {
        const double v = m.turn(e);
        turn = std::isfinite(v) ? v * m.turnScale : 0.0;
    }
    cairo_surface_t* art = e->resourceId ? artwork.image(e->resourceId) : nullptr;
    // Both callbacks have already run by now, so a sprite without artwork still has them called on
    // each draw.
    if (!art) return;
    const double w = cairo_image_surface_get_width(art), h = cairo_image_surface_get_height(art);
    cairo_save(cr);
    // The moved and turned image is collected in a group, which becomes the source once popped.
    // Popping also brings back the earlier transform, so the mask or window rectangle below stays
    // upright while the sprite turns behind it.
    cairo_push_group(cr);
    cairo_translate(cr, e->x + e->width / 2.0, e->y + e->height / 2.0);
    cairo_rotate(cr, turn * M_PI / 180.0);
    // Coming after the rotation, this shift follows the sprite's own axis: with a turn of 90
    // degrees, a shift of 10 moves the image 10 to the left on the panel.
    cairo_translate(cr, 0, shift);
    cairo_set_source_surface(cr, art, -w / 2, -h / 2);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_surface_t* mask = m.maskResourceId ? artwork.image(m.maskResourceId) : nullptr;
    if (mask) {
        // The mask's alpha decides what shows. It is placed at the window's top left corner and
        // bounds the painting by its own size, not by the element's width and height.
        cairo_mask_surface(cr, mask, e->x, e->y);
    } else {
        cairo_rectangle(cr, e->x, e->y, e->width, e->height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawElement(cairo_t* cr, GaugeInstance& gauge, ElementHeader* e, ArtworkStore& artwork) {
    using namespace platform::gauge;
    if (e->kind == ElementKind::String) {
        drawText(cr, e);
        return;
    }
    if (e->kind == ElementKind::Sprite && e->sprite) {
        drawSprite(cr, e, artwork);
        return;
    }
    double value = callbackValue(e);
    bool needle = e->kind == ElementKind::Needle && e->callback;
    // A needle's value is an angle in degrees, not a frame number, so it keeps to frame 0.
    int frame = needle ? 0 : frameOf(value, e->frameCount);
    cairo_surface_t* art = e->resourceId ? artwork.image(e->resourceId) : nullptr;
    if (art) {
        int frames = std::max(1, e->frameCount);
        int w = cairo_image_surface_get_width(art);
        // Frames are stacked top to bottom in one bitmap, so one frame's height is the whole
        // divided by their count.
        int h = cairo_image_surface_get_height(art) / frames;
        cairo_save(cr);
        if (needle) {
            // Turns about the centre of the frame: the origin moves there, rotates, and moves back
            // so that the drawing below can keep using e->x and e->y.
            cairo_translate(cr, e->x + w / 2.0, e->y + h / 2.0);
            cairo_rotate(cr, value * M_PI / 180.0);
            cairo_translate(cr, -(e->x + w / 2.0), -(e->y + h / 2.0));
        }
        cairo_rectangle(cr, e->x, e->y, w, h);
        cairo_clip(cr);
        // The strip is pulled up until the wanted frame lies in the clip. With four frames in a
        // bitmap 200 high, h is 50 and frame 2 starts at e->y - 100, so rows 100 to 149 show.
        cairo_set_source_surface(cr, art, e->x, e->y - static_cast<double>(frame) * h);
        cairo_paint(cr);
        cairo_restore(cr);
    } else if (gauge.picture && e->hostData == static_cast<void*>(gauge.picture->deviceContext())) {
        paintPicture(cr, *gauge.picture, e->x, e->y);
    }
}

void drawList(cairo_t* cr, GaugeInstance& gauge, ElementHeader* const* list, ArtworkStore& artwork, int depth) {
    if (!list || depth > kMaxDepth) return;
    // The list ends at a null pointer, and no more than 256 entries are read if that is missing.
    for (int i = 0; i < 256 && list[i]; ++i) {
        ElementHeader* e = list[i];
        // Hiding an element hides its whole subtree, and none of the callbacks in it run.
        if (!(e->imageFlags & platform::gauge::kImageHidden)) {
            drawElement(cr, gauge, e, artwork);
            drawList(cr, gauge, e->children, artwork, depth + 1);
        }
        // Set for hidden elements of this list too, but not for their children, which are not
        // visited.
        e->imageFlags |= platform::gauge::kImageOnScreen;
    }
}

}  // namespace

// A gauge without elements of its own: the host shows an outline with its
// name, as wide as the gauge's millimetres say.
bool drawsOutline(const GaugeInstance& gauge) {
    ElementHeader* const* list = gauge.header.elementList;
    return !list || !list[0];
}

void gaugeSize(const GaugeInstance& gauge, ArtworkStore& artwork, int* width, int* height) {
    *width = 1;
    *height = 1;
    ElementHeader* const* list = gauge.header.elementList;
    // Two pixels per millimetre within limits: 60 mm gives 120 wide, 20 mm is raised to 80 and 300
    // mm is cut to 480.
    if (drawsOutline(gauge)) {
        *width = std::clamp(static_cast<int>(gauge.header.sizeXmm) * 2, 80, 480);
        *height = 48;
        return;
    }
    const ElementHeader* first = list[0];
    // The first element's own size wins over its bitmap's; with neither, the gauge stays 1 by 1 so
    // that an image can still be made.
    if (first->width > 0 && first->height > 0) {
        *width = first->width;
        *height = first->height;
    } else if (cairo_surface_t* art = first->resourceId ? artwork.image(first->resourceId) : nullptr) {
        *width = cairo_image_surface_get_width(art);
        *height = cairo_image_surface_get_height(art) / std::max(1, first->frameCount);
    }
}

void paintPicture(cairo_t* cr, const platform::gfx::Surface& picture, double x, double y) {
    cairo_format_t format = picture.format() == platform::gfx::PixelFormat::rgb565 ? CAIRO_FORMAT_RGB16_565
                            : picture.format() == platform::gfx::PixelFormat::argb32 ? CAIRO_FORMAT_ARGB32
                                                                                     : CAIRO_FORMAT_RGB24;
    // cairo borrows these pixels without copying them, and cr keeps the surface as its source
    // after the destroy below. The picture's memory must therefore stay valid until cr gets
    // another source or is destroyed. The cast is needed because cairo takes a non-const pointer;
    // here the surface is only read from.
    cairo_surface_t* source = cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(picture.data()), format,
                                                                  picture.width(), picture.height(), picture.stride());
    cairo_set_source_surface(cr, source, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(source);
}

cairo_surface_t* renderGauge(GaugeInstance& gauge, ArtworkStore& artwork, double scale) {
    int w = 1, h = 1;
    gaugeSize(gauge, artwork, &w, &h);
    scale = std::clamp(scale, 0.05, 8.0);
    // Rounded to the nearest pixel and at least 1, so a small gauge at a small scale still has an
    // image: 10 wide at 0.05 gives 0.5, rounded to 1.
    int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
    int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
    cairo_t* cr = cairo_create(out);
    cairo_scale(cr, scale, scale);
    if (drawsOutline(gauge)) {
        cairo_set_source_rgb(cr, 0.22, 0.23, 0.25);
        // The half-pixel inset lets the one-unit line cover whole pixels at scale 1 instead of
        // blurring over two.
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.5, 0.52, 0.55);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        cairo_move_to(cr, 6, h / 2.0 + 4);
        cairo_show_text(cr, gauge.name.c_str());
    }
    // For an outlined gauge the list is null or empty, so this adds nothing.
    drawList(cr, gauge, gauge.header.elementList, artwork, 0);
    cairo_destroy(cr);
    return out;
}

bool writeGaugePng(GaugeInstance& gauge, ArtworkStore& artwork, const std::string& path, double scale) {
    cairo_surface_t* image = renderGauge(gauge, artwork, scale);
    bool ok = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return ok;
}

namespace {
// The gauges of one window laid out in rows in description order, as one image; null when it has none.
cairo_surface_t* renderWindow(SimHost& sim, std::int32_t windowId, ArtworkStore& artwork, double scale) {
    struct Placed {
        cairo_surface_t* image;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowHeight = 0, width = kGap;
    for (std::size_t i = 0; i < sim.instanceCount(); ++i) {
        GaugeInstance& gauge = sim.instance(i);
        if (gauge.windowId != windowId) continue;
        cairo_surface_t* image = renderGauge(gauge, artwork, scale);
        int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        // The first test keeps a gauge wider than the limit from wrapping out of an empty row.
        // Otherwise, at x 1208 a gauge 400 wide would reach 1608, so it starts a new row at x 8,
        // below the tallest of the last row.
        if (x > kGap && x + w > kMaxRowWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({image, x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
        // x already includes the gap after the gauge, so the sheet gets its right margin from it.
        width = std::max(width, x);
    }
    if (placed.empty()) return nullptr;
    int height = y + rowHeight + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    for (const Placed& p : placed) {
        cairo_set_source_surface(cr, p.image, p.x, p.y);
        cairo_paint(cr);
        cairo_surface_destroy(p.image);
    }
    // Drawn after the gauges so that the popups lie on top of them, and on the main panel's sheet
    // only.
    if (windowId == PopupWindows::kMainPanelWindow) sim.popups().drawOver(cr, width, height);
    cairo_destroy(cr);
    return sheet;
}

// Takes over the image and destroys it whether or not the write succeeds; null, as from a window
// without gauges, gives false.
bool writePng(cairo_surface_t* image, const std::string& path) {
    if (!image) return false;
    bool ok = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return ok;
}
}  // namespace

bool writeWindowPng(SimHost& sim, std::int32_t windowId, ArtworkStore& artwork, const std::string& path,
                    double scale) {
    return writePng(renderWindow(sim, windowId, artwork, scale), path);
}

bool writeContactSheet(SimHost& sim, ArtworkStore& artwork, const std::string& path, double scale) {
    constexpr int kTitle = 22;
    std::vector<std::pair<std::string, cairo_surface_t*>> windows;
    int width = 0, height = 0;
    // The windows are rendered first because the sheet's size is known only once all of them have
    // been measured; the images are kept until the second loop paints and destroys them.
    for (const PanelWindow& w : sim.windows().all()) {
        cairo_surface_t* image = renderWindow(sim, w.id, artwork, scale);
        if (!image) continue;
        width = std::max(width, cairo_image_surface_get_width(image));
        height += kTitle + cairo_image_surface_get_height(image);
        windows.emplace_back(std::to_string(w.id) + "  " + w.name + (w.visible ? "" : " (hidden)"), image);
    }
    if (windows.empty()) return false;
    // Leaves room for the titles when the windows themselves are narrow.
    width = std::max(width, 320);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.06);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    int y = 0;
    for (auto& [title, image] : windows) {
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_move_to(cr, 6, y + 16);
        cairo_show_text(cr, title.c_str());
        // Each title has its own strip above its image: with a first image 100 high, the title
        // takes rows 0 to 21, the image 22 to 121, and the next title starts at 122.
        y += kTitle;
        cairo_set_source_surface(cr, image, 0, y);
        cairo_paint(cr);
        y += cairo_image_surface_get_height(image);
        cairo_surface_destroy(image);
    }
    cairo_destroy(cr);
    return writePng(sheet, path);
}

}  // namespace host
