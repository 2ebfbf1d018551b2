#pragma once
// The marker shapes every display draws its indexes and pointers with:
// triangles, squares, circles, diamonds, stars and the autopilot index
// shapes. Coordinates are layout units in the graphics' current transform;
// angles are degrees, clockwise on screen, about the given point.
#include <array>

#include "platform/gfx/graphics.h"

// The marker-shape keyword values of the layouts (kMarkerShapeNames).
enum MarkShape : int {
    kMarkNone = 0,
    kMarkLine = 1,
    kMarkTriangle = 2,
    kMarkLineTriangle = 3,
    kMarkSquare = 4,
    kMarkCircle = 5,
    kMarkDiamond = 6,
    kMarkLongDiamond = 7,
    kMarkStar = 8,
    kMarkApShapeSmall = 9,
    kMarkApShapeBig = 10,
    kMarkApShapeSmallMirrored = 11,
    kMarkApShapeBigMirrored = 12,
    kMarkDoubleTriangle = 13,
    kMarkDoubleTriangleMirrored = 14,
    kMarkRectangle = 15,
};

// The point p turned by degrees about the centre c.
platform::gfx::PointF rotatePointAbout(platform::gfx::PointF p, platform::gfx::PointF c, float degrees);

void drawCircle(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, platform::gfx::PointF centre, float radius);
// Apex, then the base corners size x sin 60 above it: an equilateral triangle
// of side size pointing down at angle 0, turned by the angle about the apex.
std::array<platform::gfx::PointF, 3> triangleVertices(platform::gfx::PointF apex, float size, float angle);
void drawTriangle(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, platform::gfx::PointF apex, float size,
                  float angle);
void fillTriangle(platform::gfx::Graphics& g, const platform::gfx::Brush& brush, platform::gfx::PointF apex, float size,
                  float angle);
// A square of side 2 x half centred on the point.
void drawSquare(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, platform::gfx::PointF centre, float half);
void drawDiamond(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, platform::gfx::PointF centre, float half);
// Orientation 0: twice as wide as high; 1: twice as high as wide; other: square.
void drawLongDiamond(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, platform::gfx::PointF centre, float size,
                     int orientation);
void drawStar(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, platform::gfx::PointF centre, float size);
void drawDoubleTriangle(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, platform::gfx::PointF point,
                        float size, float angle);
void drawApShapeSmall(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, platform::gfx::PointF point,
                      float size, float angle);
void drawApShapeBig(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, platform::gfx::PointF point, float size,
                    float angle);

// The outline of a marker shape by its keyword value: the mirrored shapes are
// their plain shape turned by a further 180 degrees. LINE, LINE_TRIANGLE,
// RECTANGLE and NONE are drawn by the callers that know what they mean, so
// they draw nothing here (false).
bool drawMarkerShape(platform::gfx::Graphics& g, const platform::gfx::Pen& pen, int shape, platform::gfx::PointF point,
                     float size, float angle);
