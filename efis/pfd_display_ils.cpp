// The ILS deviation scales (an index only with a valid signal), the marker
// beacon text, and the approach messages: capability CAT 1 / CAT 3 with
// SINGLE or DUAL below it, the minimum label and the flashing LS reminder.
#include <cmath>

#include "display/ils_scales.h"
#include "efis/fma_codes.h"
#include "efis/pfd_display.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

namespace {

// Message numbers count from 1 where they select a font or pen, which is why drawUserMessages
// subtracts 1 from them there.
constexpr int kMessageCapability = 2, kMessageMinimum = 3, kMessageLsReminder = 8;
constexpr double kFlashOn = 0.5;

// The LS reminder's flash, module-wide: it survives the display.
double lsReminderFlash = 0;
const bool lsReminderReset = registerModuleLoadReset([] { lsReminderFlash = 0; });

}  // namespace

void PfdDisplay::drawIlsScales() {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    if (!g || l.ilsDisplay == kShowNever) return;
    const bool glideSlope = SimVars::isGlideslopeValid() != 0, localizer = SimVars::isLocalizerValid() != 0;
    // This setting needs both signals before either scale appears. With other settings the scales
    // are drawn regardless, and a missing signal just removes the index of its own scale.
    if (l.ilsDisplay == kShowOnSignal && !(glideSlope && localizer)) return;
    IlsScaleStyle style;
    style.markShape = l.ilsScaleShape;
    style.scalePen = pfdPen(kPfdPenIlsScale);
    style.indexPen = pfdPen(kPfdPenIlsIndicator);
    style.size = static_cast<float>(l.ilsScaleSize);
    // Without a signal the scale shows no index at all.
    style.indexShape = glideSlope ? l.ilsIndicatorShape : 0;
    // A fifth of the box's length: a box 200 high gives a spacing of 40.
    style.spacing = 0.2f * l.ilsVerticalBox.height;
    style.centre = {l.ilsVerticalBox.x + l.ilsVerticalBox.width / 2, l.ilsVerticalBox.y + l.ilsVerticalBox.height / 2};
    drawIlsScaleThroughLayer(style, true, SimVars::getGlideslopeDeviation());
    // The same style object serves the second scale. Pens, mark shape and size carry over, while
    // index shape, spacing and centre must all be set again for the horizontal box.
    style.indexShape = localizer ? l.ilsIndicatorShape : 0;
    style.spacing = 0.2f * l.ilsHorizontalBox.width;
    style.centre = {l.ilsHorizontalBox.x + l.ilsHorizontalBox.width / 2,
                    l.ilsHorizontalBox.y + l.ilsHorizontalBox.height / 2};
    drawIlsScaleThroughLayer(style, false, SimVars::getLocalizerDeviationForScale());
}

void PfdDisplay::drawMarkerBeacons() {
    if (gfx::StringFormat* format = stringFormat()) format->setLineAlignment(gfx::StringAlignment::near);
    drawMarkerText(u" OM ", u" MM ", u" IM ");
}

// Sets the capability label, its published code and the reminder's visibility. It reads the
// capability message's enabled flag, so drawUserMessages has to set that flag before calling it.
void PfdDisplay::updateApproachCapability() {
    const AutoflightLogic* a = autoflight();
    const bool autopilot = a && a->getAutopilotState() != 0;
    PfdUserMessage& capability = messageAt(kMessageCapability);
    capability.label = fmaText(autopilot ? kFmaCat3 : kFmaCat1);
    // The label is set even for a hidden message, but the published code is none unless the
    // message is enabled.
    setCode(kCodeCapability, capability.enabled ? (autopilot ? kFmaCat3 : kFmaCat1) : kFmaNone);
    const SharedData* block = sharedBlock();
    const bool lsOff = !block || block->getInt(kSlotLsSwitch) == 0;
    PfdUserMessage& reminder = messageAt(kMessageLsReminder);
    if ((SimVars::isApproachHoldOn() || SimVars::isGlideslopeHoldOn()) && lsOff) {
        const double now = SimVars::getSimulationTime();
        if (lsReminderFlash == 0) lsReminderFlash = now;
        const double since = now - lsReminderFlash;
        // The phase is measured from the first frame of the condition, so the reminder appears at
        // once: started at 30.0 s, it is on to 30.5, off to 31.0, and repeats without the timer
        // being restarted.
        reminder.enabled = std::fmod(since, 1.0) < kFlashOn ? 1 : 0;
    } else {
        // Ending the condition clears the start, so the next reminder again begins with its lit
        // half.
        lsReminderFlash = 0;
        reminder.enabled = 0;
    }
}

// The flags and labels must be settled before the base class draws the messages. The SINGLE or
// DUAL text is added last because it is not one of those messages.
void PfdDisplay::drawUserMessages() {
    messageAt(kMessageCapability).enabled = SimVars::isGlideslopeHoldOn() ? 1 : 0;
    const int minimumShown = infoItem(kInfoDh).shown;
    messageAt(kMessageMinimum).enabled = minimumShown;
    // Hiding the minimum clears its code here; while it is shown, the code is left as it stands.
    if (!minimumShown) setCode(kCodeMinimum, kFmaNone);
    updateApproachCapability();
    PfdDisplayBase::drawUserMessages();

    const AutoflightLogic* a = autoflight();
    const int ap = a ? a->getAutopilotState() : 0;
    const PfdUserMessage& capability = message(kMessageCapability);
    if (!capability.enabled || ap == 0) {
        setCode(kCodeMonitoring, kFmaNone);
        return;
    }
    // Autopilot state 3 gives DUAL; the other non-zero states give SINGLE.
    const int monitoring = ap == 3 ? kFmaDual : kFmaSingle;
    setCode(kCodeMonitoring, monitoring);
    const PfdUserMessage& minimum = message(kMessageMinimum);
    // Halfway between the capability and minimum lines: heights 100 and 140 give 120. The
    // horizontal position, font, pen and alignment are those of the capability message.
    const LayoutPoint at{capability.position.x, (capability.position.y + minimum.position.y) / 2};
    const std::u16string text = fmaText(monitoring);
    drawTextAt(text, kPfdFontUserMessageFirst + kMessageCapability - 1, kPfdPenUserMessageFirst + kMessageCapability - 1,
               at, capability.alignment);
}
