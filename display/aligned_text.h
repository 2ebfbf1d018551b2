#pragma once
// Text placed by an anchor code: the format's alignments from the code's
// horizontal and vertical bits, and text drawn with its baseline on a point.
#include "platform/gfx/graphics.h"

// Near / near, then far for 0x4 or centre for 0x2 across, far for 0x20 or
// centre for 0x40 down. The baseline bit 0x10 is the caller's: it draws with
// drawAlignedText.
void setStringFormatAnchor(platform::gfx::StringFormat& format, int anchor);

// The text with its baseline on the point's y: drawn near-aligned downward at
// y - size x cell ascent / em height, the format's alignment across kept.
void drawAlignedText(platform::gfx::Graphics& g, const char16_t* text, int length, const platform::gfx::Font& font,
                     platform::gfx::PointF point, const platform::gfx::StringFormat* format,
                     const platform::gfx::Brush& brush);

// The anchor rule in one call: baseline texts through drawAlignedText, the
// others at the point with the format set from the code.
void drawAnchoredText(platform::gfx::Graphics& g, const char16_t* text, int length, const platform::gfx::Font& font,
                      platform::gfx::PointF point, int anchor, platform::gfx::StringFormat& format,
                      const platform::gfx::Brush& brush);
