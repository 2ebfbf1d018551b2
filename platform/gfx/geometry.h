#pragma once
// Points and rectangles as the drawing calls take them (floats), plus the
// finiteness checks every call applies before it draws anything.
#include <cmath>
#include <cstdint>

namespace platform::gfx {

// 32-bit colour 0xAARRGGBB.
using Argb = std::uint32_t;

constexpr Argb makeArgb(unsigned a, unsigned r, unsigned g, unsigned b) {
  return (Argb(a & 0xFF) << 24) | (Argb(r & 0xFF) << 16) | (Argb(g & 0xFF) << 8) | Argb(b & 0xFF);
}

struct PointF {
  float x = 0;
  float y = 0;
};

struct RectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float right() const { return x + width; }
  float bottom() const { return y + height; }
};

// Double-precision point used inside the layer.
struct PointD {
  double x = 0;
  double y = 0;
};

inline bool isFinite(float v) { return std::isfinite(v); }
inline bool isFinite(const PointF& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline bool isFinite(const RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace platform::gfx
