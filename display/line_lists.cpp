/*
 * Draws flat lists of x, y values as separate segments or as one joined line, optionally mirrored.
 */
#include "display/line_lists.h"

namespace gfx = platform::gfx;
using gfx::PointF;

namespace {

PointF mirrored(float x, float y, int mirror, PointF axis) {
    // Reflects about half the axis value: with axis.x at 100, 30 becomes 70 and 50 stays.
    if (mirror == 1) x = axis.x - x;
    else if (mirror == 2) y = axis.y - y;
    return {x, y};
}

}  // namespace

void drawLineSegments(gfx::Graphics& g, const gfx::Pen& pen, const float* v, int count, int mirror, PointF offset,
                      PointF axis) {
    if (!v || count < 1) return;
    const int segments = (count - 1) / 4 + 1;
    for (int s = 0; s < segments; ++s) {
        const int i = 4 * s;
        // Drops an incomplete last segment: a count of 10 gives three rounds, but the third would
        // need v[11].
        if (i + 3 >= count) break;
        PointF a = mirrored(v[i], v[i + 1], mirror, axis);
        PointF b = mirrored(v[i + 2], v[i + 3], mirror, axis);
        // The offset is added after mirroring, so it is not itself mirrored.
        g.drawLine(pen, {a.x + offset.x, a.y + offset.y}, {b.x + offset.x, b.y + offset.y});
    }
}

void drawPolyline(gfx::Graphics& g, const gfx::Pen& pen, const float* v, int count, int mirror, PointF axis) {
    if (!v || count < 3) return;
    const int lines = (count - 3) / 2 + 1;
    for (int l = 0; l < lines; ++l) {
        const int i = 2 * l;
        if (i + 3 >= count) break;
        g.drawLine(pen, mirrored(v[i], v[i + 1], mirror, axis), mirrored(v[i + 2], v[i + 3], mirror, axis));
    }
}
