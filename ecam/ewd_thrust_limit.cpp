// The engine and warning display's thrust-limit box, written into the user
// texts of the gauge page before they are drawn: the active rating with its
// limit and the flexible temperature, "XX" on a cold aircraft, A.FLOOR, the
// flashing IDLE, and the half box by the fuel text while a pump is off with
// fuel in its tank.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/layout_keywords.h"
#include "ecam/ewd_display.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/thrust_levers.h"

namespace gfx = platform::gfx;

namespace {

// Rewrites the page's user texts from thrust_ on each draw, then lets the base class draw them.
// drawThrustLimit picks rating, limit and flex labels, replaces them when the engines rest, and
// sets colours through the pen slots. drawIdleIndication runs before the base call because it
// decides whether IDLE is shown and in which colour. The half box is drawn last, around a
// rectangle that measureFuelText stored at the last resize.
constexpr double kIdleDelay = 1.0;
constexpr double kFlashPeriod = 1.0;

// Module state: the idle indication's start outlives a re-created display.
double& idleSince() {
    // Zero means that no idle period is running.
    static double since = 0;
    return since;
}

std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::u16string celsius(int degrees) {
    char text[24];
    std::snprintf(text, sizeof text, "%d", degrees);
    return ascii(text) + u"\u00B0C";
}

// The mode selector must be at 0 and no engine turning. An engine count of zero also counts as at
// rest.
bool allEnginesAtRest() {
    if (SimVars::getEngineModeSelector() != 0) return false;
    const int n = std::clamp(SimVars::getEngineCount(), 0, kEicasMaxEngines);
    for (int e = 0; e < n; ++e)
        if (SimVars::isEngineTurning(e)) return false;
    return true;
}

// One engine at or below idle N1 is enough; with no engines the answer is false.
bool someEngineAtIdle(double idleN1) {
    const int n = std::clamp(SimVars::getEngineCount(), 0, kEicasMaxEngines);
    for (int e = 0; e < n; ++e)
        if (SimVars::getEngineN1(e) <= idleN1) return true;
    return false;
}

}  // namespace

void resetEwdIdleIndication() { idleSince() = 0; }

std::u16string EwdDisplay::thrustText(double n1) const {
    char text[32];
    // EPR gets three decimals and no unit, N1 one decimal and a percent sign: 1.4567 reads "1.457"
    // and 87.34 reads "87.3%".
    if (engineType_ == kEprDriven) std::snprintf(text, sizeof text, "%.3f", SimVars::convertN1ToEpr(n1));
    else std::snprintf(text, sizeof text, "%.1f%%", n1);
    return ascii(text);
}

void EwdDisplay::setUserTextColour(int n, ColorRef colour) {
    PenSlot& slot = penSlotAt(kEicasPenUserMessageFirst + n);
    // Runs on each draw, so an unchanged colour returns early and the pen is rebuilt only on a
    // real change.
    if (slot.baseColor == colour) return;
    slot.baseColor = colour;
    applyBrightnessToPen(kEicasPenUserMessageFirst + n, true);
}

void EwdDisplay::drawUserTexts() { drawThrustLimit(); }

void EwdDisplay::drawThrustLimit() {
    const EwdThrustReadings& t = thrust_;
    EicasUserText& rating = userText(kTextRating);
    EicasUserText& limit = userText(kTextLimit);
    EicasUserText& flex = userText(kTextFlexTemp);
    if (resized()) {
        userText(kTextUnit).label = units() == kUnitsMetric ? u"KG" : u"LB";
        measureFuelText();
    }
    const std::u16string limitText = t.limitsKnown ? thrustText(t.currentLimit) : u"";
    // Up to flight phase 2 a flex temperature takes precedence over the lever mode, and the flex
    // limit is shown instead of the current one.
    if (t.flightPhase <= 2 && t.hasFlexTemp) {
        rating.label = u"FLX";
        limit.label = t.limitsKnown ? thrustText(t.flexLimit) : u"";
        flex.label = celsius(t.flexTemp);
    } else {
        switch (t.fadecMode) {
        case ThrustLevers::kReverse:
            rating.label = u"MREV";
            limit.label.clear();
            flex.label.clear();
            break;
        case ThrustLevers::kClimb:
        case ThrustLevers::kMct:
        case ThrustLevers::kToga:
            rating.label = t.fadecMode == ThrustLevers::kClimb ? u"CL" : t.fadecMode == ThrustLevers::kMct ? u"MCT" : u"TOGA";
            limit.label = limitText;
            flex.label.clear();
            break;
        case ThrustLevers::kFlex:
            rating.label = u"FLX";
            limit.label = limitText;
            if (t.hasFlexTemp) flex.label = celsius(t.flexTemp);
            break;
        default:
            rating.label.clear();
            limit.label.clear();
            flex.label.clear();
            break;
        }
    }
    // The unit text's colour serves as the normal colour. Rating and limit must be set back to it
    // explicitly, because the off colour stays in their pen slots after the engines start.
    const ColorRef unitColour = penSlot(kEicasPenUserMessageFirst + kTextUnit).baseColor;
    // Comes after the rating choice so that "XX" overwrites whatever label was picked.
    if (allEnginesAtRest()) {
        flex.label.clear();
        rating.label = limit.label = u"XX";
        const ColorRef off = penSlot(kEicasPenQuadrantOff).baseColor;
        setUserTextColour(kTextRating, off);
        setUserTextColour(kTextLimit, off);
    } else {
        setUserTextColour(kTextRating, unitColour);
        setUserTextColour(kTextLimit, unitColour);
    }
    userText(kTextAlphaFloor).shown = textConfigured_[kTextAlphaFloor] && t.alphaFloor;
    drawIdleIndication();
    EcamDisplayBase::drawUserTexts();
    // A zero width means the fuel text could not be measured, and then no lines are drawn. The two
    // lines form the left and bottom sides.
    if (t.pumpOffWithFuel && fuelTextBox_.width > 0) {
        if (gfx::Pen* p = pen(kEicasPenQuadrantOff); p && graphics()) {
            const gfx::RectF& r = fuelTextBox_;
            const gfx::PointF corner{r.x, r.y + r.height};
            graphics()->drawLine(*p, gfx::PointF{r.x, r.y}, corner);
            graphics()->drawLine(*p, corner, gfx::PointF{r.x + r.width, r.y + r.height});
        }
    }
}

void EwdDisplay::drawIdleIndication() {
    EicasUserText& idle = userText(kTextIdle);
    const int slot = kEicasPenUserMessageFirst + kTextIdle;
    // The configured colour has to be saved before the first setUserTextColour on this slot, since
    // flashing overwrites it there.
    if (!idleColourSaved_) {
        idleColour_ = penSlot(slot).baseColor;
        idleColourSaved_ = true;
    }
    const EwdThrustReadings& t = thrust_;
    double& since = idleSince();
    if (!(t.thrustIdle && someEngineAtIdle(t.idleN1))) {
        since = 0;
        idle.shown = false;
        setUserTextColour(kTextIdle, idleColour_);
        return;
    }
    if (since == 0) since = t.now;
    // With idle starting at t = 10, the text stays hidden until 11. It has its own colour from
    // 11.0 to 11.5 and the kPenLimitOff colour from 11.5 to 12.0, then repeats. Losing the idle
    // condition resets the start, so the delay runs again.
    const double shownFor = t.now - since - kIdleDelay;
    idle.shown = textConfigured_[kTextIdle] && shownFor >= 0;
    const bool ownColour = std::fmod(std::max(shownFor, 0.0), kFlashPeriod) < kFlashPeriod / 2;
    setUserTextColour(kTextIdle, ownColour ? idleColour_ : penSlot(kPenLimitOff).baseColor);
}

void EwdDisplay::measureFuelText() {
    // Clearing first means that a missing font or empty label leaves no stale box.
    fuelTextBox_ = {};
    const EicasUserText& text = userText(kTextFuel);
    gfx::Font* f = font(kEicasFontUserMessageFirst + kTextFuel);
    if (!graphics() || !f || text.label.empty()) return;
    gfx::RectF box{};
    graphics()->measureString(text.label.c_str(), static_cast<int>(text.label.size()), *f, {0, 0}, nullptr, box);
    const int a = text.alignment;
    float x = text.position.x, y = text.position.y;
    // Turns the anchor point into the top left corner. Right-aligned text 40 wide at x = 300
    // starts at 260; a baseline at y = 100 with height 20 puts the top at 84, taking the ascent as
    // 0.8 of the height.
    if (a & kAnchorRight) x -= box.width;
    else if (a & kAnchorCenter) x -= box.width / 2;
    if (a & kAnchorBottom) y -= box.height;
    else if (a & kAnchorMiddle) y -= box.height / 2;
    else if (a & kAnchorBaseline) y -= 0.8f * box.height;
    fuelTextBox_ = {x, y, box.width, box.height};
}
