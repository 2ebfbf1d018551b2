/*
 * Converts a 24-bit surface into a 16-bit one and refills the source, limiting the work to tiles
 * that can differ from the background. Where that cannot be shown to hold, copyPixels does the
 * whole picture. What remember stores describes the target after a copy and counts only while the
 * target's id, change count and background still match.
 */
#include "platform/gfx/tiled_rgb565_copy.h"

#include "platform/gfx/rgb565_rows.h"

namespace platform::gfx {

// Reads the target's change count, so it must run after the copy has finished writing and marking
// it.
void TiledRgb565Copy::remember(const Surface& to, Argb background, const DrawnTiles& shown) {
  known_ = true;
  target_ = to.id();
  targetChanges_ = to.changes();
  background_ = background;
  shown_ = shown;
}

Status TiledRgb565Copy::copy(Surface& from, Surface& to, const Argb* refill) {
  const bool tiled = refill && (*refill >> 24) == 0xFF && from.format() == PixelFormat::rgb24 &&
                     to.format() == PixelFormat::rgb565 && from.hasPixels() && to.hasPixels() &&
                     from.cairoSurface() && to.cairoSurface() && from.width() == to.width() &&
                     from.height() == to.height() && convertsRowsWide();
  if (!tiled) {
    // This copy leaves the target in a state not recorded here, so the next tiled one must convert
    // everything.
    known_ = false;
    return copyPixels(from, to, refill);
  }
  const DrawnTiles* drawn = from.drawnSinceClear(*refill);
  if (!drawn) {
    // Not known what was drawn: all of it, the 24-bit picture then wholly the colour.
    const Status st = copyPixels(from, to, refill);
    known_ = false;
    if (st != Status::ok) return st;
    from.noteCleared(*refill);
    if (const DrawnTiles* none = from.drawnSinceClear(*refill)) {
      // The empty record supplies the tile layout; marking all of it makes the next frame convert
      // the whole target once more.
      DrawnTiles all = *none;
      all.markAll();
      remember(to, *refill, all);
    }
    return st;
  }
  DrawnTiles converted = *drawn;
  // Tiles shown last time must return to the background even if nothing was drawn there now: tile
  // 3 then and tile 5 now converts both.
  if (known_ && target_ == to.id() && targetChanges_ == to.changes() && background_ == *refill) converted.add(shown_);
  else converted.markAll();
  // Copied because drawn points at the source's own record, which is updated before remember needs
  // this frame's tiles.
  const DrawnTiles shown = *drawn;
  cairo_surface_flush(from.cairoSurface());
  cairo_surface_flush(to.cairoSurface());
  const std::uint32_t fill = from.clearedPixel();
  // All the bands' stretches first, then one pass over them.
  stretches_.clear();
  bands_.clear();
  converted.forEachBand([&](long y0, long y1, std::span<const DrawnTiles::Stretch> stretches) {
    bands_.push_back({y0, y1, std::span<const DrawnTiles::Stretch>(stretches_.data() + stretches_.size(), stretches.size())});
    stretches_.insert(stretches_.end(), stretches.begin(), stretches.end());
  });
  // Growing stretches_ can move its storage, so only the spans' lengths are kept from the first
  // pass: bands of 3 and 2 stretches start at 0 and 3.
  std::size_t first = 0;  // the spans again, now that the stretches lie where they stay
  for (StretchBand& band : bands_) {
    band.stretches = std::span<const DrawnTiles::Stretch>(stretches_.data() + first, band.stretches.size());
    first += band.stretches.size();
  }
  convertBandsTo565(from.data(), static_cast<std::size_t>(from.stride()), to.data(),
                    static_cast<std::size_t>(to.stride()), bands_, fill);
  from.noteDrawnRefilled();
  to.markDirty();
  // Stores this frame's tiles alone, not the converted union, since older ones now hold the
  // background.
  remember(to, *refill, shown);
  return Status::ok;
}

}  // namespace platform::gfx
