/*
 * Creates off-screen surfaces with the process-wide default canvas mode and recorder, and lends
 * their pixels out for direct access. The defaults sit behind one mutex and are read at
 * construction. lockBits takes the surface's lock and points the caller's BitmapData into the
 * surface's own memory; unlockBits has to follow, to mark the pixels changed and give the lock
 * back.
 */
#include "platform/gfx/bitmap.h"

#include <cmath>
#include <mutex>

namespace platform::gfx {
namespace {

std::mutex gDefaultMutex;
CanvasMode gDefaultMode = CanvasMode::pixels;
std::shared_ptr<Recorder> gDefaultRecorder;
std::atomic<int> gBitmapCount{0};

CanvasMode defaultMode() {
  std::lock_guard lock(gDefaultMutex);
  return gDefaultMode;
}
std::shared_ptr<Recorder> defaultRecorder() {
  std::lock_guard lock(gDefaultMutex);
  return gDefaultRecorder;
}

}  // namespace

void setDefaultCanvas(CanvasMode mode, std::shared_ptr<Recorder> recorder) {
  std::lock_guard lock(gDefaultMutex);
  gDefaultMode = mode;
  gDefaultRecorder = std::move(recorder);
}

Bitmap::Bitmap(int width, int height, PixelFormat format)
    : surface_(width, height, format, "bitmap#" + std::to_string(gBitmapCount.fetch_add(1) + 1), defaultMode(),
               defaultRecorder()) {
  // A side outside 1 to kMaxSide is the caller's error; any other invalid surface is put down to
  // memory.
  if (!surface_.valid()) fail(width < 1 || height < 1 || width > Surface::kMaxSide || height > Surface::kMaxSide
                                  ? Status::invalidArgument
                                  : Status::outOfMemory);
}

Status Bitmap::lockBits(const RectF& rect, ImageLockMode, BitmapData& out) {
  if (Status s = liveness(); s != Status::ok) return note(s);
  if (!surface_.valid() || !surface_.hasPixels()) return note(Status::wrongState);
  if (!isFinite(rect) || rect.x < 0 || rect.y < 0 || rect.width < 1 || rect.height < 1 ||
      rect.x + rect.width > surface_.width() || rect.y + rect.height > surface_.height() ||
      rect.x != std::floor(rect.x) || rect.y != std::floor(rect.y) || rect.width != std::floor(rect.width) ||
      rect.height != std::floor(rect.height))
    return note(Status::invalidArgument);
  if (!surface_.tryLock()) return note(Status::wrongState);
  lockedByUs_ = true;
  // Cairo may still hold drawing back; it must reach memory before the caller touches the pixels
  // directly.
  cairo_surface_flush(surface_.cairoSurface());
  int bpp = surface_.format() == PixelFormat::rgb565 ? 2 : 4;
  out.width = static_cast<int>(rect.width);
  out.height = static_cast<int>(rect.height);
  out.stride = surface_.stride();
  out.format = surface_.format();
  // In 565 with a stride of 640, a rectangle at (3, 2) starts 2 * 640 + 3 * 2 = 1286 bytes in.
  out.scan0 = surface_.data() + static_cast<std::size_t>(rect.y) * surface_.stride() + static_cast<std::size_t>(rect.x) * bpp;
  return Status::ok;
}

Status Bitmap::unlockBits(BitmapData& data) {
  if (Status s = liveness(); s != Status::ok) return note(s);
  if (!lockedByUs_) return note(Status::wrongState);
  surface_.markDirty();
  lockedByUs_ = false;
  surface_.unlock();
  data.scan0 = nullptr;
  return Status::ok;
}

}  // namespace platform::gfx
