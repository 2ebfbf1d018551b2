#pragma once
// A number drawn as a drum counter: the low digits as a strip of five values
// scrolling with the value, the high digits one by one, each rolling to the
// next during the last part of its unit (threshold 0.9), carries passing
// through nines. The caller clips the strip to its window.
#include "platform/gfx/graphics.h"

struct RollingDigitsLayout {
    int divisor = 0;          // 10 to the power of the rolling digits
    int step = 1;             // value between two lines of the strip
    int rollingDigits = 0;    // width of the strip's zero-padded numbers
    platform::gfx::PointF anchor;   // y is the counter's vertical centre
    platform::gfx::RectF rollingBox;  // width: the strip area; height: one digit cell
    int alignment = 0;        // anchor code; only the right bit counts
    double threshold = 0.9;
};

// value: the quantity; integerValue: the quantity as the caller rounds it.
// A divisor of 0 beeps (440 Hz, 50 ms) and draws nothing; a step of 0 or
// less is taken as 1.
void drawRollingDigits(platform::gfx::Graphics& g, const platform::gfx::Brush& brush,
                       const platform::gfx::Font& mainFont, const platform::gfx::Font& rollingFont, double value,
                       int integerValue, const RollingDigitsLayout& layout);
