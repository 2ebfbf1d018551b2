#include "resources/artwork_table.h"

namespace artwork {

namespace {
constexpr Resource kResources[] = {
    {4592, "system", 10, 10, 1, Style::Blank},
    // The flight control unit.
    {5100, "FCU", 1150, 160, 1, Style::PanelFace},
    {5101, "FCU night", 1150, 160, 2, Style::NightOverlay},
    {5102, "V/S knob", 60, 60, 6, Style::Knob},
    {5103, "ALT knob", 60, 60, 12, Style::Knob},
    {5104, "SPD knob", 60, 60, 6, Style::Knob},
    {5105, "HDG knob", 60, 60, 48, Style::Knob},
    {5106, "FCU legend", 100, 20, 2, Style::Label},
    {5107, "managed dot", 10, 10, 3, Style::Lamp},
    {5108, "FCU lamp", 50, 30, 4, Style::Lamp},
    // The FD and LS pushbuttons.
    {5130, "FD-LS", 172, 60, 1, Style::PanelFace},
    {5131, "FD-LS night", 172, 60, 2, Style::NightOverlay},
    {5132, "FD-LS lamp", 50, 30, 4, Style::Lamp},
    // The MCDU: its face with the keys labelled where the gauge's areas lie,
    // the screen, the night overlays and the hide button.
    {9840, "MCDU", 493, 791, 1, Style::McduFace},
    {9872, "MCDU screen", 341, 286, 1, Style::Blank},
    {9856, "MCDU night", 493, 791, 2, Style::NightOverlay},
    {9857, "MCDU night 2", 493, 791, 2, Style::NightOverlay},
    {6688, "hide", 27, 25, 2, Style::Lamp},
};
}  // namespace

std::span<const Resource> resources() { return kResources; }

const Resource* findResource(std::int32_t id) {
    for (const Resource& r : kResources) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

}  // namespace artwork
