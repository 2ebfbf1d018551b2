#pragma once
// Pixels through Cairo: one cairo context per Graphics on the surface's
// memory. Device pixel (i, j) is centred on (i, j), so every matrix gets a
// half-pixel shift.
#include "platform/gfx/canvas.h"

#include <cairo.h>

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
  void appendPath(const PathData& path);
  void stroke(const DrawCall& call);
  void fill(const DrawCall& call);
  void text(const DrawCall& call);
  void image(const DrawCall& call);
  void clear(const DrawCall& call);

  Surface& surface_;
  cairo_t* cr_ = nullptr;
  std::uint64_t clipVersion_ = 0;
  cairo_surface_t* hatchTile_ = nullptr;
  int hatchStyle_ = -1;
  Argb hatchFore_ = 0;
  Argb hatchBack_ = 0;
};

}  // namespace platform::gfx
