#include "platform/gfx/cairo_canvas.h"

#include "platform/gfx/aliased_segment.h"
#include "platform/gfx/box_fill.h"
#include "platform/gfx/cairo_path.h"
#include "platform/gfx/clip_cover.h"
#include "platform/gfx/clip_spans.h"
#include "platform/gfx/inked_runs.h"
#include "platform/gfx/mask_scratch.h"
#include "platform/gfx/opaque_blend.h"
#include "platform/gfx/pixel_fill.h"
#include "platform/gfx/stamp_cache.h"
#include "platform/gfx/text_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {
namespace {

void setRgba(cairo_t* cr, Argb c) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                        ((c >> 24) & 0xFF) / 255.0);
}

std::uint32_t premultiplied(Argb c) {
  unsigned a = c >> 24;
  auto m = [a](unsigned v) { return (v * a + 127) / 255; };
  return (a << 24) | (m((c >> 16) & 0xFF) << 16) | (m((c >> 8) & 0xFF) << 8) | m(c & 0xFF);
}

constexpr double kMaxGlyphPixels = 32768;

PointD endOf(const PathElement& e) { return e.kind == PathElement::Kind::cubic ? e.p[2] : e.p[0]; }

int pointsOf(const PathElement& e) {
  switch (e.kind) {
    case PathElement::Kind::move:
    case PathElement::Kind::line: return 1;
    case PathElement::Kind::cubic: return 3;
    case PathElement::Kind::close: return 0;
  }
  return 0;
}

// Straight segments only: moves, lines and closes.
bool polyline(const std::vector<PathElement>& els) {
  return std::all_of(els.begin(), els.end(), [](const PathElement& e) { return e.kind != PathElement::Kind::cubic; });
}

cairo_antialias_t antialiasOf(Smoothing smoothing) {
  return smoothing == Smoothing::antiAlias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE;
}

// The figure in the context's current source and matrix; the pen's width `w` is in world units.
void strokeInto(cairo_t* cr, const Pen& pen, double w, Smoothing smoothing, const PathData& world) {
  cairo_set_antialias(cr, antialiasOf(smoothing));
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, 10.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  if (pen.dashPattern().empty()) {
    cairo_set_dash(cr, nullptr, 0, 0);
  } else {
    std::vector<double> dashes;
    for (float d : pen.dashPattern()) dashes.push_back(d * w);
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
  }

  if (pen.endCap() != LineCap::arrow) {
    cairo_new_path(cr);
    appendPathTo(cr, world);
    cairo_stroke(cr);
    return;
  }

  // Arrow heads: each open figure stops 2w short of its end, where a filled
  // equilateral triangle takes over with its tip on the end point.
  PathData shortened = world;
  struct Head {
    PointD tip, base, dir;
  };
  std::vector<Head> heads;
  auto& els = shortened.elements;
  for (std::size_t i = 0; i < els.size(); ++i) {
    bool lastOfFigure = i + 1 == els.size() || els[i + 1].kind == PathElement::Kind::move ||
                        els[i + 1].kind == PathElement::Kind::close;
    bool closed = i + 1 < els.size() && els[i + 1].kind == PathElement::Kind::close;
    if (!lastOfFigure || closed || els[i].kind == PathElement::Kind::move || els[i].kind == PathElement::Kind::close)
      continue;
    PointD end = endOf(els[i]);
    PointD from = els[i].kind == PathElement::Kind::cubic ? els[i].p[1] : endOf(els[i - 1]);
    double dx = end.x - from.x, dy = end.y - from.y, len = std::hypot(dx, dy);
    if (len == 0) continue;
    PointD dir{dx / len, dy / len};
    double back = std::min(2 * w, len);
    PointD base{end.x - dir.x * 2 * w, end.y - dir.y * 2 * w};
    if (els[i].kind == PathElement::Kind::line) els[i].p[0] = {end.x - dir.x * back, end.y - dir.y * back};
    heads.push_back({end, base, dir});
  }
  cairo_new_path(cr);
  appendPathTo(cr, shortened);
  cairo_stroke(cr);
  const double half = 2 * w / std::sqrt(3.0);
  for (const Head& h : heads) {
    PointD n{-h.dir.y, h.dir.x};
    cairo_new_path(cr);
    cairo_move_to(cr, h.tip.x, h.tip.y);
    cairo_line_to(cr, h.base.x + n.x * half, h.base.y + n.y * half);
    cairo_line_to(cr, h.base.x - n.x * half, h.base.y - n.y * half);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void fillInto(cairo_t* cr, Smoothing smoothing, const PathData& world) {
  cairo_set_antialias(cr, antialiasOf(smoothing));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr);
  appendPathTo(cr, world);
  cairo_fill(cr);
}

void setFontOptions(cairo_t* cr, TextHint hint) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  switch (hint) {
    case TextHint::singleBitGridFit:
      cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
      cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
      break;
    case TextHint::clearTypeGridFit:
      cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
      cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
      break;
    default:
      cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
      cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
      break;
  }
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace

CairoCanvas::CairoCanvas(Surface& surface) : surface_(surface) {}

CairoCanvas::~CairoCanvas() {
  if (cr_) cairo_destroy(cr_);
  if (measure_) cairo_destroy(measure_);
  if (measureSurface_) cairo_surface_destroy(measureSurface_);
  if (hatchTile_) cairo_surface_destroy(hatchTile_);
}

bool CairoCanvas::ready() {
  if (!surface_.cairoSurface()) return false;
  // A cairo context stays in error for good; start a fresh one.
  if (cr_ && cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr_);
    cr_ = nullptr;
  }
  if (!cr_) {
    cr_ = cairo_create(surface_.cairoSurface());
    clipVersion_ = 0;
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) return false;
  }
  return true;
}

void CairoCanvas::setMatrix(const Affine& m) {
  cairo_matrix_t cm{m.m11, m.m12, m.m21, m.m22, m.dx + 0.5, m.dy + 0.5};
  cairo_set_matrix(cr_, &cm);
}

void CairoCanvas::applyClip(const DeviceClip& clip) {
  if (clip.version == clipVersion_) return;
  // Clips are aliased whatever the smoothing: a pixel is in when its centre is.
  clipToDevice(cr_, clip);
  clipVersion_ = clip.version;
}

void CairoCanvas::setSource(const DrawCall& call, Argb color) {
  if (!call.brush || call.brush->kind() == Brush::Kind::solid) {
    setRgba(cr_, call.brush ? call.brush->color() : color);
    return;
  }
  const Brush& b = *call.brush;
  if (!hatchTile_ || hatchStyle_ != b.hatchStyle() || hatchFore_ != b.color() || hatchBack_ != b.backColor()) {
    if (hatchTile_) cairo_surface_destroy(hatchTile_);
    hatchTile_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(hatchTile_);
    unsigned char* data = cairo_image_surface_get_data(hatchTile_);
    int stride = cairo_image_surface_get_stride(hatchTile_);
    std::uint32_t fore = premultiplied(b.color()), back = premultiplied(b.backColor());
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        std::uint32_t v = HatchBrush::isSet(b.hatchStyle(), x, y) ? fore : back;
        std::memcpy(data + y * stride + 4 * x, &v, 4);
      }
    cairo_surface_mark_dirty(hatchTile_);
    hatchStyle_ = b.hatchStyle();
    hatchFore_ = b.color();
    hatchBack_ = b.backColor();
  }
  // Set while the matrix is the identity, so the tile stays on the device grid.
  cairo_identity_matrix(cr_);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(hatchTile_);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_set_source(cr_, pattern);
  cairo_pattern_destroy(pattern);
}

CairoCanvas::Unclip::Unclip(CairoCanvas& canvas, ClipCover::Cover cover) : cr_(canvas.cr_) {
  // The clip of a text's own rectangle stays; only the call's clip can be lifted.
  if (cover != ClipCover::Cover::inside || !canvas.clipInForce_ || canvas.textClipInForce_) {
    cr_ = nullptr;
    return;
  }
  cairo_save(cr_);
  cairo_reset_clip(cr_);
}

CairoCanvas::Unclip::~Unclip() {
  if (cr_) cairo_restore(cr_);
}

ClipCover::Cover CairoCanvas::cover(double x0, double y0, double x1, double y1) {
  if (!clipInForce_) return ClipCover::Cover::inside;
  clipCover_.use(*activeClip_);
  // Cairo's coordinates; the clip's pixel centres sit half a pixel in.
  return clipCover_.of(x0 - 0.5, y0 - 0.5, x1 - 0.5, y1 - 0.5);
}

ClipCover::Cover CairoCanvas::coverOfCall(const DrawCall& call) {
  if (!clipInForce_) return ClipCover::Cover::inside;
  double box[4];
  if (!inkBounds(call, box)) return ClipCover::Cover::across;
  return cover(box[0], box[1], box[2], box[3]);
}

void CairoCanvas::fill(const DrawCall& call) {
  if (fillPie(call) || stampShape(call)) return;
  const ClipCover::Cover c = coverOfCall(call);
  if (c == ClipCover::Cover::outside || fillBox(call, c) || fillAliased(call, c)) return;
  Unclip unclip(*this, c);
  setSource(call, 0);
  setMatrix(call.matrix);
  fillInto(cr_, call.smoothing, call.world);
}

void CairoCanvas::stroke(const DrawCall& call) {
  // An aliased segment is drawn in place before any stamp is looked for: its
  // rows are filled as cheaply as a kept stamp is blended, and one that moves
  // (a route leg on a moving map) would need a new stamp every frame.
  const ClipCover::Cover c = coverOfCall(call);
  if (c == ClipCover::Cover::outside) return;
  if (strokeSegment(call, c) || stampShape(call) || strokePolyline(call)) return;
  Unclip unclip(*this, c);
  setRgba(cr_, call.pen->color());
  setMatrix(call.matrix);
  strokeInto(cr_, *call.pen, call.penWorldWidth, call.smoothing, call.world);
}

// Stretches of one opaque colour stored into the surface's own pixels, each
// cut to the picture and, where clipped, to the clip's kept pixels; Cairo and
// the drawn tiles are told of their box. `rows(put)` calls put(y, from, to)
// for the stretches, rows in [y0, y1).
template <class Rows>
void CairoCanvas::fillInPlace(long y0, long y1, bool clipped, std::uint32_t source, Rows&& rows) {
  cairo_surface_flush(surface_.cairoSurface());
  std::uint8_t* pixels = surface_.data();
  const int stride = surface_.stride();
  long left = surface_.width(), right = 0;
  auto put = [&](long y, long from, long to) {
    from = std::max(0L, from), to = std::min<long>(surface_.width(), to);
    if (from >= to) return;
    fillPixels(reinterpret_cast<std::uint32_t*>(pixels + y * stride) + from, to - from, source);
    left = std::min(left, from), right = std::max(right, to);
  };
  rows([&](long y, long from, long to) {
    if (!clipped) return put(y, from, to);
    for (const ClipSpans::Span& span : clipSpans_.row(y)) put(y, std::max<long>(from, span.from), std::min<long>(to, span.to));
  });
  wroteInPlace(left, y0, right, y1);
}

bool CairoCanvas::strokeSegment(const DrawCall& call, ClipCover::Cover c) {
  const Pen& pen = *call.pen;
  const auto& els = call.world.elements;
  if (call.smoothing != Smoothing::none || !pen.dashPattern().empty() || pen.endCap() != LineCap::flat ||
      (pen.color() >> 24) != 0xFF || els.size() != 2 || els[0].kind != PathElement::Kind::move ||
      els[1].kind != PathElement::Kind::line || textClipInForce_ || !pixelsInPlace())
    return false;
  const bool clipped = c == ClipCover::Cover::across;
  if (clipped && !clipSpans_.use(*activeClip_, surface_.width(), surface_.height())) return false;
  const Affine& m = call.matrix;
  const cairo_matrix_t cm{m.m11, m.m12, m.m21, m.m22, m.dx + 0.5, m.dy + 0.5};
  AliasedSegment segment;
  if (!segment.set(cm, els[0].p[0], els[1].p[0], call.penWorldWidth)) return false;
  const long y0 = std::max(0L, segment.firstRow()), y1 = std::min<long>(surface_.height(), segment.endRow());
  if (y0 >= y1) return true;
  fillInPlace(y0, y1, clipped, pen.color() | 0xFF000000u, [&](auto&& put) { segment.forEachRow(y0, y1, put); });
  callNoted_ = true;  // the segment is the whole call
  return true;
}

void CairoCanvas::text(const DrawCall& call) {
  const TextLayout& layout = *call.layout;
  const Font& font = *call.font;
  // FreeType refuses glyphs of 64K pixels or more, and Cairo then marks the
  // face failed; such text could not be read anyway.
  const Affine& m = call.matrix;
  double sum = (m.m11 * m.m11 + m.m12 * m.m12 + m.m21 * m.m21 + m.m22 * m.m22) / 2;
  double largestScale = std::sqrt(sum + std::sqrt(std::max(0.0, sum * sum - m.determinant() * m.determinant())));
  if (!(font.size() * largestScale < kMaxGlyphPixels)) return;
  bool extraClip = call.textInRect && call.rect.width > 0 && call.rect.height > 0;
  textClipInForce_ = extraClip;
  if (extraClip) {
    cairo_save(cr_);
    setMatrix(call.matrix);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, call.rect.x, call.rect.y, call.rect.width, call.rect.height);
    cairo_clip(cr_);
  }
  // An underlined run's glyphs are stamped as any other's; its line is drawn below.
  const bool underlined = font.style() & fontUnderline;
  const bool stamped = stampText(call);
  if (stamped && !underlined) {
    if (extraClip) cairo_restore(cr_);
    return;
  }
  if (stamped) callNoted_ = false;  // the stamp's runs leave the line out
  const ClipCover::Cover c = coverOfCall(call);
  if (c == ClipCover::Cover::outside) {
    if (extraClip) cairo_restore(cr_);
    return;
  }
  Unclip unclip(*this, c);
  setSource(call, 0);
  // Turned text without a new scaled font for every angle, in Cairo's own pixels (turned_glyphs.h).
  // Its runs blended in place as stamps are, where the colour and the clip let them be.
  const TurnedGlyphs::StampBlend rowsInPlace = [this, &call](const Stamp& stamp, long left, long top) {
    if (call.brush && call.brush->kind() != Brush::Kind::solid) return false;
    return blend(stamp, left, top, call.brush ? call.brush->color() : 0);
  };
  const bool drawnTurned = !stamped && stampsEnabled() && turnedGlyphs_.draw(cr_, call, &rowsInPlace);
  // A turned label's box of an em about each glyph is mostly empty: its runs' boxes are where it inked
  // (those blended as stamps told the surface themselves already; a second mark costs little).
  if (drawnTurned && !(font.style() & fontUnderline)) {
    for (const TurnedGlyphs::Box& b : turnedGlyphs_.inkedBoxes()) surface_.noteDrawn(b.left, b.top, b.right, b.bottom);
    callNoted_ = true;
  }
  setMatrix(call.matrix);

  setFontOptions(cr_, call.hint);
  cairo_set_font_size(cr_, font.size());

  TextEngine& engine = TextEngine::instance();
  std::vector<cairo_glyph_t> run;
  std::size_t i = drawnTurned || stamped ? layout.glyphs.size() : 0;
  while (i < layout.glyphs.size()) {
    int face = layout.glyphs[i].face;
    run.clear();
    for (; i < layout.glyphs.size() && layout.glyphs[i].face == face; ++i)
      run.push_back({layout.glyphs[i].index, layout.glyphs[i].x, layout.glyphs[i].y});
    cairo_font_face_t* cf = engine.cairoFace(face);
    if (!cf) continue;
    cairo_set_font_face(cr_, cf);
    cairo_set_font_size(cr_, font.size());
    cairo_show_glyphs(cr_, run.data(), static_cast<int>(run.size()));
  }

  if (underlined) {
    const double s = font.size();
    double top = 40.0 / 2048.0 * s, thick = 90.0 / 2048.0 * s;
    // At least one device pixel thick, measured across the line.
    double yScale = std::hypot(call.matrix.m21, call.matrix.m22);
    if (yScale > 0 && thick * yScale < 1) thick = 1 / yScale;
    cairo_set_antialias(cr_, call.smoothing == Smoothing::antiAlias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_new_path(cr_);
    for (const LaidOutLine& line : layout.lines)
      if (line.width > 0) cairo_rectangle(cr_, line.startX, line.baselineY + top, line.width, thick);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr_);
    if (stamped) {
      // The glyphs' stamp told the surface its runs; the lines' boxes are the
      // rest, where the call's whole box would reach an em about every glyph.
      bool noted = true;
      for (const LaidOutLine& line : layout.lines) {
        if (!(line.width > 0)) continue;
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const double x : {line.startX, line.startX + line.width})
          for (const double y : {line.baselineY + top, line.baselineY + top + thick}) {
            const PointD d = call.matrix.apply({x, y});  // Cairo's pixel (i, j) spans i to i + 1 from d + 0.5
            x0 = std::min(x0, d.x + 0.5), y0 = std::min(y0, d.y + 0.5);
            x1 = std::max(x1, d.x + 0.5), y1 = std::max(y1, d.y + 0.5);
          }
        if (!(std::fabs(x0) < 1e6 && std::fabs(y0) < 1e6 && std::fabs(x1) < 1e6 && std::fabs(y1) < 1e6)) {
          noted = false;
          break;
        }
        surface_.noteDrawn(static_cast<long>(std::floor(x0)) - 1, static_cast<long>(std::floor(y0)) - 1,
                           static_cast<long>(std::ceil(x1)) + 1, static_cast<long>(std::ceil(y1)) + 1);
      }
      callNoted_ = noted;
    }
  }
  if (extraClip) cairo_restore(cr_);
}

// Stamps. A shape is keyed by its device geometry relative to its first
// point, at 1/64 pixel, and by the first point's phase within its pixel, at
// 1/8 pixel; its mask is drawn from the quantised geometry, so every copy
// lies within 1/16 pixel of where it was asked for. A text run is keyed by
// where Cairo puts each glyph: the nearest whole pixel in the releases that
// round glyph positions, the quarter-pixel cell in those that place glyphs
// at quarter pixels. Either fixes the glyph's image and place, so the mask
// is the run exactly, and a label moving across the map keeps its key for
// as long as its glyphs keep their places relative to each other.
namespace {

// Cells per pixel in which Cairo places glyphs.
int glyphCellsPerPixel() {
  static const int cells = cairo_version() >= CAIRO_VERSION_ENCODE(1, 17, 4) ? 4 : 1;
  return cells;
}

constexpr double kMaxStampSide = 160;
// Outlines up to twice a display across (range rings, arcs) are stamped when mostly empty.
constexpr double kMaxLargeStampSide = 2100;
constexpr std::size_t kMaxStampElements = 96;
constexpr std::size_t kMaxStampGlyphs = 160;
constexpr double kMaxTextStampPixels = 1 << 18;

// A stamp's key written field by field into a buffer kept from call to call:
// a string's append per field costs more than the field.
class KeyWriter {
 public:
  explicit KeyWriter(std::string& buffer) : buffer_(buffer) {
    if (buffer_.size() < 512) buffer_.resize(512);
  }
  template <typename T>
  void put(T v) {
    if (used_ + sizeof v > buffer_.size()) [[unlikely]]
      grow();
    std::memcpy(buffer_.data() + used_, &v, sizeof v);
    used_ += sizeof v;
  }
  std::string_view bytes() const { return {buffer_.data(), used_}; }

 private:
  [[gnu::noinline]] void grow() { buffer_.resize(2 * buffer_.size()); }
  std::string& buffer_;
  std::size_t used_ = 0;
};

// The device point Cairo draws a world point at: pixel (i, j) is centred on (i, j).
inline PointD devicePoint(const Affine& m, PointD p) {
  PointD d = m.apply(p);
  return {d.x + 0.5, d.y + 0.5};
}

// How far a call's ink reaches from its figure in device pixels: a pen at most
// half its width times the miter limit, and smoothing a pixel or two.
double inkReach(const DrawCall& call) {
  const Affine& m = call.matrix;
  const double scale = std::sqrt(m.m11 * m.m11 + m.m12 * m.m12 + m.m21 * m.m21 + m.m22 * m.m22);
  return call.stroke && call.pen ? 5 * call.penWorldWidth * scale + 2 : 2;
}

// A point's offset from the first, in 1/64 pixels, reaches at most this far.
constexpr double kStampReach = 64 * kMaxLargeStampSide + 0.5;

// std::round, halves away from zero, of a value within a long's range:
// inline, where the library's is a call per coordinate.
inline double roundWithin(double v) {
  const double whole = static_cast<double>(static_cast<long>(v));
  const double away = std::fabs(v - whole) >= 0.5 ? std::copysign(1.0, v) : 0.0;
  return std::copysign(whole + away, v);
}

Affine linearPart(const Affine& m) { return {m.m11, m.m12, m.m21, m.m22, 0, 0}; }

void putLinear(KeyWriter& key, const Affine& m) {
  key.put(m.m11);
  key.put(m.m12);
  key.put(m.m21);
  key.put(m.m22);
}

// A rendered mask as a stamp: its inked stretches, row by row
// (inked_runs.h), and the mask itself, trimmed to its ink, when it is small
// enough to keep for Cairo's blends.
constexpr long kKeptMaskPixels = 1 << 16;
// A large shape is only worth a stamp when it is mostly empty (a ring, an
// arc); a large solid one Cairo fills faster than it could be blended.
constexpr int kSparseFraction = 4;

void storeStamp(StampCache& cache, std::string_view key, MaskScratch& scratch, cairo_surface_t* mask, int x, int y,
                bool large) {
  cairo_surface_flush(mask);
  const int width = cairo_image_surface_get_width(mask), height = cairo_image_surface_get_height(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const unsigned char* data = cairo_image_surface_get_data(mask);
  Stamp stamp;
  stamp.state = Stamp::State::made;
  // Room for a small mask's ink as a few runs a row, without growing on the way.
  if (static_cast<long>(width) * height <= kKeptMaskPixels) {
    stamp.runs.reserve(2 * static_cast<std::size_t>(height));
    stamp.coverage.reserve(static_cast<std::size_t>(width) * height + kCoveragePad);
  }
  int left, top, right, bottom;
  addInkedRuns(data, stride, width, height, stamp, left, top, right, bottom);
  const int inkLeft = left, inkTop = top, inkRight = right, inkBottom = bottom;
  if (right < 0) left = right = top = bottom = 0;  // nothing inked: the key is answered by nothing
  if (large && stamp.coverage.size() * kSparseFraction > static_cast<std::size_t>(width) * height) {
    scratch.giveBack(mask, inkLeft, inkTop, inkRight, inkBottom);
    stamp = Stamp{};
    stamp.state = Stamp::State::refused;
    cache.store(key, std::move(stamp));
    return;
  }
  stamp.coverage.insert(stamp.coverage.end(), kCoveragePad, 0);
  for (StampRun& run : stamp.runs) {
    run.row = static_cast<std::uint16_t>(run.row - top);
    run.x = static_cast<std::uint16_t>(run.x - left);
  }
  stamp.x = x + left, stamp.y = y + top;
  stamp.width = right - left + 1, stamp.height = bottom - top + 1;
  if (static_cast<long>(stamp.width) * stamp.height <= kKeptMaskPixels) {
    cairo_surface_t* trimmed = cairo_image_surface_create(CAIRO_FORMAT_A8, stamp.width, stamp.height);
    cairo_surface_flush(trimmed);
    const int trimmedStride = cairo_image_surface_get_stride(trimmed);
    unsigned char* out = cairo_image_surface_get_data(trimmed);
    for (int row = top; row <= bottom; ++row)
      std::memcpy(out + (row - top) * trimmedStride, data + row * stride + left, stamp.width);
    cairo_surface_mark_dirty(trimmed);
    stamp.mask = trimmed;
  }
  scratch.giveBack(mask, inkLeft, inkTop, inkRight, inkBottom);
  cache.store(key, std::move(stamp));
}

// The stamp drawn into `mask` through `mcr` (both ended here), stored under
// the key: the made stamp, or null if it failed or was refused.
Stamp* keepStamp(StampCache& cache, std::string_view key, MaskScratch& scratch, cairo_t* mcr, cairo_surface_t* mask,
                 int x, int y, bool large) {
  const bool drawn = cairo_status(mcr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(mcr);
  if (!drawn) {
    scratch.giveBackWhole(mask);
    return nullptr;
  }
  storeStamp(cache, key, scratch, mask, x, y, large);
  Stamp* stamp = cache.find(key);
  return stamp && stamp->state == Stamp::State::made ? stamp : nullptr;
}

}  // namespace

bool CairoCanvas::blend(const Stamp& stamp, long anchorX, long anchorY, Argb color) {
  const long left = anchorX + stamp.x, top = anchorY + stamp.y;
  const ClipCover::Cover c = cover(static_cast<double>(left), static_cast<double>(top),
                                   static_cast<double>(left + stamp.width), static_cast<double>(top + stamp.height));
  if (c == ClipCover::Cover::outside) return true;
  const bool inPlace = !textClipInForce_ && (color >> 24) == 0xFF && pixelsInPlace();
  if (inPlace && c == ClipCover::Cover::inside) {
    blendOpaque(stamp, left, top, color);
  } else if (inPlace && c == ClipCover::Cover::across &&
             clipSpans_.use(*activeClip_, surface_.width(), surface_.height())) {
    blendOpaqueClipped(stamp, left, top, color);
    return true;  // it told the surface the runs it kept
  } else if (!stamp.mask) {
    return false;  // a large stamp kept as its runs only: drawn as asked
  } else {
    Unclip unclip(*this, c);
    cairo_identity_matrix(cr_);
    setRgba(cr_, color);
    cairo_mask_surface(cr_, stamp.mask, static_cast<double>(left), static_cast<double>(top));
  }
  noteRuns(stamp.runs.data(), stamp.runs.size(), left, top, left, top, left + stamp.width, top + stamp.height);
  return true;
}

void CairoCanvas::noteRuns(const StampRun* runs, std::size_t count, long left, long top, long x0, long y0, long x1,
                           long y1) {
  // A small stamp's ink fills most of the tiles its box reaches; a ring's or
  // a route leg's leaves most of them empty, and marking them would have the
  // next clear and the 16-bit conversion go over them all.
  constexpr long kRunsFromTiles = 48;
  x0 = std::max(0L, x0), y0 = std::max(0L, y0);
  x1 = std::min<long>(surface_.width(), x1), y1 = std::min<long>(surface_.height(), y1);
  if (x0 >= x1 || y0 >= y1) return;
  const long tiles = ((x1 - 1) / DrawnTiles::kTileWidth - x0 / DrawnTiles::kTileWidth + 1) *
                     ((y1 - 1) / DrawnTiles::kTileHeight - y0 / DrawnTiles::kTileHeight + 1);
  if (tiles < kRunsFromTiles) return surface_.noteDrawn(x0, y0, x1, y1);
  DrawnTiles* drawn = surface_.drawnToMark();
  if (!drawn) return;
  // A row's runs mostly fall in the tiles the run before marked.
  long band = -1, firstColumn = 0, lastColumn = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const StampRun& run = runs[i];
    const long y = top + run.row, from = left + run.x, to = from + run.length;
    if (y < 0 || from >= to) continue;
    const long b = y / DrawnTiles::kTileHeight;
    const long first = std::max(0L, from) / DrawnTiles::kTileWidth, last = std::max(0L, to - 1) / DrawnTiles::kTileWidth;
    if (b == band && first >= firstColumn && last <= lastColumn) continue;
    drawn->markStretch(y, from, to);
    band = b, firstColumn = first, lastColumn = last;
  }
}

bool CairoCanvas::pixelsInPlace() const {
  return surface_.data() && (surface_.format() == PixelFormat::rgb24 || surface_.format() == PixelFormat::argb32);
}

// Runs blended into the surface's pixels [x0, x1) x [y0, y1), Cairo told of it either side.
void CairoCanvas::blendRunsInPlace(const StampRun* runs, std::size_t count, const std::uint8_t* coverage, long left,
                                   long top, long x0, long y0, long x1, long y1, Argb color) {
  cairo_surface_flush(surface_.cairoSurface());
  std::uint8_t* rows = surface_.data();
  const BlendWindow window{rows, surface_.stride(), x0, y0, x1, y1,
                           rows + static_cast<long>(surface_.stride()) * surface_.height()};
  blendOpaqueRuns(runs, count, coverage, left, top, window, color | 0xFF000000u);
  cairo_surface_mark_dirty_rectangle(surface_.cairoSurface(), static_cast<int>(x0), static_cast<int>(y0),
                                     static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
}

// Cairo's own OVER of an opaque colour through the stamp's coverage, done in
// place: a small mask costs Cairo more in setting up than in blending.
void CairoCanvas::blendOpaque(const Stamp& stamp, long left, long top, Argb color) {
  const long x0 = std::max(0L, left), y0 = std::max(0L, top);
  const long x1 = std::min<long>(surface_.width(), left + stamp.width);
  const long y1 = std::min<long>(surface_.height(), top + stamp.height);
  if (x0 >= x1 || y0 >= y1) return;
  blendRunsInPlace(stamp.runs.data(), stamp.runs.size(), stamp.coverage.data(), left, top, x0, y0, x1, y1, color);
}

// The same, through the clip's kept stretches of each row (Cairo's clipped
// mask, with an aliased clip, keeps exactly these pixels): the stamp's runs
// are cut to them first and blended as one stamp.
void CairoCanvas::blendOpaqueClipped(const Stamp& stamp, long left, long top, Argb color) {
  // Only a stamp of many runs is worth keeping cut; one the cache does not keep has no serial.
  constexpr std::size_t kKeptFromRuns = 512;
  const bool keep = stamp.serial != 0 && stamp.runs.size() >= kKeptFromRuns;
  if (keep)
    for (const ClippedRuns& k : clippedKept_)
      if (k.stamp == stamp.serial && k.clip == clipSpans_.serial() && k.left == left && k.top == top) {
        if (!k.runs.empty()) {
          blendRunsInPlace(k.runs.data(), k.runs.size(), stamp.coverage.data(), left, top, k.x0, k.y0, k.x1, k.y1, color);
          noteRuns(k.runs.data(), k.runs.size(), left, top, k.x0, k.y0, k.x1, k.y1);
        }
        return;
      }
  long x0 = surface_.width(), y0 = surface_.height(), x1 = 0, y1 = 0;
  std::vector<StampRun>& kept = keep ? clippedKept_[nextClippedKept_].runs : clippedRuns_;
  kept.clear();
  for (const StampRun& run : stamp.runs) {
    const long y = top + run.row, runFrom = left + run.x, runTo = runFrom + run.length;
    for (const ClipSpans::Span& span : clipSpans_.row(y)) {
      if (span.to <= runFrom) continue;
      if (span.from >= runTo) break;
      const long from = std::max<long>(span.from, runFrom), to = std::min<long>(span.to, runTo);
      kept.push_back({run.row, static_cast<std::uint16_t>(from - left), static_cast<std::uint16_t>(to - from),
                      static_cast<std::uint32_t>(run.offset + (from - runFrom))});
      x0 = std::min(x0, from), x1 = std::max(x1, to), y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
    }
  }
  if (keep) {
    ClippedRuns& k = clippedKept_[nextClippedKept_];
    k.stamp = stamp.serial, k.clip = clipSpans_.serial(), k.left = left, k.top = top;
    k.x0 = x0, k.y0 = y0, k.x1 = x1, k.y1 = y1;
    nextClippedKept_ = (nextClippedKept_ + 1) % clippedKept_.size();
  }
  if (kept.empty()) return;
  blendRunsInPlace(kept.data(), kept.size(), stamp.coverage.data(), left, top, x0, y0, x1, y1, color);
  noteRuns(kept.data(), kept.size(), left, top, x0, y0, x1, y1);
}

namespace {

// Turned drawing (a rose's labels, a ladder under bank, a needle) turns on
// with the aircraft and seldom comes back at the same angle: not worth a key.
bool turned(const Affine& m) { return m.m12 != 0 || m.m21 != 0; }

}  // namespace

bool CairoCanvas::strokePolyline(const DrawCall& call) {
  const Pen& pen = *call.pen;
  if (!stampsEnabled() || !pen.dashPattern().empty() || pen.endCap() == LineCap::arrow ||
      (pen.color() >> 24) != 0xFF || textClipInForce_ || !pixelsInPlace())
    return false;
  const auto& els = call.world.elements;
  if (els.size() < 2 || !polyline(els)) return false;
  // Only where the pen stays round on the device and its sides keep their turn: under a turn and an even scale.
  const Affine& m = call.matrix;
  const double det = m.determinant();
  if (!(det > 0) || std::fabs(m.m11 - m.m22) + std::fabs(m.m12 + m.m21) > 1e-9 * std::sqrt(det)) return false;
  // As strokeInto has Cairo stroke it: flat ends, miters to ten half-widths.
  const cairo_matrix_t cm{m.m11, m.m12, m.m21, m.m22, m.dx + 0.5, m.dy + 0.5};
  if (!polyline_.begin(cm, call.penWorldWidth, 10.0)) return false;
  std::vector<PointD>& points = polylinePoints_;
  points.clear();
  for (const PathElement& e : els) {
    bool added = true;
    if (e.kind == PathElement::Kind::move) {
      added = polyline_.addFigure(points.data(), points.size(), false);
      points.assign(1, e.p[0]);
    } else if (e.kind == PathElement::Kind::line) {
      points.push_back(e.p[0]);
    } else {
      added = polyline_.addFigure(points.data(), points.size(), true);
      // Cairo goes on from the closed figure's start.
      if (!points.empty()) points.resize(1);
    }
    if (!added) return false;
  }
  long left = 0, top = 0;
  if (!polyline_.addFigure(points.data(), points.size(), false) ||
      !polyline_.render(call.smoothing == Smoothing::antiAlias, surface_.width(), surface_.height(), polylineStamp_,
                        left, top) ||
      !blend(polylineStamp_, left, top, pen.color()))
    return false;
  callNoted_ = true;
  return true;
}

// A gauge's pie moves with its value every frame: a new mask each time would
// cost Cairo's fill of it and the search of its runs.
bool CairoCanvas::fillPie(const DrawCall& call) {
  if (call.op != RecordOp::fillPie || !call.hasRect || call.smoothing != Smoothing::antiAlias ||
      !opaqueFillInPlace(call))
    return false;
  long left = 0, top = 0;
  const Stamp* pie = pies_.render(call.matrix, call.rect, call.start, call.sweep, left, top);
  if (!pie || !blend(*pie, left, top, call.brush->color())) return false;
  callNoted_ = true;
  return true;
}

bool CairoCanvas::fillBox(const DrawCall& call, ClipCover::Cover c) {
  if (c != ClipCover::Cover::inside || !opaqueFillInPlace(call)) return false;
  const auto& els = call.world.elements;
  if (els.size() != 5 || els[0].kind != PathElement::Kind::move || els[4].kind != PathElement::Kind::close) return false;
  for (int i = 1; i < 4; ++i)
    if (els[i].kind != PathElement::Kind::line) return false;
  const Affine& m = call.matrix;
  if (m.m12 != 0 || m.m21 != 0) return false;
  if (!fixedCorners(call, 4)) return false;
  cairo_fixed::Fixed x[4], y[4];
  for (int i = 0; i < 4; ++i) x[i] = fillCorners_[i].x, y[i] = fillCorners_[i].y;
  const bool level = y[0] == y[1] && x[1] == x[2] && y[2] == y[3] && x[3] == x[0];
  const bool upright = x[0] == x[1] && y[1] == y[2] && x[2] == x[3] && y[3] == y[0];
  if (!level && !upright) return false;
  const FixedBox box{std::min(x[0], x[2]), std::min(y[0], y[2]), std::max(x[0], x[2]), std::max(y[0], y[2])};
  if (box.x0 == box.x1 || box.y0 == box.y1) return false;
  cairo_surface_flush(surface_.cairoSurface());
  std::uint8_t* rows = surface_.data();
  const BlendWindow window{rows, surface_.stride(), 0, 0, surface_.width(), surface_.height(), nullptr};
  long left = 0, top = 0, right = 0, bottom = 0;
  const bool smoothed = call.smoothing == Smoothing::antiAlias;
  if (platform::gfx::fillBox(box, smoothed, window, call.brush->color() | 0xFF000000u, left, top, right, bottom))
    wroteInPlace(left, top, right, bottom);
  callNoted_ = true;  // the box is the whole call
  return true;
}

bool CairoCanvas::fillAliased(const DrawCall& call, ClipCover::Cover c) {
  if (call.smoothing != Smoothing::none || !opaqueFillInPlace(call)) return false;
  const auto& els = call.world.elements;
  if (els.size() < 4 || els.size() > kMaxStampElements || els.front().kind != PathElement::Kind::move ||
      els.back().kind != PathElement::Kind::close)
    return false;
  for (std::size_t i = 1; i + 1 < els.size(); ++i)
    if (els[i].kind != PathElement::Kind::line) return false;
  if (!fixedCorners(call, els.size() - 1)) return false;
  const bool clipped = c == ClipCover::Cover::across;
  if (clipped && !clipSpans_.use(*activeClip_, surface_.width(), surface_.height())) return false;
  aliasedFill_.set(fillCorners_.data(), fillCorners_.size());
  const long y0 = std::max(0L, aliasedFill_.firstRow()), y1 = std::min<long>(surface_.height(), aliasedFill_.endRow());
  callNoted_ = true;  // the figure is the whole call
  if (y0 >= y1) return true;
  fillInPlace(y0, y1, clipped, call.brush->color() | 0xFF000000u, [&](auto&& put) {
    for (long y = y0; y < y1; ++y) {
      if (clipped && clipSpans_.row(y).empty()) continue;
      for (const auto& [from, to] : aliasedFill_.row(y)) put(y, from, to);
    }
  });
  return true;
}

bool CairoCanvas::opaqueFillInPlace(const DrawCall& call) const {
  return stampsEnabled() && call.brush && call.brush->kind() == Brush::Kind::solid &&
         (call.brush->color() >> 24) == 0xFF && !textClipInForce_ && pixelsInPlace();
}

bool CairoCanvas::fixedCorners(const DrawCall& call, std::size_t count) {
  // The corners as Cairo holds them, each on its 256th.
  const Affine& m = call.matrix;
  const cairo_matrix_t cm{m.m11, m.m12, m.m21, m.m22, m.dx + 0.5, m.dy + 0.5};
  fillCorners_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    double px = call.world.elements[i].p[0].x, py = call.world.elements[i].p[0].y;
    cairo_matrix_transform_point(&cm, &px, &py);
    if (!(std::fabs(px) < cairo_fixed::kMaxPixels && std::fabs(py) < cairo_fixed::kMaxPixels)) return false;
    fillCorners_.push_back({cairo_fixed::fixedOf(px), cairo_fixed::fixedOf(py)});
  }
  return true;
}

void CairoCanvas::wroteInPlace(long x0, long y0, long x1, long y1) {
  if (x0 >= x1 || y0 >= y1) return;
  cairo_surface_mark_dirty_rectangle(surface_.cairoSurface(), static_cast<int>(x0), static_cast<int>(y0),
                                     static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
  surface_.noteDrawn(x0, y0, x1, y1);
}

bool CairoCanvas::stampShape(const DrawCall& call) {
  if (!stampsEnabled() || turned(call.matrix)) return false;
  const bool stroking = call.stroke && call.pen;
  if (!stroking && call.brush && call.brush->kind() != Brush::Kind::solid) return false;
  const auto& els = call.world.elements;
  if (els.empty() || els.size() > kMaxStampElements || pointsOf(els.front()) == 0) return false;
  const Affine& m = call.matrix;
  const PointD first = devicePoint(m, els.front().p[0]);
  if (!std::isfinite(first.x) || !std::isfinite(first.y) || std::fabs(first.x) > 1e6 || std::fabs(first.y) > 1e6)
    return false;

  const double margin = inkReach(call);

  long anchorX = static_cast<long>(std::floor(first.x)), anchorY = static_cast<long>(std::floor(first.y));
  long phaseX = std::lround((first.x - anchorX) * 8), phaseY = std::lround((first.y - anchorY) * 8);
  if (phaseX == 8) phaseX = 0, ++anchorX;
  if (phaseY == 8) phaseY = 0, ++anchorY;

  KeyWriter key(stampKey_);
  key.put(stroking ? 'S' : 'F');
  key.put(static_cast<std::int8_t>(call.smoothing));
  key.put(static_cast<std::int8_t>(phaseX));
  key.put(static_cast<std::int8_t>(phaseY));
  if (stroking) {
    key.put(call.penWorldWidth);
    key.put(static_cast<int>(call.pen->endCap()));
    for (float d : call.pen->dashPattern()) key.put(d);
    key.put('|');
    putLinear(key, m);
  }
  std::vector<PointD>& cells = stampCells_;
  cells.clear();
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const PathElement& e : els) {
    key.put(static_cast<char>(e.kind));
    for (int k = 0; k < pointsOf(e); ++k) {
      const PointD d = devicePoint(m, e.p[k]);
      const double fx = (d.x - first.x) * 64, fy = (d.y - first.y) * 64;
      // Within the reach of a stamp once rounded, and so safely rounded through a long.
      if (!(std::fabs(fx) < kStampReach && std::fabs(fy) < kStampReach)) return false;
      const double rx = roundWithin(fx), ry = roundWithin(fy);
      key.put(static_cast<std::int32_t>(rx));
      key.put(static_cast<std::int32_t>(ry));
      cells.push_back({rx / 64, ry / 64});
      minX = std::min(minX, rx / 64), maxX = std::max(maxX, rx / 64);
      minY = std::min(minY, ry / 64), maxY = std::max(maxY, ry / 64);
    }
  }
  const double side = std::max(maxX - minX, maxY - minY) + 2 * margin;
  const bool large = side > kMaxStampSide;
  if (side > (stroking ? kMaxLargeStampSide : kMaxStampSide)) return false;

  const Argb color = stroking ? call.pen->color() : (call.brush ? call.brush->color() : 0);
  StampCache& cache = surface_.stamps();
  Stamp* stamp = cache.find(key.bytes());
  if (stamp->state == Stamp::State::refused) return false;
  if (stamp->state == Stamp::State::fresh) {
    // The mask's corner, relative to the anchor pixel, and the first point within it.
    const double px = phaseX / 8.0, py = phaseY / 8.0;
    const int cornerX = static_cast<int>(std::floor(px + minX - margin));
    const int cornerY = static_cast<int>(std::floor(py + minY - margin));
    const int width = static_cast<int>(std::ceil(px + maxX + margin)) - cornerX;
    const int height = static_cast<int>(std::ceil(py + maxY + margin)) - cornerY;
    Affine linear = linearPart(m), inverse;
    if (stroking && !linear.invert(inverse)) return false;
    PathData local;
    local.elements = els;
    std::size_t next = 0;
    for (PathElement& e : local.elements)
      for (int k = 0; k < pointsOf(e); ++k) {
        const PointD c{px + cells[next].x - cornerX, py + cells[next].y - cornerY};
        ++next;
        e.p[k] = stroking ? inverse.apply(c) : c;
      }
    cairo_t* mcr = nullptr;
    cairo_surface_t* mask = maskScratch_.lend(width, height, mcr);
    if (stroking) {
      cairo_matrix_t cm{linear.m11, linear.m12, linear.m21, linear.m22, 0, 0};
      cairo_set_matrix(mcr, &cm);
      strokeInto(mcr, *call.pen, call.penWorldWidth, call.smoothing, local);
    } else {
      fillInto(mcr, call.smoothing, local);
    }
    stamp = keepStamp(cache, key.bytes(), maskScratch_, mcr, mask, cornerX, cornerY, large);
    if (!stamp) return false;
  }
  // The stamp is the whole call: it told the surface where it drew.
  return callNoted_ = blend(*stamp, anchorX, anchorY, color);
}

bool CairoCanvas::stampText(const DrawCall& call) {
  if (!stampsEnabled() || turned(call.matrix)) return false;
  const TextLayout& layout = *call.layout;
  const Font& font = *call.font;
  if (call.brush && call.brush->kind() != Brush::Kind::solid) return false;
  if (layout.glyphs.empty() || layout.glyphs.size() > kMaxStampGlyphs) return false;
  const Affine& m = call.matrix;
  const PointD first = devicePoint(m, {layout.glyphs.front().x, layout.glyphs.front().y});
  if (!std::isfinite(first.x) || !std::isfinite(first.y) || std::fabs(first.x) > 1e6 || std::fabs(first.y) > 1e6)
    return false;
  // Whole pixels round to the nearest; quarter cells are taken from below.
  const int k = glyphCellsPerPixel();
  const double lift = k == 1 ? 0.5 : 0.0;
  const long anchorX = static_cast<long>(std::floor(first.x + lift));
  const long anchorY = static_cast<long>(std::floor(first.y + lift));

  KeyWriter key(stampKey_);
  key.put('T');
  key.put(static_cast<int>(call.hint));
  key.put(font.size());
  putLinear(key, m);
  std::vector<PointD>& cells = stampCells_;
  cells.clear();
  for (const PlacedGlyph& g : layout.glyphs) {
    const PointD d = devicePoint(m, {g.x, g.y});
    const double qx = std::floor(k * d.x + lift) - k * static_cast<double>(anchorX);
    const double qy = std::floor(k * d.y + lift) - k * static_cast<double>(anchorY);
    if (!(std::fabs(qx) < 1e5 && std::fabs(qy) < 1e5)) return false;
    key.put(g.face);
    key.put(g.index);
    key.put(static_cast<std::int32_t>(qx));
    key.put(static_cast<std::int32_t>(qy));
    // The glyph's pixel, or the middle of its quarter cell, relative to the anchor pixel.
    const double centre = k == 1 ? 0.0 : 0.5;
    cells.push_back({(qx + centre) / k, (qy + centre) / k});
  }

  const Argb color = call.brush ? call.brush->color() : 0;
  StampCache& cache = surface_.stamps();
  Stamp* stamp = cache.find(key.bytes());
  if (stamp->state == Stamp::State::refused) return false;
  if (stamp->state == Stamp::State::fresh) {
    Affine linear = linearPart(m), inverse;
    if (!linear.invert(inverse)) return false;
    TextEngine& engine = TextEngine::instance();
    cairo_matrix_t cm{linear.m11, linear.m12, linear.m21, linear.m22, 0, 0};
    // The runs' ink, in device pixels about the anchor, measured as they will be drawn.
    if (!measure_) {
      measureSurface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
      measure_ = cairo_create(measureSurface_);
    }
    setFontOptions(measure_, call.hint);
    cairo_set_matrix(measure_, &cm);
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    std::vector<cairo_glyph_t> run;
    auto forEachRun = [&](auto&& drawRun) {
      std::size_t i = 0;
      while (i < layout.glyphs.size()) {
        const int face = layout.glyphs[i].face;
        run.clear();
        for (; i < layout.glyphs.size() && layout.glyphs[i].face == face; ++i) {
          const PointD at = inverse.apply(cells[i]);
          run.push_back({layout.glyphs[i].index, at.x, at.y});
        }
        if (cairo_font_face_t* cf = engine.cairoFace(face)) drawRun(cf);
      }
    };
    forEachRun([&](cairo_font_face_t* cf) {
      cairo_set_font_face(measure_, cf);
      cairo_set_font_size(measure_, font.size());
      cairo_text_extents_t ext;
      cairo_glyph_extents(measure_, run.data(), static_cast<int>(run.size()), &ext);
      if (ext.width <= 0 || ext.height <= 0) return;
      const double x0 = run.front().x + ext.x_bearing, y0 = run.front().y + ext.y_bearing;
      for (PointD corner : {PointD{x0, y0}, PointD{x0 + ext.width, y0}, PointD{x0, y0 + ext.height},
                            PointD{x0 + ext.width, y0 + ext.height}}) {
        const PointD d = linear.apply(corner);
        minX = std::min(minX, d.x), maxX = std::max(maxX, d.x);
        minY = std::min(minY, d.y), maxY = std::max(maxY, d.y);
      }
    });
    const bool measured = cairo_status(measure_) == CAIRO_STATUS_SUCCESS;
    if (!measured) {
      cairo_destroy(measure_);
      cairo_surface_destroy(measureSurface_);
      measure_ = nullptr;
      measureSurface_ = nullptr;
    }
    if (!measured || minX > maxX || minY > maxY) return false;  // nothing inked, or no face: as asked
    // Glyphs land on whole pixels or quarter cells, up to half a pixel from where they were measured.
    const int cornerX = static_cast<int>(std::floor(minX)) - 2, cornerY = static_cast<int>(std::floor(minY)) - 2;
    const int width = static_cast<int>(std::ceil(maxX)) + 2 - cornerX;
    const int height = static_cast<int>(std::ceil(maxY)) + 2 - cornerY;
    if (static_cast<double>(width) * height > kMaxTextStampPixels) return false;
    for (PointD& c : cells) c = {c.x - cornerX, c.y - cornerY};

    cairo_t* mcr = nullptr;
    cairo_surface_t* mask = maskScratch_.lend(width, height, mcr);
    setFontOptions(mcr, call.hint);
    cairo_set_matrix(mcr, &cm);
    forEachRun([&](cairo_font_face_t* cf) {
      cairo_set_font_face(mcr, cf);
      cairo_set_font_size(mcr, font.size());
      cairo_show_glyphs(mcr, run.data(), static_cast<int>(run.size()));
    });
    stamp = keepStamp(cache, key.bytes(), maskScratch_, mcr, mask, cornerX, cornerY, false);
    if (!stamp) return false;
  }
  // The stamp is the whole call: it told the surface where it drew.
  return callNoted_ = blend(*stamp, anchorX, anchorY, color);
}

bool CairoCanvas::layLayer(const DrawCall& call) {
  const Surface& src = *call.image;
  if (!call.imageIsLayer || !stampsEnabled() || !pixelsInPlace() || textClipInForce_ || !src.hasPixels() ||
      src.format() != PixelFormat::argb32)
    return false;
  const double x = call.imageDevice.x, y = call.imageDevice.y;
  if (!(std::fabs(x) < 1e6 && std::fabs(y) < 1e6) || x != std::floor(x) || y != std::floor(y)) return false;
  const long left = static_cast<long>(x), top = static_cast<long>(y);
  const ClipCover::Cover c = cover(x, y, x + src.width(), y + src.height());
  if (c == ClipCover::Cover::outside) return callNoted_ = true;
  if (c != ClipCover::Cover::inside) return false;
  const LayerOver& layer = src.asLayer();
  const long x0 = std::max(0L, left), y0 = std::max(0L, top);
  const long x1 = std::min<long>(surface_.width(), left + src.width());
  const long y1 = std::min<long>(surface_.height(), top + src.height());
  if (x0 >= x1 || y0 >= y1) return callNoted_ = true;
  cairo_surface_flush(surface_.cairoSurface());
  layer.lay(src, surface_.data(), surface_.stride(), left, top, x0, y0, x1, y1,
             [this](long bx0, long by0, long bx1, long by1) { surface_.noteDrawn(bx0, by0, bx1, by1); });
  cairo_surface_mark_dirty_rectangle(surface_.cairoSurface(), static_cast<int>(x0), static_cast<int>(y0),
                                     static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
  return callNoted_ = true;
}

void CairoCanvas::image(const DrawCall& call) {
  if (layLayer(call)) return;
  const Surface& src = *call.image;
  cairo_surface_t* cs = src.cairoSurface();
  if (!cs) return;
  cairo_surface_flush(cs);
  cairo_identity_matrix(cr_);
  cairo_set_source_surface(cr_, cs, call.imageDevice.x, call.imageDevice.y);
  bool whole = call.imageDevice.x == std::floor(call.imageDevice.x) && call.imageDevice.y == std::floor(call.imageDevice.y);
  cairo_pattern_set_filter(cairo_get_source(cr_), whole ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, call.imageDevice.x, call.imageDevice.y, src.width(), src.height());
  cairo_fill(cr_);
}

void CairoCanvas::clear(const DrawCall& call) {
  // A whole clear to the colour of the last only refills what was drawn since.
  const bool whole = call.clip.none();
  if (whole && surface_.clearDrawn(call.clearColor, call.clearCovered)) return;
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  setRgba(cr_, call.clearColor);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  if (whole && cairo_status(cr_) == CAIRO_STATUS_SUCCESS) surface_.noteCleared(call.clearColor);
  else noteDrawn(call);
}

void CairoCanvas::noteDrawn(const DrawCall& call) {
  // A text of no glyphs draws nothing, but for its underline.
  if (call.op == RecordOp::string && call.layout && call.font && call.layout->glyphs.empty() &&
      !(call.font->style() & fontUnderline))
    return;
  double clip[4];
  bool clipped = false;
  if (clipInForce_) {
    clipCover_.use(*activeClip_);
    // The clip's pixel centres are half a pixel into Cairo's pixels.
    if ((clipped = clipCover_.bounds(clip)))
      for (double& v : clip) v += 0.5;
  }
  // A box in Cairo's coordinates, cut by the clip's, a pixel wider on every side.
  auto note = [&](double x0, double y0, double x1, double y1) {
    if (clipped) x0 = std::max(x0, clip[0]), y0 = std::max(y0, clip[1]), x1 = std::min(x1, clip[2]), y1 = std::min(y1, clip[3]);
    auto pixel = [](double v) { return static_cast<long>(std::clamp(v, -1e9, 1e9)); };
    surface_.noteDrawn(pixel(std::floor(x0)) - 1, pixel(std::floor(y0)) - 1, pixel(std::ceil(x1)) + 1,
                       pixel(std::ceil(y1)) + 1);
  };
  double box[4];
  if (call.op == RecordOp::image) {
    if (!call.image) return;
    box[0] = call.imageDevice.x, box[1] = call.imageDevice.y;
    box[2] = call.imageDevice.x + call.image->width(), box[3] = call.imageDevice.y + call.image->height();
    if (std::isfinite(box[0] + box[1] + box[2] + box[3])) return note(box[0], box[1], box[2], box[3]);
  } else if (call.op != RecordOp::clear && inkBounds(call, box)) {
    const auto& els = call.world.elements;
    const bool stroked = call.stroke && call.pen && call.op != RecordOp::string;
    if (!stroked && call.op != RecordOp::string &&
        std::count_if(els.begin() + std::min<std::ptrdiff_t>(1, std::ssize(els)), els.end(),
                      [](const PathElement& e) { return e.kind == PathElement::Kind::move; }) > 0) {
      // A fill of several figures figure by figure: the SD's two packs are
      // one path across the page, with most of its box between them.
      const Affine& m = call.matrix;
      const double margin = inkReach(call);
      PointD start{}, at{};
      double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
      auto take = [&](PointD d) { x0 = std::min(x0, d.x), y0 = std::min(y0, d.y), x1 = std::max(x1, d.x), y1 = std::max(y1, d.y); };
      auto flush = [&] {
        if (x0 <= x1) note(x0 - margin, y0 - margin, x1 + margin, y1 + margin);
        x0 = y0 = 1e300, x1 = y1 = -1e300;
      };
      for (const PathElement& e : els) {
        if (e.kind == PathElement::Kind::move) {
          flush();
          at = start = devicePoint(m, e.p[0]);
          take(at);
          continue;
        }
        if (e.kind == PathElement::Kind::close) {
          at = start;
          continue;
        }
        take(at);  // a figure may go on from where the last was closed
        for (int k = 0; k < pointsOf(e); ++k) take(devicePoint(m, e.p[k]));
        at = devicePoint(m, endOf(e));
      }
      flush();
      return;
    }
    if (!(stroked && els.size() > 2 && polyline(els)))
      return note(box[0], box[1], box[2], box[3]);
    // A stroked polyline segment by segment: a route across the map leaves
    // most of its box undrawn. The pen reaches as far from each as from the whole.
    const Affine& m = call.matrix;
    const double margin = inkReach(call);
    PointD start{}, at{};
    for (const PathElement& e : els) {
      const PointD to = e.kind == PathElement::Kind::close ? start : devicePoint(m, e.p[0]);
      if (e.kind == PathElement::Kind::move) at = start = to;
      note(std::min(at.x, to.x) - margin, std::min(at.y, to.y) - margin, std::max(at.x, to.x) + margin,
           std::max(at.y, to.y) + margin);
      at = to;
    }
    return;
  }
  if (clipped) return note(clip[0], clip[1], clip[2], clip[3]);
  surface_.noteDrawnAnywhere();
}

Status CairoCanvas::submit(const DrawCall& call) {
  if (call.status != Status::ok) return call.status;
  switch (call.op) {
    case RecordOp::clear:
    case RecordOp::line:
    case RecordOp::lines:
    case RecordOp::rect:
    case RecordOp::fillRect:
    case RecordOp::ellipse:
    case RecordOp::fillEllipse:
    case RecordOp::arc:
    case RecordOp::fillPie:
    case RecordOp::polygon:
    case RecordOp::fillPolygon:
    case RecordOp::path:
    case RecordOp::fillPath:
    case RecordOp::string:
    case RecordOp::image:
      break;
    default:
      return Status::ok;  // state calls leave no pixels
  }
  // A collapsed or broken transform leaves nothing to see; Cairo would refuse it.
  const double det = call.matrix.determinant();
  if (call.op != RecordOp::clear && call.op != RecordOp::image && (det == 0 || !std::isfinite(det)))
    return Status::ok;
  if (!ready()) return Status::genericError;
  applyClip(call.clip);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  clipInForce_ = !call.clip.none();
  textClipInForce_ = false;
  activeClip_ = &call.clip;
  callNoted_ = false;
  if (call.op == RecordOp::clear) {
    clear(call);
    callNoted_ = true;
  } else if (call.op == RecordOp::string) {
    if (call.layout && call.font) text(call);
  } else if (call.op == RecordOp::image) {
    if (call.image) image(call);
  } else if (call.stroke && call.pen) {
    stroke(call);
  } else if (call.fill) {
    fill(call);
  }
  if (!callNoted_) noteDrawn(call);
  cairo_new_path(cr_);
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) return Status::genericError;
  return Status::ok;
}

bool CairoCanvas::inkBounds(const DrawCall& call, double box[4]) const {
  const Affine& m = call.matrix;
  const double scale = std::sqrt(m.m11 * m.m11 + m.m12 * m.m12 + m.m21 * m.m21 + m.m22 * m.m22);
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300, margin = 2;
  auto take = [&](PointD p) {
    const PointD d = devicePoint(m, p);
    minX = std::min(minX, d.x), maxX = std::max(maxX, d.x);
    minY = std::min(minY, d.y), maxY = std::max(maxY, d.y);
  };
  if (call.op == RecordOp::string) {
    if (!call.layout || !call.font) return false;
    for (const PlacedGlyph& g : call.layout->glyphs) take({g.x, g.y});
    // A glyph's ink stays within about an em of its origin.
    margin = 1.5 * call.font->size() * scale + 2;
  } else {
    for (const PathElement& e : call.world.elements)
      for (int k = 0; k < pointsOf(e); ++k) take(e.p[k]);
    margin = inkReach(call);
  }
  if (!(minX <= maxX && minY <= maxY) || !std::isfinite(minX + minY + maxX + maxY + margin)) return false;
  box[0] = minX - margin, box[1] = minY - margin, box[2] = maxX + margin, box[3] = maxY + margin;
  return true;
}

}  // namespace platform::gfx
