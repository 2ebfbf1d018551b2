#pragma once
// Pixels through Cairo: one cairo context per Graphics on the surface's
// memory. Device pixel (i, j) is centred on (i, j), so every matrix gets a
// half-pixel shift.
#include "platform/gfx/aliased_fill.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/clip_cover.h"
#include "platform/gfx/clip_spans.h"
#include "platform/gfx/layer_over.h"
#include "platform/gfx/mask_scratch.h"
#include "platform/gfx/pie_coverage.h"
#include "platform/gfx/polyline_stroke.h"
#include "platform/gfx/stamp_cache.h"
#include "platform/gfx/turned_glyphs.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx {

class CairoCanvas : public Canvas {
 public:
  explicit CairoCanvas(Surface& surface);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  Status submit(const DrawCall& call) override;

 private:
  bool ready();
  void applyClip(const DeviceClip& clip);
  void setMatrix(const Affine& m);
  void setSource(const DrawCall& call, Argb color);
  void stroke(const DrawCall& call);
  // An aliased straight segment with flat ends in an opaque colour, drawn in place as Cairo would;
  // false to have it stroked by Cairo.
  bool strokeSegment(const DrawCall& call, ClipCover::Cover cover);
  // An open polyline in an opaque colour under a turn and an even scale,
  // rasterised here and blended as a stamp; false to have it stroked by Cairo.
  bool strokePolyline(const DrawCall& call);
  void fill(const DrawCall& call);
  // A smoothed pie of a circle in an opaque colour, cut from the circle's kept
  // coverage and blended as a stamp; false to have it filled as any shape.
  bool fillPie(const DrawCall& call);
  // A box on the device's axes in an opaque colour, wholly inside its clip,
  // filled in place; false to have it filled as any shape.
  bool fillBox(const DrawCall& call, ClipCover::Cover cover);
  // An aliased figure of straight sides in an opaque colour (a turned sky or
  // ground) filled in place, cut by the clip's kept pixels where it crosses
  // the clip; false to have it filled as any shape.
  bool fillAliased(const DrawCall& call, ClipCover::Cover cover);
  void text(const DrawCall& call);
  void image(const DrawCall& call);
  // A kept layer laid over the surface's own pixels where it has some; false to have Cairo composite it.
  bool layLayer(const DrawCall& call);
  void clear(const DrawCall& call);
  // Draws the call through its surface's stamp cache, or returns false to have it drawn as asked.
  bool stampShape(const DrawCall& call);
  bool stampText(const DrawCall& call);
  // False when the stamp cannot be blended here and the call must be drawn as asked.
  bool blend(const Stamp& stamp, long anchorX, long anchorY, Argb color);
  // Whether the surface's own 32-bit pixels can be drawn into here.
  bool pixelsInPlace() const;
  // Whether the call fills in one opaque colour that can go straight into those pixels.
  bool opaqueFillInPlace(const DrawCall& call) const;
  // The call's first `count` points on the device, as Cairo's fixed point, into fillCorners_; false past its range.
  bool fixedCorners(const DrawCall& call, std::size_t count);
  template <class Rows>
  void fillInPlace(long y0, long y1, bool clipped, std::uint32_t source, Rows&& rows);
  // Tells Cairo and the drawn tiles that [x0, x1) x [y0, y1) was written in place; nothing when empty.
  void wroteInPlace(long x0, long y0, long x1, long y1);
  void blendRunsInPlace(const StampRun* runs, std::size_t count, const std::uint8_t* coverage, long left, long top,
                        long x0, long y0, long x1, long y1, Argb color);
  void blendOpaque(const Stamp& stamp, long left, long top, Argb color);
  // Tells the surface a stamp's runs with their corner at (left, top), all
  // within [x0, x1) x [y0, y1), were blended.
  void noteRuns(const StampRun* runs, std::size_t count, long left, long top, long x0, long y0, long x1, long y1);
  void blendOpaqueClipped(const Stamp& stamp, long left, long top, Argb color);
  // The device box (Cairo's coordinates) the call can ink, or false if it cannot be told.
  bool inkBounds(const DrawCall& call, double box[4]) const;
  // Tells the surface what the call can have drawn on, for its next clear.
  void noteDrawn(const DrawCall& call);
  // How a device box (Cairo's coordinates), or what a call can ink, lies against the call's clip.
  ClipCover::Cover cover(double x0, double y0, double x1, double y1);
  ClipCover::Cover coverOfCall(const DrawCall& call);
  // Lifts the clip for a call wholly inside it (Cairo clips at a price), until it goes.
  class Unclip {
   public:
    Unclip(CairoCanvas& canvas, ClipCover::Cover cover);
    ~Unclip();
    Unclip(const Unclip&) = delete;
    Unclip& operator=(const Unclip&) = delete;

   private:
    cairo_t* cr_;
  };

  Surface& surface_;
  cairo_t* cr_ = nullptr;
  std::uint64_t clipVersion_ = 0;
  cairo_surface_t* hatchTile_ = nullptr;
  int hatchStyle_ = -1;
  Argb hatchFore_ = 0;
  Argb hatchBack_ = 0;
  cairo_surface_t* measureSurface_ = nullptr;
  cairo_t* measure_ = nullptr;
  ClipCover clipCover_;
  ClipSpans clipSpans_;
  bool clipInForce_ = false;      // whether the call being drawn is under its clip
  bool textClipInForce_ = false;  // and under its text rectangle's
  const DeviceClip* activeClip_ = nullptr;
  bool callNoted_ = false;        // the call's drawing already told the surface where it drew
  std::string stampKey_;
  MaskScratch maskScratch_;  // a new stamp's mask is drawn here
  std::vector<PointD> stampCells_;
  std::vector<StampRun> clippedRuns_;  // a stamp's runs cut to a clip's kept pixels
  // A large stamp's runs cut to the clip, kept for its next blend at the same
  // place under the same clip: a map's rings come back where they were.
  struct ClippedRuns {
    std::uint64_t stamp = 0, clip = 0;
    long left = 0, top = 0;
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<StampRun> runs;
  };
  std::array<ClippedRuns, 8> clippedKept_;
  std::size_t nextClippedKept_ = 0;
  TurnedGlyphs turnedGlyphs_;
  PolylineStroke polyline_;
  AliasedFill aliasedFill_;
  std::vector<AliasedFill::Point> fillCorners_;
  std::vector<PointD> polylinePoints_;
  Stamp polylineStamp_;                // a polyline's stroke, blended as a stamp
  PieCoverage pies_;                   // the circles of the pies drawn lately
};

}  // namespace platform::gfx
