#pragma once
// The signed area an edge puts into one row of pixels, kept as steps: summed
// along the row from the left, the steps give each pixel's area right of the
// edge. Shared by the glyph rasteriser and the polyline stroke.

namespace platform::gfx {

// The edge crosses the row between x = a and x = b (a <= b, within the row's
// cells, of which `row` has one past b) over a height `d`, its sign the
// edge's direction. Inlined: it is the inner step of both rasterisers.
[[gnu::always_inline]] inline void addEdgeArea(float* row, float a, float b, float d) {
  const int ai = static_cast<int>(a);
  int bi = static_cast<int>(b);
  bi += static_cast<float>(bi) < b;
  if (bi <= ai + 1) {
    const float mid = 0.5f * (a + b) - static_cast<float>(ai);
    row[ai] += d - d * mid;
    row[ai + 1] += d * mid;
    return;
  }
  const float s = 1.0f / (b - a);
  const float af = a - static_cast<float>(ai);
  const float a0 = 0.5f * s * (1.0f - af) * (1.0f - af);
  const float bf = b - static_cast<float>(bi) + 1.0f;
  const float am = 0.5f * s * bf * bf;
  row[ai] += d * a0;
  if (bi == ai + 2) {
    row[ai + 1] += d * (1.0f - a0 - am);
  } else {
    const float a1 = s * (1.5f - af);
    row[ai + 1] += d * (a1 - a0);
    const float step = d * s;
    for (int xi = ai + 2; xi < bi - 1; ++xi) row[xi] += step;
    const float a2 = a1 + static_cast<float>(bi - ai - 3) * s;
    row[bi - 1] += d * (1.0f - a2 - am);
  }
  row[bi] += d * am;
}

}  // namespace platform::gfx
