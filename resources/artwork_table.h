#pragma once
// Every bitmap resource the gauges' element lists use, with the size and the
// number of frames their elements expect. The artwork tool draws each one; a
// gauge names its bitmaps by these ids.
#include <cstdint>
#include <span>

namespace artwork {

// What the tool draws for a resource.
enum class Style : std::int32_t {
    Blank,        // nothing drawn: an invisible gauge or click spot
    PanelFace,    // a panel background: grey face, screws, its engraved legend if it has one
    Knob,         // a round knob, one frame per position, a set of positions per lighting state
    Lamp,         // a push-button with its legend: off, lit; day and night sets
    Needle,       // a white needle on transparent ground, pointing up
    Legend,       // an engraved bracket with the legend text, day and night
    NightOverlay, // the night background: clear by day, a dim face at night (and a second level)
    Switch,       // a toggle switch lever, one frame per position, a set per lighting state
    Pointer,      // an instrument pointer from the centre toward 3 o'clock
    Dial,         // a round instrument face with its scale ticks and legend
    Card,         // a compass card with its cardinal letters
    Sphere,       // an attitude sphere: sky over ground with its pitch ladder
    Mask,         // the fixed aircraft symbol and bezel over a sphere
    Window,       // an opaque disc on transparent ground: where a sprite shows
    McduFace,     // the MCDU's face: a dark bezel with its keys labelled at their mouse areas
    SystemButton, // an overhead pushbutton, legend "name/upper/lower": state frames with the lower
                  // legend lit (bit 0) and the upper lit (bit 1), a set per lighting state
    Lever,        // a lever in its slot, one frame per detent (0 at the top), a set per lighting state
    BarIcon,      // an icon-bar button: hidden, shown, pressed
};

struct Resource {
    std::int32_t id;
    const char* name;     // what it is, for the reader of the table
    std::int32_t width;   // pixels of one frame
    std::int32_t height;
    std::int32_t frames;  // frames stacked down the bitmap
    Style style;
    const char* legend = nullptr;   // the text engraved on the face, button or bracket
    std::int32_t sets = 0;          // lighting sets of a knob or switch (0: one frame a turn step)
};

std::span<const Resource> resources();
// The resource of an id, or null.
const Resource* findResource(std::int32_t id);

}  // namespace artwork
