#pragma once
// The radio-navigation needles of the compass displays: three bearing
// pointers (VOR 1, VOR 2, ADF) and the course pointer with its deviation
// dots, deviation bar and to/from triangle, drawn about the current origin.
#include <cstdint>

#include "platform/gfx/graphics.h"

// Needle arrow shapes: the layout's five (kNeedleArrowShapeNames) and the
// navigation display's standard pointer with an arrow-cap line.
enum NeedleShape : int {
    kNeedleNone = 0,
    kNeedleThin = 1,
    kNeedleDouble = 2,
    kNeedleThick = 3,
    kNeedleEnd = 4,
    kNeedleStandard = 5,
};

struct NavNeedleSet {
    std::int32_t antiAlias = 0;
    float length = 0;
    float angle1 = 0, angle2 = 0, courseAngle = 0, angle3 = 0;
    float deviation = 0;   // full scale +-1 = two dots
    float toFrom = 0;      // +1 to, -1 from, 0 none
    std::int32_t gpsDrivesCourse = 0;
    std::int32_t courseSignal = 0;
    std::int32_t shown1 = 0, shown2 = 0, courseShown = 0, shown3 = 0;
    float headSize1 = 0, headSize2 = 0, headSize3 = 0, courseHeadSize = 0;
    std::int32_t closed1 = 0, closed2 = 0, closed3 = 0, courseClosed = 0;
    std::int32_t shape1 = 0, shape2 = 0, shape3 = 0, courseShape = 0;
    float halfWidth1 = 0, halfWidth2 = 0, halfWidth3 = 0, courseHalfWidth = 0;
    float dotRadius = 0;
    float toFromSide = 0;
    float toFromDistance = 0;   // in needle lengths from the centre
    std::int32_t toFromOutline = 0;
    // Not owned.
    const platform::gfx::Pen* dotPen = nullptr;
    platform::gfx::Pen* pen1 = nullptr;
    const platform::gfx::Brush* toFromBrush = nullptr;
    platform::gfx::Pen* pen2 = nullptr;
    platform::gfx::Pen* pen3 = nullptr;
    platform::gfx::Pen* coursePen = nullptr;
    const platform::gfx::Pen* deviationBarPen = nullptr;
};

// One bearing pointer turned by the angle, in a container of its own. The
// STANDARD shape borrows the pen's arrow cap and gives it back flat.
void drawNeedleArrow(platform::gfx::Graphics& g, platform::gfx::Pen& pen, bool antiAlias, float length, float angle,
                     bool closedHead, int shape, float headSize, float halfWidth);
// The four course-deviation dots, half and a quarter needle length either side.
void drawDeviationDots(platform::gfx::Graphics& g, const NavNeedleSet& set);
void drawNavNeedles(platform::gfx::Graphics& g, const NavNeedleSet& set);
