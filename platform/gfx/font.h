#pragma once
// A font: family, em size in world units (it scales with the transform) and
// style bits (bold 1, italic 2, underline 4). A missing family is replaced by
// the generic sans-serif face and the font keeps familyNotFound.
#include "platform/gfx/font_family.h"
#include "platform/gfx/status_holder.h"
#include "platform/gfx/text_engine.h"

#include <string>

namespace platform::gfx {

enum class Unit { pixel = 2 };

class Font : public StatusHolder {
 public:
  Font(const FontFamily& family, float emSize, int style = fontRegular, Unit unit = Unit::pixel);

  float size() const { return size_; }
  int style() const { return style_; }
  const std::u16string& family() const { return family_; }
  // Whether the font can draw: a size above 0 and a face that loaded.
  bool usable() const { return usable_; }

  int faceId() const { return face_; }
  std::string faceName() const;
  const FaceMetrics& metrics() const { return metrics_; }
  bool usesSymbolMap() const { return symbolMap_; }

  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }

 private:
  std::u16string family_;
  float size_;
  int style_;
  int face_ = -1;
  FaceMetrics metrics_;
  bool symbolMap_ = false;
  bool usable_ = false;
  int tag_ = -1;
};

}  // namespace platform::gfx
