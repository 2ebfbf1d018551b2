/*
 * Turns family names into loaded faces and answers for their metrics, glyphs and outlines. A name
 * goes through resolveFamily to an installed family, load turns that and a style into an integer
 * id, and the id is what the other calls take. Each font file is opened twice: one FT_Face answers
 * queries here, the other belongs to Cairo for drawing. Glyph answers are cached in the face that
 * was asked, even when the sans-serif face supplied them. Impl's own methods expect its mutex to
 * be held already, so they must not call back into the locking public ones.
 */
#include "platform/gfx/text_engine.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/crt/ascii_case.h"

namespace platform::gfx {
namespace {

using crt::equalsNoCase;

// The requested name is compared without regard to case, and symbol becomes the result's
// symbolMap: "wingdings" gives DejaVu Sans with the map on.
struct TableEntry {
  const char* requested;
  const char* face;
  bool symbol;
};

// Families the displays and the host ask for, and the installed faces drawn instead.
constexpr TableEntry kTable[] = {
    {"Courier", "DejaVu Sans Mono", false},
    {"Courier New", "DejaVu Sans Mono", false},
    {"Arial", "DejaVu Sans", false},
    {"Verdana", "DejaVu Sans", false},
    {"Wingdings", "DejaVu Sans", true},
    {"Arial Narrow", "DejaVu Sans Condensed", false},
    {"Quartz", "DejaVu Sans Mono", false},
};

constexpr const char* kSansSerif = "DejaVu Sans";

// A face's position in Impl's deque is its id, so entries are appended and never removed or
// reordered.
struct Face {
  FT_Face query = nullptr;           // ours, for char indexes and advances
  cairo_font_face_t* cairo = nullptr; // drawn through Cairo, on its own FT_Face
  std::string file;
  int index = 0;
  FaceMetrics metrics;
  std::string name;
  int style = 0;
  // Keyed by the code point asked for; the value may name another face, the one that holds the
  // glyph.
  std::unordered_map<char32_t, GlyphInfo> glyphs;
  // The ASCII glyphs once looked up, found without hashing.
  std::array<GlyphInfo, 128> ascii{};
  // A set bit means the ascii entry is a finished answer, be it a fallback glyph or the
  // missing-glyph box.
  std::bitset<128> asciiKnown;
};

// Cairo tells user data apart by the key's address, so the contents do not matter.
const cairo_user_data_key_t kFaceKey{};

// Cairo runs this when it finally drops the font face, which keeps the FT_Face open as long as
// Cairo can still use it.
void releaseFtFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

struct TextEngine::Impl {
  std::mutex mutex;
  FT_Library library = nullptr;
  // A deque because appending leaves references to existing elements valid: lookup holds a Face&
  // while load may add the fallback face.
  std::deque<Face> faces;
  std::map<std::pair<std::string, int>, int> byKey;
  std::vector<cairo_font_face_t*> retired;

  int load(const std::string& family, int style);
  cairo_font_face_t* makeCairoFace(const std::string& file, int index);
  GlyphInfo lookup(int face, char32_t cp);
};

TextEngine& TextEngine::instance() {
  // Never destroyed: Cairo's caches may hold its faces until the very end.
  static TextEngine* engine = [] {
    auto* made = new TextEngine();
#if defined(__SANITIZE_ADDRESS__)
    // A module unloaded with its own copy of this layer takes the only
    // pointer to its engine along; the engine is meant to live on.
    __lsan_ignore_object(made);
#endif
    return made;
  }();
  return *engine;
}

// If FreeType does not start, the null library makes load return -1, while resolveFamily still
// works since it needs only fontconfig.
TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {
  FcInit();
  if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
TextEngine::~TextEngine() = default;

// The table is searched before the installed fonts, so "arial" gives DejaVu Sans even where an
// Arial is installed.
ResolvedFamily TextEngine::resolveFamily(std::string_view requested) {
  ResolvedFamily r;
  for (const TableEntry& e : kTable) {
    if (equalsNoCase(requested, e.requested)) {
      r.found = true;
      r.faceFamily = e.face;
      r.symbolMap = e.symbol;
      return r;
    }
  }
  if (requested.empty()) return r;
  std::lock_guard lock(impl_->mutex);
  // A string_view need not end in a null, which the C call below relies on.
  std::string name(requested);
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return r;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    // Fontconfig always offers a substitute, so only an exact family name counts.
    FcChar8* family = nullptr;
    // A font can carry several family names, so each is compared until the index runs past the
    // last.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
      std::string_view got(reinterpret_cast<const char*>(family));
      if (equalsNoCase(got, requested)) {
        r.found = true;
        // Copied because the characters belong to match, which is destroyed below.
        r.faceFamily = std::string(got);
        break;
      }
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return r;
}

cairo_font_face_t* TextEngine::Impl::makeCairoFace(const std::string& file, int index) {
  FT_Face drawn = nullptr;
  if (FT_New_Face(library, file.c_str(), index, &drawn) != 0) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(drawn, 0);
  // Ties the FT_Face's life to the Cairo face. If that fails the callback was not attached, so
  // both are released by hand, the Cairo face first because it refers to the other.
  if (cairo_font_face_set_user_data(face, &kFaceKey, drawn, releaseFtFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    FT_Done_Face(drawn);
    return nullptr;
  }
  return face;
}

int TextEngine::Impl::load(const std::string& family, int style) {
  // Only bold (1) and italic (2) count: style 7 shares the entry of style 3.
  auto key = std::make_pair(family, style & 3);
  if (auto it = byKey.find(key); it != byKey.end()) return it->second;
  if (!library) return -1;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return -1;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, (style & 1) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, (style & 2) ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  if (family.find("Condensed") != std::string::npos) {
    // Adding a value appends to those already there, so the normal width has to go first or it
    // would stay the preferred one.
    FcPatternDel(pattern, FC_WIDTH);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_SEMICONDENSED);
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  // Fontconfig picks the nearest font, so an unknown family usually still loads something; -1
  // remains for no match, no file or a file that does not open.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return -1;
  FcChar8* file = nullptr;
  int index = 0;
  FcChar8* fullName = nullptr;
  int id = -1;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FT_Face query = nullptr;
    const char* path = reinterpret_cast<const char*>(file);
    cairo_font_face_t* drawn = nullptr;
    if (FT_New_Face(library, path, index, &query) == 0 && (drawn = makeCairoFace(path, index)) != nullptr) {
      Face f;
      f.query = query;
      f.style = style & 3;
      f.cairo = drawn;
      f.file = path;
      f.index = index;
      FaceMetrics& m = f.metrics;
      // Never zero, because lookup and the layout divide by it; a font without an em size is
      // treated as 2048.
      m.emHeight = query->units_per_EM > 0 ? query->units_per_EM : 2048;
      auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(query, FT_SFNT_OS2));
      auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(query, FT_SFNT_HHEA));
      // Descender is negative below the baseline, so subtracting it adds: 1900 - (-500) + 100
      // gives 2500.
      int hheaSpacing = hhea ? hhea->Ascender - hhea->Descender + hhea->Line_Gap : query->height;
      // FreeType marks an absent OS/2 table with version 0xFFFF.
      if (os2 && os2->version != 0xFFFF) {
        m.cellAscent = os2->usWinAscent;
        m.cellDescent = os2->usWinDescent;
      } else {
        m.cellAscent = query->ascender;
        // Negated to be a positive distance, as usWinDescent is.
        m.cellDescent = -query->descender;
      }
      // The larger of the two, so that neighbouring lines' cells do not overlap: 1900 + 500
      // against 2500 gives 2500.
      m.lineSpacing = std::max(m.cellAscent + m.cellDescent, hheaSpacing);
      m.underlinePosition = query->underline_position;
      m.underlineThickness = query->underline_thickness;
      if (FcPatternGetString(match, FC_FULLNAME, 0, &fullName) == FcResultMatch)
        f.name = reinterpret_cast<const char*>(fullName);
      else
        f.name = family;
      faces.push_back(std::move(f));
      id = static_cast<int>(faces.size()) - 1;
    } else {
      // Reached with an open query face when only the Cairo face could not be made.
      if (query) FT_Done_Face(query);
    }
  }
  FcPatternDestroy(match);
  // Only successes are remembered, so a failed load is tried again at the next request. The
  // strings taken from match were copied before it was destroyed above.
  if (id >= 0) byKey[key] = id;
  return id;
}

int TextEngine::face(const std::string& family, int styleBits) {
  std::lock_guard lock(impl_->mutex);
  return impl_->load(family, styleBits);
}

// Takes no lock itself: face does, and the mutex is not recursive.
int TextEngine::fallbackFace(int styleBits) { return face(kSansSerif, styleBits); }

// An id out of range gives the default metrics, an em of 2048 and zeros, so callers can still
// divide by the em.
FaceMetrics TextEngine::metrics(int face) {
  std::lock_guard lock(impl_->mutex);
  if (face < 0 || face >= static_cast<int>(impl_->faces.size())) return {};
  return impl_->faces[face].metrics;
}

std::string TextEngine::faceName(int face) {
  std::lock_guard lock(impl_->mutex);
  if (face < 0 || face >= static_cast<int>(impl_->faces.size())) return {};
  return impl_->faces[face].name;
}

// The caller gets no reference of its own, so it must not destroy the result without taking one.
cairo_font_face_t* TextEngine::cairoFace(int face) {
  std::lock_guard lock(impl_->mutex);
  if (face < 0 || face >= static_cast<int>(impl_->faces.size())) return nullptr;
  Face& f = impl_->faces[face];
  // A Cairo face that once failed stays failed; replace it so one bad call
  // does not end text drawing for the rest of the run.
  if (f.cairo && cairo_font_face_status(f.cairo) != CAIRO_STATUS_SUCCESS) {
    if (cairo_font_face_t* fresh = impl_->makeCairoFace(f.file, f.index)) {
      // Kept, not destroyed: Cairo may still refer to it from its caches.
      impl_->retired.push_back(f.cairo);
      // The same file and index are reopened, so glyph ids already handed out still fit. If
      // reopening fails, the failed face is returned and the next call tries again.
      f.cairo = fresh;
    }
  }
  return f.cairo;
}

// The id must be in range; glyph and glyphs check it. The ASCII array is tried first, then the
// map, and only then FreeType.
GlyphInfo TextEngine::Impl::lookup(int id, char32_t cp) {
  Face& f = faces[id];
  if (cp < 128 && f.asciiKnown[cp]) return f.ascii[cp];
  if (auto it = f.glyphs.find(cp); it != f.glyphs.end()) return it->second;
  GlyphInfo g;
  int holder = id;
  unsigned index = FT_Get_Char_Index(f.query, cp);
  // Index 0 is the font's missing glyph. The sans-serif face in the same style is tried next; if
  // it lacks the character too, holder and index stay as they are and the asked face's box is
  // drawn.
  if (index == 0) {
    int fb = load(kSansSerif, f.style);
    if (fb >= 0 && fb != id) {
      unsigned alt = FT_Get_Char_Index(faces[fb].query, cp);
      if (alt != 0) {
        holder = fb;
        index = alt;
      }
    }
  }
  Face& h = faces[holder];
  FT_Fixed advance = 0;
  // Unscaled advances come in font units, so the division below makes them independent of size:
  // 1024 in an em of 2048 is 0.5, or 10 units at size 20.
  if (FT_Get_Advance(h.query, index, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
  g.face = holder;
  g.index = index;
  g.advancePerEm = static_cast<double>(advance) / h.metrics.emHeight;
  // Stored under the face asked, not the holder, so the next request finds it without repeating
  // the fallback.
  Face& asked = faces[id];
  asked.glyphs.emplace(cp, g);
  if (cp < 128) {
    asked.ascii[cp] = g;
    asked.asciiKnown[cp] = true;
  }
  return g;
}

GlyphInfo TextEngine::glyph(int face, char32_t cp) {
  std::lock_guard lock(impl_->mutex);
  if (face < 0 || face >= static_cast<int>(impl_->faces.size())) return {};
  return impl_->lookup(face, cp);
}

bool TextEngine::scaledOutline(int face, unsigned index, long width, long height, int loadFlags, GlyphOutline& out) {
  std::lock_guard lock(impl_->mutex);
  if (face < 0 || face >= static_cast<int>(impl_->faces.size())) return false;
  FT_Face q = impl_->faces[face].query;
  // Faces with bitmap strikes are turned away, since a load could then give a bitmap instead of an
  // outline.
  if (!FT_IS_SCALABLE(q) || FT_HAS_FIXED_SIZES(q)) return false;
  // Sizes and advances are all this face is asked for otherwise, always unscaled.
  FT_Set_Transform(q, nullptr, nullptr);
  // Resolution 0 means 72 dpi, where a point is a pixel: 768 asks for 12 pixels. The size stays
  // set on the shared query face, which does not disturb lookup because it reads unscaled
  // advances.
  if (FT_Set_Char_Size(q, width, height, 0, 0) != 0) return false;
  // Nothing is written to out before the checks pass, so a false return leaves it as it was.
  if (FT_Load_Glyph(q, index, loadFlags) != 0 || q->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  const FT_Outline& o = q->glyph->outline;
  if (o.n_points < 0 || o.n_contours < 0) return false;
  // The outline lives in the face's glyph slot, which the next load overwrites, so everything is
  // copied out under the lock.
  out.xy.resize(2 * static_cast<std::size_t>(o.n_points));
  for (int i = 0; i < o.n_points; ++i) {
    out.xy[2 * i] = o.points[i].x;
    out.xy[2 * i + 1] = o.points[i].y;
  }
  out.tags.assign(o.tags, o.tags + o.n_points);
  out.contourEnds.assign(o.contours, o.contours + o.n_contours);
  out.flags = o.flags;
  const FT_Glyph_Metrics& metrics = q->glyph->metrics;
  out.width = metrics.width;
  out.height = metrics.height;
  out.bearingX = metrics.horiBearingX;
  out.bearingY = metrics.horiBearingY;
  return true;
}

// out must have room for one entry per code point; an unknown face fills it with default entries,
// whose face is -1.
void TextEngine::glyphs(int face, std::u32string_view codePoints, GlyphInfo* out) {
  std::lock_guard lock(impl_->mutex);
  // Tested once for the whole text, since lookup can add faces but never removes one.
  const bool known = face >= 0 && face < static_cast<int>(impl_->faces.size());
  for (std::size_t i = 0; i < codePoints.size(); ++i) out[i] = known ? impl_->lookup(face, codePoints[i]) : GlyphInfo{};
}

}  // namespace platform::gfx
