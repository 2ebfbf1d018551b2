#pragma once
// Pixel counts of the gauge pictures the stand-in host draws.
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace picture_pixels {

// Pixels that differ between two pictures of one size.
inline int differing(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    int n = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < 4 * w; x += 4) n += std::memcmp(pa + y * stride + x, pb + y * stride + x, 4) != 0;
    }
    return n;
}

// Pixels that are not fully transparent: the gauge drew something there.
inline int drawn(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* p = cairo_image_surface_get_data(s);
    int n = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) n += p[y * stride + 4 * x + 3] != 0;
    }
    return n;
}

// Pixels of a part of the picture (x0 <= x < x1, y0 <= y < y1) brighter than
// near-black in some channel: the part shows something on a black screen.
inline int lit(cairo_surface_t* s, int x0, int y0, int x1, int y1) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* p = cairo_image_surface_get_data(s);
    int n = 0;
    for (int y = y0 < 0 ? 0 : y0; y < y1 && y < h; ++y) {
        for (int x = x0 < 0 ? 0 : x0; x < x1 && x < w; ++x) {
            const unsigned char* px = p + y * stride + 4 * x;
            n += (px[0] | px[1] | px[2]) > 40;
        }
    }
    return n;
}

struct Box {
    int x0, y0, x1, y1;   // x0 <= x < x1, y0 <= y < y1
};
struct Rgb {
    int red, green, blue;
};
inline constexpr Rgb kGreen{0, 255, 0}, kMagenta{255, 0, 255}, kAmber{255, 150, 0}, kCyan{0, 255, 255},
    kWhite{255, 255, 255}, kYellow{255, 255, 0};

// Pixels of a picture file within a box that have a colour (within a few
// levels); -1 when the file cannot be read.
inline int pixelsOf(const std::filesystem::path& png, Rgb colour, Box box) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.string().c_str());
    int n = -1;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        n = 0;
        cairo_surface_flush(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, h); ++y) {
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, w); ++x) {
                const unsigned char* p = data + y * stride + 4 * x;   // B, G, R, unused
                n += std::abs(p[2] - colour.red) < 24 && std::abs(p[1] - colour.green) < 24 &&
                     std::abs(p[0] - colour.blue) < 24;
            }
        }
    }
    cairo_surface_destroy(s);
    return n;
}

}  // namespace picture_pixels
