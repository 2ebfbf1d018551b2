/*
 * Sorts boxes and straight lines by how they lie to a circle about the origin and a convex
 * outline, so a caller can tell whether to skip, clip or draw freely. set() turns the outline into
 * inward half-planes, and both queries measure against the circle and those half-planes. One clear
 * miss ends a query as outside, while a doubt near a border lowers the answer to edge.
 */
#include "display/nd_map_area.h"

#include <algorithm>
#include <cmath>

namespace gfx = platform::gfx;

namespace {

// Layout units, about a device pixel and a half at the displays' scales.
constexpr float kMargin = 2.0f;

}  // namespace

void NdMapArea::set(float radius, std::span<const gfx::PointF> outline) {
    radius_ = radius;
    edges_.clear();
    // Fewer than three points enclose no area, so the edges stay empty and the circle alone
    // decides.
    if (outline.size() < 3) return;
    gfx::PointF middle{0, 0};
    for (const gfx::PointF& p : outline) {
        middle.x += p.x / static_cast<float>(outline.size());
        middle.y += p.y / static_cast<float>(outline.size());
    }
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const gfx::PointF a = outline[k], b = outline[(k + 1) % outline.size()];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Repeated points give an edge without length, which has no normal and would divide by
        // zero.
        if (!(length > 0)) continue;
        Edge e{-(b.y - a.y) / length, (b.x - a.x) / length, 0};
        // Whichever way round the outline goes, the normal points to its middle.
        if (e.nx * (middle.x - a.x) + e.ny * (middle.y - a.y) < 0) {
            e.nx = -e.nx;
            e.ny = -e.ny;
        }
        // For the square (0,0) to (10,10), the edge x = 10 has normal (-1,0) and offset -10, so x
        // = 4 measures -4 + 10 = 6 inward.
        e.offset = e.nx * a.x + e.ny * a.y;
        edges_.push_back(e);
    }
}

NdMapArea::Place NdMapArea::placeOf(const gfx::RectF& box) const {
    if (!gfx::isFinite(box)) return Place::outside;
    const float x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.height;
    bool inside = true;
    if (radius_ > 0) {
        // The box's point nearest to the centre and its corner farthest from it.
        const float nx = std::clamp(0.0f, x0, x1), ny = std::clamp(0.0f, y0, y1);
        const float far = radius_ + kMargin;
        if (nx * nx + ny * ny > far * far) return Place::outside;
        const float fx = std::max(std::fabs(x0), std::fabs(x1)), fy = std::max(std::fabs(y0), std::fabs(y1));
        const float near = radius_ - kMargin;
        inside = near > 0 && fx * fx + fy * fy <= near * near;
    }
    for (const Edge& e : edges_) {
        // The corners least and most inward of this edge.
        const float least = std::min(e.nx * x0, e.nx * x1) + std::min(e.ny * y0, e.ny * y1) - e.offset;
        const float most = std::max(e.nx * x0, e.nx * x1) + std::max(e.ny * y0, e.ny * y1) - e.offset;
        // Even the most inward corner lies beyond this edge. A box past a corner of the outline
        // can escape this test and end as edge, which costs a needless clip but loses no ink.
        if (most < -kMargin) return Place::outside;
        if (least < kMargin) inside = false;
    }
    return inside ? Place::inside : Place::edge;
}

NdMapArea::Place NdMapArea::placeOfLine(gfx::PointF a, gfx::PointF b, float halfWidth) const {
    if (!gfx::isFinite(a) || !gfx::isFinite(b)) return Place::outside;
    const float reach = halfWidth + kMargin;
    bool inside = true;
    if (radius_ > 0) {
        // The line's point nearest to the centre.
        const float dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
        // A line of no length is treated as a point, which avoids 0 / 0.
        const float t = squared > 0 ? std::clamp(-(a.x * dx + a.y * dy) / squared, 0.0f, 1.0f) : 0.0f;
        const float px = a.x + t * dx, py = a.y + t * dy;
        const float far = radius_ + reach;
        if (px * px + py * py > far * far) return Place::outside;
        const float near = radius_ - reach;
        // A circle is convex, so both ends inside keep the whole line inside.
        inside = near > 0 && a.x * a.x + a.y * a.y <= near * near && b.x * b.x + b.y * b.y <= near * near;
    }
    for (const Edge& e : edges_) {
        const float da = e.nx * a.x + e.ny * a.y - e.offset, db = e.nx * b.x + e.ny * b.y - e.offset;
        if (da < -reach && db < -reach) return Place::outside;
        if (da < reach || db < reach) inside = false;
    }
    return inside ? Place::inside : Place::edge;
}

void NdInkBox::add(const gfx::RectF& part) {
    // The first part replaces the default box, whose place at the origin would otherwise stretch
    // the union.
    if (empty) {
        box = part;
        empty = false;
        return;
    }
    const float x0 = std::min(box.x, part.x), y0 = std::min(box.y, part.y);
    const float x1 = std::max(box.right(), part.right()), y1 = std::max(box.bottom(), part.bottom());
    box = {x0, y0, x1 - x0, y1 - y0};
}
