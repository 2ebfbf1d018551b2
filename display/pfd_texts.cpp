// The text elements of the generic primary flight display: the simple mode
// annunciator, the information items, the user messages, the marker-beacon
// light and the radio altitude.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "display/aligned_text.h"
#include "display/pfd_display_base.h"
#include "frame/base/display_text.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

namespace {

using number_conversion::clampedInt;
using number_conversion::truncToInt;

// The vertical speed's hundreds, kept so that the figure in feet stays an int.
constexpr int kVsHundredsLimit = 2147483647 / 100;

// A null pointer gives an empty string. Each char is widened by itself with no decoding, so this
// suits only plain 7-bit text such as printed figures; text from the simulator goes through
// hostText.
std::u16string ascii(const char* text) { return text ? std::u16string(text, text + std::strlen(text)) : u""; }

// The format must take a double. snprintf cuts the result to 47 characters and a terminator, so a
// huge value is shortened.
std::u16string printed(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return ascii(text);
}

// The argument's type alone picks this overload, and the format must then take an int. That is why
// callers put a double through truncToInt before using "%d" or "%03d".
std::u16string printed(const char* format, int value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return ascii(text);
}

// "%.2f", with the leading digit of a value below 1 shown as a blank (" .78").
std::u16string machText(double mach) {
    std::u16string text = printed("%.2f", mach);
    if (mach < 1.0 && !text.empty()) text[0] = u' ';
    return text;
}

// Null counts as empty text. The radio items rely on this, because their idents are converted
// before anything tests whether there is a station.
std::u16string hostText(const char* narrow) { return toWideDisplayText(narrow ? narrow : ""); }

// Radio altitude as shown: down to tens up to 1000 ft, to fifties above.
int shownRadioAltitude(int feet) {
    // Exactly 1000 ft still counts in tens; 1049 ft falls in the fifties and shows 1000.
    const int step = feet <= 1000 ? 10 : 50;
    // The second modulo keeps the remainder positive below zero, so rounding still goes down: for
    // -3 it is 7, and -10 is shown.
    const int rest = ((feet % step) + step) % step;
    return feet - rest;
}

}  // namespace

// Each column shows at most one mode: speed in the first, altitude in the second, lateral guidance
// in the third. Further columns get separators but no text.
void PfdDisplayBase::drawFma() {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    if (!g || !l.fma) return;
    const gfx::RectF box{l.fmaBox.x, l.fmaBox.y, l.fmaBox.width, l.fmaBox.height};
    gfx::Font* f = font(kPfdFontFma);
    // Column width, line height and text alignment change only with the size, so they are worked
    // out here and reused by later frames.
    if (resized()) {
        fmaColumnWidth_ = l.fmaColumns > 0 ? box.width / static_cast<float>(l.fmaColumns) : 0.0f;
        gfx::RectF a;
        if (f) g->measureString(u"A", 1, *f, {0, 0}, nullptr, a);
        fmaLineHeight_ = a.height;
        fmaFormat_.setAlignment(gfx::StringAlignment::center);
        fmaFormat_.setLineAlignment(gfx::StringAlignment::near);
    }
    if (differsFromBackground(kPfdPenFmaBackground) && !l.transparent.fmaBackground)
        if (gfx::Brush* fill = brush(kPfdPenFmaBackground)) g->fillRectangle(*fill, box);
    gfx::Pen* lines = pen(kPfdPenFma);
    gfx::Brush* text = brush(kPfdPenFmaText);
    // Bottom line of the box. With a single line it is 0, so upper and lower modes share the same
    // place.
    const int last = l.fmaLines - 1;
    for (int i = 0; i < l.fmaColumns; ++i) {
        // Separators stand between columns only: three columns of 100 give lines at 100 and 200
        // from the left edge.
        if (i < l.fmaColumns - 1 && lines) {
            const float x = box.x + (i + 1) * fmaColumnWidth_;
            g->drawLine(*lines, {x, box.y}, {x, box.bottom()});
        }
        const char16_t* mode = nullptr;
        int line = 0;
        // A later rule that is on replaces an earlier one, so the order of the calls is the
        // priority. With both speed hold and Mach hold on, only MACH appears, on the last line.
        auto rule = [&](bool on, const char16_t* what, int where) {
            if (!on) return;
            mode = what;
            line = where;
        };
        if (i == 0) {
            rule(SimVars::isSpeedHoldOn(), u"SPD", 0);
            rule(SimVars::isMachHoldOn(), u"MACH", last);
        } else if (i == 1) {
            rule(SimVars::isAltitudeHoldOn(), u"ALT", 0);
            rule(SimVars::isGlideslopeHoldOn(), u"G/S", last);
        } else if (i == 2) {
            // Heading hold hides the wing leveler, as both would use the top line. The approach or
            // navigation rule below runs later and so outranks either of them.
            if (SimVars::isHeadingHoldOn()) rule(true, u"HDG", 0);
            else rule(SimVars::isWingLevelerOn(), u"LVL", 0);
            if (SimVars::isApproachHoldOn()) rule(true, u"LOC", last);
            else rule(SimVars::isNavHoldOn(), SimVars::isGpsDrivingNav1() ? u"FMS" : u"NAV", last);
        }
        if (!mode || !f || !text) continue;
        // The x is the middle of the column, which the centred format needs: with columns of 100
        // the second is at 150. The y is the top of the line because the line alignment is near.
        g->drawString(mode, -1, *f, gfx::PointF{box.x + (i + 0.5f) * fmaColumnWidth_, box.y + line * fmaLineHeight_}, &fmaFormat_,
                      *text);
    }
}

// The texts must be refreshed first, since that pass also sets the shown and decorated flags
// tested in the loop. Fonts and pens are found by adding the item's index to the first slot, so
// the three orders must stay in step.
void PfdDisplayBase::drawInfoItems() {
    drawInfoTexts();
    for (int i = 0; i < kPfdInfoItems; ++i) {
        const PfdInfoItem& item = layout_.info[i];
        if (!item.shown) continue;
        const std::u16string text = item.decorated ? item.prefix + item.value + item.suffix : item.value;
        drawTextAt(text, kPfdFontInfoFirst + i, kPfdPenInfoFirst + i, item.position, item.alignment);
    }
}

// Writes the current values into the layout's own items. Where an item's shown flag is not set
// here, the layout's setting stands.
void PfdDisplayBase::drawInfoTexts() {
    auto& info = layout_.info;
    // Prefix and suffix are switched on for all items after a resize; the status, Mach and
    // barometer code below then sets its own items again in the same pass.
    if (resized())
        for (PfdInfoItem& item : info) item.decorated = 1;
    auto set = [&info](int i, std::u16string value) { info[i].value = std::move(value); };
    // A status item shows its bare label when on and an empty text when off. Decoration is cleared
    // so that no prefix or suffix is left standing alone.
    auto status = [&](int i, bool on) {
        set(i, on ? info[i].label : u"");
        info[i].decorated = 0;
    };
    const bool apOn = SimVars::isAutopilotOn() != 0;
    status(kInfoAp, apOn);
    // When the layout puts both labels at the same point, the flight director gives way to an
    // engaged autopilot, so the two are not printed over each other.
    const bool samePlace = info[kInfoFd].position.x == info[kInfoAp].position.x &&
                           info[kInfoFd].position.y == info[kInfoAp].position.y;
    status(kInfoFd, SimVars::isFlightDirectorOn() && !(samePlace && apOn));
    const SharedData* block = sharedBlock();
    // The shared block decides only if it exists and its follow slot is nonzero; otherwise the
    // simulator's armed state is used.
    const bool armed = block && block->getInt(kSlotAthrFollowsModule) ? block->getInt(kSlotAthrEngaged) != 0
                                                                       : SimVars::isAutothrottleArmed() != 0;
    status(kInfoAthr, armed);
    status(kInfoYawDamper, SimVars::isYawDamperOn() != 0);

    set(kInfoApSpeed, speedUnitMach_ ? machText(SimVars::getAutopilotMach()) : printed("%d", SimVars::getAutopilotSpeed()));
    set(kInfoApAltitude, printed("%d", SimVars::getAutopilotAltitude()));
    set(kInfoApHeading, printed("%03d", truncToInt(SimVars::getAutopilotHeading())));
    set(kInfoApVs, printed("%03d", SimVars::getAutopilotVerticalSpeed()));
    const double mach = SimVars::getMach();
    // Below the threshold the text is emptied and the decoration dropped with it; a value equal to
    // the threshold is shown.
    const bool machShown = mach >= info[kInfoMach].threshold;
    set(kInfoMach, machShown ? machText(mach) : u"");
    info[kInfoMach].decorated = machShown ? 1 : 0;
    set(kInfoGs, printed("%d", truncToInt(SimVars::getGroundSpeedKnots())));
    set(kInfoTas, printed("%d", truncToInt(SimVars::getTrueAirspeedKnots())));
    set(kInfoDh, printed("%d", SimVars::getDecisionHeight()));
    // Uses the same limit as drawRadioAltitude, so the decision height comes and goes with the
    // radio altitude.
    info[kInfoDh].shown = SimVars::getRadioAltitudeFeetRounded() <= layout_.radioAltitudeLimit ? 1 : 0;
    PfdInfoItem& baro = info[kInfoBaro];
    if (baroStandard_) {
        set(kInfoBaro, layout_.baroStandardLabel);
        baro.decorated = 0;
    } else {
        // Unit and suffix are chosen anew on each pass, and decoration is switched back on because
        // the standard setting clears it.
        const bool inHg = baroFormat_ == kBaroInHg;
        set(kInfoBaro, inHg ? printed("%.2f", SimVars::getAltimeterSettingInHg())
                            : printed("%.0f", SimVars::getAltimeterSettingHpa()));
        baro.decorated = 1;
        baro.suffix = inHg ? layout_.baroInHgSuffix : layout_.baroMbSuffix;
    }
    set(kInfoVs, printed("%d", clampedInt(SimVars::getVerticalSpeedFpm() / 100.0, -kVsHundredsLimit, kVsHundredsLimit) * 100));
    set(kInfoClock, hostText(SimVars::getZuluTimeText()));

    // Radio items: with a station the ident and bearing, without it the frequency and dashes.
    auto radio = [&](int idItem, int bearingItem, bool station, std::u16string ident, double bearing,
                     std::u16string frequency) {
        set(idItem, station ? std::move(ident) : std::move(frequency));
        set(bearingItem, station ? printed("%d", truncToInt(bearing)) : u"---");
        // The never setting hides the item even with a station, and the always setting keeps the
        // frequency and dashes on view without one. Other settings show it only with a station.
        for (int i : {idItem, bearingItem}) {
            const int d = info[i].display;
            info[i].shown = station ? d != kShowNever : d == kShowAlways;
        }
    };
    // A negative distance means unknown and gives dashes; 0 is a real distance and prints as
    // "0.0".
    auto distance = [&](int item, double nm) {
        const bool known = nm >= 0;
        set(item, known ? printed("%.1f", nm) : u"---.-");
        const int d = info[item].display;
        info[item].shown = known ? d != kShowNever : d == kShowAlways;
    };
    const char* nav1 = SimVars::getNavIdent(1);
    radio(kInfoVor1Id, kInfoVor1Bearing, nav1 && *nav1, hostText(nav1), SimVars::getVor1BearingDegrees(),
          hostText(SimVars::getNav1ActiveFrequencyText()));
    // Judged by the distance alone, so it can be shown while the ident is still missing.
    distance(kInfoVor1Distance, SimVars::getDmeDistance(1));
    const char* nav2 = SimVars::getNavIdent(2);
    radio(kInfoVor2Id, kInfoVor2Bearing, nav2 && *nav2, hostText(nav2), SimVars::getVor2BearingDegrees(),
          hostText(SimVars::getNav2ActiveFrequencyText()));
    distance(kInfoVor2Distance, SimVars::getDmeDistance(2));
    // Here signal strength, not the ident, tells whether there is a station.
    radio(kInfoAdfId, kInfoAdfBearing, SimVars::getAdf1SignalStrength() >= 1, hostText(SimVars::getAdf1Ident()),
          SimVars::getAdf1BearingDegrees(), hostText(SimVars::getAdf1FrequencyText()));
    const char* waypoint = SimVars::getGpsNextWaypointIdent();
    const bool next = waypoint && *waypoint;
    radio(kInfoWaypointId, kInfoWaypointBearing, next, hostText(waypoint), SimVars::getGpsNextWaypointBearing(), u"----");
    // Without a next waypoint, -1 forces the unknown case whatever distance the simulator reports.
    distance(kInfoWaypointDistance, next ? SimVars::getGpsNextWaypointDistanceNm() : -1.0);
    set(kInfoCourse, printed("%03d", SimVars::getVorCourse(1)));
    // Set on every pass, so the layout cannot hide the course.
    info[kInfoCourse].shown = 1;
}

void PfdDisplayBase::drawUserMessages() {
    for (int k = 0; k < kPfdUserMessages; ++k) {
        const PfdUserMessage& m = layout_.messages[k];
        if (m.enabled) drawTextAt(m.label, kPfdFontUserMessageFirst + k, kPfdPenUserMessageFirst + k, m.position, m.alignment);
    }
}

void PfdDisplayBase::drawMarkerBeacons() { drawMarkerText(u" O ", u" M ", u" I "); }

// Only one marker is drawn, outer before middle before inner. The texts must end in a null
// character, because they are passed with length -1.
void PfdDisplayBase::drawMarkerText(const char16_t* outer, const char16_t* middle, const char16_t* inner) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(kPfdFontMarker);
    gfx::StringFormat* format = stringFormat();
    if (!g || !f || !format) return;
    const char16_t* text = nullptr;
    int slot = 0;
    if (SimVars::isOuterMarker()) {
        text = outer;
        slot = kPfdPenMarkerOuter;
    } else if (SimVars::isMiddleMarker()) {
        text = middle;
        slot = kPfdPenMarkerMiddle;
    } else if (SimVars::isInnerMarker()) {
        text = inner;
        slot = kPfdPenMarkerInner;
    }
    if (!text) return;
    const gfx::PointF at{layout_.markerPosition.x, layout_.markerPosition.y};
    if (!layout_.transparent.markerBackground) {
        gfx::RectF box;
        // Measured with the same text, point and format as the drawing below, so that the box
        // fits; it has to be filled first or it would cover the letter.
        g->measureString(text, -1, *f, at, format, box);
        if (gfx::Brush* fill = brush(kPfdPenMarkerBackground)) g->fillRectangle(*fill, box);
    }
    if (gfx::Brush* b = brush(slot)) g->drawString(text, -1, *f, at, format, *b);
}

void PfdDisplayBase::drawRadioAltitude() {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(kPfdFontRadioAltitude);
    gfx::StringFormat* format = stringFormat();
    if (!g || !f || !format) return;
    const int ra = SimVars::getRadioAltitudeFeetRounded();
    // The limit is tested before rounding down: with a limit of 2500, 2501 ft is hidden although
    // it would read 2500.
    if (ra > layout_.radioAltitudeLimit) return;
    const std::u16string text = printed("%d", shownRadioAltitude(ra));
    // Must come before measuring, since the box depends on the alignment.
    format->setAlignment(gfx::StringAlignment::center);
    const gfx::PointF at{layout_.radioAltitudePosition.x, layout_.radioAltitudePosition.y};
    if (!layout_.transparent.radioAltitudeBackground) {
        gfx::RectF box;
        g->measureString(text.c_str(), -1, *f, at, format, box);
        // Widens the box by half around the same centre: x 100 and width 40 become x 90 and width
        // 60.
        box.x -= box.width / 4;
        box.width *= 1.5f;
        if (gfx::Brush* fill = brush(kPfdPenRadioAltitudeBackground)) g->fillRectangle(*fill, box);
    }
    if (gfx::Brush* b = brush(kPfdPenRadioAltitudeText)) g->drawString(text.c_str(), -1, *f, at, format, *b);
}
