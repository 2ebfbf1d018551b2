/*
 * Picks lighting frames from the shared block, edits host elements in place and decodes a BCD
 * frequency.
 */
#include "frame/base/shared_elements.h"

#include <cstring>

#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;

double getLightingFrame(ElementHeader*) { return sharedData().getInt(kSlotPanelLighting); }

double getThreeStateLightingFrame(ElementHeader*) {
    // The second level is tested first, so it wins when both slots are set.
    if (sharedData().getInt(kSlotPanelLighting2)) return 2;
    if (sharedData().getInt(kSlotPanelLighting)) return 1;
    return 0;
}

void setElementFlagIfOne(ElementHeader* element, double value) {
    if (!element) return;
    if (value == 1.0) {
        element->imageFlags |= platform::gauge::kImageBright;
    } else {
        element->imageFlags &= ~platform::gauge::kImageBright;
    }
    // The on-screen bit is dropped on both paths, so the element is redrawn even if the bright bit
    // did not change.
    element->imageFlags &= ~platform::gauge::kImageOnScreen;
}

void styleAmberTextElement(ElementHeader* textElement) {
    if (!textElement) return;
    constexpr std::uint32_t kAmberDay = 0x0096DC;
    constexpr std::uint32_t kAmberNight = 0x145AD2;
    textElement->textColor = SimVars::getTimeOfDay() == 4 ? kAmberNight : kAmberDay;
    std::size_t len = strnlen(textElement->text, sizeof textElement->text);
    // Needs room for the blank and a new terminator; a fuller text stays as it is.
    if (len + 1 < sizeof textElement->text) {
        textElement->text[len] = ' ';
        textElement->text[len + 1] = '\0';
    }
}

// Packs five BCD digits: frequency 0x0350 with extended 0x0105 gives 5 + 0 + 500 + 3000 + 10000 =
// 13505.
int adfFrequencyFromBcd(std::uint32_t frequency, std::uint32_t extended) {
    return static_cast<int>((extended & 0xF) + ((frequency >> 0) & 0xF) * 10 + ((frequency >> 4) & 0xF) * 100 +
                            ((frequency >> 8) & 0xF) * 1000 + ((extended >> 8) & 0xF) * 10000);
}
