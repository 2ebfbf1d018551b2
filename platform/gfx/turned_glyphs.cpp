#include "platform/gfx/turned_glyphs.h"

#include "platform/gfx/font.h"
#include "platform/gfx/opaque_blend.h"
#include "platform/gfx/outline_coverage.h"
#include "platform/gfx/text_layout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace platform::gfx {
namespace {

// FreeType refuses glyphs of 64K pixels; far below that a turned glyph is not worth a mask of its own.
constexpr long kMaxGlyphSide = 4096;
constexpr long kMaxRunPixels = 1L << 22;
// Outlines of this many glyphs at their sizes, then the lot forgotten.
constexpr std::size_t kMaxOutlines = 1024;
// Rasterised glyphs kept under one turn: a few labels' worth of figures.
constexpr std::size_t kMaxKeptGlyphs = 64;
constexpr std::size_t kMaxKeptCoverage = 1 << 16;
// Runs kept made under one turn: a rose's label, or a ladder's figures under one bank.
constexpr std::size_t kKeptRuns = 8;


// Cairo's FreeType back end hands its matrices to FreeType truncated to 16.16.
FT_Fixed fixed16(double v) { return static_cast<FT_Fixed>(v * 65536.0); }

// Cairo rounds a glyph's device origin to the nearest pixel, halves up.
bool roundedOrigin(double v, long& out) {
  if (!(std::fabs(v) < 1e6)) return false;
  out = static_cast<long>(std::floor(v + 0.5));
  return true;
}

}  // namespace

// The turn left for FreeType's transform after the character size, as Cairo computes it.
struct TurnedGlyphs::Turn {
  FT_Matrix matrix;
};

struct TurnedGlyphs::Work {
  std::vector<FT_Vector> points;
  OutlineCoverage raster;
};

TurnedGlyphs::TurnedGlyphs() : work_(std::make_unique<Work>()) {}
TurnedGlyphs::~TurnedGlyphs() = default;

std::size_t TurnedGlyphs::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<long>()(k.width) * 31 + std::hash<long>()(k.height);
  h = h * 31 + std::hash<unsigned>()(k.index);
  h = h * 31 + std::hash<int>()(k.face);
  return h * 31 + std::hash<int>()(k.loadFlags);
}

// A glyph's box in 24.8 device units about its rounded origin, from its metrics, as Cairo keeps it.
TurnedGlyphs::Box TurnedGlyphs::metricBox(const GlyphOutline& o, const Scale& scale, long x, long y) {
  const double xFactor = 1 / scale.xScale, yFactor = 1 / scale.yScale;
  const double width = o.width / 64.0 * xFactor, height = o.height / 64.0 * yFactor;
  const double bearingX = o.bearingX / 64.0 * xFactor, bearingY = -o.bearingY / 64.0 * yFactor;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool first = true;
  for (double hm = 0.0; hm <= 1.0; hm += 1.0)
    for (double wm = 0.0; wm <= 1.0; wm += 1.0) {
      const double ux = bearingX + width * wm, uy = bearingY + height * hm;
      const double dx = scale.xx * ux + scale.xy * uy, dy = scale.yx * ux + scale.yy * uy;
      minX = first ? dx : std::min(minX, dx), maxX = first ? dx : std::max(maxX, dx);
      minY = first ? dy : std::min(minY, dy), maxY = first ? dy : std::max(maxY, dy);
      first = false;
    }
  auto fixed8 = [](double v) { return static_cast<long>(std::nearbyint(v * 256)); };
  return {x * 256 + fixed8(minX), y * 256 + fixed8(minY), x * 256 + fixed8(maxX), y * 256 + fixed8(maxY)};
}

// Whether any two glyphs' pixels meet.
bool TurnedGlyphs::inkOverlaps(const Placed* from, const Placed* to) {
  for (const auto* a = from; a != to; ++a)
    for (const auto* b = a + 1; b != to; ++b)
      if (a->left < b->left + b->width && b->left < a->left + a->width && a->top < b->top + b->height &&
          b->top < a->top + a->height)
        return true;
  return false;
}

const TurnedGlyphs::Outline& TurnedGlyphs::outline(const Key& key) {
  if (auto it = outlines_.find(key); it != outlines_.end()) return it->second;
  if (outlines_.size() >= kMaxOutlines) outlines_.clear();
  Outline& o = outlines_[key];
  o.usable = TextEngine::instance().scaledOutline(key.face, key.index, key.width, key.height, key.loadFlags, o.shape);
  return o;
}

bool TurnedGlyphs::place(const Outline& o, const Turn& turn, long x, long y, Placed& out) {
  const GlyphOutline& s = o.shape;
  std::vector<FT_Vector>& points = work_->points;
  points.resize(s.tags.size());
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = {s.xy[2 * i], s.xy[2 * i + 1]};
  FT_Outline ft{};
  ft.n_points = static_cast<decltype(ft.n_points)>(points.size());
  ft.n_contours = static_cast<decltype(ft.n_contours)>(s.contourEnds.size());
  ft.points = points.data();
  // Read only by the transform and the renderer.
  ft.tags = reinterpret_cast<decltype(ft.tags)>(const_cast<char*>(s.tags.data()));
  ft.contours = reinterpret_cast<decltype(ft.contours)>(const_cast<short*>(s.contourEnds.data()));
  ft.flags = s.flags;
  FT_Outline_Transform(&ft, &turn.matrix);

  // What Cairo renders for an outline glyph: its control box on whole pixels.
  FT_BBox box;
  FT_Outline_Get_CBox(&ft, &box);
  box.xMin &= -64;
  box.yMin &= -64;
  box.xMax = (box.xMax + 63) & -64;
  box.yMax = (box.yMax + 63) & -64;
  const long width = (box.xMax - box.xMin) >> 6, height = (box.yMax - box.yMin) >> 6;
  out = {x + (box.xMin >> 6), y - (box.yMax >> 6), 0, 0, coverage_.size()};
  if (width <= 0 || height <= 0) return true;  // no ink
  if (width > kMaxGlyphSide || height > kMaxGlyphSide) return false;
  FT_Outline_Translate(&ft, -box.xMin, -box.yMin);

  coverage_.resize(out.offset + static_cast<std::size_t>(width * height));
  ++rasterised_;
  if (!work_->raster.render(ft, static_cast<int>(width), static_cast<int>(height), coverage_.data() + out.offset)) {
    coverage_.resize(out.offset);
    return false;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

// The glyphs kept under the turn, none yet if it is new: the turn met last
// first (a run's glyphs share it), then the others; a new one takes the
// place of the one kept longest.
TurnedGlyphs::KeptTurn& TurnedGlyphs::keptUnder(const long turn[4]) {
  if (lastTurn_ < keptTurns_.size() && std::equal(turn, turn + 4, keptTurns_[lastTurn_].turn))
    return keptTurns_[lastTurn_];
  for (std::size_t i = 0; i < keptTurns_.size(); ++i)
    if (std::equal(turn, turn + 4, keptTurns_[i].turn)) return keptTurns_[lastTurn_ = i];
  if (keptTurns_.size() < kKeptTurns) {
    lastTurn_ = keptTurns_.size();
    keptTurns_.emplace_back();
  } else {
    lastTurn_ = nextTurn_;
    nextTurn_ = (nextTurn_ + 1) % kKeptTurns;
  }
  KeptTurn& kept = keptTurns_[lastTurn_];
  std::copy(turn, turn + 4, kept.turn);
  kept.glyphs.clear();
  kept.coverage.clear();
  kept.runs.clear();
  return kept;
}

bool TurnedGlyphs::placeKept(const Key& key, const Outline& o, const Turn& turn, long x, long y, Placed& out) {
  const long t[4] = {turn.matrix.xx, turn.matrix.xy, turn.matrix.yx, turn.matrix.yy};
  KeptTurn& kept = keptUnder(t);
  for (const Kept& k : kept.glyphs) {
    if (!(k.key == key)) continue;
    out = {x + k.dx, y + k.dy, k.width, k.height, coverage_.size()};
    const auto from = kept.coverage.begin() + static_cast<std::ptrdiff_t>(k.offset);
    coverage_.insert(coverage_.end(), from, from + static_cast<std::ptrdiff_t>(k.width) * k.height);
    return true;
  }
  if (!place(o, turn, x, y, out)) return false;
  const std::size_t size = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
  if (kept.glyphs.size() < kMaxKeptGlyphs && kept.coverage.size() + size <= kMaxKeptCoverage) {
    kept.glyphs.push_back({key, out.left - x, out.top - y, out.width, out.height, kept.coverage.size()});
    const auto from = coverage_.begin() + static_cast<std::ptrdiff_t>(out.offset);
    kept.coverage.insert(kept.coverage.end(), from, from + static_cast<std::ptrdiff_t>(size));
  }
  return true;
}

// The run as one stamp, row by row: each glyph's stretch of the row from its
// first inked pixel to its last (the pixels between, with no coverage, are
// blended unchanged), and where glyphs' stretches meet, one stretch of their
// coverage added as Cairo adds it in the run's mask.
bool TurnedGlyphs::sameRun(const KeptRun& run, const Box& box, std::size_t from, std::size_t to) const {
  if (run.glyphs.size() != to - from || run.rows.width != box.right - box.left || run.rows.height != box.bottom - box.top)
    return false;
  for (std::size_t i = from; i < to; ++i) {
    const KeptRun::Glyph& g = run.glyphs[i - from];
    if (!(g.key == placedKeys_[i]) || g.dx != placed_[i].left - box.left || g.dy != placed_[i].top - box.top)
      return false;
  }
  return true;
}

bool TurnedGlyphs::blendGlyphRows(const Box& box, std::size_t from, std::size_t to, const StampBlend& stamps) {
  const long width = box.right - box.left, height = box.bottom - box.top;
  if (width > UINT16_MAX || height > UINT16_MAX) return false;
  // The glyphs were placed under the turn met last: a run made under it before is blended again as it was.
  KeptTurn* turn = lastTurn_ < keptTurns_.size() ? &keptTurns_[lastTurn_] : nullptr;
  if (turn)
    for (const KeptRun& run : turn->runs)
      if (sameRun(run, box, from, to)) return stamps(run.rows, box.left, box.top);
  Stamp& s = rows_;
  s.state = Stamp::State::made;
  s.x = s.y = 0;
  s.width = static_cast<int>(width), s.height = static_cast<int>(height);
  s.runs.clear();
  s.coverage.clear();
  std::vector<Stretch>& row = stretches_;
  for (long y = box.top; y < box.bottom; ++y) {
    row.clear();
    for (std::size_t i = from; i < to; ++i) {
      const Placed& p = placed_[i];
      if (y < p.top || y >= p.top + p.height) continue;
      const std::uint8_t* src = coverage_.data() + p.offset + static_cast<std::size_t>(y - p.top) * p.width;
      int first = 0, last = p.width - 1;
      while (first <= last && !src[first]) ++first;
      if (first > last) continue;
      while (!src[last]) --last;
      const Stretch piece{p.left + first, p.left + last + 1, src + first};
      auto at = row.end();
      while (at != row.begin() && (at - 1)->from > piece.from) --at;
      row.insert(at, piece);
    }
    for (std::size_t k = 0; k < row.size();) {
      long end = row[k].to;
      std::size_t j = k + 1;
      for (; j < row.size() && row[j].from < end; ++j) end = std::max(end, row[j].to);
      const std::size_t offset = s.coverage.size();
      if (j == k + 1) {
        s.coverage.insert(s.coverage.end(), row[k].coverage, row[k].coverage + (end - row[k].from));
      } else {
        s.coverage.resize(offset + static_cast<std::size_t>(end - row[k].from), 0);
        for (std::size_t m = k; m < j; ++m)
          for (long x = row[m].from; x < row[m].to; ++x) {
            std::uint8_t& c = s.coverage[offset + static_cast<std::size_t>(x - row[k].from)];
            const unsigned sum = c + row[m].coverage[x - row[m].from];
            c = static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
          }
      }
      s.runs.push_back({static_cast<std::uint16_t>(y - box.top), static_cast<std::uint16_t>(row[k].from - box.left),
                        static_cast<std::uint16_t>(end - row[k].from), static_cast<std::uint32_t>(offset)});
      k = j;
    }
  }
  s.coverage.insert(s.coverage.end(), kCoveragePad, 0);
  if (turn && turn->runs.size() < kKeptRuns) {
    KeptRun run;
    for (std::size_t i = from; i < to; ++i)
      run.glyphs.push_back({placedKeys_[i], placed_[i].left - box.left, placed_[i].top - box.top});
    run.rows = s;
    turn->runs.push_back(std::move(run));
  }
  return stamps(s, box.left, box.top);
}

void TurnedGlyphs::blendRun(cairo_t* cr, const Box& box, std::size_t from, std::size_t to,
                            const StampBlend* stamps) {
  if (stamps && blendGlyphRows(box, from, to, *stamps)) return;
  const int width = static_cast<int>(box.right - box.left), height = static_cast<int>(box.bottom - box.top);
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
  if (stride <= 0) return;
  mask_.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
  // The run's glyphs added into one mask, as Cairo adds a run whose glyphs
  // overlap; copied where their pixels do not meet.
  const bool add = inkOverlaps(placed_.data() + from, placed_.data() + to);
  for (std::size_t i = from; i < to; ++i) {
    const Placed& p = placed_[i];
    for (int row = 0; row < p.height; ++row) {
      const std::uint8_t* src = coverage_.data() + p.offset + static_cast<std::size_t>(row) * p.width;
      std::uint8_t* dst = mask_.data() + static_cast<std::size_t>(p.top - box.top + row) * stride + (p.left - box.left);
      if (!add) {
        std::copy(src, src + p.width, dst);
        continue;
      }
      for (int col = 0; col < p.width; ++col) {
        const unsigned sum = dst[col] + src[col];
        dst[col] = static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
      }
    }
  }
  cairo_surface_t* mask = cairo_image_surface_create_for_data(mask_.data(), CAIRO_FORMAT_A8, width, height, stride);
  cairo_mask_surface(cr, mask, static_cast<double>(box.left), static_cast<double>(box.top));

  cairo_surface_destroy(mask);
}

bool TurnedGlyphs::draw(cairo_t* cr, const DrawCall& call, const StampBlend* stamps) {
  const Affine& m = call.matrix;
  if ((m.m12 == 0 && m.m21 == 0) || !call.layout || !call.font) return false;
  // Text in a rectangle is clipped to it turned, through which Cairo blends glyphs its own way.
  if (call.textInRect) return false;
  // Unhinted grey text only. Hinted text turned off the grid is left to Cairo:
  // FreeType's hinting and its monochrome renderer have turns of their own
  // that the outlines kept here do not reproduce pixel for pixel.
  if (call.hint != TextHint::antiAlias && call.hint != TextHint::systemDefault) return false;
  // From 1.17.4 Cairo places glyphs at quarter pixels, each quarter rendered apart.
  static const bool wholePixels = cairo_version() < CAIRO_VERSION_ENCODE(1, 17, 4);
  if (!wholePixels) return false;
  const TextLayout& layout = *call.layout;

  // Cairo's scale of the glyphs (the size times the matrix), split as its
  // FreeType back end splits it: a character size, the length of the turned
  // x axis and the height across it, and the turn that is left.
  const double size = call.font->size();
  const double xx = size * m.m11, yx = size * m.m12, xy = size * m.m21, yy = size * m.m22;
  const double det = std::fabs(xx * yy - yx * xy), major = std::hypot(xx, yx);
  if (!std::isfinite(det) || !std::isfinite(major) || det == 0 || major == 0) return false;
  const double xScale = std::max(1.0, major), yScale = std::max(1.0, det / major);
  const double sx = 1.0 / xScale, sy = 1.0 / yScale;
  const Scale scale{xx, yx, xy, yy, xScale, yScale};
  Turn turn{};
  turn.matrix.xx = fixed16(sx * xx);
  turn.matrix.yx = -fixed16(sx * yx);
  turn.matrix.xy = -fixed16(sy * xy);
  turn.matrix.yy = fixed16(sy * yy);
  const long charWidth = static_cast<long>(xScale * 64.0 + .5), charHeight = static_cast<long>(yScale * 64.0 + .5);

  // The load flags Cairo's font options give unhinted grey text (the canvas's setFontOptions).
  const int flags = FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_NO_HINTING;

  // Every glyph placed first: nothing is drawn unless all of them can be.
  const double ox = m.dx + 0.5, oy = m.dy + 0.5;  // the canvas's half-pixel shift
  coverage_.clear();
  placed_.clear();
  placedKeys_.clear();
  runEnds_.clear();
  runBoxes_.clear();
  runOverlaps_.clear();
  std::size_t i = 0;
  while (i < layout.glyphs.size()) {
    const int face = layout.glyphs[i].face;
    Box box{0, 0, 0, 0};
    bool inked = false;
    // Cairo's test: a glyph whose box reaches into the boxes of those before it.
    Box metrics{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    bool overlap = false;
    for (; i < layout.glyphs.size() && layout.glyphs[i].face == face; ++i) {
      const PlacedGlyph& g = layout.glyphs[i];
      long x = 0, y = 0;
      if (!roundedOrigin(m.m11 * g.x + m.m21 * g.y + ox, x) || !roundedOrigin(m.m12 * g.x + m.m22 * g.y + oy, y))
        return false;
      const Key key{face, g.index, charWidth, charHeight, flags};
      const Outline& o = outline(key);
      Placed p{};
      if (!o.usable || !placeKept(key, o, turn, x, y, p)) return false;
      const Box b = metricBox(o.shape, scale, x, y);
      if (!overlap && b.left != b.right && b.top != b.bottom)
        overlap = b.right > metrics.left && b.left < metrics.right && b.bottom > metrics.top && b.top < metrics.bottom;
      metrics = {std::min({metrics.left, b.left, b.right}), std::min({metrics.top, b.top, b.bottom}),
                 std::max({metrics.right, b.left, b.right}), std::max({metrics.bottom, b.top, b.bottom})};
      if (p.width == 0) continue;
      placed_.push_back(p);
      placedKeys_.push_back(key);
      const Box ink{p.left, p.top, p.left + p.width, p.top + p.height};
      box = inked ? Box{std::min(box.left, ink.left), std::min(box.top, ink.top), std::max(box.right, ink.right),
                        std::max(box.bottom, ink.bottom)}
                  : ink;
      inked = true;
    }
    if (!inked) continue;
    if ((box.right - box.left) * (box.bottom - box.top) > kMaxRunPixels) return false;
    runEnds_.push_back(placed_.size());
    runBoxes_.push_back(box);
    runOverlaps_.push_back(overlap);
  }
  cairo_identity_matrix(cr);
  std::size_t from = 0;
  for (std::size_t r = 0; r < runEnds_.size(); ++r) {
    const std::size_t to = runEnds_[r];
    if (runOverlaps_[r] || !inkOverlaps(placed_.data() + from, placed_.data() + to)) {
      blendRun(cr, runBoxes_[r], from, to, stamps);
    } else {
      // Cairo blends such a run glyph by glyph; where their pixels meet, that differs from one mask.
      for (std::size_t k = from; k < to; ++k) {
        const Placed& p = placed_[k];
        blendRun(cr, {p.left, p.top, p.left + p.width, p.top + p.height}, k, k + 1, stamps);
      }
    }
    from = to;
  }
  return true;
}

}  // namespace platform::gfx
