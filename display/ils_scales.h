#pragma once
// The two ILS deviation scales: five positions two dot spacings apart with a
// centre line, and the index standing at the deviation (full scale +-1 = two
// dots). The vertical scale shows the glide slope, the horizontal one the
// localizer, both from the host's needle deflections.
#include "platform/gfx/graphics.h"

struct IlsScaleStyle {
    float spacing = 0;         // between two marks
    platform::gfx::PointF centre;
    int markShape = 0;         // SQUARE, CIRCLE or DIAMOND; others draw no marks
    int indexShape = 0;        // SQUARE, CIRCLE, DIAMOND or LONG_DIAMOND; others no index
    const platform::gfx::Pen* scalePen = nullptr;
    const platform::gfx::Pen* indexPen = nullptr;
    float size = 0;
    bool halfIndexOnly = false;  // diamonds only as their half at the end of travel
};

// The scale at a given deviation (vertical: the glide slope's, downward positive).
void drawIlsScale(platform::gfx::Graphics& g, const IlsScaleStyle& style, bool vertical, double deviation);

// The scales at the host's glide-slope and localizer deflections.
void drawIlsVerticalScale(platform::gfx::Graphics& g, const IlsScaleStyle& style);
void drawIlsHorizontalScale(platform::gfx::Graphics& g, const IlsScaleStyle& style);
