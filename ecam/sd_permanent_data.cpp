// The permanent data strip under every system page: air temperatures, UTC,
// gross weight with its unit, and the load factor above 1.3 g or else the
// FCU altitude in metres while the FCU shows metres.
#include <algorithm>
#include <cstdio>
#include <string>

#include "ecam/ecam_links.h"
#include "ecam/sd_display_variant.h"
#include "ecam/sd_load_state.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

namespace {

constexpr float kFirstColumn = 333.33f, kSecondColumn = 666.66f;
constexpr double kLoadFactorShown = 1.3;
constexpr double kMetresPerFoot = 0.30480370641307;

// snprintf returns the length the full text would have had, which can exceed the buffer, so the
// copy is capped at the 47 characters that fit. A formatting error gives an empty text.
std::u16string printed(const char* format, auto... values) {
    char text[48];
    const int n = std::snprintf(text, sizeof text, format, values...);
    return n > 0 ? std::u16string(text, text + std::min<std::size_t>(n, sizeof text - 1)) : std::u16string();
}

}  // namespace

// The body of this destructor runs before any member or base is torn down, so the stop is
// requested while the whole object still exists.
SdDisplayVariant::~SdDisplayVariant() { stopRenderThread(); }

SdStripReadings SdDisplay::stripReadings() const {
    SdStripReadings r;
    r.totalAirTemperature = SimVars::getTotalAirTemperatureRounded();
    r.staticAirTemperature = SimVars::getStaticAirTemperatureRounded();
    r.zuluHour = SimVars::getZuluHour();
    r.zuluMinute = SimVars::getZuluMinute();
    r.loadFactor = SimVars::getLoadFactor();
    r.grossWeight = ecam_link::grossWeight();
    // Without the block or the autoflight entry both altitude fields keep the defaults of
    // SdStripReadings.
    if (SharedData* block = sharedBlock()) {
        if (const auto* autoflight = block->getPointer<AutoflightLogic>(kSlotAutoflightLogic)) {
            r.metricAltitude = autoflight->isMetricAltitude() != 0;
            r.selectedAltitude = autoflight->getSelectedAltitude();
        }
    }
    return r;
}

void SdDisplayVariant::drawPermanentData() {
    gfx::Graphics* g = graphics();
    gfx::StringFormat* format = stringFormat();
    if (!g || !format) return;
    // The rows stand at the bottom of the layout, placed once per module load.
    SdLoadState& placed = sdLoadState();
    if (!placed.stripPlaced) {
        placed.stripPlaced = true;
        // Two text rows are reserved from the bottom up: with a line height of 40 the upper row
        // starts 80 above the bottom edge and the lower one 40 above it.
        placed.upperRow = sizeY() - 2 * lineHeight();
        placed.lowerRow = sizeY() - lineHeight();
        // Leaves room to the right of the weight for its unit, which is aligned to the edge.
        placed.grossWeightX = sizeX() - 66.666f;
    }
    const float upper = placed.upperRow, lower = placed.lowerRow;
    if (gfx::Pen* p = pen(kSdPenForeground)) {
        g->drawLine(*p, {0, upper}, {sizeX(), upper});
        g->drawLine(*p, {kFirstColumn, upper}, {kFirstColumn, sizeY()});
        g->drawLine(*p, {kSecondColumn, upper}, {kSecondColumn, sizeY()});
    }
    format->setLineAlignment(gfx::StringAlignment::near);
    auto put = [&](const std::u16string& text, float x, float y, gfx::StringAlignment align, int brushSlot) {
        // The format is shared and keeps its last alignment, so each text sets its own before
        // drawing.
        format->setAlignment(align);
        drawText(text, kSdFontMain, brushSlot, {x, y}, format);
    };
    using A = gfx::StringAlignment;
    const SdStripReadings r = stripReadings();

    put(u"TAT", 0, upper, A::near, kSdPenForeground);
    // The plus flag prints a sign for positive values and zero too: 5 gives "+5" and 0 gives "+0".
    put(printed("%+02d", r.totalAirTemperature), 266.664f, upper, A::far, kSdPenGreen);
    put(u"\u00B0C", kFirstColumn, upper, A::far, kSdPenBlue);
    put(u"SAT", 0, lower, A::near, kSdPenForeground);
    put(printed("%+02d", r.staticAirTemperature), 266.664f, lower, A::far, kSdPenGreen);
    put(u"\u00B0C", kFirstColumn, lower, A::far, kSdPenBlue);

    put(u"GW", kSecondColumn, upper, A::near, kSdPenForeground);
    // A weight of zero or less, or one that is not a number, fails this test and shows the orange
    // "XX".
    if (r.grossWeight > 0)
        put(printed("%d", number_conversion::truncToInt(r.grossWeight)), placed.grossWeightX, upper, A::far,
            kSdPenGreen);
    else
        put(u"XX", placed.grossWeightX - 50, upper, A::far, kSdPenOrange);
    put(units() == kUnitsMetric ? u"KG" : u"LB", sizeX(), upper, A::far, kSdPenBlue);

    put(u"H", 500, lower, A::center, kSdPenBlue);
    // Hour and minute stand at one quarter and three quarters of the middle column, on either side
    // of the "H" at 500.
    put(printed("%02d", r.zuluHour), 416.6625f, lower, A::center, kSdPenGreen);
    put(printed("%02d", r.zuluMinute), 583.3275f, lower, A::center, kSdPenGreen);

    // The two readouts share one place and the load factor wins, hiding the metric altitude while
    // it is shown. Exactly 1.3 does not count, although 1.34 also prints as "1.3".
    if (r.loadFactor > kLoadFactorShown) {
        put(u"G LOAD", 374.9962f, upper, A::near, kSdPenForeground);
        put(printed("%.1f", r.loadFactor), 624.9937f, upper, A::far, kSdPenOrange);
    } else if (r.metricAltitude) {
        put(u"ALT SEL", kFirstColumn, upper, A::near, kSdPenForeground);
        // The fraction is cut, not rounded: 10000 feet gives 3048.04 and prints 3048.
        put(printed("%d", number_conversion::truncToInt(r.selectedAltitude * kMetresPerFoot)), 619.0414f, upper,
            A::far, kSdPenGreen);
        put(u"M", kSecondColumn, upper, A::far, kSdPenBlue);
    }
}
