#pragma once
// One MCDU page as a record of texts and flags, and the page numbers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fm/wide_field.h"

class McduDisplay;

// A line-select key's operation: a member of the display that receives the
// field index (L1 = 0 ... R6 = 11). Null is an empty slot: the key does nothing.
using LineSelectHandler = void (McduDisplay::*)(int field);

// The page numbers; the value is the index of the page record (0 is never shown).
enum McduPageId : int {
    kPageNone = 0,
    kPageMcduMenu = 1,
    kPageAircraftStatus = 2,
    kPageWaypoint = 3,
    kPageNavaid = 4,
    kPageRunway = 5,
    kPageRoute = 6,
    kPageStoredRoute = 7,
    kPageNewRoute = 8,
    kPageRouteSelection = 9,
    kPageInitA = 10,
    kPageInitB = 11,
    kPageWind = 12,
    kPageRadioNav = 13,
    kPageDuplicateNames = 14,
    kPagePerfTakeOff = 15,
    kPagePerfClimb = 16,
    kPagePerfCruise = 17,
    kPagePerfDescent = 18,
    kPagePerfApproach = 19,
    kPageDescentForecast = 20,
    kPagePerfGoAround = 21,
    kPageFlightPlan = 22,
    kPageUnused23 = 23,
    kPageLateralRevision = 24,
    kPageVerticalRevision = 25,
    kPageDeparture = 26,
    kPageArrival = 27,
    kPageDataIndex = 28,
    kPageProgress = 29,
    kPageDirectTo = 30,
    kPageFuelPrediction = 31,
    kPageHold = 32,
};
inline constexpr int kMcduPageCount = 33;
inline constexpr int kMcduFieldCount = 12;
inline constexpr int kMcduRowCount = 6;

// Wide texts of the records: 200 characters with the terminator, labels 400.
inline constexpr std::size_t kMcduTextCapacity = 200;
inline constexpr std::size_t kMcduLabelCapacity = 400;
using McduText = char16_t[kMcduTextCapacity];
using McduLabel = char16_t[kMcduLabelCapacity];

struct McduPage {
    McduText title;
    McduText data[kMcduFieldCount];
    McduLabel labels[kMcduFieldCount];
    std::int32_t labelCentred[kMcduFieldCount];
    std::int32_t labelArrows[kMcduFieldCount];
    std::int32_t bracket[kMcduFieldCount];
    std::int32_t small[kMcduFieldCount];
    std::int32_t composite[kMcduFieldCount];
    std::int32_t dataColour[kMcduFieldCount];
    std::int32_t labelColour[kMcduFieldCount];
    LineSelectHandler handlers[kMcduFieldCount];
    std::int32_t entered[kMcduFieldCount];
    std::int32_t mandatory[kMcduFieldCount];
    std::int32_t subPageIndex;
    std::int32_t subPageCount;
    McduText pageMessage;
    std::int32_t scrollFlags;   // bit 0: the up arrow scrolls, bit 1: the down arrow
    std::int32_t scrollOffset;
    std::int32_t lineValues[kMcduRowCount];
};
