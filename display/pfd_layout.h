/*
 * Holds the display's settings as plain data with no behaviour, so a default-constructed PfdLayout
 * is already a complete layout. The drawing methods of PfdDisplayBase read it as layout_ and turn
 * it into geometry when the display is resized. Many int members are switches or take values of
 * the keyword enumerations in pfd_slots.h, so a default such as hsiShape = 1 must be read together
 * with its enumeration. Default boxes and positions lie within 0 to 1000 on both axes, except the
 * -1000 ones.
 */
#pragma once
// What the "PFD" section of the layout says: every configuration value of the
// generic primary flight display, with the built-in defaults.
#include <array>
#include <cstdint>
#include <string>

#include "display/profile_readers.h"

struct PfdInfoItem {
    static constexpr std::size_t kTextMax = 19;
    std::int32_t display = 0;    // NEVER, ON_SIGNAL, ALWAYS (the radio and waypoint items)
    std::u16string label;
    std::u16string prefix;
    std::u16string suffix;
    std::u16string value;        // written each frame
    // The default lies outside the 0 to 1000 span of the other default coordinates, so an item
    // needs a configured position to appear among them.
    LayoutPoint position{-1000, -1000};
    float threshold = 0;         // the Mach item's InfoMachMin
    std::int32_t alignment = 2;
    std::int32_t decorated = 1;  // prefix + value + suffix, else the value alone
    std::int32_t shown = 1;
};

struct PfdUserMessage {
    static constexpr std::size_t kTextMax = 49;
    std::u16string label;
    LayoutPoint position{-1000, -1000};
    std::int32_t alignment = 2;
    std::int32_t enabled = 0;
};

// Which colours read "TRANSPARENT".
struct PfdTransparency {
    // The effect differs by flag. apArm and apEngage hide the autopilot index in that state, and
    // hsiBackground leaves the disc or tape unfilled, but cdiNeedle makes the deviation bar borrow
    // the course pointer's pen.
    int apArm = 0, apEngage = 0, bankIndicatorBackground = 0, flightDirectorBackground = 0,
        radioAltitudeBackground = 0, fmaBackground = 0, vsBackground = 0, markerBackground = 0, hsiBackground = 0,
        cdiNeedle = 0, obiFromToBackground = 0;
};

struct PfdLayout {
    PfdTransparency transparent;

    // Attitude.
    int attitudeShape = 1;
    LayoutBox attitudeBox{200, 200, 600, 600};
    LayoutPoint attitudeCenter{500, 500};
    int cornerRatio = 10;
    float pitchRange = 20;
    float bankRadius = 425;
    int bankIndexSize = 50;
    int bankUseTriangles = 1;
    float bankTriangleSize = 60;
    float digitOffset = 200;
    float ladderStep = 2.5f;
    float ladderSize10 = 80, ladderSize5 = 60, ladderSize2_5 = 40;
    int ladderOriented = 0;
    float ladderHeight = 10;
    float bankIndicatorSize = 60;
    int attitudeFrame = 0;
    int barShape = 2;
    int digitLocation = 3;
    float barWidth = 150;
    float barThickness = 20;
    float fdHeight = 150;
    float barPosition = 50;
    float fdWidth = 150;

    // Radio altitude and marker beacons.
    LayoutPoint radioAltitudePosition{500, 750};
    int radioAltitudeLimit = 1500;
    LayoutPoint markerPosition{-1000, -1000};

    // Speed.
    int maxSpeedShape = 3, minSpeedShape = 3;
    int speedTape = 1, speedWindow = 0, speedMode = 0;
    // Knots over the full tape height: 200 on a 600 high box gives 3 units per knot.
    int speedRange = 200;
    float speedBigTick = 40;
    int speedIndexShape = 3;
    float speedIndexSize = 40;
    // The lower end of the speed scale. Airspeed, limits and the autopilot target are raised to it
    // before drawing.
    float speedMin = 30;
    int speedStep = 5;
    float speedSmallTick = 20;
    // A set of anchor bits tested with &, not a plain enumeration. It decides the edge from which
    // the ticks grow and how the labels align.
    int speedTapeAlignment = 4;
    int speedVerticalLine = 1, speedBorderLines = 0;
    float speedScaleHeight = 15;
    float minSpeedWidth = 10, maxSpeedWidth = 10;
    // The window is a plain rectangle only when this and speedRollingDigits are both 0.
    int speedWindowTriangle = 40;
    int speedWindowAlignment = 2;
    int speedRollingDigits = 1, speedRollingHeight = 0, speedRollingStep = 1;
    LayoutBox speedTapeBox{0, 200, 180, 600};
    LayoutBox speedWindowBox{0, 450, 180, 100};
    int apSpeedShape = 2;

    // Altitude.
    int groundAspect = 1;
    float groundThickness = 1;
    int altitudeTape = 1, altitudeWindow = 1;
    int altitudeStep = 50;
    float altitudeBigTick = 40, altitudeSmallTick = 20;
    int altitudeVerticalLine = 1;
    int altitudeRange = 500;
    int altitudeLabels = 0;
    int altitudeLabelStep = 100, altitudeFrameStep = 1000;
    int altitudeBorderLines = 0;
    int altitudeGroundHeight = -1;
    int altitudeTapeAlignment = 2;
    float altitudeWindowTriangle = 40;
    int altitudeWindowAlignment = 2;
    int altitudeRollingDigits = 2;
    float altitudeRollingHeight = 0;
    int altitudeRollingStep = 10;
    LayoutBox altitudeTapeBox{820, 200, 110, 600};
    LayoutBox altitudeWindowBox{820, 450, 140, 100};
    int apAltitudeShape = 2;

    // Flight mode annunciator.
    int fma = 1, fmaColumns = 3, fmaLines = 2;
    LayoutBox fmaBox{100, 0, 700, 160};

    // ILS.
    int ilsDisplay = 1;
    int ilsScaleSize = 30;
    int ilsScaleShape = 5, ilsIndicatorShape = 6;
    LayoutBox ilsVerticalBox{800, 200, 100, 600};
    LayoutBox ilsHorizontalBox{200, 800, 600, 100};

    // Vertical speed.
    int vsDisplay = 1;
    double vsHighThreshold = 6500;
    int vsDigitsVisible = 1;
    int vsShape = 1;
    float vsBigTick = 30, vsSmallTick = 20;
    int vsRadialTicks = 1;
    float vsRadius = 100, vsLabelRadius = 150;
    LayoutBox vsBox{940, 200, 60, 600};
    int apVsShape = 2;

    // Heading and radio pointers.
    int hsiDisplay = 1;
    int hsiIndexShape = 3;
    float hsiIndexSize = 30;
    float hsiBigTick = 40, hsiSmallTick = 20, hsiVerySmallTick = 10;
    int hsiBorderLine = 0, hsiSmallDigits = 0;
    // Selects which geometry counts: the disc uses hsiCenter and hsiRadius, the tape uses
    // hsiTapeBox.
    int hsiShape = 1;
    LayoutPoint hsiCenter{500, 1000};
    float hsiRadius = 300, hsiLabelRadius = 350;
    int hsiTickOrientation = 0;
    int hsiIndex = 0;
    LayoutBox hsiTapeBox{200, 850, 600, 125};
    // Degrees across the whole tape width, but degrees to each side of the heading on the disc,
    // where 180 therefore covers the full circle.
    float hsiRange = 180;
    std::array<int, 3> arrowSize{10, 10, 10};      // VOR 1, VOR 2, ADF
    std::array<int, 3> arrowClosed{0, 0, 0};
    std::array<int, 3> arrowShape{4, 4, 4};
    std::array<int, 3> arrowSpacing{10, 10, 10};
    int obiCircleSize = 10, obiArrowSize = 10;
    int obiArrowClosed = 1;
    int obiArrowShape = 1;
    int obiArrowSpacing = 10;
    float obiFromToLocation = 0;
    int obiFromToSize = 0;
    int headingLineStyle = 0;
    // Positive is a display time after a change of the selected heading, negative means shown
    // while heading hold is on, and 0 means no line.
    float headingLineTime = 1;
    int apHeadingShape = 2;
    float apIndexSize = 40;

    // Information items and user messages.
    std::array<PfdInfoItem, 27> info;
    std::u16string baroStandardLabel = u"STD";
    int infoBaroFormat = 0;
    std::u16string baroInHgSuffix, baroMbSuffix;
    std::array<PfdUserMessage, 10> messages;
};
