/*
 * Turns the shared lighting, power and sound slots into the frame numbers, element flags and
 * clicks that panel gauges use. The frame functions read the slots anew on each call, so callbacks
 * need no lighting state of their own. LightingWatch does keep state: it compares the raw lighting
 * values with the last ones seen and clears the root element's on-screen flag on a change.
 */
#include "panels/panel_conventions.h"

#include <cstdio>

#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "frame/base/shared_elements.h"
#include "platform/gauge/panel_services.h"
#include "platform/gauge/service_ids.h"
#include "systems/sound_manager.h"

namespace panel {

namespace {
int secondLightingLevel() { return sharedData().getInt(kSlotPanelLighting2) != 0 ? 1 : 0; }
}  // namespace

// Any nonzero slot value becomes 1, which keeps the frame arithmetic below inside the night set.
int lightingLevel() { return sharedData().getInt(kSlotPanelLighting) != 0 ? 1 : 0; }

bool isAircraftPowered() {
    auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    return systems && systems->isPowered() != 0;
}

// Frames run day unlit 0, day lit 1, night unlit 2, night lit 3. A lit light at night gives 2 * 1
// + 1 = 3 with power and falls back to 2 without it.
int lightFrame(bool lit) { return 2 * lightingLevel() + (lit && isAircraftPowered() ? 1 : 0); }

int selectorFrame(int position, int positions) { return position + positions * lightingLevel(); }

// The second level wins over the first: state 1 of 2 positions gives 1 + 2 * 2 = 5 while it is on,
// so the bitmap needs 3 * positions frames.
int threeStateFrame(int state, int positions) {
    int set = secondLightingLevel() ? 2 : lightingLevel();
    return state + positions * set;
}

platform::gauge::ElementHeader makeElement(platform::gauge::ElementKind kind, std::int32_t resource, int x, int y,
                                           int width, int height, int frames,
                                           platform::gauge::ElementCallback callback) {
    platform::gauge::ElementHeader e;
    e.kind = kind;
    e.resourceId = resource;
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    e.frameCount = frames;
    e.callback = callback;
    return e;
}

void setHidden(platform::gauge::ElementHeader* element, bool hidden) {
    if (hidden) element->imageFlags |= platform::gauge::kImageHidden;
    else element->imageFlags &= ~platform::gauge::kImageHidden;
}

void showForLighting(platform::gauge::ElementHeader* element, bool nightCopy) {
    if (!element) return;
    // The two copies get opposite results: by day false != false shows the day copy, and true !=
    // false hides the night one.
    setHidden(element, nightCopy != (lightingLevel() == 1));
    element->imageFlags &= ~platform::gauge::kImageOnScreen;
}

void playClick(Click click) {
    SoundManager* sound = sharedData().getPointer<SoundManager>(kSlotSoundManager);
    if (!sound) return;
    switch (click) {
        case Click::Button: sound->playButtonClick(); break;
        case Click::Switch: sound->playSwitchClick(); break;
        case Click::Rotary: sound->playRotaryClick(); break;
        case Click::Pull: sound->playPullClick(); break;
        case Click::Detent: sound->playDetentClick(); break;
    }
}

// An unwatched second level reads 0 against a stored -1, so such a watch reports a change on its
// first call. The levels are stored before the null checks, so true can come back with no flag
// cleared.
bool LightingWatch::beforeDraw(platform::gauge::GaugeHeader* gauge) {
    int level = sharedData().getInt(kSlotPanelLighting);
    int second = watchesSecondLevel_ ? sharedData().getInt(kSlotPanelLighting2) : 0;
    if (level == lastLevel_ && second == lastSecondLevel_) return false;
    lastLevel_ = level;
    lastSecondLevel_ = second;
    if (gauge && gauge->elementList && gauge->elementList[0]) {
        gauge->elementList[0]->imageFlags &= ~platform::gauge::kImageOnScreen;
    }
    return true;
}

// Any direction that is not positive counts as a step down, zero included.
bool Selector::step(int direction) {
    int target = position_ + (direction > 0 ? 1 : -1);
    if (target < first_ || target > last_) return false;
    playClick(click_);
    position_ = target;
    return true;
}

bool Selector::set(int position) {
    if (position == position_ || position < first_ || position > last_) return false;
    playClick(click_);
    position_ = position;
    return true;
}

double readHostToken(int id) {
    platform::gauge::HostTokenVar record;
    record.id = id;
    platform::gauge::lookupModuleVariable(record);
    if (record.type == 1) return record.asInt();
    return record.type == 2 ? record.asDouble() : 0.0;
}

void putElementText(platform::gauge::ElementHeader* element, const char* text) {
    if (!element) return;
    // A null text prints as empty, and snprintf leaves a terminator even when it cuts the text.
    std::snprintf(element->text, sizeof element->text, "%s", isAircraftPowered() && text ? text : "");
}

void styleWindowText(platform::gauge::ElementHeader* element) {
    if (element && element->text[0] != '\0') styleAmberTextElement(element);
}

double unlitButtonFrame(platform::gauge::ElementHeader*) { return lightFrame(false); }

platform::gauge::ElementHeader makeText(int x, int y, int width, int height,
                                        platform::gauge::ElementCallback callback) {
    platform::gauge::ElementHeader e =
        makeElement(platform::gauge::ElementKind::String, 0, x, y, width, height, 1, callback);
    e.textColor = 0x0096DC;
    return e;
}

}  // namespace panel
