#pragma once
// One logged drawing call: what was passed, where it landed on the device and
// in layout units, and the pen, brush, font and state it was drawn with.
#include "platform/gfx/geometry.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path_data.h"
#include "platform/gfx/status.h"
#include "platform/gfx/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx {

enum class RecordOp {
  clear, line, lines, rect, fillRect, ellipse, fillEllipse, arc, fillPie, polygon, fillPolygon, path, fillPath,
  string, image,
  // verbose only
  measure, setClip, resetClip, beginContainer, endContainer, save, restore, transform, hint,
};

const char* recordOpName(RecordOp op);

struct RecordedPen {
  bool present = false;
  Argb argb = 0;
  float width = 0;          // world units, as the pen has it
  double deviceWidth = 0;   // after the transform and the one-pixel minimum
  std::vector<float> dash;  // empty = solid; else in widths
  int endCap = 0;
  int tag = -1;
};

struct RecordedBrush {
  bool present = false;
  bool hatch = false;
  Argb argb = 0;
  int hatchStyle = 0;
  Argb back = 0;
  int tag = -1;
};

struct RecordedFont {
  bool present = false;
  std::u16string family;  // as requested
  std::string face;       // face used
  float size = 0;
  int style = 0;
  int tag = -1;
};

struct RecordedText {
  bool present = false;
  std::u16string text;    // the code units drawn (after the length)
  std::string shown;      // UTF-8, after the symbol map
  int length = 0;         // as passed
  bool hasFormat = false;
  int alignment = 0;
  int lineAlignment = 0;
  bool inRect = false;
  PointF point;
  RectF rect;
  RectF box;              // laid-out box, local units
  BoundsD deviceBox;
  BoundsD layoutBox;
  int lineCount = 0;
};

struct DrawRecord {
  std::uint64_t seq = 0;
  std::string mark;
  std::uint64_t markId = 0;  // which mark call `mark` came from; 0 = none yet

  int surfaceId = 0;
  std::string surfaceName;
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  PixelFormat surfaceFormat = PixelFormat::rgb24;

  RecordOp op = RecordOp::clear;
  Status status = Status::ok;

  std::vector<PointF> localPoints;
  bool hasLocalRect = false;
  RectF localRect;
  float startAngle = 0;
  float sweepAngle = 0;

  std::vector<PointD> devicePoints;
  BoundsD deviceBox;
  bool hasLayout = false;
  std::vector<PointD> layoutPoints;
  BoundsD layoutBox;

  Affine matrix;
  int depth = 0;

  RecordedPen pen;
  RecordedBrush brush;
  RecordedFont font;
  RecordedText text;

  int smoothing = 0;
  int textHint = 0;
  bool clipped = false;
  BoundsD clipBox;
  int clipShapes = 0;

  int imageSource = 0;
  PointF imageDest;
  Argb clearArgb = 0;
};

}  // namespace platform::gfx
