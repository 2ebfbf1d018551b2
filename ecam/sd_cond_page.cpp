// The COND page: the cabin-zone figure, each zone's temperature in the
// FMGC's unit, the hot-air valve and duct, and a dial per zone whose needle
// follows the zone's temperature while hot air is on.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "ecam/sd_display.h"
#include "ecam/sd_zone_temperature.h"
#include "frame/base/module_load.h"
#include "platform/gfx/matrix.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

constexpr LayoutPoint kDial[3] = {{250, 520}, {450, 520}, {640, 520}};
constexpr float kZoneX[3] = {250, 430, 600};

// The needles' turning matrix, made on the page's first draw and released
// when the module load ends.
std::unique_ptr<gfx::Matrix> needleMatrix;
const bool registered = registerModuleLoadReset([] { needleMatrix.reset(); });

}  // namespace

void SdDisplay::drawCondPage() {
    (void)registered;
    gfx::Graphics* g = graphics();
    if (!g) return;
    if (!needleMatrix) needleMatrix = std::make_unique<gfx::Matrix>();
    const SdCondReadings& cond = systemReadings().cond;
    const bool celsius = units() == kUnitsMetric;
    const char16_t* unit = celsius ? u"\u00B0C" : u"\u00B0F";
    const float lh = lineHeight();

    drawPageTitle(u"COND", 50, 0);
    drawTopLeft(u"TEMP:", kSdFontLegend, kSdPenForeground, {770, 10});
    drawTopLeft(unit, kSdFontLegend, kSdPenBlue, {880, 10});
    // The cabin-zone figure of the cruise page, moved into this page's frame.
    drawCabinZonesAt(100, -400);
    setAlignments(A::center, A::near);
    auto onBackground = [&](const char16_t* text, int brushSlot, LayoutPoint at) {
        if (gfx::Brush* b = brush(kSdPenBackground)) g->fillRectangle(*b, measureAt(text, kSdFontMain, at));
        drawAligned(text, kSdFontMain, brushSlot, at);
    };
    onBackground(u"CKPT", kSdPenForeground, {250, 270});
    drawAligned(u"FWD", kSdFontMain, kSdPenForeground, {430, 270});
    drawAligned(u"AFT", kSdFontMain, kSdPenForeground, {600, 270});
    onBackground(unit, kSdPenBlue, {515, 270});
    for (int z = 0; z < 3; ++z) {
        const double c = cond.zoneTemperature[z];
        drawAligned(zoneTemperatureText(celsius ? c : c * 1.8 + 32), kSdFontMain, kSdPenGreen, {kZoneX[z], 270 + lh});
    }

    drawValve({800, 550}, 35, cond.hotAir ? kSdValveHorizontal : kSdValveVertical);
    drawTopLeft(u"HOT", kSdFontLegend, kSdPenForeground, {885, 550 - lh});
    drawTopLeft(u"AIR", kSdFontLegend, kSdPenForeground, {885, 550});
    drawSegment(kSdPenGreen, {835, 550}, {885, 550});
    drawSegment(kSdPenGreen, {765, 550}, {250, 550});
    for (const LayoutPoint& c : kDial) drawSegment(kSdPenGreen, {c.x, 550}, {c.x, 520});
    if (gfx::Pen* p = pen(kSdPenForeground))
        for (const LayoutPoint& c : kDial) g->drawArc(*p, {c.x - 80, 440, 160, 160}, 225, 90);

    for (int z = 0; z < 3; ++z) {
        const LayoutPoint c = kDial[z];
        const double t = cond.zoneTemperature[z];
        // A temperature the host cannot give draws no needle.
        if (!cond.hotAir || std::isfinite(t)) {
            const double angle = cond.hotAir ? std::clamp(225 + (t - 18) / 12 * 90, 225.0, 315.0) : 225.0;
            std::array<gfx::PointF, 5> needle = {gfx::PointF{c.x, c.y}, gfx::PointF{c.x + 80, c.y},
                                                 gfx::PointF{c.x + 60, c.y + 10}, gfx::PointF{c.x + 60, c.y - 10},
                                                 gfx::PointF{c.x + 80, c.y}};
            needleMatrix->reset();
            needleMatrix->rotateAt(static_cast<float>(angle), {c.x, c.y});
            needleMatrix->transformPoints(needle);
            drawOutline(kSdPenGreen, needle);
        }
        drawAligned(u"C", kSdFontLegend, kSdPenForeground, {c.x - 70, 450});
        drawAligned(u"H", kSdFontLegend, kSdPenForeground, {c.x + 75, 450});
    }
}
