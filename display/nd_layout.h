#pragma once
// What the "ND" layout section gives the navigation display: the settings
// kept once per display mode, the needles, the overlays, the information
// items and the user messages, with the geometry laid out from them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/nd_slots.h"
#include "display/profile_readers.h"
#include "platform/gfx/geometry.h"

struct NdModeLayout {
    float bigTick = 40, smallTick = 20, verySmallTick = 0;
    LayoutPoint centre{500, 1000};
    float radius = 300, labelRadius = 350;
    int aircraftShape = 1;   // pointer shapes: NONE, THIN, THICK, TRIANGLE
    int borderLine = 0, rangeLine = 0;
    int rings = 2, firstLabelledRing = 1, lastRing = 1;
    int rangeDigits = 0;
    float rangeDigitAngle = 0;
    int rangeDigitRotating = 0;
    LayoutPoint rangeDigitOffset{};   // x alone when rotating
    int rangeDigitMirrored = 0;
    float fixIndexSize = 30;
    int fixIndexShape = 2;
    int window = 1;
    LayoutBox windowBox{450, 650, 100, 50};
    float windowTriangle = 30;
    std::vector<platform::gfx::PointF> clipZone;   // at most 100 points
    // Laid out on the first draw after a configuration or resize.
    platform::gfx::PointF windowCentre{};
    std::array<platform::gfx::PointF, 8> windowOutline{};
};

struct NdNeedleLayout {
    int size = 10, closed = 1, shape = 1, spacing = 10;
};

struct NdInfoItem {
    static constexpr std::size_t kTextMax = 19;
    int display = 2;   // NEVER, ON_SIGNAL, ALWAYS
    std::u16string prefix, suffix, value;
    LayoutPoint position{-1000, -1000};
    int alignment = 0x02;
    int framed = 1;
    int visible = 1;
};

struct NdUserMessage {
    static constexpr std::size_t kTextMax = 49;
    std::u16string label;
    LayoutPoint position{-1000, -1000};
    int alignment = 0x02;
    int shown = 0;
};

struct NdLayout {
    int apArmTransparent = 0, apEngageTransparent = 0;
    int apIndexShape = 13;
    float apIndexSize = 40;
    int planModeAvailable = 1;
    int rotatingNumbers = 0;
    int smallDigits = 0;
    int headingIndexShape = 2;
    float headingIndexSize = 30;
    int headingIndexOutline = 0;
    int tickOrientation = 0;   // INTERIOR, EXTERIOR
    float aircraftSymbolSize = 40;
    int headingLineStyle = 0;
    double headingLineTime = 1.0;
    int arcVisibleRange = 180;
    // VOR 1, VOR 2, ADF, course.
    std::array<NdNeedleLayout, 4> needles{};
    int obiCircleSize = 10;
    float obiFromToLocation = 0.3f;
    int obiFromToSize = 10;
    int obiFromToOutline = 0;
    std::array<NdModeLayout, kNdModes> modes{};
    int rangeBackgroundTransparent = 0;
    int planFixIndexDisplay = 1;
    int trackIndexShape = 2;
    int trackIndexSize = 20;
    int trackIndexOutline = 0;
    LayoutPoint windCentre{-1000, -1000};
    float windRadius = 15;
    LayoutPoint windPosition{-1000, -1000};
    std::u16string windDirSuffix, windSpeedSuffix;
    int flightPlanVisible = 1;
    std::u16string noPlanMessage = u"NO FP";
    LayoutPoint noPlanPosition{-1000, -1000};
    int waypointShape = 8;
    float waypointSize = 30;
    LayoutPoint waypointLabelOffset{-1000, -1000};
    float altitudeArcAngle = 60;
    int ilsDisplay = 1;
    int ilsBackgroundTransparent = 0;
    int ilsScaleSize = 30, ilsScaleShape = 5, ilsIndicatorShape = 6;
    LayoutBox ilsVerticalBox{800, 200, 100, 600}, ilsHorizontalBox{200, 800, 600, 100};
    std::array<NdInfoItem, kNdInfoItems> info{};
    std::array<NdUserMessage, kNdUserMessages> messages{};
    // Traffic.
    int tcasDisplay = 0, tcasArrow = 1, tcasAltitudeDifference = 1, tcasShape = 6;
    char16_t tcasUpArrow = 225, tcasDownArrow = 226;
    float tcasSymbolSize = 15;
    int tcasLowerLimit = 0, tcasUpperLimit = 0;
    float tcasRangeMax = 40, tcasNearDistance = 9, tcasDangerDistance = 4, tcasMinimumHeight = 0;
};
