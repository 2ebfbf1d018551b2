#pragma once
// A font family by name: the substitution table first, then an exact
// fontconfig family. An unknown name gives familyNotFound.
#include "platform/gfx/status_holder.h"
#include "platform/gfx/text_engine.h"

#include <string>

namespace platform::gfx {

enum FontStyleBits : int { fontRegular = 0, fontBold = 1, fontItalic = 2, fontBoldItalic = 3, fontUnderline = 4 };

class FontFamily : public StatusHolder {
 public:
  explicit FontFamily(std::u16string name);
  static FontFamily genericSansSerif();

  bool isAvailable() const { return resolved_.found; }
  const std::u16string& name() const { return name_; }
  const std::string& faceFamily() const { return resolved_.faceFamily; }
  bool usesSymbolMap() const { return resolved_.symbolMap; }

  // Design-unit metrics of the face used for `style`.
  int emHeight(int style) const;
  int cellAscent(int style) const;
  int cellDescent(int style) const;
  int lineSpacing(int style) const;

 private:
  FaceMetrics metricsFor(int style) const;
  std::u16string name_;
  ResolvedFamily resolved_;
};

}  // namespace platform::gfx
