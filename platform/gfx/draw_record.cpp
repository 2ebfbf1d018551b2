/*
 * Maps a drawing operation to the text of its enumerator, so that logged calls can be read by
 * name.
 */
#include "platform/gfx/draw_record.h"

namespace platform::gfx {

// The switch has no default, so a compiler that warns on unhandled enumerators can point out one
// added without a name here. The names are string literals, so the caller frees nothing.
const char* recordOpName(RecordOp op) {
  switch (op) {
    case RecordOp::clear: return "clear";
    case RecordOp::line: return "line";
    case RecordOp::lines: return "lines";
    case RecordOp::rect: return "rect";
    case RecordOp::fillRect: return "fillRect";
    case RecordOp::ellipse: return "ellipse";
    case RecordOp::fillEllipse: return "fillEllipse";
    case RecordOp::arc: return "arc";
    case RecordOp::fillPie: return "fillPie";
    case RecordOp::polygon: return "polygon";
    case RecordOp::fillPolygon: return "fillPolygon";
    case RecordOp::path: return "path";
    case RecordOp::fillPath: return "fillPath";
    case RecordOp::string: return "string";
    case RecordOp::image: return "image";
    case RecordOp::measure: return "measure";
    case RecordOp::setClip: return "setClip";
    case RecordOp::resetClip: return "resetClip";
    case RecordOp::beginContainer: return "beginContainer";
    case RecordOp::endContainer: return "endContainer";
    case RecordOp::save: return "save";
    case RecordOp::restore: return "restore";
    case RecordOp::transform: return "transform";
    case RecordOp::hint: return "hint";
  }
  // Reached only when a number cast to RecordOp matches no enumerator; the caller still gets text
  // rather than null.
  return "?";
}

}  // namespace platform::gfx
