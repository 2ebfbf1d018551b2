#pragma once
// Cairo's device coordinates as its stroker and rasterisers hold them: 1/256
// pixel fixed point, and the half-width offset across a stroke worked out as
// its stroker works it out. Drawing done here in Cairo's place starts from
// the very points Cairo would have.
#include <cairo.h>

#include <cmath>

namespace platform::gfx::cairo_fixed {

using Fixed = long long;
inline constexpr Fixed kOne = 256;
// Half a pixel less a 256th: Cairo's rasterisers round a row's top and an edge's x with it.
inline constexpr Fixed kHalf = 127;
// Coordinates within this many pixels, far inside Cairo's fixed-point range.
inline constexpr double kMaxPixels = 1 << 20;

// The nearest 256th, ties to even as Cairo's conversion does.
inline Fixed fixedOf(double v) { return static_cast<Fixed>(std::nearbyint(v * kOne)); }
inline double pixelsOf(Fixed v) { return static_cast<double>(v) / kOne; }

inline Fixed floorDiv(Fixed a, Fixed b) {
  Fixed q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

// The pixel a coordinate falls to, as the rasterisers round it.
inline Fixed rounded(Fixed v) { return floorDiv(v + kHalf, kOne); }

// A unit vector, as Cairo's stroker normalises a slope.
inline void normalise(double& dx, double& dy) {
  if (dx == 0.0) {
    dy = dy > 0 ? 1.0 : -1.0;
  } else if (dy == 0.0) {
    dx = dx > 0 ? 1.0 : -1.0;
  } else {
    const double mag = std::hypot(dx, dy);
    dx /= mag, dy /= mag;
  }
}

// A stroke's face across a segment of device slope (dx, dy) in 256ths, under
// the matrix `m` and half the width in user units: the device offset from the
// segment's points to its counter-clockwise side, and the segment's unit
// direction on the device. False for a matrix that cannot be inverted, or an
// offset too long to hold.
// `inverse` is the matrix's inverse, worked out once for many faces.
inline bool strokeFace(const cairo_matrix_t& m, const cairo_matrix_t& inverse, Fixed dx, Fixed dy, double half,
                       Fixed& ox, Fixed& oy, double& ux, double& uy) {
  double sx = static_cast<double>(dx) / kOne, sy = static_cast<double>(dy) / kOne;
  normalise(sx, sy);
  ux = sx, uy = sy;
  double fx, fy;
  const bool identity = m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
  if (identity) {
    fx = -sy * half, fy = sx * half;
  } else {
    cairo_matrix_transform_distance(&inverse, &sx, &sy);
    normalise(sx, sy);
    // Square to the segment in user units, turned the way the device's axes are.
    if (m.xx * m.yy - m.yx * m.xy >= 0) fx = -sy * half, fy = sx * half;
    else fx = sy * half, fy = -sx * half;
    cairo_matrix_transform_distance(&m, &fx, &fy);
  }
  if (!(std::fabs(fx) < kMaxPixels && std::fabs(fy) < kMaxPixels)) return false;
  ox = fixedOf(fx), oy = fixedOf(fy);
  return true;
}

inline bool strokeFace(const cairo_matrix_t& m, Fixed dx, Fixed dy, double half, Fixed& ox, Fixed& oy, double& ux,
                       double& uy) {
  cairo_matrix_t inverse = m;
  return cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS && strokeFace(m, inverse, dx, dy, half, ox, oy, ux, uy);
}

}  // namespace platform::gfx::cairo_fixed
