#pragma once
// Pixels of an MCDU window snapshot's screen (its upper half) in a colour,
// within a few levels: what a page shows in green, yellow or cyan.
#include <cairo.h>

#include <cstdlib>
#include <filesystem>

inline int screenPixelsOf(const std::filesystem::path& png, int red, int green, int blue) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.string().c_str());
    int n = 0;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < h / 2; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = data + y * stride + 4 * x;   // B, G, R, unused
                n += std::abs(p[2] - red) < 40 && std::abs(p[1] - green) < 40 && std::abs(p[0] - blue) < 40;
            }
        }
    }
    cairo_surface_destroy(s);
    return n;
}
