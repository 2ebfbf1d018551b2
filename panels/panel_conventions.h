#pragma once
// What every clickable panel gauge shares: lighting frames, the redraw when
// the cockpit lighting changes, click sounds, and selectors that stop at their
// ends without a click.
#include <cstddef>
#include <cstdint>

#include "platform/gauge/gauge_header.h"
#include "platform/gauge/host_token_var.h"
#include "platform/gauge/service_ids.h"

namespace panel {

// Aircraft electrical power, which every light needs to show lit.
bool isAircraftPowered();
// The cockpit lighting: 1 while the panel lighting is on, else 0.
int lightingLevel();

// The frame of a two-state light or push-button: the night set follows the day set.
int lightFrame(bool lit);
// The frame of a selector or knob of `positions` positions.
int selectorFrame(int position, int positions);
// The frame of a gauge with three lighting sets (day, night, second lighting level).
int threeStateFrame(int state, int positions);
// An element of a gauge's tree: kind, bitmap, place and size in the gauge's pixels, frames and callback.
platform::gauge::ElementHeader makeElement(platform::gauge::ElementKind kind, std::int32_t resource, int x, int y,
                                           int width, int height, int frames,
                                           platform::gauge::ElementCallback callback);

// Sets or clears an element's hidden flag.
void setHidden(platform::gauge::ElementHeader* element, bool hidden);
// Day and night copies of one element: hides the copy of the other lighting state.
void showForLighting(platform::gauge::ElementHeader* element, bool nightCopy);

enum class Click { Button, Switch, Rotary, Pull, Detent };
// Plays a handler's click; silent without a sound manager.
void playClick(Click click);

// Remembers the lighting a gauge was last drawn with, and asks the host for a
// whole redraw (the first element's on-screen flag) when it changes.
class LightingWatch {
public:
    explicit LightingWatch(bool watchesSecondLevel = false) : watchesSecondLevel_(watchesSecondLevel) {}
    // Called at the gauge's pre-draw; true when a redraw was asked for.
    bool beforeDraw(platform::gauge::GaugeHeader* gauge);

private:
    bool watchesSecondLevel_;
    int lastLevel_ = -1;
    int lastSecondLevel_ = -1;
};

// A selector with end positions: a move toward an end it already holds does
// nothing and plays nothing; a setter given the present value plays nothing.
class Selector {
public:
    Selector(int first, int last, int position, Click click = Click::Switch)
        : first_(first), last_(last), position_(position), click_(click) {}
    int position() const { return position_; }
    // One step up (+1) or down (-1); true when the position changed.
    bool step(int direction);
    bool set(int position);

private:
    int first_, last_, position_;
    Click click_;
};

// A host token read on call, for elements whose value is a host variable of
// their own; 0 when the host does not know it.
double readHostToken(int id);

// Writes `text` into a text element's own buffer, bounded; empty without power.
void putElementText(platform::gauge::ElementHeader* element, const char* text);

// An element tree built in drawing order: the first element (the background)
// holds every later one in its child list, so later elements draw over
// earlier ones and hiding one copy of a day/night pair hides only that copy.
template <int Capacity>
class BasicElementChain {
public:
    static constexpr int kCapacity = Capacity;
    platform::gauge::ElementHeader* add(const platform::gauge::ElementHeader& element) {
        if (count_ >= kCapacity - 1) return nullptr;   // the child list keeps its terminator
        platform::gauge::ElementHeader* e = &elements_[count_];
        *e = element;
        if (count_ == 0) {
            root_[0] = e;
            e->children = children_;
        } else {
            e->children = nullptr;
            children_[count_ - 1] = e;
        }
        ++count_;
        return e;
    }
    platform::gauge::ElementHeader* const* list() { return root_; }

private:
    platform::gauge::ElementHeader elements_[kCapacity];
    platform::gauge::ElementHeader* children_[kCapacity] = {};   // null-terminated
    platform::gauge::ElementHeader* root_[2] = {};
    int count_ = 0;
};
using ElementChain = BasicElementChain<40>;

// Element callbacks many panels share.
// One copy of a day/night pair: hidden in the other lighting, its value from `Value`.
template <double (*Value)(), bool NightCopy>
double lightingCopy(platform::gauge::ElementHeader* element) {
    showForLighting(element, NightCopy);
    return Value();
}
// A window or label: `Format` prints into the element's buffer, amber-styled when it prints something.
void styleWindowText(platform::gauge::ElementHeader* element);
template <void (*Format)(char*, std::size_t)>
double windowText(platform::gauge::ElementHeader* element) {
    Format(element->text, sizeof element->text);
    styleWindowText(element);
    return 0.0;
}
// A push-button that shows no light of its own: its unlit frame by day or night.
double unlitButtonFrame(platform::gauge::ElementHeader* element);

// Mouse handlers for actions without arguments.
template <void (*Action)()>
bool press(const platform::gauge::MouseRect*, std::uint32_t) {
    Action();
    return true;
}

// The connect-once and lighting state a gauge keeps for one module load.
struct GaugeLoadState {
    explicit GaugeLoadState(bool watchesSecondLevel = false) : lighting(watchesSecondLevel) {}
    LightingWatch lighting;
    bool connected = false;
    bool hardwarePending = true;
    // True the first time in a load that the gauge connects.
    bool firstConnect(std::int32_t service) {
        if (service != platform::gauge::kServiceConnectToWindow || connected) return false;
        connected = true;
        return true;
    }
};

// A text element: window or label in the panels' amber.
platform::gauge::ElementHeader makeText(int x, int y, int width, int height, platform::gauge::ElementCallback callback);

// Mouse areas: a control's parent rectangle with its tooltip, its children, an end.
inline constexpr int kCursorHand = 1, kCursorUp = 2, kCursorDown = 3;
constexpr platform::gauge::MouseRect area(int x, int y, int w, int h, const char* tooltip) {
    return {platform::gauge::MouseRectKind::Parent, x, y, w, h, 0, tooltip, 0, 0, nullptr};
}
constexpr platform::gauge::MouseRect hit(int x, int y, int w, int h, int cursor, std::uint32_t flags,
                                         platform::gauge::MouseCallback callback) {
    return {platform::gauge::MouseRectKind::Child, x, y, w, h, cursor, nullptr, 0, flags, callback};
}
// A child the host answers itself by sending its key event.
constexpr platform::gauge::MouseRect hostEvent(int x, int y, int w, int h, std::uint32_t event) {
    return {platform::gauge::MouseRectKind::Child, x, y, w, h, kCursorHand, nullptr, event, 0x20000000, nullptr};
}
constexpr platform::gauge::MouseRect kAreaEnd{};

}  // namespace panel
