#pragma once
// Every bitmap resource the gauges' element lists use, with the size and the
// number of frames their elements expect. The artwork tool draws each one; a
// gauge names its bitmaps by these ids.
#include <cstdint>
#include <span>

namespace artwork {

// What the tool draws for a resource.
enum class Style : std::int32_t {
    Blank,        // an invisible placeholder (the System gauge)
    PanelFace,    // a panel background: grey face, screws, a label
    Knob,         // a round knob, one frame per position
    Lamp,         // a push-button lamp: off, lit; day and night sets
    Needle,       // a white needle on transparent ground
    Label,        // a text label
    NightOverlay, // the night background of two-frame gauges: clear by day, a dim face at night
    McduFace,     // the MCDU's face: a dark bezel with its keys labelled at their mouse areas
};

struct Resource {
    std::int32_t id;
    const char* name;     // the label drawn on faces and the file name
    std::int32_t width;   // pixels of one frame
    std::int32_t height;
    std::int32_t frames;  // frames stacked down the bitmap
    Style style;
};

std::span<const Resource> resources();
// The resource of an id, or null.
const Resource* findResource(std::int32_t id);

}  // namespace artwork
