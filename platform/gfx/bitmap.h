#pragma once
// An off-screen image a Graphics can draw into and another can copy from.
// Its canvas mode and recorder come from setDefaultCanvas. Only the 16-bit
// 565 bitmap is ever locked for outside writes.
#include "platform/gfx/status_holder.h"
#include "platform/gfx/surface.h"

#include <cstdint>
#include <memory>

namespace platform::gfx {

enum class ImageLockMode { read = 1, write = 2, readWrite = 3 };

struct BitmapData {
  int width = 0;
  int height = 0;
  int stride = 0;
  PixelFormat format = PixelFormat::rgb565;
  std::uint8_t* scan0 = nullptr;
};

void setDefaultCanvas(CanvasMode mode, std::shared_ptr<Recorder> recorder);

class Bitmap : public StatusHolder {
 public:
  Bitmap(int width, int height, PixelFormat format);

  int width() const { return surface_.width(); }
  int height() const { return surface_.height(); }
  PixelFormat format() const { return surface_.format(); }

  // Locks the whole rectangle (which must lie inside the bitmap) for direct
  // pixel access. Locking twice gives wrongState.
  Status lockBits(const RectF& rect, ImageLockMode mode, BitmapData& out);
  Status unlockBits(BitmapData& data);

  Surface& surface() { return surface_; }
  const Surface& surface() const { return surface_; }

 private:
  Surface surface_;
  bool lockedByUs_ = false;
};

}  // namespace platform::gfx
