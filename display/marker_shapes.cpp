/*
 * Builds small marker outlines from a reference point and a size, and strokes or fills them
 * through the graphics it is given. Shapes that can be turned are first laid out unturned, with y
 * growing downwards, then rotated about that same point, which therefore stays where the caller
 * put it. drawMarkerShape maps a layout keyword to one of these functions and tells the caller
 * whether it drew. No state is kept between calls.
 */
#include "display/marker_shapes.h"

#include <cmath>
#include <numbers>

namespace gfx = platform::gfx;
using gfx::PointF;

namespace {

constexpr float kCos60 = 0.5f;
constexpr float kSin60 = 0.8660254f;

template <std::size_t N>
void turnAbout(std::array<PointF, N>& points, PointF centre, float angle) {
    // The exact comparison is enough: an unturned shape keeps its coordinates free of
    // trigonometric rounding, and any other angle goes through the rotation.
    if (angle == 0.0f) return;
    for (PointF& p : points) p = rotatePointAbout(p, centre, angle);
}

}  // namespace

// Works in double and narrows at the end. Because y grows downwards, the usual rotation formula
// turns clockwise on screen: (0, -10) about the origin by 90 degrees gives (10, 0), so the top
// goes to the right.
PointF rotatePointAbout(PointF p, PointF c, float degrees) {
    const double a = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const double cs = std::cos(a), sn = std::sin(a);
    const double dx = p.x - c.x, dy = p.y - c.y;
    return {static_cast<float>(c.x + dx * cs - dy * sn), static_cast<float>(c.y + dx * sn + dy * cs)};
}

void drawCircle(gfx::Graphics& g, const gfx::Pen& pen, PointF centre, float radius) {
    g.drawEllipse(pen, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
}

std::array<PointF, 3> triangleVertices(PointF apex, float size, float angle) {
    std::array<PointF, 3> v{apex, PointF{apex.x - kCos60 * size, apex.y - kSin60 * size},
                            PointF{apex.x + kCos60 * size, apex.y - kSin60 * size}};
    turnAbout(v, apex, angle);
    return v;
}

void drawTriangle(gfx::Graphics& g, const gfx::Pen& pen, PointF apex, float size, float angle) {
    const auto v = triangleVertices(apex, size, angle);
    g.drawPolygon(pen, v);
}

void fillTriangle(gfx::Graphics& g, const gfx::Brush& brush, PointF apex, float size, float angle) {
    const auto v = triangleVertices(apex, size, angle);
    g.fillPolygon(brush, v);
}

void drawSquare(gfx::Graphics& g, const gfx::Pen& pen, PointF c, float half) {
    g.drawRectangle(pen, {c.x - half, c.y - half, 2 * half, 2 * half});
}

void drawDiamond(gfx::Graphics& g, const gfx::Pen& pen, PointF c, float h) {
    const std::array<PointF, 4> v{PointF{c.x, c.y - h}, PointF{c.x + h, c.y}, PointF{c.x, c.y + h},
                                  PointF{c.x - h, c.y}};
    g.drawPolygon(pen, v);
}

// The size is a half extent, so size 5 with orientation 0 gives a diamond 20 wide and 10 high.
void drawLongDiamond(gfx::Graphics& g, const gfx::Pen& pen, PointF c, float size, int orientation) {
    float w = size, h = size;
    if (orientation == 0) w = 2 * size;
    else if (orientation == 1) h = 2 * size;
    const std::array<PointF, 4> v{PointF{c.x, c.y - h}, PointF{c.x + w, c.y}, PointF{c.x, c.y + h},
                                  PointF{c.x - w, c.y}};
    g.drawPolygon(pen, v);
}

// The points alternate between inner corners and outer tips, which makes the four-pointed outline.
// With s = 10 the inner corners lie at 2 units on both axes and the tips at 10 on one.
void drawStar(gfx::Graphics& g, const gfx::Pen& pen, PointF c, float s) {
    const float i = 0.2f * s;
    const std::array<PointF, 8> v{PointF{c.x - i, c.y - i}, PointF{c.x, c.y - s}, PointF{c.x + i, c.y - i},
                                  PointF{c.x + s, c.y},     PointF{c.x + i, c.y + i}, PointF{c.x, c.y + s},
                                  PointF{c.x - i, c.y + i}, PointF{c.x - s, c.y}};
    g.drawPolygon(pen, v);
}

// One closed outline for two right-angled triangles standing on a common base line. It passes
// through p in the middle of the base, where the two halves touch.
void drawDoubleTriangle(gfx::Graphics& g, const gfx::Pen& pen, PointF p, float s, float angle) {
    std::array<PointF, 5> v{PointF{p.x - s, p.y}, PointF{p.x + s, p.y}, PointF{p.x + s, p.y - s}, PointF{p.x, p.y},
                            PointF{p.x - s, p.y - s}};
    turnAbout(v, p, angle);
    g.drawPolygon(pen, v);
}

// A bar 2s wide and s / 2 high whose V notch reaches down to p on the base line: with s = 10 the
// notch runs from 5 units either side at the top to the point itself.
void drawApShapeSmall(gfx::Graphics& g, const gfx::Pen& pen, PointF p, float s, float angle) {
    std::array<PointF, 7> v{PointF{p.x - s, p.y},         PointF{p.x + s, p.y},         PointF{p.x + s, p.y - s / 2},
                            PointF{p.x + s / 2, p.y - s / 2}, PointF{p.x, p.y},         PointF{p.x - s / 2, p.y - s / 2},
                            PointF{p.x - s, p.y - s / 2}};
    turnAbout(v, p, angle);
    g.drawPolygon(pen, v);
}

// Twice as high as the small shape, with a shallower notch: for s = 10 the notch is 6 wide at the
// top and ends 6 above the base, so it does not reach p.
void drawApShapeBig(gfx::Graphics& g, const gfx::Pen& pen, PointF p, float s, float angle) {
    std::array<PointF, 7> v{PointF{p.x - s, p.y},           PointF{p.x + s, p.y},       PointF{p.x + s, p.y - s},
                            PointF{p.x + 0.3f * s, p.y - s}, PointF{p.x, p.y - 0.6f * s}, PointF{p.x - 0.3f * s, p.y - s},
                            PointF{p.x - s, p.y - s}};
    turnAbout(v, p, angle);
    g.drawPolygon(pen, v);
}

// The size means different things by shape: 10 gives a triangle with sides of 10 but a square 20
// wide. The angle is ignored for squares, circles, diamonds and stars.
bool drawMarkerShape(gfx::Graphics& g, const gfx::Pen& pen, int shape, PointF p, float size, float angle) {
    switch (shape) {
    case kMarkTriangle: drawTriangle(g, pen, p, size, angle); return true;
    case kMarkSquare: drawSquare(g, pen, p, size); return true;
    case kMarkCircle: drawCircle(g, pen, p, size); return true;
    case kMarkDiamond: drawDiamond(g, pen, p, size); return true;
    case kMarkLongDiamond: drawLongDiamond(g, pen, p, size, 0); return true;
    case kMarkStar: drawStar(g, pen, p, size); return true;
    case kMarkApShapeSmall: drawApShapeSmall(g, pen, p, size, angle); return true;
    case kMarkApShapeBig: drawApShapeBig(g, pen, p, size, angle); return true;
    case kMarkApShapeSmallMirrored: drawApShapeSmall(g, pen, p, size, angle + 180.0f); return true;
    case kMarkApShapeBigMirrored: drawApShapeBig(g, pen, p, size, angle + 180.0f); return true;
    case kMarkDoubleTriangle: drawDoubleTriangle(g, pen, p, size, angle); return true;
    case kMarkDoubleTriangleMirrored: drawDoubleTriangle(g, pen, p, size, angle + 180.0f); return true;
    default: return false;
    }
}
