// The engine and warning display's warning area: autothrust messages first,
// then the LDG memo, the warning list or the T.O memo, the first that applies
// alone; message lines with the system title underlined; checklist lines.
#include "display/ecam_message.h"
#include "ecam/ecam_links.h"
#include "ecam/ecam_warnings.h"
#include "ecam/ewd_display.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/flaps_speedbrake.h"
#include "systems/thrust_levers.h"

namespace gfx = platform::gfx;

namespace {

// Module state: the autothrust message timers outlive a re-created display.
struct AutothrustTimers {
    // Simulation times. Zero in limitedSince or lockChime means that timer is not running;
    // lastChime has meaning only while limitedSince is set.
    double limitedSince = 0, lastChime = 0, lockChime = 0;
};
AutothrustTimers& timers() {
    static AutothrustTimers t;
    return t;
}

// Null entries are skipped, and only the warning level counts: an uncleared caution does not push
// the T.O memo off the area.
bool holdsUnclearedWarning(std::span<EcamMessage* const> list) {
    for (const EcamMessage* m : list)
        if (m && m->getLevel() == kEcamWarning && !m->isCleared()) return true;
    return false;
}

}  // namespace

// Zeroing all three makes the limited message wait its full delay again and restarts both chime
// intervals.
void resetEwdAutothrustTimers() { timers() = {}; }

// Takes one snapshot per draw, so that the choice of what to show and the lines themselves work
// from the same values. Where a source is absent, its fields keep the defaults of EwdReadings.
EwdReadings EwdDisplay::readings() const {
    EwdReadings r;
    r.now = SimVars::getSimulationTime();
    r.autobrakeSetting = SimVars::getAutobrakeSetting();
    r.seatBelts = SimVars::isSeatBeltSignOn() != 0;
    r.noSmoking = SimVars::isNoSmokingSignOn() != 0;
    r.gearDown = SimVars::isGearDown() != 0;
    r.onGround = SimVars::isOnGround() != 0;
    if (const EcamWarnings* w = warnings()) {
        // isPowered is called through a non-const pointer, unlike the other getters here, hence
        // the cast.
        r.powered = const_cast<EcamWarnings*>(w)->isPowered() != 0;
        r.takeoffMemo = w->isTakeoffMemoShown() != 0;
        r.landingMemo = w->isLandingMemoShown() != 0;
        r.warningActive = w->hasActiveWarning() != 0;
        r.takeoffConfigButton = w->getTakeoffConfigButton() != 0;
    }
    if (SharedData* block = sharedBlock()) {
        if (auto* flaps = block->getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake)) {
            r.flapConfiguration = flaps->getFlapConfiguration();
            r.spoilersArmed = flaps->isGroundSpoilersArmed() != 0;
        }
        r.athrActive = block->getInt(kSlotAthrEngaged) != 0;
    }
    if (const ThrustLevers* levers = engineControlObject()) {
        r.leverLimiting = levers->isLeverLimitingThrust() != 0;
        r.alphaFloor = levers->isAlphaFloor() != 0;
        r.thrustLocked = levers->isThrustLocked() != 0;
        r.thrustLockAlert = levers->isThrustLockAlert() != 0;
    }
    if (ecamLinks().landingFlapConfig) r.landingFlapConfiguration = ecamLinks().landingFlapConfig();
    return r;
}

float EwdDisplay::textWidth(const char16_t* text, gfx::Font& f) const {
    gfx::RectF box{};
    if (graphics()) graphics()->measureString(text, -1, f, {0, 0}, nullptr, box);
    return box.width;
}

// Built on first use from the alert font's family, size and style with underline added, then kept.
// A later change to that font slot has no effect here while titleFont_ is still set.
gfx::Font* EwdDisplay::titleFont() {
    if (!titleFont_) {
        const FontSlot& alert = fontSlot(kEicasFontAlert);
        titleFont_ = std::make_unique<gfx::Font>(gfx::FontFamily(alert.family), static_cast<float>(alert.size),
                                                 alert.style | gfx::fontUnderline, gfx::Unit::pixel);
        titleFont_->setTag(kFontTitle);
    }
    return titleFont_.get();
}

// Marks in the text set off the title: "!AUTO FLT! A/THR LIMITED" has them at 0 and 9, so "AUTO
// FLT" is underlined and the text from index 10 follows in the plain font, its leading space
// making the gap. A colourIndex of zero or more overrides the colour of the level. Text before the
// first mark is not drawn.
void EwdDisplay::drawMessageLine(const char16_t* text, int level, LayoutPoint at, int colourIndex) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(kEicasFontAlert);
    if (!g || !f || !text) return;
    int slot = colourIndex;
    if (slot < 0) {
        slot = level == kEcamWarning   ? kEicasPenHighAlert
               : level == kEcamCaution ? kEicasPenMediumAlert
               : level == kEcamMemo    ? kEicasPenLowAlert
                                       : kPenInhibit;
    }
    gfx::Brush* b = brush(slot);
    if (!b) return;
    const std::u16string_view whole(text);
    const std::size_t first = whole.find(u'!');
    gfx::Font* title = first == std::u16string_view::npos ? nullptr : titleFont();
    if (!title) {
        g->drawString(text, -1, *f, gfx::PointF{at.x, at.y}, nullptr, *b);
        return;
    }
    std::size_t second = whole.find(u'!', first + 1);
    // Without a closing mark everything after the first one is title. The test below then fails,
    // which keeps the offset from running past the end of the string.
    if (second == std::u16string_view::npos) second = whole.size();
    const std::u16string name(whole.substr(first + 1, second - first - 1));
    g->drawString(name.c_str(), -1, *title, gfx::PointF{at.x, at.y}, nullptr, *b);
    if (second + 1 < whole.size()) {
        // The width is taken with the title's own font, so the rest starts where the underlined
        // part ends.
        const float after = at.x + textWidth(name.c_str(), *title);
        g->drawString(text + second + 1, -1, *f, gfx::PointF{after, at.y}, nullptr, *b);
    }
}

void EwdDisplay::drawWarningList() {
    const LayoutBox& box = alertBox();
    // Also runs while the line height is zero or not a number, so a draw made before the font
    // exists is made good by a later one. For a box at x 0 and 100 wide, the second column is at
    // 20 and the right edge at 95. The checklist lines depend on these values.
    if (resized() || !(areaLineHeight_ > 0)) {
        gfx::RectF measured{};
        if (graphics() && font(kEicasFontAlert))
            graphics()->measureString(u"A", 1, *font(kEicasFontAlert), {0, 0}, nullptr, measured);
        areaLineHeight_ = measured.height;
        secondColumnX_ = box.x + 0.2f * box.width;
        rightEdge_ = box.x + box.width - 0.05f * box.width;
    }
    const EwdReadings r = readings();
    gfx::Graphics* g = graphics();
    const platform::gfx::Region* clip = clipRegion(kEicasClipAlert);
    if (!g || !clip) return;
    g->setClip(*clip);
    float y = box.y;
    // Called first on every draw that gets this far, even when it shows nothing, because it also
    // starts and clears the autothrust timers.
    if (drawAutothrustMessages(r, y)) {
        // Nothing else shares the area with them.
    } else if (r.landingMemo && !r.warningActive) {
        drawLandingMemo(r);
    } else if (!r.takeoffMemo || holdsUnclearedWarning(warningList())) {
        // The base class's list is drawn without this clip, so it is lifted before the call and
        // not after it.
        g->resetClip();
        EcamDisplayBase::drawWarningList();
        return;
    } else {
        drawTakeoffMemo(r);
    }
    g->resetClip();
}

// Returns true when it has taken the area. The limited message goes before the locked one; while
// its delay is still running, control falls through and the locked message may show instead.
bool EwdDisplay::drawAutothrustMessages(const EwdReadings& r, float& y) {
    AutothrustTimers& t = timers();
    if (!r.thrustLocked) t.lockChime = 0;
    if (r.athrActive && r.leverLimiting && !r.alphaFloor) {
        // Both times start together, so the first chime is counted from the start of the
        // condition, not from the moment the message appears.
        if (t.limitedSince == 0) t.limitedSince = t.lastChime = r.now;
        if (r.now - t.limitedSince >= kLimitedDelay) {
            drawMessageLine(u"!AUTO FLT! A/THR LIMITED", kEcamCaution, {alertBox().x, y}, -1);
            drawProcedureLine(u"THR LEVERS", u"MOVE", y + areaLineHeight_);
            // lastChime moves only when a chime is counted. One that falls due without power is
            // therefore counted on the first draw after power returns, if the condition still
            // holds.
            if (r.powered && r.now - t.lastChime >= kChimeInterval) {
                pendingChimes_.fetch_add(1);
                t.lastChime = r.now;
            }
            return true;
        }
    } else {
        // Any break in the condition, alpha floor included, restarts the delay from nothing.
        t.limitedSince = 0;
    }
    if (!r.thrustLocked) return false;
    drawMessageLine(u"!AUTO FLT! A/THR OFF", kEcamCaution, {alertBox().x, y}, -1);
    drawProcedureLine(u"THR LEVERS", u"MOVE", y + areaLineHeight_);
    if (r.thrustLockAlert) {
        drawMessageLine(u"!ENG! THRUST LOCKED", kEcamCaution, {alertBox().x, y + 2 * areaLineHeight_}, -1);
        drawProcedureLine(u"THR LEVERS", u"MOVE", y + 3 * areaLineHeight_);
    }
    // The first draw only starts the timer. Once more than kChimeInterval has passed it is
    // cleared, and the next draw starts it again, so the period is the interval plus about a draw.
    // Unlike the limited chime, one that falls due without power is dropped.
    if (t.lockChime == 0) {
        t.lockChime = r.now;
    } else if (r.now - t.lockChime > kChimeInterval) {
        if (r.powered) pendingChimes_.fetch_add(1);
        t.lockChime = 0;
    }
    return true;
}

void EwdDisplay::drawMemoTitle(const char16_t* title, float y) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = titleFont();
    gfx::Brush* b = brush(kEicasPenLowAlert);
    if (g && f && b) g->drawString(title, -1, *f, gfx::PointF{alertBox().x, y}, nullptr, *b);
}

// A done line is just its done text in the second column. An open line is item, leader and action,
// with the action ending at rightEdge_. memoStyle moves the item to the second column and gives it
// the memo colour; otherwise it starts at the box's left edge.
void EwdDisplay::drawChecklistLine(const char16_t* item, const char16_t* action, const char16_t* done, bool isDone,
                                   float y, bool memoStyle) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(kEicasFontAlert);
    gfx::Brush* low = brush(kEicasPenLowAlert);
    gfx::Brush* handle = brush(kEicasPenFlapHandle);
    if (!g || !f || !low || !handle) return;
    if (isDone) {
        g->drawString(done, -1, *f, gfx::PointF{secondColumnX_, y}, nullptr, *low);
        return;
    }
    const float x = memoStyle ? secondColumnX_ : alertBox().x;
    g->drawString(item, -1, *f, gfx::PointF{x, y}, nullptr, memoStyle ? *low : *handle);
    gfx::RectF itemBox{};
    g->measureString(item, -1, *f, {0, 0}, nullptr, itemBox);
    const float actionWidth = textWidth(action, *f);
    if (gfx::Pen* leader = pen(kEicasPenCheckList)) {
        // The leader runs at 70 percent of the item's height: for text 20 high at y 100 it is at
        // 114.
        const float ly = y + 0.7f * itemBox.height;
        g->drawLine(*leader, gfx::PointF{x + itemBox.width, ly}, gfx::PointF{rightEdge_ - actionWidth, ly});
    }
    g->drawString(action, -1, *f, gfx::PointF{rightEdge_ - actionWidth, y}, nullptr, *handle);
}

void EwdDisplay::drawProcedureLine(const char16_t* item, const char16_t* action, float y) {
    // The empty done text is never drawn, because isDone is false.
    drawChecklistLine(item, action, u"", false, y, false);
}

void EwdDisplay::drawTakeoffMemo(const EwdReadings& r) {
    const float top = alertBox().y;
    drawMemoTitle(u"T.O.", top);
    // Configurations 2 to 4 count as set for takeoff; 0, 1 and 5 leave the line open.
    const bool flapsDone = r.flapConfiguration >= 2 && r.flapConfiguration <= 4;
    struct Line {
        const char16_t *item, *action, *done;
        bool isDone;
    };
    const Line lines[] = {
        {u"AUTO BRK", u"MAX", u"AUTO BRK MAX", r.autobrakeSetting == 0},
        {u"SIGNS", u"ON", u"SIGNS ON", r.seatBelts && r.noSmoking},
        {u"SPLRS", u"ARM", u"SPLRS ARM", r.spoilersArmed},
        {u"FLAPS", u"T.O", u"FLAPS T.O", flapsDone},
    };
    bool allDone = true;
    // The first line shares the title's row: the title is at the left edge and the items start in
    // the second column.
    float y = top;
    for (const Line& l : lines) {
        drawChecklistLine(l.item, l.action, l.done, l.isDone, y, true);
        allDone = allDone && l.isDone;
        y += areaLineHeight_;
    }
    // "T.O CONFIG NORMAL" only while the other four are done; the button
    // itself is reset by the next update, on the panel thread.
    bool configDone = r.takeoffConfigButton;
    if (!allDone) {
        // Only a request is stored, so repeating it on each draw until the button is reset does no
        // harm.
        if (configDone) pendingConfigReset_.store(true);
        configDone = false;
    }
    drawChecklistLine(u"T.O CONFIG", u"TEST", u"T.O CONFIG NORMAL", configDone, y, true);
}

void EwdDisplay::drawLandingMemo(const EwdReadings& r) {
    const float top = alertBox().y;
    drawMemoTitle(u"LDG", top);
    float y = top;
    drawChecklistLine(u"LDG GEAR", u"DN", u"LDG GEAR DN", r.gearDown, y, true);
    y += areaLineHeight_;
    drawChecklistLine(u"SIGNS", u"ON", u"SIGNS ON", r.seatBelts && r.noSmoking, y, true);
    y += areaLineHeight_;
    // Being on the ground also completes this line, whether or not the spoilers are still armed.
    drawChecklistLine(u"SPLRS", u"ARM", u"SPLRS ARM", r.spoilersArmed || r.onGround, y, true);
    y += areaLineHeight_;
    // A planned configuration of 5 is met only by 5. Any other plan shows CONF3, which 4 meets and
    // 5 meets too.
    if (r.landingFlapConfiguration == 5)
        drawChecklistLine(u"FLAPS", u"FULL", u"FLAPS FULL", r.flapConfiguration == 5, y, true);
    else
        drawChecklistLine(u"FLAPS", u"CONF3", u"FLAPS CONF3", r.flapConfiguration == 4 || r.flapConfiguration == 5,
                          y, true);
}
