// The flight mode annunciator: the per-frame mode codes from the autoflight
// and thrust levers, and the strip: five columns with their 5 s mode boxes,
// the A/THR messages and the engagement boxes of the last column.
#include <algorithm>
#include <cstdio>
#include <string>

#include "efis/fma_codes.h"
#include "efis/pfd_display.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"
#include "systems/host_engines.h"
#include "systems/thrust_levers.h"

namespace gfx = platform::gfx;

namespace {

// Seconds of simulation time a box stays up after its trigger.
constexpr double kBoxTime = 5.0;
constexpr double kFlashOn = 0.5, kFlashCycle = 1.0;
constexpr float kBoxInset = 6.0f;

// The strip's timers and what they compare with, one per purpose for the
// whole module: they outlive the display and stand still while paused.
struct FmaStripState {
    // Zero marks a stopped timer; otherwise the value is the simulation time at which it was
    // started. A new timer has to keep this rule, because boxShown and both flash helpers test for
    // zero.
    double speedBox = 0, athrBox = 0, athrBoxFlash = 0, athrMessageFlash = 0, autolandBox = 0, verticalBox = 0,
           lateralBox = 0, apBox = 0, fdBox = 0, athrStateBox = 0;
    // The texts and codes as last drawn. drawFma compares the new ones with these to find a
    // change, then overwrites them, so the comparison must come before the assignment.
    std::u16string speedText, verticalText, verticalValue;
    int athrCode = 0, autolandCode = 0, lateralCode = 0, apState = 0, fdOn = 0, athrState = 0;
};

FmaStripState strip;
// The constant exists so that the registration runs during static initialisation. The callback
// puts back empty texts and zero timers, so after a load the first text that appears counts as a
// change and gets its box.
const bool stripReset = registerModuleLoadReset([] { strip = FmaStripState{}; });

// A mode box: a trigger restarts it; it runs 5 s and stops at once when the column is empty.
bool boxShown(double& timer, bool trigger, bool showing, double now) {
    // The trigger is handled before the empty test, so a change to an empty text starts the timer
    // and clears it in the same call. A trigger at 100 s shows the box until the first frame at or
    // after 105 s.
    if (trigger) timer = now;
    if (!showing) {
        timer = 0;
        return false;
    }
    if (timer != 0 && now >= timer + kBoxTime) timer = 0;
    return timer != 0;
}

// A text flash on a shared timer: shown in the first half second of each second.
bool textFlashOn(double& timer, double now) {
    // Started at 20.0 s, the text is lit until 20.5 and dark until 21.0. The frame that reaches
    // 21.0 still returns dark and zeroes the timer; the next call starts a new lit half.
    if (timer == 0) timer = now;
    const bool on = now >= timer && now < timer + kFlashOn;
    if (now >= timer + kFlashCycle) timer = 0;
    return on;
}

// A box flash: the timer restarts once a second is past.
bool boxFlashOn(double& timer, double now) {
    if (timer == 0) timer = now;
    const bool on = now >= timer && now < timer + kFlashOn;
    // The new cycle starts in this same call instead of the next one, but the result was worked
    // out above from the old start, so this frame is still dark.
    if (now > timer + kFlashCycle) timer = now;
    return on;
}

// Widens byte by byte, which is right for plain ASCII. The step through unsigned char keeps a byte
// above 127 from being sign-extended into a wrong code unit.
std::u16string ascii(const char* text) {
    std::u16string out;
    for (; *text; ++text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
    return out;
}

// The selected V/S or FPA beside "VS" or "FPA".
std::u16string verticalValueText(int code, const FmaInputs& in) {
    char text[24];
    // The sign is part of the width of five, so 700 gives "+0700" and -1200 gives "-1200". The
    // angle below has one decimal and no width: 2.5 gives "+2.5".
    if (code == kFmaVs) std::snprintf(text, sizeof text, "%0+5d", in.selectedVerticalSpeed);
    else if (code == kFmaFpa) std::snprintf(text, sizeof text, "%0+.1f", static_cast<double>(in.selectedFpa));
    else return u"";
    std::u16string value = ascii(text);
    // The degree sign is added after the conversion because it is not an ASCII character.
    if (code == kFmaFpa) value.push_back(u'\u00B0');
    return value;
}

}  // namespace

// Counts the turning engines and passes on two flags, which are both 0 when some turn and some do
// not. With an engine count of zero both comparisons hold and both flags are 1.
void PfdDisplay::runFmaUpdate() {
    const int engines = hostEngineCount();
    int turning = 0;
    for (int e = 0; e < engines; ++e) turning += SimVars::isEngineTurning(e) ? 1 : 0;
    runFmaUpdate(turning == engines ? 1 : 0, turning == 0 ? 1 : 0);
}

// Gathers the readings into one snapshot, so the codes and the strip work from the same values. If
// the autoflight or the thrust levers are absent, the default FmaInputs is returned untouched.
FmaInputs PfdDisplay::readFmaInputs(int allEnginesRunning, int allEnginesStopped) const {
    FmaInputs in;
    const AutoflightLogic* a = autoflight();
    const ThrustLevers* t = engineControlObject();
    if (!a || !t) return in;
    in.athrState = a->getAutothrustState();
    in.speedMode = a->getSpeedMode();
    in.managedSpeed = a->isManagedSpeed();
    in.verticalMode = a->getVerticalMode();
    in.armedVerticalMode = a->getArmedVerticalMode();
    in.lateralMode = a->getLateralMode();
    in.armedLateralMode = a->getArmedLateralMode();
    in.expedite = a->isExpediteMode();
    in.fpaMode = a->isFpaMode();
    in.constraintAltitude = a->getConstraintAltitude();
    in.autolandStage = a->getAutolandStage();
    in.autopilotState = a->getAutopilotState();
    in.fdResetInProgress = a->isFdResetInProgress();
    in.selectedVerticalSpeed = a->getSelectedVerticalSpeed();
    in.selectedFpa = a->getSelectedFpa();
    in.fadecMode = t->getFadecMode();
    in.engineCount = hostEngineCount();
    // Runs over the fixed size of the array, not over the host's engine count, which travels
    // beside it in engineCount.
    for (int e = 0; e < FmaInputs::kEngines; ++e) in.engineFadecMode[e] = t->getEngineFadecMode(e);
    in.alphaFloor = t->isAlphaFloor();
    in.togaLock = t->isTogaLock();
    in.thrustLock = t->isThrustLocked();
    in.allEnginesRunning = allEnginesRunning;
    in.allEnginesStopped = allEnginesStopped;
    // Without an Fmgc these four fields keep their FmaInputs defaults.
    if (const Fmgc* f = fmgc()) {
        in.managedTargetMach = f->isManagedTargetMach();
        in.reductionAltitude = f->getReductionAltitude();
        in.cruiseAltitude = f->getCruiseAltitude();
        in.flexTemperature = f->getFlexTemp();
    }
    in.baroAltitude = SimVars::getBaroAltitudeFeetTruncated();
    in.flightDirectorOn = SimVars::isFlightDirectorOn() ? 1 : 0;
    return in;
}

// Takes a snapshot, derives the new codes from it and the published ones, publishes them, then
// hands snapshot and codes to the scene as a pair.
void PfdDisplay::runFmaUpdate(int allEnginesRunning, int allEnginesStopped) {
    // The codes are the cockpit's every frame (the exported records read
    // them); the strip draws the copy taken with the scene.
    if (!layout_.fma || !autoflight() || !engineControlObject()) return;
    const FmaInputs in = readFmaInputs(allEnginesRunning, allEnginesStopped);
    // The codes still published from the last update go into the computation, so they must be read
    // before the setCode calls below replace them.
    FmaModeCodes previous;
    previous.speed = codes_[kCodeSpeed].load();
    previous.athr = codes_[kCodeAthr].load();
    previous.athrMessage = codes_[kCodeAthrMessage].load();
    previous.autoland = codes_[kCodeAutoland].load();
    previous.vertical = codes_[kCodeVertical].load();
    previous.armedVertical = codes_[kCodeArmedVertical].load();
    previous.lateral = codes_[kCodeLateral].load();
    previous.armedLateral = codes_[kCodeArmedLateral].load();
    const FmaModeCodes c = computeFmaCodes(in, previous);
    setCode(kCodeSpeed, c.speed);
    setCode(kCodeAthr, c.athr);
    setCode(kCodeAthrMessage, c.athrMessage);
    setCode(kCodeVertical, c.vertical);
    setCode(kCodeArmedVertical, c.armedVertical);
    setCode(kCodeLateral, c.lateral);
    setCode(kCodeArmedLateral, c.armedLateral);
    setCode(kCodeAutoland, c.autoland);
    SceneLock lock = sceneLockUnlessDrawing();
    if (!lock.owns_lock()) {
        // A drawing in progress must not see its inputs change halfway, so the pair is parked. A
        // later update overwrites a parked pair, which leaves the newest one for takeOwedFma.
        owedFma_ = {in, c, true};
        return;
    }
    // The direct copy is newer than anything parked. Without this clearing, takeOwedFma would
    // later put the older pair back.
    owedFma_ = {};
    fmaFrame_ = in;
    fmaCodes_ = c;
}

// Moves a parked pair into the scene copy and clears the mark, so it is applied once. It takes no
// lock itself.
void PfdDisplay::takeOwedFma() {
    if (!owedFma_.owed) return;
    fmaFrame_ = owedFma_.in;
    fmaCodes_ = owedFma_.codes;
    owedFma_ = {};
}

void PfdDisplay::buildFmaGeometry() {
    const PfdLayout& l = layout_;
    // A layout with no columns gives width 0 instead of a division by zero; drawFma then calls
    // this again on its next run.
    fmaColumn_ = l.fmaColumns > 0 ? l.fmaBox.width / static_cast<float>(l.fmaColumns) : 0.0f;
    gfx::RectF a;
    if (gfx::Font* f = pfdFont(kPfdFontFma); f && graphics()) graphics()->measureString(u"A", 1, *f, {0, 0}, nullptr, a);
    fmaBoxHeight_ = 0.85f * a.height;
    // Rows 0, 1 and 2 take the heights of the AP, FD and A/THR items, so the boxes of the last
    // column line up with those texts.
    fmaRows_ = {l.info[kInfoAp].position.y, l.info[kInfoFd].position.y, l.info[kInfoAthr].position.y};
    // A layout without those items (placed off the display) gets three rows inside the strip.
    for (std::size_t k = 0; k < fmaRows_.size(); ++k)
        if (fmaRows_[k] < 0 || fmaRows_[k] >= sizeY()) fmaRows_[k] = l.fmaBox.y + static_cast<float>(k) * l.fmaBox.height / 3;
    fmaTextFormat_.setLineAlignment(gfx::StringAlignment::near);
}

void PfdDisplay::drawFmaText(const char16_t* text, int brushSlot, float x, int row, gfx::StringAlignment align) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = pfdFont(kPfdFontFma);
    gfx::Brush* b = pfdBrush(brushSlot);
    // Empty text ends here, so callers can pass a code's text without testing it first. The row is
    // used as an index unchecked and must be 0 to 2.
    if (!g || !f || !b || !text || !*text) return;
    // The format object is shared by all the strip's texts, so the alignment has to be set before
    // each draw.
    fmaTextFormat_.setAlignment(align);
    g->drawString(text, -1, *f, gfx::PointF{x, fmaRows_[static_cast<std::size_t>(row)]}, &fmaTextFormat_, *b);
}

void PfdDisplay::drawFmaBox(int penSlot, float x, float width, int row, float height) {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pfdPen(penSlot);
    if (g && p) g->drawRectangle(*p, {x, fmaRows_[static_cast<std::size_t>(row)], width, height});
}

void PfdDisplay::drawFma() {
    const PfdLayout& l = layout_;
    if (!l.fma || !autoflight() || !engineControlObject() || !graphics()) return;
    const FmaInputs& in = fmaFrame_;
    const bool athrActive = in.athrState == AutoflightLogic::kAthrActive;
    // The width of zero covers the first draw, when no resize may have been reported yet.
    if (resized() || fmaColumn_ == 0) buildFmaGeometry();
    const double now = SimVars::getSimulationTime();
    const float w = fmaColumn_, b = fmaBoxHeight_, x0 = l.fmaBox.x;
    // Columns count from 1: with w = 100, column 1 is centred at x0 + 50 and column 3 at x0 + 250.
    auto centre = [&](int column) { return x0 + (static_cast<float>(column) - 0.5f) * w; };
    // Takes the column's centre, not its left edge. A height of 0 stands for the normal one-line
    // box.
    auto modeBox = [&](float x, int pen = kPfdPenFma, float height = 0) {
        drawFmaBox(pen, x - w / 2 + kBoxInset, w - 2 * kBoxInset, 0, height > 0 ? height : b);
    };
    constexpr auto kCentre = gfx::StringAlignment::center, kLeft = gfx::StringAlignment::near,
                   kRight = gfx::StringAlignment::far;

    // The A/THR engagement text: armed colour while armed, else the foreground colour.
    const int athrItem = infoPenSlot(kInfoAthr);
    // Writes the colour into the item's own pen slot, which is why the brightness is applied to
    // that slot again straight after.
    penSlotAt(athrItem).baseColor = penSlot(in.athrState == AutoflightLogic::kAthrArmed ? kArmed : kPfdPenForeground).baseColor;
    applyBrightnessToPen(athrItem, true);

    // Column 1: speed, A/THR message, A/THR.
    const float x1 = centre(1);
    const bool stopped = in.allEnginesStopped != 0;
    std::u16string speedText = stopped ? u"" : fmaText(fmaCodes_.speed);
    // Text and memory are both emptied, so there is no trigger and the box timer is cleared. Once
    // an engine turns, the returning speed text differs from the empty memory and is boxed.
    if (stopped) strip.speedText.clear();
    const bool speedTrigger = speedText != strip.speedText;
    drawFmaText(speedText.c_str(), kPfdPenFmaText, x1, 0, kCentre);
    if (boxShown(strip.speedBox, speedTrigger, !speedText.empty(), now)) modeBox(x1);
    strip.speedText = speedText;

    const int message = fmaCodes_.athrMessage;
    if (message == kFmaLvrAsym) {
        // This message is steady. Zeroing the timer makes a flashing message that follows it begin
        // with its lit half.
        strip.athrMessageFlash = 0;
        drawFmaText(fmaText(message), kAmber, x1, 2, kCentre);
    } else if (message == kFmaThrLk || message == kFmaLvrClb) {
        // The two flashing messages share one timer, so a change from one to the other keeps the
        // rhythm.
        if (textFlashOn(strip.athrMessageFlash, now))
            drawFmaText(fmaText(message), message == kFmaThrLk ? kAmber : kPfdPenForeground, x1, 2, kCentre);
    } else {
        strip.athrMessageFlash = 0;
    }

    if (!stopped) {
        const int code = fmaCodes_.athr;
        const bool twoLines = *fmaSecondLine(code) != 0;
        const bool always = code == kFmaManFlx || code == kFmaManToga || code == kFmaAlphaFloor || code == kFmaTogaLk;
        const bool flashing = code == kFmaAlphaFloor || code == kFmaTogaLk;
        const int brush = code == kFmaManFlx || code == kFmaManToga ? kPfdPenForeground : kPfdPenFmaText;
        // Drawn at the same spot as the speed text above, so the column is readable when one of
        // the two is empty.
        drawFmaText(fmaText(code), brush, x1, 0, kCentre);
        if (code == kFmaManFlx && !athrActive) {
            // The second line and the temperature share row 1 from opposite ends: with w = 100
            // they start 40 left and end 40 right of the centre. With A/THR active the second line
            // is centred and no temperature is drawn.
            drawFmaText(fmaSecondLine(code), brush, x1 - 0.4f * w, 1, kLeft);
            if (in.flexTemperature > 0) {
                char digits[16];
                std::snprintf(digits, sizeof digits, "%02d", in.flexTemperature);
                drawFmaText(ascii(digits).c_str(), kArmed, x1 + 0.4f * w, 1, kRight);
            }
        } else {
            drawFmaText(fmaSecondLine(code), brush, x1, 1, kCentre);
        }
        // boxShown stands first so that its timer is started and expired even for codes whose box
        // is permanent; with the operands swapped, the short circuit would skip it.
        const bool boxed = boxShown(strip.athrBox, code != strip.athrCode, code != kFmaNone, now) || (always && code);
        bool boxOn = boxed;
        if (flashing) boxOn = boxed && boxFlashOn(strip.athrBoxFlash, now);
        else strip.athrBoxFlash = 0;
        // A code with a second line gets a box of double height around both rows.
        if (boxOn) modeBox(x1, flashing ? kAmber : kPfdPenFma, twoLines ? 2 * b : b);
        strip.athrCode = code;
    }

    // Columns 2 and 3, or the autoland text across them.
    const bool autoland = in.autolandStage != 0;
    if (autoland) {
        const int code = fmaCodes_.autoland;
        // The middle is the border between columns 2 and 3, two column widths from the strip's
        // left edge.
        const float x = x0 + 2 * w;
        drawFmaText(fmaText(code), kPfdPenFmaText, x, 0, kCentre);
        if (boxShown(strip.autolandBox, code != strip.autolandCode, code != kFmaNone, now))
            drawFmaBox(kPfdPenFma, x - 0.75f * w + kBoxInset, 1.5f * w - kBoxInset, 0, b);
        strip.autolandCode = code;
    } else {
        const float x2 = centre(2);
        const int code = fmaCodes_.vertical;
        const std::u16string text = fmaText(code);
        // The value is chosen by the code and is empty unless that is VS or FPA, while the layout
        // below is chosen by the vertical mode.
        const std::u16string value = verticalValueText(code, in);
        if (in.verticalMode == AutoflightLogic::kVerticalSpeed) {
            // Name and value are pinned to opposite edges of the column, so changing digits do not
            // move the name.
            drawFmaText(text.c_str(), kPfdPenFmaText, x2 - w / 2, 0, kLeft);
            drawFmaText(value.c_str(), kArmed, x2 + w / 2, 0, kRight);
        } else {
            drawFmaText(text.c_str(), kPfdPenFmaText, x2, 0, kCentre);
        }
        // The value counts too: turning the selection from +0700 to +0800 restarts the box
        // although the name stays "VS".
        const bool trigger = text != strip.verticalText || value != strip.verticalValue;
        if (boxShown(strip.verticalBox, trigger, !text.empty(), now)) modeBox(x2);
        strip.verticalText = text;
        strip.verticalValue = value;
        const int armed = fmaCodes_.armedVertical;
        // Armed codes other than these four leave the second row of the column blank.
        if (armed == kFmaAlt || armed == kFmaClb || armed == kFmaDes || armed == kFmaGs) {
            // An armed altitude takes the managed colour when a constraint altitude above zero
            // exists; otherwise it has the armed colour.
            const bool constraint = in.armedVerticalMode == AutoflightLogic::kAltitude && in.constraintAltitude > 0;
            drawFmaText(fmaText(armed), constraint ? kManaged : kArmed, x2 - 0.4f * w, 1, kLeft);
        }

        const float x3 = centre(3);
        const int lateral = fmaCodes_.lateral;
        drawFmaText(fmaText(lateral), kPfdPenFmaText, x3, 0, kCentre);
        const int armedLateral = fmaCodes_.armedLateral;
        // This code is left out of the armed row, while other armed lateral codes are drawn as
        // they are.
        if (armedLateral != kFmaLocCapture) drawFmaText(fmaText(armedLateral), kArmed, x3, 1, kCentre);
        if (boxShown(strip.lateralBox, lateral != strip.lateralCode, lateral != kFmaNone, now)) modeBox(x3);
        strip.lateralCode = lateral;
    }

    // Column separators; none between columns 2 and 3 under the autoland text.
    for (int i = 1; i < l.fmaColumns; ++i) {
        if (i == 2 && autoland) continue;
        const float x = x0 + static_cast<float>(i) * w;
        line(kPfdPenFma, x, l.fmaBox.y, x, l.fmaBox.y + l.fmaBox.height);
    }

    // The engagement boxes of the last column.
    const int ap = in.autopilotState, fd = in.flightDirectorOn, athr = in.athrState;
    // Four column widths from the left: these boxes assume that the fifth column is the last.
    const float x5 = x0 + 4 * w + kBoxInset;
    // A change between two engaged states also triggers, such as 1 to 2; a change to 0 removes the
    // box at once.
    if (boxShown(strip.apBox, ap != strip.apState, ap != 0, now)) drawFmaBox(kPfdPenFma, x5, w - 2 * kBoxInset, 0, b);
    // A reset in progress suppresses the trigger, yet fdOn is still stored below. A director that
    // comes back during the reset therefore gets no box afterwards either.
    if (boxShown(strip.fdBox, fd != strip.fdOn && !in.fdResetInProgress, fd != 0, now))
        drawFmaBox(kPfdPenFma, x5, w - 2 * kBoxInset, 1, b);
    if (boxShown(strip.athrStateBox, athr != strip.athrState, athr != 0, now))
        drawFmaBox(kPfdPenFma, x5, w - 2 * kBoxInset, 2, b);
    strip.apState = ap;
    strip.fdOn = fd;
    strip.athrState = athr;
}
