#pragma once
// A smoothed circular pie (a gauge's moving value) drawn without a new mask:
// its circle's coverage is filled once by Cairo and kept, and each pie is
// that coverage cut by the wedge between its two radii. Along a radius each
// pixel takes the exact area on the wedge's side of it, where Cairo samples
// fifteen lines a row; the few pixels about the centre are cut by both radii
// exactly, and where the arc meets a radius the two coverages are
// multiplied. The arc is the circle's own as Cairo fills it, its chords
// lying up to Cairo's tolerance (a tenth of a pixel) from where the pie's
// own path would put them.
#include "platform/gfx/geometry.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/stamp_cache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::gfx {

class PieCoverage {
 public:
  // The pie of the circle in `rect` (world units, a square) from `startDeg`
  // sweeping `sweepDeg` (clockwise on the screen, as the canvas's pies),
  // under `m` (Cairo's matrix, an even scale without a turn), as a stamp
  // whose corner is at (left, top) on the device, valid until the next call.
  // Null, with nothing made, where it cannot hold it (no sweep, a circle too
  // small or too large, or not a circle on the device).
  const Stamp* render(const Affine& m, const RectF& rect, double startDeg, double sweepDeg, long& left, long& top);

  // The circle's coverage, as kept: width x height bytes from (left, top).
  struct Disc {
    Affine m;
    RectF rect;
    double start = 0;
    long left = 0, top = 0;
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> rows;  // each row's inked stretch [from, to)
    // The pie drawn from it: its coverage begins with the circle's, rows one
    // after the other, and goes on with the pixels a radius cuts.
    Stamp pie;
    double pieSweep = 0;  // the sweep `pie` was cut for, 0 before the first
    bool made = false;
  };
  // The circle kept for the pie, made on its first use; null if Cairo failed.
  Disc* disc(const Affine& m, const RectF& rect, double startDeg);

 private:
  std::array<Disc, 8> kept_;
  std::size_t next_ = 0;
};

}  // namespace platform::gfx
