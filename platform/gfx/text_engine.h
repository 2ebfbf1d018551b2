#pragma once
// Shared font access for layout and both back ends: family resolution through
// the substitution table and fontconfig, faces cached for the process, design
// metrics and unhinted advances from FreeType. Internally locked.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


namespace platform::gfx {

struct FaceMetrics {
  int emHeight = 2048;
  int cellAscent = 0;
  int cellDescent = 0;
  int lineSpacing = 0;
  int underlinePosition = 0;   // below the baseline is negative, as in the font
  int underlineThickness = 0;
};

struct ResolvedFamily {
  bool found = false;
  std::string faceFamily;  // the fontconfig family to load
  bool symbolMap = false;  // the requested family is the symbol font
};

struct GlyphInfo {
  int face = -1;           // face that holds the glyph (after fallback)
  unsigned index = 0;      // glyph id in that face
  double advancePerEm = 0; // unhinted advance / em height
};

// A glyph's outline as FreeType loads it at a character size, with load
// flags, before any transform: points in 26.6 pixels (y up), their tags and
// the last point of each contour, as in FreeType's outline; and the glyph's
// metrics as FreeType gives them (26.6).
struct GlyphOutline {
  std::vector<long> xy;  // x, y of each point
  std::vector<char> tags;
  std::vector<short> contourEnds;
  int flags = 0;
  long width = 0, height = 0, bearingX = 0, bearingY = 0;
};

class TextEngine {
 public:
  static TextEngine& instance();

  ResolvedFamily resolveFamily(std::string_view requestedUtf8);
  // Face for a family and style bits (bold 1, italic 2); -1 when none loads.
  int face(const std::string& family, int styleBits);
  // The generic sans-serif face in the given style.
  int fallbackFace(int styleBits);

  FaceMetrics metrics(int face);
  std::string faceName(int face);
  cairo_font_face_t* cairoFace(int face);
  // Glyph for a code point: from `face`, else from the sans-serif face of the
  // same style, else the face's missing-glyph box.
  GlyphInfo glyph(int face, char32_t codePoint);
  // The same for every code point of a text, into out (as long as the text), at one lock.
  void glyphs(int face, std::u32string_view codePoints, GlyphInfo* out);
  // The outline of glyph `index` of `face` at a character size of width x
  // height (26.6 points), loaded with FreeType's `loadFlags` from the same
  // font file Cairo draws the face from. False for a face that gives no
  // outline there (a bitmap strike, a failed load).
  bool scaledOutline(int face, unsigned index, long width, long height, int loadFlags, GlyphOutline& out);

  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

 private:
  TextEngine();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::gfx
