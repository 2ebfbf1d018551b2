/*
 * Resolves a family name once, on construction, and answers metric queries from the TextEngine's
 * face for the style asked.
 */
#include "platform/gfx/font_family.h"

#include "platform/gfx/wide_text.h"

namespace platform::gfx {

FontFamily::FontFamily(std::u16string name) : name_(std::move(name)) {
  resolved_ = TextEngine::instance().resolveFamily(encodeUtf8(decodeUtf16(name_)));
  if (!resolved_.found) fail(Status::familyNotFound);
}

FontFamily FontFamily::genericSansSerif() { return FontFamily(u"DejaVu Sans"); }

// An unknown family still gives numbers, those of the fallback face. Font takes the same face for
// such a family, so what is measured here matches what it draws with.
FaceMetrics FontFamily::metricsFor(int style) const {
  TextEngine& engine = TextEngine::instance();
  int face = resolved_.found ? engine.face(resolved_.faceFamily, style) : engine.fallbackFace(style);
  return engine.metrics(face);
}

int FontFamily::emHeight(int style) const { return metricsFor(style).emHeight; }
int FontFamily::cellAscent(int style) const { return metricsFor(style).cellAscent; }
int FontFamily::cellDescent(int style) const { return metricsFor(style).cellDescent; }
int FontFamily::lineSpacing(int style) const { return metricsFor(style).lineSpacing; }

}  // namespace platform::gfx
