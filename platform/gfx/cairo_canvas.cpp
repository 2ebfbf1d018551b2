#include "platform/gfx/cairo_canvas.h"

#include "platform/gfx/text_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

}  // namespace

CairoCanvas::CairoCanvas(Surface& surface) : surface_(surface) {}

CairoCanvas::~CairoCanvas() {
  if (cr_) cairo_destroy(cr_);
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

void CairoCanvas::appendPath(const PathData& path) {
  for (const PathElement& e : path.elements) {
    switch (e.kind) {
      case PathElement::Kind::move: cairo_move_to(cr_, e.p[0].x, e.p[0].y); break;
      case PathElement::Kind::line: cairo_line_to(cr_, e.p[0].x, e.p[0].y); break;
      case PathElement::Kind::cubic:
        cairo_curve_to(cr_, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y);
        break;
      case PathElement::Kind::close: cairo_close_path(cr_); break;
    }
  }
}

void CairoCanvas::applyClip(const DeviceClip& clip) {
  if (clip.version == clipVersion_) return;
  cairo_reset_clip(cr_);
  if (!clip.none()) {
    // Clips are aliased whatever the smoothing: a pixel is in when its centre is.
    setMatrix(Affine{});
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    for (const PathData& shape : *clip.shapes) {
      cairo_new_path(cr_);
      appendPath(shape);
      cairo_clip(cr_);
    }
  }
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

void CairoCanvas::fill(const DrawCall& call) {
  setSource(call, 0);
  setMatrix(call.matrix);
  cairo_set_antialias(cr_, call.smoothing == Smoothing::antiAlias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr_);
  appendPath(call.world);
  cairo_fill(cr_);
}

void CairoCanvas::stroke(const DrawCall& call) {
  const Pen& pen = *call.pen;
  const double w = call.penWorldWidth;
  setRgba(cr_, pen.color());
  setMatrix(call.matrix);
  cairo_set_antialias(cr_, call.smoothing == Smoothing::antiAlias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr_, w);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr_, 10.0);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  if (pen.dashPattern().empty()) {
    cairo_set_dash(cr_, nullptr, 0, 0);
  } else {
    std::vector<double> dashes;
    for (float d : pen.dashPattern()) dashes.push_back(d * w);
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0);
  }

  if (pen.endCap() != LineCap::arrow) {
    cairo_new_path(cr_);
    appendPath(call.world);
    cairo_stroke(cr_);
    return;
  }

  // Arrow heads: each open figure stops 2w short of its end, where a filled
  // equilateral triangle takes over with its tip on the end point.
  PathData shortened = call.world;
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
  cairo_new_path(cr_);
  appendPath(shortened);
  cairo_stroke(cr_);
  const double half = 2 * w / std::sqrt(3.0);
  for (const Head& h : heads) {
    PointD n{-h.dir.y, h.dir.x};
    cairo_new_path(cr_);
    cairo_move_to(cr_, h.tip.x, h.tip.y);
    cairo_line_to(cr_, h.base.x + n.x * half, h.base.y + n.y * half);
    cairo_line_to(cr_, h.base.x - n.x * half, h.base.y - n.y * half);
    cairo_close_path(cr_);
    cairo_fill(cr_);
  }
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
  if (extraClip) {
    cairo_save(cr_);
    setMatrix(call.matrix);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, call.rect.x, call.rect.y, call.rect.width, call.rect.height);
    cairo_clip(cr_);
  }
  setSource(call, 0);
  setMatrix(call.matrix);

  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  switch (call.hint) {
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
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
  cairo_set_font_size(cr_, font.size());

  TextEngine& engine = TextEngine::instance();
  std::vector<cairo_glyph_t> run;
  std::size_t i = 0;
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

  if (font.style() & fontUnderline) {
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
  }
  if (extraClip) cairo_restore(cr_);
}

void CairoCanvas::image(const DrawCall& call) {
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
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  setRgba(cr_, call.clearColor);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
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
  if (call.op == RecordOp::clear) {
    clear(call);
  } else if (call.op == RecordOp::string) {
    if (call.layout && call.font) text(call);
  } else if (call.op == RecordOp::image) {
    if (call.image) image(call);
  } else if (call.stroke && call.pen) {
    stroke(call);
  } else if (call.fill) {
    fill(call);
  }
  cairo_new_path(cr_);
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) return Status::genericError;
  return Status::ok;
}

}  // namespace platform::gfx
