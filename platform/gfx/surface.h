#pragma once
// Pixel memory a Graphics draws into, with its canvas mode and recorder, and
// the opaque device-context handle the host hands to the module.
#include "platform/gfx/drawn_tiles.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/status.h"

#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform::gfx {

class LayerOver;
class Recorder;
class StampCache;

enum class PixelFormat { rgb24, argb32, rgb565 };
enum class CanvasMode { pixels, record, both };

// Pointer-sized and opaque; only the layer turns it back into a surface.
using DeviceContext = struct DeviceContextHandle*;

class Surface {
 public:
  static constexpr int kMaxSide = 16384;

  // Zero-filled pixels. A size outside 1..kMaxSide gives an invalid surface
  // that every Graphics on it refuses.
  Surface(int width, int height, PixelFormat format, std::string name = {}, CanvasMode mode = CanvasMode::pixels,
          std::shared_ptr<Recorder> recorder = nullptr);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  bool valid() const { return valid_; }
  int id() const { return id_; }
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }
  int stride() const { return stride_; }
  std::uint8_t* data() { return pixels_.get(); }
  const std::uint8_t* data() const { return pixels_.get(); }
  bool hasPixels() const { return pixels_ != nullptr; }

  CanvasMode mode() const { return mode_; }
  const std::shared_ptr<Recorder>& recorder() const { return recorder_; }
  bool records() const { return recorder_ && mode_ != CanvasMode::pixels; }
  // Records every call, not the texts alone: the drawing then goes call by
  // call, as the log names them (no cached layers, no 24-bit picture).
  bool recordsEveryCall() const;

  // Layout units across and down (a display's "SizeX" x "SizeY"); records then
  // carry layout coordinates too.
  void setLayoutSize(float sizeX, float sizeY);
  bool hasLayoutSize() const { return layoutX_ > 0 && layoutY_ > 0; }
  // Device pixels per layout unit.
  double layoutScaleX() const { return hasLayoutSize() ? width_ / layoutX_ : 1.0; }
  double layoutScaleY() const { return hasLayoutSize() ? height_ / layoutY_ : 1.0; }

  // The handle carries the surface's serial number, never its address, so a
  // stale handle cannot reach a later surface that reuses the memory.
  DeviceContext deviceContext() const { return reinterpret_cast<DeviceContext>(static_cast<std::uintptr_t>(id_)); }
  // The live surface behind a handle, or null for one that is not (any more).
  static Surface* fromDeviceContext(DeviceContext dc);
  // True while the surface lives: a holder of it learns it is gone without a
  // look-up in the table of live surfaces for every call.
  std::shared_ptr<const std::atomic<bool>> aliveFlag() const { return alive_; }

  // Pixel (x, y) as ARGB (565 expanded by bit replication; alpha 255 for the
  // opaque formats). 0 outside or without pixels.
  Argb pixel(int x, int y) const;
  Status writePng(const std::string& path) const;

  // After writing data() directly (artwork, a lent-out buffer), tell the back
  // end the pixels changed. The next clear then refills the whole picture.
  void markDirty() {
    if (cairo_) cairo_surface_mark_dirty(cairo_);
    cleared_ = false;
    ++changes_;
  }

  // A clear refills only what was drawn since the last whole clear to the
  // same colour. The canvas notes the box of every call it draws, and every
  // other write to the pixels goes through markDirty.
  void noteDrawn(long x0, long y0, long x1, long y1) {
    ++changes_;
    if (cleared_) drawn_.mark(x0, y0, x1, y1);
  }
  // The tiles for a call to mark itself, stretch by stretch; null when they
  // need no marks (nothing known of the last clear).
  DrawnTiles* drawnToMark() {
    ++changes_;
    return cleared_ ? &drawn_ : nullptr;
  }
  void noteDrawnAnywhere() {
    ++changes_;
    if (cleared_) drawn_.markAll();
  }
  // After the back end filled the whole picture with `colour`.
  void noteCleared(Argb colour);
  // The whole picture cleared to `colour` by refilling what was drawn since
  // it last was; false (nothing done) when that is not known. The tiles wholly
  // inside `covered`, which the caller's next calls cover with an opaque
  // colour before the picture is read, are left as they are.
  bool clearDrawn(Argb colour, std::span<const PixelBox> covered = {});
  // The tiles drawn on since the last whole clear to `colour`, every other
  // pixel holding clearedPixel(); null when that is not known.
  const DrawnTiles* drawnSinceClear(Argb colour) const {
    return cleared_ && colour == clearedColour_ ? &drawn_ : nullptr;
  }
  std::uint32_t clearedPixel() const { return clearedPixel_; }
  // After a caller wrote clearedPixel() over every tile drawnSinceClear gave:
  // the picture is wholly cleared again, nothing drawn on it.
  void noteDrawnRefilled() {
    if (cairo_) cairo_surface_mark_dirty(cairo_);
    drawn_.clear();
    ++changes_;
  }
  // Counts every write to the pixels told to this surface: what another
  // writer left in the picture is the same while the count is.
  std::uint64_t changes() const { return changes_; }

  cairo_surface_t* cairoSurface() const { return cairo_; }
  // The masks of the shapes and texts drawn on this surface again and again.
  StampCache& stamps();
  // This surface as a kept layer laid over pictures: its stretches with some
  // alpha, found again when its pixels changed. Used by the thread that draws
  // with the layer.
  const LayerOver& asLayer() const;

  bool locked() const { return locked_.load(); }
  bool tryLock() {
    bool expected = false;
    return locked_.compare_exchange_strong(expected, true);
  }
  void unlock() { locked_.store(false); }

 private:
  int id_;
  std::string name_;
  int width_;
  int height_;
  PixelFormat format_;
  int stride_ = 0;
  bool valid_ = false;
  struct FreePixels {
    void operator()(std::uint8_t* p) const;
  };
  std::unique_ptr<std::uint8_t, FreePixels> pixels_;
  cairo_surface_t* cairo_ = nullptr;
  CanvasMode mode_;
  std::shared_ptr<Recorder> recorder_;
  double layoutX_ = 0;
  double layoutY_ = 0;
  std::atomic<bool> locked_{false};
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
  std::unique_ptr<StampCache> stamps_;
  mutable std::unique_ptr<LayerOver> layer_;
  bool cleared_ = false;          // the last whole clear, and what was drawn since, are known
  Argb clearedColour_ = 0;
  std::uint32_t clearedPixel_ = 0;  // the pixel that clear wrote
  DrawnTiles drawn_;
  std::uint64_t changes_ = 0;
};

const char* pixelFormatName(PixelFormat f);

// Copies the pixels of one surface onto another of the same size, converting
// the format as the back end's own composite does (a 24-bit picture into a
// 16-bit one keeps each channel's top 5, 6 and 5 bits), and fills the source
// with `refill` afterwards, while its memory is still at hand, when one is
// given (an opaque colour). wrongState when either has no pixels or the sizes differ.
Status copyPixels(Surface& from, Surface& to, const Argb* refill = nullptr);

}  // namespace platform::gfx
