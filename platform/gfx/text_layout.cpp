/*
 * Splits UTF-16 text into lines, wraps them to a rectangle if there is one, and places every glyph
 * on its baseline. The text is decoded and mapped first, the breaks are squeezed out, and one call
 * fetches all the glyphs; wrapping, measuring and alignment then work from their advances. Lines
 * are index ranges into the shared chars and glyphs buffers, so both must keep the same length and
 * order, and wrapping moves no text.
 */
#include "platform/gfx/text_layout.h"

#include "platform/gfx/text_engine.h"
#include "platform/gfx/wide_text.h"

#include <algorithm>

namespace platform::gfx {
namespace {

using Line = TextLayoutWork::Line;

// Measures the first count code points of the line, which lets the wrapping try a prefix: "ab "
// with advances of 0.5 at size 20 is 20 wide.
double widthOf(const TextLayoutWork& w, const Line& line, double size, std::size_t count) {
  // Trailing blanks do not count; leading ones do.
  while (count > 0 && w.chars[line.begin + count - 1] == U' ') --count;
  double width = 0;
  for (std::size_t i = 0; i < count; ++i) width += w.glyphs[line.begin + i].advancePerEm * size;
  return width;
}

}  // namespace

TextLayout layoutText(std::u16string_view text, const Font& font, PointF origin, const RectF* rect,
                      const StringFormat* format) {
  TextLayout out;
  TextLayoutWork work;
  layoutText(out, work, text, font, origin, rect, format);
  return out;
}

void layoutText(TextLayout& out, TextLayoutWork& w, std::u16string_view text, const Font& font, PointF origin,
                const RectF* rect, const StringFormat* format) {
  // Clearing keeps the capacity, so a reused layout need not allocate again.
  out.lines.clear();
  out.glyphs.clear();
  out.shownUtf8.clear();
  const double s = font.size();
  const FaceMetrics& m = font.metrics();
  const double em = m.emHeight > 0 ? m.emHeight : 2048;
  out.padding = s / 6.0;
  // Design units scaled to the font size: size 12, spacing 2400 and em 2048 give 14.0625.
  out.lineHeight = s * m.lineSpacing / em;
  const double ascent = s * m.cellAscent / em;
  const StringAlignment align = format ? format->alignment() : StringAlignment::near;
  const StringAlignment lineAlign = format ? format->lineAlignment() : StringAlignment::near;

  std::u32string& points = w.chars;
  decodeUtf16(text, points);
  // Empty text has no lines and a box of no size at the corner or point, whatever the alignment. A
  // lone line break is not empty: it gives two empty lines.
  if (points.empty()) {
    out.box = rect ? RectF{rect->x, rect->y, 0, 0} : RectF{origin.x, origin.y, 0, 0};
    return;
  }
  if (font.usesSymbolMap())
    for (char32_t& c : points) c = mapSymbolCode(c);

  // The breaks leave the buffer: a line is a run of the code points between them.
  w.lines.clear();
  // The write position never passes the read position, so compacting in place is sound: "a\r\nb"
  // becomes "ab" with the lines [0,1) and [1,2).
  std::size_t kept = 0;
  Line current{0, 0};
  for (std::size_t i = 0; i < points.size(); ++i) {
    char32_t c = points[i];
    if (c == U'\r' || c == U'\n') {
      if (c == U'\r' && i + 1 < points.size() && points[i + 1] == U'\n') ++i;
      current.end = kept;
      w.lines.push_back(current);
      current = {kept, kept};
      continue;
    }
    points[kept++] = c;
  }
  current.end = kept;
  // The last line is added even when empty, so "a\n" counts as two lines.
  w.lines.push_back(current);
  points.resize(kept);
  // Sized beforehand because the engine writes through the bare pointer.
  w.glyphs.resize(kept);
  TextEngine::instance().glyphs(font.faceId(), points, w.glyphs.data());

  // A line wider than the rectangle breaks after its last blank that fits.
  if (rect && rect->width > 0) {
    w.wrapped.clear();
    for (const Line& line : w.lines) {
      Line rest = line;
      while (widthOf(w, rest, s, rest.size()) + 2 * out.padding > rect->width) {
        std::size_t cut = std::u32string::npos;
        // Runs from the last code point down to the second. A blank at the very start is no place
        // to cut, so every piece takes something and the loop moves on.
        for (std::size_t k = rest.size(); k-- > 1;) {
          if (points[rest.begin + k] == U' ' && widthOf(w, rest, s, k) + 2 * out.padding <= rect->width) {
            cut = k;
            break;
          }
        }
        // No blank leaves a piece that fits, so the rest stays whole and sticks out of the
        // rectangle.
        if (cut == std::u32string::npos) break;
        // The blanks at the break belong to neither measured width nor the next line, which starts
        // at its first other character.
        std::size_t next = cut;
        while (next < rest.size() && points[rest.begin + next] == U' ') ++next;
        w.wrapped.push_back({rest.begin, rest.begin + cut});
        rest = {rest.begin + next, rest.end};
        if (rest.size() == 0) break;
      }
      w.wrapped.push_back(rest);
    }
    // Swapped rather than copied, so both vectors keep their storage for the next call.
    std::swap(w.lines, w.wrapped);
  }

  double maxWidth = 0;
  w.widths.clear();
  for (const Line& line : w.lines) {
    w.widths.push_back(widthOf(w, line, s, line.size()));
    maxWidth = std::max(maxWidth, w.widths.back());
  }
  const double boxW = maxWidth + 2 * out.padding;
  const double boxH = w.lines.size() * out.lineHeight;

  double left, mid, right, top, vmid, bottom;
  if (rect) {
    left = rect->x;
    right = double(rect->x) + rect->width;
    top = rect->y;
    bottom = double(rect->y) + rect->height;
  } else {
    // With left equal to right, near starts the box at the point, center centres it there and far
    // ends it there.
    left = right = origin.x;
    top = bottom = origin.y;
  }
  mid = (left + right) / 2;
  vmid = (top + bottom) / 2;

  double boxLeft = align == StringAlignment::near ? left : align == StringAlignment::center ? mid - boxW / 2 : right - boxW;
  double boxTop = lineAlign == StringAlignment::near ? top : lineAlign == StringAlignment::center ? vmid - boxH / 2 : bottom - boxH;
  out.box = {static_cast<float>(boxLeft), static_cast<float>(boxTop), static_cast<float>(boxW), static_cast<float>(boxH)};

  for (std::size_t k = 0; k < w.lines.size(); ++k) {
    const Line& line = w.lines[k];
    double width = w.widths[k];
    // Centring needs no padding term, as the box has the same padding on both sides: mid 50 and
    // width 40 start at 30.
    double start = align == StringAlignment::near ? left + out.padding
                   : align == StringAlignment::center ? mid - width / 2
                                                        : right - out.padding - width;
    double baseline = boxTop + k * out.lineHeight + ascent;
    out.lines.push_back({start, baseline, width});
    double x = start;
    // Trailing blanks get glyphs too, though the line's width leaves them out.
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const GlyphInfo& g = w.glyphs[i];
      out.glyphs.push_back({g.face, g.index, x, baseline});
      x += g.advancePerEm * s;
    }
    // Every line after the first is preceded by LF, whether it came from a break in the text or
    // from wrapping.
    if (k > 0) out.shownUtf8.push_back('\n');
    appendUtf8(std::u32string_view(points).substr(line.begin, line.size()), out.shownUtf8);
  }
}

}  // namespace platform::gfx
