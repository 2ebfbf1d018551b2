// The aircraft's info texts over the generic ones: the AP engagement text,
// the altitude target in feet or as a flight level, the minimum with its
// approach visibility, the baro reminder and STD box, and the speed,
// altitude, heading and course targets at the edges of their scales.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "display/aligned_text.h"
#include "efis/fma_codes.h"
#include "efis/pfd_display.h"
#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/speed_conversions.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

namespace {

constexpr int kMessageBaroReminder = 1, kMessageMinimum = 3;
// Both are 6 but belong to different counts: the first is compared with getFlightPhase, the second
// with getFmsFlightPhase.
constexpr int kPhaseTakeoffEnd = 6, kFmsPhaseApproach = 6;
// kFlashOn is the hidden part of the cycle: a flash started at 10.0 hides the texts until 10.5,
// shows them until 11.0 and starts again.
constexpr double kFlashOn = 0.5, kFlashCycle = 1.0;
constexpr double kMinimumRange = 200.0;   // NM to destination within which the minimum shows

// The baro reminder's flash, module-wide.
double baroFlash = 0;
// Zero means no flash is running. A start time kept from a later clock reading would hold the
// texts steady until the clock caught up, so the load reset clears it.
const bool baroFlashReset = registerModuleLoadReset([] { baroFlash = 0; });

// Widens the text byte by byte, which suits ASCII formats alone. The format must take exactly one
// int: "%03d" with 7 gives 007.
std::u16string printed(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    std::u16string out;
    for (const char* c = text; *c; ++c) out.push_back(static_cast<char16_t>(*c));
    return out;
}

// Where a selected heading or course stands against the heading: +1 beyond
// the tape's left end, -1 beyond its right end, 0 on the tape.
int offTapeSide(int heading, int selected, double halfRange) {
    if (heading > 180 && selected <= 180) selected += 360;
    // The double remainder brings a negative difference into 0 to 359, and the next step into -179
    // to 180. Heading 350 against 10 gives 340, then -20, so 10 lies 20 degrees to the right; with
    // a half range of 15 the result is -1.
    int d = ((heading - selected) % 360 + 360) % 360;
    if (d > 180) d -= 360;
    if (d > halfRange) return 1;
    if (d < -halfRange) return -1;
    return 0;
}

}  // namespace

// The base class goes first so that the values set here replace its own. Without autoflight or
// FMGC its texts stand.
void PfdDisplay::drawInfoTexts() {
    PfdDisplayBase::drawInfoTexts();
    const AutoflightLogic* a = autoflight();
    Fmgc* f = fmgc();
    if (!a || !f) return;
    auto& info = layout_.info;

    const int target = a->getTargetAltitude();
    // 24000 reads FL240 on the standard setting; the division drops a remainder, so 24050 does
    // too.
    info[kInfoApAltitude].value = baroStandard() ? printed("FL%d", target / 100) : printed("%d", target);

    // The minimum shows on the approach: near the destination of a plan, else low over the ground.
    PfdInfoItem& dh = info[kInfoDh];
    const FlightPlan* plan = f->getActiveFlightPlan();
    if (plan && plan->getLegCount() > 2) dh.shown = plan->getDistanceToDestination() < kMinimumRange ? 1 : 0;
    else dh.shown = SimVars::getRadioAltitudeFeetRounded() <= layout_.radioAltitudeLimit ? 1 : 0;
    PfdUserMessage& minimum = messageAt(kMessageMinimum);
    // An MDA wins over a DH when both are set. With neither, shown goes back to 0 here, so this
    // must follow the distance and radio altitude test above.
    if (f->getMda() > 0) {
        dh.value = printed("%d", f->getMda());
        minimum.label = fmaText(kFmaMda);
        setCode(kCodeMinimum, kFmaMda);
    } else if (f->getDh() > 0) {
        dh.value = printed("%d", f->getDh());
        minimum.label = fmaText(kFmaDh);
        setCode(kCodeMinimum, kFmaDh);
    } else {
        dh.shown = 0;
        setCode(kCodeMinimum, kFmaNone);
    }
    dh.decorated = 1;

    if (a->isTrackMode()) info[kInfoApHeading].value = printed("%03d", a->getSelectedTrack());

    static constexpr int kApCodes[4] = {kFmaNone, kFmaAp1, kFmaAp2, kFmaAp1And2};
    const int ap = a->getAutopilotState();
    // The state indexes a table of four, so a value outside 0 to 3 is caught first and reads as no
    // autopilot.
    const int apCode = ap >= 0 && ap < 4 ? kApCodes[ap] : kFmaNone;
    info[kInfoAp].value = fmaText(apCode);
    info[kInfoAp].decorated = 0;
    setCode(kCodeAutopilot, apCode);

    updateBaroReminder();
    updateTargetTexts();
}

void PfdDisplay::updateBaroReminder() {
    const Fmgc* f = fmgc();
    if (!f) return;
    const bool standard = baroStandard();
    const int altitude = SimVars::getBaroAltitudeFeetTruncated();
    const int transition = f->getTransitionAltitude();
    // Standard is due at or above the transition altitude: with 5000, a local setting at 5000 ft
    // disagrees, and so does standard at 4999.
    const bool disagrees = (altitude >= transition && !standard) || (altitude < transition && standard);
    bool hidden = false;
    if (disagrees) {
        const double now = SimVars::getSimulationTime();
        if (baroFlash == 0) baroFlash = now;
        if (now >= baroFlash + kFlashCycle) baroFlash = now;
        hidden = now >= baroFlash && now < baroFlash + kFlashOn;
    } else {
        // Back to zero, so the next disagreement starts a fresh cycle with its hidden half.
        baroFlash = 0;
    }
    // On standard the reminder stays off and the box below is drawn round the baro text instead.
    messageAt(kMessageBaroReminder).enabled = !standard && !hidden && !message(kMessageBaroReminder).label.empty();
    PfdInfoItem& baro = layout_.info[kInfoBaro];
    baro.shown = hidden ? 0 : 1;
    if (!standard || !baro.shown) return;
    gfx::Graphics* g = graphics();
    gfx::Font* font = pfdFont(kPfdFontInfoFirst + static_cast<int>(kInfoBaro));
    gfx::Pen* pen = pfdPen(kPfdPenSpeedIndex);
    if (!g || !font || !pen) return;
    gfx::StringFormat format;
    setStringFormatAnchor(format, baro.alignment);
    gfx::RectF box;
    g->measureString(baro.value.c_str(), static_cast<int>(baro.value.size()), *font, {baro.position.x, baro.position.y},
                     &format, box);
    g->drawRectangle(*pen, {box.x - box.width / 4, box.y, 1.5f * box.width, box.height});
}

void PfdDisplay::updateTargetTexts() {
    const AutoflightLogic* a = autoflight();
    const Fmgc* f = fmgc();
    if (!a || !f) return;
    const PfdLayout& l = layout_;
    auto& info = layout_.info;
    // Copies the colour into the item's own pen slot; the brightness is applied again because the
    // base colour has changed.
    auto colour = [this](PfdInfo item, int fromSlot) {
        const int slot = infoPenSlot(item);
        penSlotAt(slot).baseColor = penSlot(fromSlot).baseColor;
        applyBrightnessToPen(slot, true);
    };

    const bool managed = a->isManagedSpeed() != 0;
    const int v2 = f->getV2();
    // getV2 passes a negative entry through for an experienced user; before phase 6 that means
    // there is no managed speed to show, and SPD SEL takes its place in red.
    const bool noSpeedYet = managed && f->getFlightPhase() < kPhaseTakeoffEnd && v2 < 0;
    colour(kInfoApSpeed, noSpeedYet ? kRedPen : (managed ? kManaged : kArmed));
    colour(kInfoApAltitude, a->getConstraintAltitude() > 0 ? kManaged : kArmed);
    colour(kInfoApHeading, kArmed);

    // The speed target against the shown speed.
    const SharedData* block = sharedBlock();
    const bool mach = block && block->getInt(kSlotFcuSpeedShowsMach) != 0;
    const double ias = SimVars::getIndicatedAirspeedKnots();
    double displayed = ias;
    double target = SimVars::getAutopilotSpeed();
    if (mach) target = machToIndicatedAirspeed(ias, SimVars::getMach(), SimVars::getAutopilotMach());
    else displayed = std::max(ias, static_cast<double>(l.speedMin));
    if (managed) {
        const int vertical = a->getVerticalMode();
        // Order decides: V2 in SRS, then the approach speed, then the descent margin target, else
        // the autopilot speed stays.
        if (vertical == AutoflightLogic::kSrs && v2 > 0) target = v2;
        else if (f->getFmsFlightPhase() == kFmsPhaseApproach) target = f->getApproachSpeed(f->getLandingFlapConfig(), -1.0);
        else if (vertical == AutoflightLogic::kDescent && f->getLowerSpeedMargin() > 0) target = f->getSpeedMarginTarget();
    }
    PfdInfoItem& speed = info[kInfoApSpeed];
    speed.value = noSpeedYet ? u"SPD SEL" : printed("%d", number_conversion::truncToInt(target));
    const double speedHalf = l.speedRange / 2.0;
    const float bottomY = sizeY() - targetTopY_;
    if (noSpeedYet || target > displayed + speedHalf) {
        speed.position.y = targetTopY_;
        speed.shown = 1;
    } else if (target < displayed - speedHalf) {
        speed.position.y = bottomY;
        speed.shown = 1;
    } else {
        speed.shown = 0;
    }

    // The altitude target against the altitude.
    PfdInfoItem& altitude = info[kInfoApAltitude];
    const double altitudeHalf = l.altitudeRange / 2.0;
    const double baro = SimVars::getBaroAltitudeFeet();
    const int selected = a->getSelectedAltitude();
    if (selected < baro - altitudeHalf) {
        altitude.position.y = bottomY;
        altitude.shown = 1;
    } else if (selected > baro + altitudeHalf) {
        altitude.position.y = targetTopY_;
        altitude.shown = 1;
    } else {
        altitude.shown = 0;
    }

    // Heading and course beyond the tape: the configured side, or its mirror about the tape's centre.
    const int heading = number_conversion::truncToInt(SimVars::getMagneticHeadingDegrees());
    const double half = l.hsiRange / 2.0;
    // Subtracting an x from this sum mirrors it about the tape's centre: for a tape at 100 and 200
    // wide, 290 becomes 110. The configured x is used, since position.x is overwritten here and
    // would flip on each pass.
    const float mirrorAxis = 2 * l.hsiTapeBox.x + l.hsiTapeBox.width;
    auto place = [&](PfdInfoItem& item, int value, float configuredX) {
        const int side = offTapeSide(heading, value, half);
        item.shown = side != 0 ? 1 : 0;
        if (side > 0) item.position.x = mirrorAxis - configuredX;
        else if (side < 0) item.position.x = configuredX;
    };
    PfdInfoItem& headingItem = info[kInfoApHeading];
    if (irsValid() && !a->isManagedHeading())
        place(headingItem, a->isTrackMode() ? a->getSelectedTrack() : number_conversion::truncToInt(SimVars::getAutopilotHeading()),
              headingItemX_);
    else headingItem.shown = 0;

    PfdInfoItem& course = info[kInfoCourse];
    const bool ls = block && block->getInt(kSlotLsSwitch) != 0;
    if (irsValid() && ls) place(course, SimVars::getVorCourse(1), courseItemX_);
    else course.shown = 0;
    if (!course.shown) return;
    gfx::Graphics* g = graphics();
    gfx::Font* font = pfdFont(kPfdFontHsi);
    gfx::Brush* fill = pfdBrush(kPfdPenBackground);
    gfx::Pen* outline = pfdPen(kPfdPenHsi);
    if (!g || !font || !fill || !outline) return;
    gfx::StringFormat format;
    setStringFormatAnchor(format, course.alignment);
    gfx::RectF box;
    // Measuring 000 keeps the box the same size whatever the course; a tenth is then trimmed from
    // each side.
    g->measureString(u"000", 3, *font, {course.position.x, course.position.y}, &format, box);
    const gfx::RectF inner{box.x + 0.1f * box.width, box.y + 0.1f * box.height, 0.8f * box.width, 0.8f * box.height};
    g->fillRectangle(*fill, inner);
    g->drawRectangle(*outline, inner);
}
