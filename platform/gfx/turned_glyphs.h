#pragma once
// Unhinted grey text under a turned matrix (a rose's labels, a figure along
// a turned needle) drawn as Cairo's show_glyphs draws it, without Cairo
// making a new scaled font, and FreeType loading every glyph again, for each
// new angle. A glyph's outline is loaded once per face and size; for each call
// it is turned by the matrix Cairo would give FreeType, rasterised as
// FreeType's grey renderer rasterises it for Cairo (OutlineCoverage), placed
// on the pixel Cairo rounds its origin to, and each run blended through the
// context's source and clip as Cairo blends it: in one mask where its glyphs'
// boxes overlap, else glyph by glyph. The pixels are Cairo's own, up to a
// level or two of a glyph's coverage.
#include "platform/gfx/draw_call.h"
#include "platform/gfx/stamp_cache.h"
#include "platform/gfx/text_engine.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::gfx {

class TurnedGlyphs {
 public:
  TurnedGlyphs();
  ~TurnedGlyphs();
  TurnedGlyphs(const TurnedGlyphs&) = delete;
  TurnedGlyphs& operator=(const TurnedGlyphs&) = delete;

  // Blends a run as a stamp with its corner at (left, top): each glyph row's
  // stretch from its first inked pixel to its last, without the run's mask
  // being put together and searched for ink. False to have Cairo blend the
  // run's mask instead.
  using StampBlend = std::function<bool(const Stamp& stamp, long left, long top)>;

  // Draws the call's glyphs into `cr`, whose source and clip are the call's,
  // and leaves its matrix the identity; false, having drawn nothing, for text
  // that is not turned or that this cannot draw as Cairo would (Cairo then
  // draws it). Each run goes to `stamps` first, when given.
  bool draw(cairo_t* cr, const DrawCall& call, const StampBlend* stamps = nullptr);

  // Turns whose rasterised glyphs are kept: a whole rose's labels, each under its own.
  static constexpr std::size_t kKeptTurns = 48;

  std::size_t outlinesKept() const { return outlines_.size(); }
  // Glyphs rasterised from their outlines so far: a glyph met again under a
  // turn met lately (a ladder's figures, all under one bank; a rose's label
  // while the heading holds) is taken from the last.
  std::size_t glyphsRasterised() const { return rasterised_; }

  // Device pixels [left, right) x [top, bottom).
  struct Box {
    long left, top, right, bottom;
  };
  // The boxes of the runs the last draw that returned true inked, nothing outside them.
  const std::vector<Box>& inkedBoxes() const { return runBoxes_; }

 private:
  struct Key {
    int face;
    unsigned index;
    long width, height;  // the character size, 26.6
    int loadFlags;       // FreeType's
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Outline {
    bool usable = false;
    GlyphOutline shape;
  };
  // A glyph's coverage in device pixels, in coverage_.
  struct Placed {
    long left, top;
    int width, height;
    std::size_t offset;
  };
  struct Turn;
  struct Scale {
    double xx, yx, xy, yy, xScale, yScale;
  };
  const Outline& outline(const Key& key);
  static bool inkOverlaps(const Placed* from, const Placed* to);
  static Box metricBox(const GlyphOutline& o, const Scale& scale, long x, long y);
  bool place(const Outline& o, const Turn& turn, long x, long y, Placed& out);
  // place(), its coverage taken from a glyph rasterised under the same turn when there is one.
  bool placeKept(const Key& key, const Outline& o, const Turn& turn, long x, long y, Placed& out);
  void blendRun(cairo_t* cr, const Box& box, std::size_t from, std::size_t to, const StampBlend* stamps);
  bool blendGlyphRows(const Box& box, std::size_t from, std::size_t to, const StampBlend& stamps);

  std::unordered_map<Key, Outline, KeyHash> outlines_;
  struct Work;
  std::unique_ptr<Work> work_;            // an outline being turned, and its rasteriser
  std::vector<std::uint8_t> coverage_;    // the call's glyphs, one after another
  std::vector<Placed> placed_;
  std::vector<Key> placedKeys_;           // each placed glyph's
  std::vector<std::size_t> runEnds_;      // in placed_
  std::vector<Box> runBoxes_;
  std::vector<bool> runOverlaps_;         // as Cairo tells a run's overlap from its glyphs' metrics
  std::vector<std::uint8_t> mask_;        // one run's mask
  Stamp rows_;                            // one run's glyph rows, as a stamp
  // A glyph's stretch of one of the run's rows, device columns [from, to).
  struct Stretch {
    long from, to;
    const std::uint8_t* coverage;
  };
  std::vector<Stretch> stretches_;        // in one row, left to right
  // The glyphs rasterised under each of the last turns met: a glyph's
  // coverage depends on its outline and the turn alone, its place only moves
  // it. A rose's labels each stand under a turn of their own, the same from
  // frame to frame while the heading holds.
  struct Kept {
    Key key;
    long dx, dy;  // its corner from its rounded origin
    int width, height;
    std::size_t offset;  // in the turn's coverage
  };
  // A run's glyph rows as last made into a stamp under the turn: the same
  // glyphs at the same places about the run's corner make the same stamp.
  struct KeptRun {
    struct Glyph {
      Key key;
      long dx, dy;  // its corner from the run's
    };
    std::vector<Glyph> glyphs;
    Stamp rows;
  };
  struct KeptTurn {
    long turn[4] = {0, 0, 0, 0};
    std::vector<Kept> glyphs;
    std::vector<std::uint8_t> coverage;
    std::vector<KeptRun> runs;
  };
  bool sameRun(const KeptRun& run, const Box& box, std::size_t from, std::size_t to) const;
  KeptTurn& keptUnder(const long turn[4]);
  std::vector<KeptTurn> keptTurns_;
  std::size_t lastTurn_ = 0;  // the turn met last, looked at first
  std::size_t nextTurn_ = 0;  // the turn a new one replaces once all are taken
  std::size_t rasterised_ = 0;
};

}  // namespace platform::gfx
