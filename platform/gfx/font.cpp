/*
 * Picks a face for the family and style through the shared TextEngine and keeps its metrics, the
 * size and the status for layout and drawing to read.
 */
#include "platform/gfx/font.h"

#include <cmath>

namespace platform::gfx {

Font::Font(const FontFamily& family, float emSize, int style, Unit) : family_(family.name()), size_(emSize), style_(style) {
  TextEngine& engine = TextEngine::instance();
  if (family.isAvailable()) {
    face_ = engine.face(family.faceFamily(), style);
    symbolMap_ = family.usesSymbolMap();
  } else {
    face_ = engine.fallbackFace(style);
    fail(Status::familyNotFound);
  }
  if (face_ >= 0) metrics_ = engine.metrics(face_);
  // isfinite is needed for NaN, for which emSize <= 0 is false.
  if (!std::isfinite(emSize) || emSize <= 0) {
    fail(Status::invalidArgument);
    return;
  }
  if (face_ < 0) {
    fail(Status::genericError);
    return;
  }
  usable_ = true;
}

std::string Font::faceName() const { return TextEngine::instance().faceName(face_); }

}  // namespace platform::gfx
