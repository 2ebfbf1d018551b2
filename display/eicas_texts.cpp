// The engine and system gauge page's texts: gauge labels and legends, the
// information items with their status values, and the user texts.
#include <cmath>
#include <string>

#include "display/eicas_display_base.h"
#include "frame/base/sim_vars.h"

namespace {

// The digits and minus sign of std::to_string are plain ASCII, so widening each char gives valid
// UTF-16.
std::u16string decimal(long long v) {
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

}  // namespace

// The label offset counts from the gauge's own position, so moving a gauge takes its label along.
void EcamDisplayBase::drawLabel(const GaugeSpec& g) {
    if (g.label.empty()) return;
    drawCentredText(g.label, kEicasFontLabel, kEicasPenLabel, {g.x + g.labelOffset.x, g.y + g.labelOffset.y});
}

void EcamDisplayBase::drawLegend(const GaugeSpec& g) {
    if (g.legend.empty()) return;
    drawCentredText(g.legend, kEicasFontLegend, kEicasPenLegend, {g.x + g.legendOffset.x, g.y + g.legendOffset.y});
}

void EcamDisplayBase::drawStatusTexts() {
    // The figure is cut toward zero to whole tens: 12347 becomes 1234.7, then 1234, then 12340.
    // The magnitude bound also keeps the cast to long long within range.
    const double fuel = units_ == kUnitsMetric ? SimVars::getTotalFuelKg() : SimVars::getTotalFuelPounds();
    // A reading that is no number, or beyond any tank, has no figure to show.
    infoItems_[kEicasInfoTotalFuel].value = std::isfinite(fuel) && std::fabs(fuel) < 1e12
                                                ? decimal(static_cast<long long>(std::trunc(fuel * 0.1)) * 10)
                                                : u"---";
    infoItems_[kEicasInfoSat].value = decimal(SimVars::getStaticAirTemperatureRounded());
    infoItems_[kEicasInfoTat].value = decimal(SimVars::getTotalAirTemperatureRounded());
    // A gear that reports neither up nor down shows dashes.
    infoItems_[kEicasInfoGear].value = SimVars::isGearUp() ? u"UP" : SimVars::isGearDown() ? u"DOWN" : u"---";
    // Armed is tested first and hides any extension; otherwise the left spoiler's position alone
    // decides between EXT and RETR.
    infoItems_[kEicasInfoSpoiler].value = SimVars::isSpoilersArmed()                 ? u"ARMED"
                                          : SimVars::getLeftSpoilerPosition() > 0.0 ? u"EXT"
                                                                                     : u"RETR";
}

void EcamDisplayBase::drawInfoTexts() {
    // After a resize every item is drawn with its prefix and suffix; at other times each item's
    // flag stands as it was.
    if (resized())
        for (EicasInfoItem& item : infoItems_) item.decorate = true;
    // The values must be filled in before the loop below reads them.
    drawStatusTexts();
    for (int i = 0; i < kEicasInfoItems; ++i) {
        const EicasInfoItem& item = infoItems_[i];
        if (!item.shown) continue;
        const std::u16string text = item.decorate ? item.prefix + item.value + item.suffix : item.value;
        // Font and pen slots run in step with the item index, so item 3 uses the fourth slot of
        // each range.
        drawAnchored(text, kEicasFontInfoFirst + i, kEicasPenInfoFirst + i, item.position, item.alignment);
    }
}

void EcamDisplayBase::drawUserTexts() {
    for (int n = 0; n < kEicasUserTexts; ++n) {
        const EicasUserText& t = userTexts_[n];
        if (t.shown) drawAnchored(t.label, kEicasFontUserMessageFirst + n, kEicasPenUserMessageFirst + n, t.position, t.alignment);
    }
}
