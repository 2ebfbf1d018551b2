/*
 * Turns ECAM key presses into page selections and module commands, and knob turns into brightness
 * values in the shared block. Page keys and their lights both look up the page selector there at
 * every call, so the light follows the selector and no key state is kept here.
 */
#include "panels/ecam_control_panel.h"

#include <algorithm>
#include <cmath>

#include "ecam/sd_page_selector.h"
#include "frame/base/command_dispatch.h"
#include "frame/base/shared_data.h"
#include "panels/panel_conventions.h"

namespace ecam_panel {

namespace {
SdPageSelector* selector() { return sharedData().getPointer<SdPageSelector>(kSlotSdPageSelector); }

void stepBrightness(int slot, int direction) {
    double now = sharedData().getFloat(slot);
    // An unusable stored value is replaced by the middle of the range before stepping, so one turn
    // of the knob makes it valid again.
    if (!std::isfinite(now)) now = 1.0;
    // Near the ends a step is cut short: 1.98 + 0.05 becomes 2.0.
    const double next = std::clamp(now + direction * kBrightnessStep, 0.0, 2.0);
    sharedData().setFloat(slot, static_cast<float>(next));
}
}  // namespace

void pressPageKey(int page) {
    panel::playClick(panel::Click::Button);
    SdPageSelector* s = selector();
    // The click has already sounded, so the key is heard even when there is no selector to act on.
    if (!s) return;
    if (s->getCurrentPage() == page) s->clearManualPage();
    else s->selectManualPage(page);
}

int pressEcamPageButton(int page) {
    // The two extra page numbers are folded before the range test; a page outside 1 to 15 returns
    // without a click.
    if (page == 14 || page == 15) page = 4;
    if (page < 1 || page > 15) return 0;
    pressPageKey(page);
    return 1;
}

void pressTakeoffConfig() {
    panel::playClick(panel::Click::Button);
    dispatchModuleCommand(0);
}
void pressClear() {
    panel::playClick(panel::Click::Button);
    dispatchModuleCommand(92);
}
void pressRecall() {
    panel::playClick(panel::Click::Button);
    dispatchModuleCommand(93);
}

bool isPageKeyLit(int page) {
    SdPageSelector* s = selector();
    return s && s->isManualSelection() && s->getCurrentPage() == page;
}

void stepUpperBrightness(int direction) { stepBrightness(kSlotEwdBrightness, direction); }
void stepLowerBrightness(int direction) { stepBrightness(kSlotSdBrightness, direction); }

}  // namespace ecam_panel
