#include "platform/gfx/text_layout.h"

#include "platform/gfx/text_engine.h"
#include "platform/gfx/wide_text.h"

#include <algorithm>

namespace platform::gfx {
namespace {

struct Line {
  std::vector<GlyphInfo> glyphs;
  std::u32string chars;
};

double widthOf(const Line& line, double size, std::size_t count) {
  // Trailing blanks do not count; leading ones do.
  while (count > 0 && line.chars[count - 1] == U' ') --count;
  double w = 0;
  for (std::size_t i = 0; i < count; ++i) w += line.glyphs[i].advancePerEm * size;
  return w;
}

Line slice(const Line& line, std::size_t from, std::size_t to) {
  Line out;
  out.chars = line.chars.substr(from, to - from);
  out.glyphs.assign(line.glyphs.begin() + from, line.glyphs.begin() + to);
  return out;
}

}  // namespace

TextLayout layoutText(std::u16string_view text, const Font& font, PointF origin, const RectF* rect,
                      const StringFormat* format) {
  TextLayout out;
  const double s = font.size();
  const FaceMetrics& m = font.metrics();
  const double em = m.emHeight > 0 ? m.emHeight : 2048;
  out.padding = s / 6.0;
  out.lineHeight = s * m.lineSpacing / em;
  const double ascent = s * m.cellAscent / em;
  const StringAlignment align = format ? format->alignment() : StringAlignment::near;
  const StringAlignment lineAlign = format ? format->lineAlignment() : StringAlignment::near;

  std::u32string points = decodeUtf16(text);
  if (points.empty()) {
    out.box = rect ? RectF{rect->x, rect->y, 0, 0} : RectF{origin.x, origin.y, 0, 0};
    return out;
  }
  if (font.usesSymbolMap())
    for (char32_t& c : points) c = mapSymbolCode(c);

  TextEngine& engine = TextEngine::instance();
  std::vector<Line> lines(1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    char32_t c = points[i];
    if (c == U'\r' || c == U'\n') {
      if (c == U'\r' && i + 1 < points.size() && points[i + 1] == U'\n') ++i;
      lines.emplace_back();
      continue;
    }
    lines.back().chars.push_back(c);
    lines.back().glyphs.push_back(engine.glyph(font.faceId(), c));
  }

  // A line wider than the rectangle breaks after its last blank that fits.
  if (rect && rect->width > 0) {
    std::vector<Line> wrapped;
    for (Line& line : lines) {
      Line rest = std::move(line);
      while (widthOf(rest, s, rest.chars.size()) + 2 * out.padding > rect->width) {
        std::size_t cut = std::u32string::npos;
        for (std::size_t k = rest.chars.size(); k-- > 1;) {
          if (rest.chars[k] == U' ' && widthOf(rest, s, k) + 2 * out.padding <= rect->width) {
            cut = k;
            break;
          }
        }
        if (cut == std::u32string::npos) break;
        std::size_t next = cut;
        while (next < rest.chars.size() && rest.chars[next] == U' ') ++next;
        wrapped.push_back(slice(rest, 0, cut));
        rest = slice(rest, next, rest.chars.size());
        if (rest.chars.empty()) break;
      }
      wrapped.push_back(std::move(rest));
    }
    lines = std::move(wrapped);
  }

  double maxWidth = 0;
  std::vector<double> widths;
  for (const Line& line : lines) {
    widths.push_back(widthOf(line, s, line.chars.size()));
    maxWidth = std::max(maxWidth, widths.back());
  }
  const double boxW = maxWidth + 2 * out.padding;
  const double boxH = lines.size() * out.lineHeight;

  double left, mid, right, top, vmid, bottom;
  if (rect) {
    left = rect->x;
    right = double(rect->x) + rect->width;
    top = rect->y;
    bottom = double(rect->y) + rect->height;
  } else {
    left = right = origin.x;
    top = bottom = origin.y;
  }
  mid = (left + right) / 2;
  vmid = (top + bottom) / 2;

  double boxLeft = align == StringAlignment::near ? left : align == StringAlignment::center ? mid - boxW / 2 : right - boxW;
  double boxTop = lineAlign == StringAlignment::near ? top : lineAlign == StringAlignment::center ? vmid - boxH / 2 : bottom - boxH;
  out.box = {static_cast<float>(boxLeft), static_cast<float>(boxTop), static_cast<float>(boxW), static_cast<float>(boxH)};

  std::u32string shown;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const Line& line = lines[k];
    double w = widths[k];
    double start = align == StringAlignment::near ? left + out.padding
                   : align == StringAlignment::center ? mid - w / 2
                                                        : right - out.padding - w;
    double baseline = boxTop + k * out.lineHeight + ascent;
    out.lines.push_back({start, baseline, w});
    double x = start;
    for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
      const GlyphInfo& g = line.glyphs[i];
      out.glyphs.push_back({g.face, g.index, x, baseline});
      x += g.advancePerEm * s;
    }
    if (k > 0) shown.push_back(U'\n');
    shown += line.chars;
  }
  out.shownUtf8 = encodeUtf8(shown);
  return out;
}

}  // namespace platform::gfx
