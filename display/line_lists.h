#pragma once
// Lines kept as flat lists of floats, drawn as they stand or mirrored about an
// axis point: mirror 0 leaves them, 1 mirrors x (axis.x - x), 2 mirrors y.
#include "platform/gfx/graphics.h"

// Segments of four floats x1, y1, x2, y2 each, shifted by the offset:
// (count - 1) / 4 + 1 of them for count >= 1. A last segment the list holds
// only partly is not drawn: the list never reads beyond its count.
void drawLineSegments(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, const float* values, int count,
                      int mirror, platform::gfx::PointF offset, platform::gfx::PointF axis);

// Consecutive points (pairs of floats) joined by lines: (count - 3) / 2 + 1
// lines for count >= 3, nothing otherwise. A lone last float is ignored.
void drawPolyline(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, const float* values, int count, int mirror,
                  platform::gfx::PointF axis);
