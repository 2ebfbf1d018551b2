#include "platform/gfx/outline_coverage.h"

#include "platform/gfx/row_area.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gfx {
namespace {

// FreeType's renderer works in 1/256 pixels: 26.6 points scaled up four times.
constexpr long kOnePixel = 256;
long upscale(long v) { return v * 4; }
float pixels(long v) { return static_cast<float>(v) * (1.0f / kOnePixel); }

// FreeType's tags: on the curve, a conic's control, else a cubic's control.
constexpr int kOn = 1, kConic = 0, kCubic = 2;
int curveTag(char t) {
  const int tag = t & 3;
  return tag == kOn || tag == kConic ? tag : kCubic;
}

// A cubic is split at most this often (FreeType's deviation halves with each).
constexpr int kMostCubicSplits = 16;

// A pixel's coverage from its summed area, as FreeType's renderer turns
// one into the other: 256 levels to a pixel's area, the full pixel 255.
std::uint8_t level(float area, bool evenOdd) {
  // Bounded before the conversion: folded, 65535 is as good as any larger winding.
  int c = static_cast<int>(std::min(std::fabs(area) * 256.0f, 65535.0f));
  if (evenOdd) {
    c &= 511;
    if (c >= 256) c = 511 - c;
  } else if (c > 255) {
    c = 255;
  }
  return static_cast<std::uint8_t>(c);
}

// The row's running sums four at a time: the sum is one long chain of adds otherwise.
void sumRow(const float* cells, int width, bool evenOdd, std::uint8_t* out) {
  int x = 0;
#if defined(__SSE2__)
  if (!evenOdd) {
    __m128 carry = _mm_setzero_ps();
    const __m128 scale = _mm_set1_ps(256.0f), top = _mm_set1_ps(255.0f);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    for (; x + 4 <= width; x += 4) {
      __m128 v = _mm_loadu_ps(cells + x);
      v = _mm_add_ps(v, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4)));
      v = _mm_add_ps(v, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 8)));
      v = _mm_add_ps(v, carry);
      carry = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
      const __m128 c = _mm_min_ps(_mm_mul_ps(_mm_and_ps(v, magnitude), scale), top);
      const __m128i i = _mm_cvttps_epi32(c);
      const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(i, i), _mm_setzero_si128());
      const int four = _mm_cvtsi128_si32(packed);
      std::memcpy(out + x, &four, 4);
    }
    float area = _mm_cvtss_f32(carry);
    for (; x < width; ++x) out[x] = level(area += cells[x], false);
    return;
  }
#endif
  float area = 0;
  for (; x < width; ++x) out[x] = level(area += cells[x], evenOdd);
}

}  // namespace

void OutlineCoverage::moveTo(long x, long y) {
  x_ = upscale(x);
  y_ = upscale(y);
}

void OutlineCoverage::lineTo(long x, long y) {
  const long tx = upscale(x), ty = upscale(y);
  line(pixels(x_), pixels(y_), pixels(tx), pixels(ty));
  x_ = tx;
  y_ = ty;
}

// Cut into 2^shift lines at even steps of the curve's parameter, as FreeType
// cuts it: as many as bring the deviation within a quarter pixel.
void OutlineCoverage::conicTo(long cx, long cy, long x, long y) {
  const long p0x = x_, p0y = y_, p1x = upscale(cx), p1y = upscale(cy), p2x = upscale(x), p2y = upscale(y);
  const long bx = p1x - p0x, by = p1y - p0y;
  const long ax = p2x - p1x - bx, ay = p2y - p1y - by;
  long d = std::max(std::labs(ax), std::labs(ay));
  if (d <= kOnePixel / 4) {
    lineTo(x, y);
    return;
  }
  // At most 2^16 lines, as FreeType's 32-bit deviations need: the shifts below stay in range.
  int shift = 0;
  do {
    d >>= 2;
    ++shift;
  } while (d > kOnePixel / 4 && shift < 16);
  // Forward differences in 32.32.
  const auto left = [](long v, int by) { return static_cast<std::int64_t>(static_cast<std::uint64_t>(v) << by); };
  const std::int64_t rx = left(ax, 33 - 2 * shift), ry = left(ay, 33 - 2 * shift);
  std::int64_t qx = left(bx, 33 - shift) + left(ax, 32 - 2 * shift);
  std::int64_t qy = left(by, 33 - shift) + left(ay, 32 - 2 * shift);
  std::int64_t px = left(p0x, 32), py = left(p0y, 32);
  for (unsigned count = 1u << shift; count > 0; --count) {
    px += qx;
    py += qy;
    qx += rx;
    qy += ry;
    const long tx = static_cast<long>(px >> 32), ty = static_cast<long>(py >> 32);
    line(pixels(x_), pixels(y_), pixels(tx), pixels(ty));
    x_ = tx;
    y_ = ty;
  }
}

// Halved until its controls lie within half a pixel of the chord's thirds, as FreeType does.
void OutlineCoverage::cubicTo(long c1x, long c1y, long c2x, long c2y, long x, long y) {
  struct P {
    long x, y;
  };
  P stack[kMostCubicSplits * 3 + 4];
  P* arc = stack;
  arc[0] = {upscale(x), upscale(y)};
  arc[1] = {upscale(c2x), upscale(c2y)};
  arc[2] = {upscale(c1x), upscale(c1y)};
  arc[3] = {x_, y_};
  for (;;) {
    const bool flat = std::labs(2 * arc[0].x - 3 * arc[1].x + arc[3].x) <= kOnePixel / 2 &&
                      std::labs(2 * arc[0].y - 3 * arc[1].y + arc[3].y) <= kOnePixel / 2 &&
                      std::labs(arc[0].x - 3 * arc[2].x + 2 * arc[3].x) <= kOnePixel / 2 &&
                      std::labs(arc[0].y - 3 * arc[2].y + 2 * arc[3].y) <= kOnePixel / 2;
    if (flat || arc - stack >= kMostCubicSplits * 3) {
      line(pixels(x_), pixels(y_), pixels(arc[0].x), pixels(arc[0].y));
      x_ = arc[0].x;
      y_ = arc[0].y;
      if (arc == stack) return;
      arc -= 3;
      continue;
    }
    // Split in two at the middle: the second half over the first in the stack.
    arc[6] = arc[3];
    for (long P::*c : {&P::x, &P::y}) {
      long a = arc[0].*c + arc[1].*c, b = arc[1].*c + arc[2].*c, e = arc[2].*c + arc[3].*c;
      arc[5].*c = e >> 1;
      e += b;
      arc[4].*c = e >> 2;
      arc[1].*c = a >> 1;
      a += b;
      arc[2].*c = a >> 2;
      arc[3].*c = (a + e) >> 3;
    }
    arc += 3;
  }
}

// The line cut to the box's sides: left of it, a line covers every pixel of
// its rows as a line along the left side would; right of it, none.
void OutlineCoverage::line(float x0, float y0, float x1, float y1) {
  if (y0 == y1) return;
  const float w = static_cast<float>(width_);
  if (x0 >= 0 && x1 >= 0 && x0 <= w && x1 <= w) {
    cells(x0, y0, x1, y1);
    return;
  }
  // Cut left to right; each piece keeps the line's direction.
  const bool reversed = x0 > x1;
  if (reversed) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const auto piece = [&](float ax, float ay, float bx, float by) {
    if (reversed) cells(bx, by, ax, ay);
    else cells(ax, ay, bx, by);
  };
  if (x0 >= w) return;
  if (x1 > w) {
    y1 = y0 + (y1 - y0) * (w - x0) / (x1 - x0);
    x1 = w;
  }
  if (x1 <= 0) {
    piece(0, y0, 0, y1);
    return;
  }
  if (x0 < 0) {
    const float y = y0 + (y1 - y0) * (0 - x0) / (x1 - x0);
    piece(0, y0, 0, y);
    x0 = 0;
    y0 = y;
  }
  piece(x0, y0, x1, y1);
}

// The signed area the line adds to each cell of the rows it crosses, with
// the rest of each row right of it in the cell after (summed along the row).
void OutlineCoverage::cells(float x0, float y0, float x1, float y1) {
  if (y0 == y1) return;
  float dir = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1;
  }
  const float dxdy = (x1 - x0) / (y1 - y0);
  const float w = static_cast<float>(width_);  // a float's rounding can put a crossing just past a side
  const std::size_t stride = static_cast<std::size_t>(width_) + 2;
  int y = std::max(0, static_cast<int>(y0));
  const int yEnd = std::min(height_, static_cast<int>(std::ceil(y1)));
  float x = x0, from = y0;
  float* row = cells_.data() + static_cast<std::size_t>(y) * stride;
  for (; y < yEnd; ++y, row += stride) {
    const float to = std::min(static_cast<float>(y + 1), y1);
    const float dy = to - from;
    from = to;
    const float xNext = x + dxdy * dy;
    const float d = dy * dir;
    const float a = std::max(0.0f, std::min(x, xNext)), b = std::min(w, std::max(x, xNext));
    x = xNext;
    addEdgeArea(row, a, b, d);
  }
}

bool OutlineCoverage::render(const FT_Outline& outline, int width, int height, std::uint8_t* out) {
  if (width <= 0 || height <= 0) return true;
  if (outline.n_points < 0 || outline.n_contours < 0) return false;
  if (outline.n_contours > 0 && (!outline.points || !outline.tags || !outline.contours)) return false;
  const FT_Vector* pts = outline.points;
  const auto* tags = reinterpret_cast<const char*>(outline.tags);
  const short* ends = outline.contours;
  const int contours = outline.n_contours;
  // Checked before anything is drawn, as FreeType checks: every contour within
  // the points and after the one before, none starting on a cubic's control,
  // and a cubic's controls in pairs.
  long first = 0;
  for (int c = 0; c < contours; ++c) {
    const long end = ends[c];
    if (end < first || end >= outline.n_points) return false;
    if (curveTag(tags[first]) == kCubic) return false;
    for (long i = first; i <= end; ++i)
      if (curveTag(tags[i]) == kCubic) {
        if (i + 1 > end || curveTag(tags[i + 1]) != kCubic) return false;
        ++i;
      }
    first = end + 1;
  }
  const bool evenOdd = (outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;

  width_ = width;
  height_ = height;
  const std::size_t stride = static_cast<std::size_t>(width) + 2;
  cells_.assign(stride * static_cast<std::size_t>(height), 0.0f);

  // The contours walked as FreeType walks them.
  first = 0;
  for (int c = 0; c < contours; ++c) {
    const long last = ends[c];
    FT_Vector start = pts[first];
    const FT_Vector lastPoint = pts[last];
    long point = first, limit = last;
    if (curveTag(tags[first]) == kConic) {
      // A contour starting on a control starts at its last point, if on the
      // curve, else midway between the two.
      if (curveTag(tags[last]) == kOn) {
        start = lastPoint;
        --limit;
      } else {
        start = {(start.x + lastPoint.x) / 2, (start.y + lastPoint.y) / 2};
      }
      --point;
    }
    moveTo(start.x, start.y);
    bool closed = false;
    while (point < limit && !closed) {
      ++point;
      const int tag = curveTag(tags[point]);
      if (tag == kOn) {
        lineTo(pts[point].x, pts[point].y);
      } else if (tag == kConic) {
        FT_Vector control = pts[point];
        for (;;) {
          if (point >= limit) {
            conicTo(control.x, control.y, start.x, start.y);
            closed = true;
            break;
          }
          ++point;
          const FT_Vector v = pts[point];
          if (curveTag(tags[point]) == kOn) {
            conicTo(control.x, control.y, v.x, v.y);
            break;
          }
          conicTo(control.x, control.y, (control.x + v.x) / 2, (control.y + v.y) / 2);
          control = v;
        }
      } else {
        const FT_Vector c1 = pts[point], c2 = pts[point + 1];
        point += 2;
        if (point <= limit) {
          cubicTo(c1.x, c1.y, c2.x, c2.y, pts[point].x, pts[point].y);
        } else {
          cubicTo(c1.x, c1.y, c2.x, c2.y, start.x, start.y);
          closed = true;
        }
      }
    }
    if (!closed) lineTo(start.x, start.y);
    first = last + 1;
  }

  // Each row's areas summed along it; the bitmap's top row is the outline's highest.
  for (int y = 0; y < height; ++y)
    sumRow(cells_.data() + static_cast<std::size_t>(y) * stride, width, evenOdd,
           out + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width));
  return true;
}

}  // namespace platform::gfx
