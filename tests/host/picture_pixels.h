#pragma once
// Pixel counts of the gauge pictures the stand-in host draws.
#include <cairo.h>

#include <cstring>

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

}  // namespace picture_pixels
