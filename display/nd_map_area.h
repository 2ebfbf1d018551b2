#pragma once
// The part of the navigation display a clip keeps: a circle about the compass
// centre, cut by a convex outline (the ARC map's), or either alone. Drawing
// wholly inside it needs no clip, and drawing wholly outside it none at all;
// only what crosses its edge has to be clipped. Coordinates are layout units
// in the compass frame; a margin covers the antialiased fringe and the
// aliased clip's pixel rounding.
#include <span>
#include <vector>

#include "platform/gfx/geometry.h"

class NdMapArea {
public:
    enum class Place { outside, edge, inside };

    // No circle for a radius of 0 or less; no outline for an empty one.
    void set(float radius, std::span<const platform::gfx::PointF> convexOutline);
    float radius() const { return radius_; }

    Place placeOf(const platform::gfx::RectF& box) const;
    // A straight line of the given half width.
    Place placeOfLine(platform::gfx::PointF a, platform::gfx::PointF b, float halfWidth) const;

private:
    // Inward unit normal and offset: n . p - offset >= 0 inside.
    struct Edge {
        float nx = 0, ny = 0, offset = 0;
    };
    float radius_ = 0;
    std::vector<Edge> edges_;
};

// The box a symbol's ink lies in, from the parts drawn: shapes about their
// points and the boxes of their labels.
struct NdInkBox {
    platform::gfx::RectF box{};
    bool empty = true;
    void add(const platform::gfx::RectF& part);
    // A square of the reach about the point.
    void add(platform::gfx::PointF at, float reach) { add({at.x - reach, at.y - reach, 2 * reach, 2 * reach}); }
};
