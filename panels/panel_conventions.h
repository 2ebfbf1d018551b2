#pragma once
// What every clickable panel gauge shares: lighting frames, the redraw when
// the cockpit lighting changes, click sounds, and selectors that stop at their
// ends without a click.
#include <cstdint>

#include "platform/gauge/gauge_header.h"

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

}  // namespace panel
