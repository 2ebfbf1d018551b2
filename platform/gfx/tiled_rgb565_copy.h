#pragma once
// A 24-bit picture's frames converted onto the same 16-bit picture frame
// after frame, where each frame begins with a whole clear to one colour:
// only the tiles drawn on this frame or the last are converted (and refilled
// with the colour), since everywhere else both pictures still hold it. A
// display's picture is mostly its background, and converting all of it ran
// at the memory's speed in a full frame of five displays.
#include "platform/gfx/drawn_tiles.h"
#include "platform/gfx/rgb565_rows.h"
#include "platform/gfx/surface.h"

#include <cstdint>
#include <vector>

namespace platform::gfx {

class TiledRgb565Copy {
 public:
  // As copyPixels(from, to, refill), `from` left cleared to `refill` (when
  // given) and known so for the next frame's copy.
  Status copy(Surface& from, Surface& to, const Argb* refill);

 private:
  void remember(const Surface& to, Argb background, const DrawnTiles& shown);

  bool known_ = false;  // the target holds background_ outside shown_, as this copy left it
  int target_ = 0;
  std::uint64_t targetChanges_ = 0;
  Argb background_ = 0;
  DrawnTiles shown_;
  // The conversion's bands and their stretches, kept from frame to frame.
  std::vector<DrawnTiles::Stretch> stretches_;
  std::vector<StretchBand> bands_;
};

}  // namespace platform::gfx
