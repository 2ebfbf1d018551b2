#pragma once
// One pen slot of a display: what the slot draws with (pen, brush or both),
// its colour as read and as scaled by the brightness, and its width.
#include <cstdint>

#include "platform/gfx/geometry.h"

// Windows colour value 0x00BBGGRR: red in the low byte.
using SlotColorRef = std::uint32_t;

enum PenSlotKind : std::int32_t {
    kSlotNone = 0,
    kSlotPen = 1,            // solid pen
    kSlotPenAndBrush = 2,    // solid pen and solid brush
    kSlotPenDash44 = 3,      // pen dashed 4-4 (in widths)
    kSlotPenDash22 = 4,      // pen dashed 2-2
    kSlotBrush = 5,          // solid brush
    kSlotPenAndHatch = 6,    // solid pen and forward-diagonal hatch brush
    kSlotVerticalHatch = 7,  // light-vertical hatch brush
};

struct PenSlot {
    std::int32_t kind = kSlotNone;
    platform::gfx::Argb color = 0xFF000000;  // base colour scaled by the brightness, opaque
    SlotColorRef baseColor = 0;
    float width = 1.0f;                      // layout units
};
