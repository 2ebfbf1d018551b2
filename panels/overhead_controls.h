#pragma once
// The controls of the overhead panel as one table: where each sits, its
// bitmap and lamp, how the mouse moves it, and whether the virtual-cockpit
// copy has it. Both overhead gauges build their elements and mouse areas from it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gauge/gauge_header.h"

namespace overhead_controls {

enum class Mouse {
    None,        // a lamp or window only
    Press,       // the whole control: act(0)
    UpDown,      // upper half act(+1), lower half act(-1)
    LeftRight,   // left half act(-1), right half act(+1)
    Hold,        // upper half holds act(+1), lower half act(-1), the release act(0)
    HostEvent,   // the area sends its host event itself
    HostOnly,    // an area without element or tooltip that sends its host event
};

struct Control {
    const char* tooltip;
    std::int32_t resource;   // 0 for a text window
    int x, y, width, height;
    int frames;              // state frames of one lighting set; 0: no lighting sets
    Mouse mouse;
    int (*state)();          // the lamp state or position
    void (*act)(int direction);
    std::uint32_t event;
    bool inVirtualCockpit;
    void (*text)(char* out, std::size_t size);
};

std::span<const Control> controls();

// The element list and mouse areas of one of the two gauges, built once.
platform::gauge::ElementHeader* const* elementsFor(bool virtualCockpit);
const platform::gauge::MouseRect* mouseRectsFor(bool virtualCockpit);

inline constexpr int kWidth = 1600, kHeight = 520;

}  // namespace overhead_controls
