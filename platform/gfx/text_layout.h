#pragma once
// The one layout rule shared by drawing, measuring and both back ends.
// Lines split at LF, CR LF or CR; a line's width is the sum of its unhinted
// advances without trailing blanks; s/6 padding each side; line height
// s * lineSpacing / em; baseline at top + k * h + s * ascent / em.
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/text_engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {

struct PlacedGlyph {
  int face = -1;
  unsigned index = 0;
  double x = 0;  // world units, on the baseline
  double y = 0;
};

struct LaidOutLine {
  double startX = 0;
  double baselineY = 0;
  double width = 0;
};

struct TextLayout {
  RectF box;                         // measured box, world units
  std::vector<LaidOutLine> lines;
  std::vector<PlacedGlyph> glyphs;
  std::string shownUtf8;             // after the symbol map
  double lineHeight = 0;
  double padding = 0;
};

// Layout at a point (rect == nullptr) or in a rectangle (wrapping at the last
// blank that fits). A null format means near / near.
TextLayout layoutText(std::u16string_view text, const Font& font, PointF origin, const RectF* rect,
                      const StringFormat* format);
// What a layout works in: its caller keeps it, and its storage, for the next.
struct TextLayoutWork {
  struct Line {
    std::size_t begin = 0;  // the line's code points and glyphs are [begin, end) of the buffers
    std::size_t end = 0;
    std::size_t size() const { return end - begin; }
  };
  std::u32string chars;
  std::vector<GlyphInfo> glyphs;
  std::vector<Line> lines;
  std::vector<Line> wrapped;
  std::vector<double> widths;
};

// The same into a layout and work whose storage is kept from call to call.
void layoutText(TextLayout& out, TextLayoutWork& work, std::u16string_view text, const Font& font, PointF origin,
                const RectF* rect, const StringFormat* format);

}  // namespace platform::gfx
