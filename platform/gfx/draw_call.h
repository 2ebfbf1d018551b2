#pragma once
// Everything a back end needs about one call, prepared by Graphics: the
// arguments as passed (for the log), the world geometry with its matrix (for
// pixels), and the state it is drawn under. Pointers are valid for the call.
#include "platform/gfx/brush.h"
#include "platform/gfx/draw_record.h"
#include "platform/gfx/font.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path_data.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text_layout.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace platform::gfx {

enum class Smoothing { none = 0, antiAlias = 4 };
enum class TextHint { systemDefault = 0, singleBitGridFit = 1, antiAlias = 4, clearTypeGridFit = 5 };

// A device-space clip: the intersection of its shapes, each even-odd. No
// shapes means no clip. The version changes whenever the shapes do.
struct DeviceClip {
  std::shared_ptr<const std::vector<PathData>> shapes;
  std::uint64_t version = 0;
  bool none() const { return !shapes || shapes->empty(); }
};

struct DrawCall {
  RecordOp op = RecordOp::clear;
  Status status = Status::ok;
  Surface* target = nullptr;

  // As passed, for the log.
  std::vector<PointF> points;
  bool hasRect = false;
  RectF rect;
  float start = 0;
  float sweep = 0;

  // What to draw, in world units under `matrix`.
  PathData world;
  bool stroke = false;
  bool fill = false;
  Affine matrix;
  int depth = 0;

  const Pen* pen = nullptr;
  double penWorldWidth = 0;   // effective width in world units (one-pixel minimum applied)
  double penDeviceWidth = 0;
  const Brush* brush = nullptr;

  const Font* font = nullptr;
  const TextLayout* layout = nullptr;
  std::u16string_view text;
  int length = 0;
  const StringFormat* format = nullptr;
  PointF anchor;
  bool textInRect = false;

  DeviceClip clip;
  Smoothing smoothing = Smoothing::none;
  TextHint hint = TextHint::systemDefault;

  const Surface* image = nullptr;
  PointD imageDevice;
  // The image is a kept layer, laid again and again unchanged.
  bool imageIsLayer = false;

  Argb clearColor = 0;
  // A clear's device pixels that the calls after it cover with an opaque
  // colour before the picture is read: the clear may leave their whole tiles
  // as they are. Read while the call is submitted only.
  std::span<const PixelBox> clearCovered;
};

}  // namespace platform::gfx
