// What the shared drawing routines put on a recording canvas: the vertices
// of every marker shape, the ILS index in its half-index mode, the needle
// shapes, and text placed by anchor codes and on a baseline.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "display/aligned_text.h"
#include "display/ils_scales.h"
#include "display/layout_keywords.h"
#include "display/line_lists.h"
#include "display/marker_shapes.h"
#include "display/nav_needles.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/recorder.h"
#include "tests/platform/gfx_test_support.h"

namespace {

namespace gfx = platform::gfx;
using gfx::PointF;
using gfx::RecordOp;

// Height of an equilateral triangle with side 1. A side of 20 gives 17.32, which is how far the
// triangle's base lies from its point in the checks below.
constexpr double kSin60 = 0.8660254;

// Each test gets its own recorder, surface and canvas, so no record passes from one test to the
// next. The drawing routines under test draw on g, and the checks read the records back through
// recorder.
class PrimitivesTest : public gfxtest::GfxTest {
protected:
    // The order matters: the surface is handed the recorder when it is built, and the canvas is
    // built on the finished surface.
    PrimitivesTest() {
        recorder = std::make_shared<gfx::Recorder>();
        surface = std::make_unique<gfx::Surface>(1000, 1000, gfx::PixelFormat::rgb24, "primitives",
                                                 gfx::CanvasMode::record, recorder);
        g = std::make_unique<gfx::Graphics>(*surface);
        // The tags end up in the records, so a check can tell which pen drew a shape: 7 for pen, 8
        // for other.
        pen.setTag(7);
        other.setTag(8);
    }
    // The vertices of the one polygon drawn, in the caller's units.
    std::vector<PointF> polygon() const {
        // A wrong count is reported with EXPECT because ASSERT can't be used in a function that
        // returns a value. With no polygon the result is empty, and expectPoints then fails on the
        // size.
        auto drawn = recorder->find(RecordOp::polygon);
        EXPECT_EQ(drawn.size(), 1u);
        return drawn.empty() ? std::vector<PointF>{} : drawn[0].localPoints;
    }
    // Compares vertex by vertex, so the starting point and the direction round the outline count
    // too. The size check comes first because the loop indexes both lists; when it fails, it
    // leaves this helper but not the calling test.
    static void expectPoints(const std::vector<PointF>& got, const std::vector<PointF>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << "vertex " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << "vertex " << i;
        }
    }

    // Members are destroyed in reverse order, so the canvas goes before the surface it draws on.
    std::shared_ptr<gfx::Recorder> recorder;
    std::unique_ptr<gfx::Surface> surface;
    std::unique_ptr<gfx::Graphics> g;
    gfx::Pen pen{0xFFFFFFFF, 1};
    gfx::Pen other{0xFF00FF00, 1};
};

// Here y grows downward. At angle 0 the point stays at (100, 100) and the base lies above it at y
// = 100 - 17.32 = 82.68. Half a turn puts the base at 117.32 and swaps its ends, so vertex 1 moves
// from x 90 to x 110.
TEST_F(PrimitivesTest, TrianglePointsDownAtZeroAndUpAtHalfTurn) {
    const auto down = triangleVertices({100, 100}, 20, 0);
    EXPECT_FLOAT_EQ(down[0].y, 100);
    EXPECT_NEAR(down[1].x, 90, 1e-4);
    EXPECT_NEAR(down[1].y, 100 - kSin60 * 20, 1e-4);
    EXPECT_NEAR(down[2].x, 110, 1e-4);
    EXPECT_NEAR(down[2].y, 100 - kSin60 * 20, 1e-4);
    const auto up = triangleVertices({100, 100}, 20, 180);
    EXPECT_NEAR(up[1].y, 100 + kSin60 * 20, 1e-4);
    EXPECT_NEAR(up[2].y, 100 + kSin60 * 20, 1e-4);
    EXPECT_NEAR(up[1].x, 110, 1e-4);
}

// Every outline the marker-shape keywords name, at (100, 100) with size 10, angle 0.
TEST_F(PrimitivesTest, MarkerShapeVertices) {
    // For most outlines s is the distance from the centre to the edge, but for the triangle it is
    // the full side, so its base reaches just 5 to each side.
    const float x = 100, y = 100, s = 10;
    struct Case {
        int shape;
        std::vector<PointF> vertices;
    };
    const std::vector<Case> cases{
        {kMarkTriangle, {{x, y}, {x - 5, y - float(kSin60 * s)}, {x + 5, y - float(kSin60 * s)}}},
        {kMarkDiamond, {{x, y - s}, {x + s, y}, {x, y + s}, {x - s, y}}},
        {kMarkLongDiamond, {{x, y - s}, {x + 2 * s, y}, {x, y + s}, {x - 2 * s, y}}},
        {kMarkStar, {{x - 2, y - 2}, {x, y - s}, {x + 2, y - 2}, {x + s, y}, {x + 2, y + 2}, {x, y + s}, {x - 2, y + 2}, {x - s, y}}},
        {kMarkDoubleTriangle, {{x - s, y}, {x + s, y}, {x + s, y - s}, {x, y}, {x - s, y - s}}},
        {kMarkApShapeSmall, {{x - s, y}, {x + s, y}, {x + s, y - 5}, {x + 5, y - 5}, {x, y}, {x - 5, y - 5}, {x - s, y - 5}}},
        {kMarkApShapeBig, {{x - s, y}, {x + s, y}, {x + s, y - s}, {x + 3, y - s}, {x, y - 6}, {x - 3, y - s}, {x - s, y - s}}},
        // Mirrored: the same turned half a turn about the point.
        {kMarkApShapeSmallMirrored, {{x + s, y}, {x - s, y}, {x - s, y + 5}, {x - 5, y + 5}, {x, y}, {x + 5, y + 5}, {x + s, y + 5}}},
        {kMarkDoubleTriangleMirrored, {{x + s, y}, {x - s, y}, {x - s, y + s}, {x, y}, {x + s, y + s}}},
    };
    for (const Case& c : cases) {
        // polygon() expects exactly one polygon on the recorder, so the previous shape has to go
        // first.
        recorder->clear();
        // A shape that isn't drawn ends the test here with its name, before its missing vertices
        // are looked at.
        ASSERT_TRUE(drawMarkerShape(*g, pen, c.shape, {x, y}, s, 0)) << kMarkerShapeNames[c.shape];
        SCOPED_TRACE(kMarkerShapeNames[c.shape]);
        expectPoints(polygon(), c.vertices);
        EXPECT_EQ(recorder->find(RecordOp::polygon)[0].pen.tag, 7);
    }
    recorder->clear();
    drawMarkerShape(*g, pen, kMarkSquare, {x, y}, s, 0);
    // Square and circle are recorded as a rect and an ellipse, not as polygons, so they can't go
    // in the table. Size 10 is the half side or radius: the box runs from 100 - 10 = 90 and is 20
    // wide.
    auto square = recorder->find(RecordOp::rect);
    ASSERT_EQ(square.size(), 1u);
    EXPECT_FLOAT_EQ(square[0].localRect.x, 90);
    EXPECT_FLOAT_EQ(square[0].localRect.width, 20);
    recorder->clear();
    drawMarkerShape(*g, pen, kMarkCircle, {x, y}, s, 0);
    auto circle = recorder->find(RecordOp::ellipse);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_FLOAT_EQ(circle[0].localRect.x, 90);
    EXPECT_FLOAT_EQ(circle[0].localRect.height, 20);
    // The shapes a caller draws in its own way draw nothing here.
    recorder->clear();
    // The false result tells the caller that nothing was drawn. The empty recorder checks that
    // this is true, as a shape drawn here and again by the caller would appear twice.
    for (int shape : {kMarkNone, kMarkLine, kMarkLineTriangle, kMarkRectangle})
        EXPECT_FALSE(drawMarkerShape(*g, pen, shape, {x, y}, s, 0));
    EXPECT_EQ(recorder->size(), 0u);
}

TEST_F(PrimitivesTest, TurnedShapesTurnAboutTheirPoint) {
    // Vertex 6 is the last one of the outline, at (90, 90) before the turn. With y growing
    // downward, a quarter turn clockwise takes the offset (-10, -10) to (10, -10).
    drawApShapeBig(*g, pen, {100, 100}, 10, 90);
    // (x - s, y - s) turned a quarter clockwise about (x, y) is (x + s, y - s).
    expectPoints({polygon()[6]}, {{110, 90}});
    recorder->clear();
    // With 1 as the last argument the long axis stands upright: 20 up and down, 10 to each side.
    // With 2, below, both half axes are 10 and the shape equals the plain diamond.
    drawLongDiamond(*g, pen, {100, 100}, 10, 1);
    expectPoints(polygon(), {{100, 80}, {110, 100}, {100, 120}, {90, 100}});
    recorder->clear();
    drawLongDiamond(*g, pen, {100, 100}, 10, 2);
    expectPoints(polygon(), {{100, 90}, {110, 100}, {100, 110}, {90, 100}});
}

TEST_F(PrimitivesTest, LineListsMirrorAndStopAtTheirCount) {
    // Four floats make a segment, so ten hold two whole ones. The last pair, 99 and 99, is a start
    // without an end, and reading on for its end would run past the array.
    const float segments[] = {0, 0, 10, 0, 20, 5, 30, 5, 99, 99};
    drawLineSegments(*g, pen, segments, 10, 1, {100, 0}, {50, 0});
    auto lines = recorder->find(RecordOp::line);
    // Three segments by the count rule; the third has only two floats and is left out.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].localPoints[0].x, 150);   // 50 - 0 + 100
    EXPECT_FLOAT_EQ(lines[0].localPoints[1].x, 140);
    // Mirror mode 1 changes x alone: the second segment keeps its y of 5.
    EXPECT_FLOAT_EQ(lines[1].localPoints[0].y, 5);
    recorder->clear();
    const float points[] = {0, 0, 10, 10, 20, 0};
    // Mirror mode 2 flips y instead: 100 - 0 = 100 and 100 - 10 = 90. Six floats are three points
    // and give two joined lines, the second starting where the first ends.
    drawPolyline(*g, pen, points, 6, 2, {0, 100});
    lines = recorder->find(RecordOp::line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].localPoints[0].y, 100);
    EXPECT_FLOAT_EQ(lines[1].localPoints[0].y, 90);
    recorder->clear();
    // One point has no line to draw, and a count of 0 has no points at all, so both calls must
    // leave the recorder empty.
    drawPolyline(*g, pen, points, 2, 0, {});
    drawLineSegments(*g, pen, points, 0, 0, {}, {});
    EXPECT_EQ(recorder->size(), 0u);
}

TEST_F(PrimitivesTest, IlsScaleHalfIndexOnlyAtTheEndOfTravel) {
    // Full deviation is two spacings from the centre: 1.0 puts the index at 500 + 2 x 40 = 580,
    // and 0.5 puts it at 540. Marks and index differ in both shape and pen, so the checks can pick
    // out either one.
    IlsScaleStyle style;
    style.spacing = 40;
    style.centre = {500, 500};
    style.markShape = kMarkCircle;
    style.indexShape = kMarkDiamond;
    style.scalePen = &pen;
    style.indexPen = &other;
    style.size = 10;
    style.halfIndexOnly = true;

    // The true asks for the upright scale, where the index moves along y; false, further down,
    // gives the level one, where it moves along x.
    drawIlsScale(*g, style, true, 1.0);
    // Four marks of radius 7 and the centre line, all with the scale pen.
    auto marks = recorder->find(RecordOp::ellipse);
    // The index is a diamond, so the ellipses are the marks alone. The first is the topmost, two
    // spacings up: its box starts at 500 - 80 - 7 = 413.
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_FLOAT_EQ(marks[0].localRect.width, 14);
    EXPECT_FLOAT_EQ(marks[0].localRect.y, 500 - 80 - 7);
    auto index = recorder->withPenTag(8);
    ASSERT_EQ(index.size(), 2u) << "the half diamond toward the end: two lines";
    // At two dots down (580): lines from (500, 590) to (490, 580) and (510, 580).
    for (const auto& line : index) {
        EXPECT_FLOAT_EQ(line.localPoints[0].x, 500);
        EXPECT_FLOAT_EQ(line.localPoints[0].y, 590);
        EXPECT_FLOAT_EQ(line.localPoints[1].y, 580);
    }
    recorder->clear();
    // On the level scale -1.0 puts the index at x = 500 - 80 = 420, and the half diamond points
    // outward to 420 - 10 = 410.
    drawIlsScale(*g, style, false, -1.0);
    index = recorder->withPenTag(8);
    ASSERT_EQ(index.size(), 2u);
    EXPECT_FLOAT_EQ(index[0].localPoints[0].x, 410);   // the far vertex, left of 420
    recorder->clear();
    drawIlsScale(*g, style, true, 0.5);
    EXPECT_TRUE(recorder->withPenTag(8).empty()) << "no index short of the end of travel";
    recorder->clear();
    // Without the half-index mode the same deviation draws the whole diamond, as one polygon about
    // (500, 540).
    style.halfIndexOnly = false;
    drawIlsScale(*g, style, true, 0.5);
    expectPoints(polygon(), {{500, 530}, {510, 540}, {500, 550}, {490, 540}});
}

// A set with every pointer shown, lengths 100, heads 10.
NavNeedleSet needleSet(gfx::Pen& p1, gfx::Pen& p2, gfx::Pen& p3, gfx::Pen& course, const gfx::Pen& dots) {
    // The set keeps the addresses of the pens, so the caller's pens must outlive its use. The
    // deviation bar shares the course pen, so both appear under one tag in the checks.
    NavNeedleSet n;
    n.length = 100;
    n.shown1 = n.shown2 = n.shown3 = n.courseShown = 1;
    n.headSize1 = n.headSize2 = n.headSize3 = n.courseHeadSize = 10;
    n.halfWidth1 = n.halfWidth2 = n.halfWidth3 = 4;
    n.pen1 = &p1;
    n.pen2 = &p2;
    n.pen3 = &p3;
    n.coursePen = &course;
    n.dotPen = &dots;
    n.deviationBarPen = &course;
    n.dotRadius = 5;
    n.toFromSide = 12;
    // A share of the needle length: 0.3 x 100 puts the to/from tip 30 from the centre.
    n.toFromDistance = 0.3f;
    n.toFromOutline = 1;
    return n;
}

TEST_F(PrimitivesTest, NeedleShapes) {
    struct Case {
        int shape;
        bool closed;
        RecordOp op;
        // count covers the records of kind op, total covers all records, so a stray extra shape
        // fails too. A closed THIN needle has one polygon for its head and two records in all,
        // because its shaft is still a line.
        std::size_t count;
        std::size_t total;
    };
    // THIN: shaft and open head (two sides); DOUBLE: two shafts and the head;
    // THICK: one ten-point outline; END: the head alone; STANDARD: one line with an arrow cap.
    const std::vector<Case> cases{
        {kNeedleThin, false, RecordOp::line, 3, 3},  {kNeedleThin, true, RecordOp::polygon, 1, 2},
        {kNeedleDouble, false, RecordOp::line, 4, 4}, {kNeedleThick, false, RecordOp::polygon, 1, 1},
        {kNeedleEnd, false, RecordOp::line, 2, 2},    {kNeedleStandard, false, RecordOp::line, 1, 1},
    };
    for (const Case& c : cases) {
        recorder->clear();
        drawNeedleArrow(*g, pen, false, 100, 0, c.closed, c.shape, 10, 4);
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(recorder->find(c.op).size(), c.count);
        EXPECT_EQ(recorder->size(), c.total);
        // The arrow cap is set on the caller's own pen. Left there, it would put an arrow on the
        // next line drawn with that pen.
        EXPECT_EQ(pen.endCap(), gfx::LineCap::flat) << "the cap goes back to flat";
    }
    recorder->clear();
    drawNeedleArrow(*g, pen, false, 100, 0, false, kNeedleStandard, 10, 4);
    // The record keeps the pen as it was at the moment of drawing, so the arrow cap still shows
    // here although the pen has its flat cap back.
    EXPECT_EQ(recorder->records()[0].pen.endCap, 20);
    recorder->clear();
    drawNeedleArrow(*g, pen, false, 100, 0, false, kNeedleThick, 10, 4);
    // The needle is drawn about the origin with its tip toward negative y. Vertex 2 lies at (4,
    // -93), 4 being the half width passed in; vertex 4 lies on the axis, on the other side of the
    // centre.
    expectPoints({polygon()[2], polygon()[4]}, {{4, 7 - 100}, {0, 69}});
    // Turned a quarter, the tip of a THIN needle stands right of the centre.
    recorder->clear();
    drawNeedleArrow(*g, pen, false, 100, 90, false, kNeedleThin, 10, 4);
    // Device points include whatever transform the needle was drawn under. The needle is 100 long,
    // so after a quarter turn its tip has x = 100.
    EXPECT_NEAR(recorder->records()[1].devicePoints[1].x, 100, 1e-3);
}

TEST_F(PrimitivesTest, NavNeedlesSkipHiddenShapesAndDrawTheCoursePointer) {
    // One tag for each pen lets the checks count the records of each needle apart. The dots take
    // the fixture's pen, with tag 7.
    gfx::Pen p1(0xFFFF0000, 1), p2(0xFF00FF00, 1), p3(0xFF0000FF, 1), course(0xFFFFFF00, 1);
    p1.setTag(1);
    p2.setTag(2);
    p3.setTag(3);
    course.setTag(4);
    NavNeedleSet n = needleSet(p1, p2, p3, course, pen);
    n.shape1 = kNeedleNone;   // shown, but with no shape
    n.shape2 = kNeedleThin;
    n.shape3 = kNeedleEnd;
    n.courseShape = kNeedleThin;
    n.courseSignal = 1;
    // The bar is looked for at x = 0.5 x 2 x 25 = 25: half of a full deviation of two dot
    // spacings.
    n.deviation = 0.5f;
    n.toFrom = 1;
    drawNavNeedles(*g, n);
    EXPECT_TRUE(recorder->withPenTag(1).empty());
    EXPECT_EQ(recorder->withPenTag(2).size(), 3u);
    EXPECT_EQ(recorder->withPenTag(3).size(), 2u);
    // Course: two shafts, the deviation bar, the to/from outline and an open head.
    auto coursePen = recorder->withPenTag(4);
    // Two shafts, one bar and the two sides of the open head make five lines. The to/from outline
    // is a polygon and is counted apart.
    EXPECT_EQ(coursePen.find(RecordOp::line).size(), 5u);
    auto toFrom = coursePen.find(RecordOp::polygon);
    ASSERT_EQ(toFrom.size(), 1u);
    expectPoints({toFrom[0].localPoints[0]}, {{0, -30}});
    // The tip is at y = -30 and the base at -30 + 10.39 = -19.61, nearer the centre, so the
    // outline points away from it.
    EXPECT_NEAR(toFrom[0].localPoints[1].y, kSin60 * 12 - 30, 1e-3);
    auto bar = coursePen.find(RecordOp::line).near({25, 50}, 0.01, false);
    EXPECT_EQ(bar.size(), 1u) << "the deviation bar at half a dot spacing times two";
    EXPECT_EQ(recorder->withPenTag(7).find(RecordOp::ellipse).size(), 4u) << "four deviation dots";

    recorder->clear();
    // Signal and deviation are still set, so it is the END shape that drops the shafts, the bar
    // and the dots.
    n.toFrom = 0;
    n.courseShape = kNeedleEnd;
    drawNavNeedles(*g, n);
    coursePen = recorder->withPenTag(4);
    EXPECT_EQ(coursePen.size(), 2u) << "END: the course head only";
    EXPECT_TRUE(coursePen.find(RecordOp::polygon).empty());
    EXPECT_TRUE(recorder->withPenTag(7).empty());
}

TEST_F(PrimitivesTest, AnchorCodesSetTheFormat) {
    using A = gfx::StringAlignment;
    // Some codes name two places on one axis: right wins over centre, and bottom wins over middle.
    // Baseline gives near, as top does, because the alignment has no value for it.
    struct Case {
        int code;
        A across, down;
    };
    const std::vector<Case> cases{
        {kAnchorLeft | kAnchorTop, A::near, A::near},      {kAnchorRight | kAnchorTop, A::far, A::near},
        {kAnchorCenter, A::center, A::near},               {kAnchorCenter | kAnchorMiddle, A::center, A::center},
        {kAnchorRight | kAnchorBottom, A::far, A::far},    {kAnchorLeft | kAnchorBaseline, A::near, A::near},
        {kAnchorRight | kAnchorCenter, A::far, A::near},   {kAnchorBottom | kAnchorMiddle, A::near, A::far},
    };
    gfx::StringFormat format;
    for (const Case& c : cases) {
        // Start from values other than near, so a code that stands for near passes only if the
        // call really writes it and doesn't keep what the case before left.
        format.setAlignment(A::center);
        format.setLineAlignment(A::far);
        setStringFormatAnchor(format, c.code);
        EXPECT_EQ(format.alignment(), c.across) << c.code;
        EXPECT_EQ(format.lineAlignment(), c.down) << c.code;
    }
}

TEST_F(PrimitivesTest, AlignedTextStandsOnItsBaseline) {
    gfx::Font font(gfx::FontFamily(u"Courier"), 75);
    gfx::SolidBrush brush(0xFFFFFFFF);
    gfx::StringFormat format;
    // Right-aligned and centred on the line: the first setting must reach the drawn text, while
    // the second must give way to the baseline.
    format.setAlignment(gfx::StringAlignment::far);
    format.setLineAlignment(gfx::StringAlignment::center);
    drawAlignedText(*g, u"NEG", 3, font, {400, 300}, &format, brush);
    auto text = recorder->find(RecordOp::string);
    ASSERT_EQ(text.size(), 1u);
    // 75 x 1901 / 2048 = 69.62 above the baseline, drawn top-aligned, right-aligned as asked.
    EXPECT_NEAR(text[0].text.point.y, 300 - 69.62, 0.01);
    // The text is drawn top-aligned from a point moved up by the ascent, 300 - 69.62 = 230.38, so
    // the baseline falls on y = 300. Centring on the line as well would shift it again.
    EXPECT_EQ(text[0].text.lineAlignment, static_cast<int>(gfx::StringAlignment::near));
    EXPECT_EQ(text[0].text.alignment, static_cast<int>(gfx::StringAlignment::far));
    EXPECT_EQ(format.lineAlignment(), gfx::StringAlignment::center) << "the caller's format is left alone";
    recorder->clear();
    // The baseline code must lead to the same height as drawAlignedText.
    drawAnchoredText(*g, u"A", 1, font, {400, 300}, kAnchorCenter | kAnchorBaseline, format, brush);
    EXPECT_NEAR(recorder->find(RecordOp::string)[0].text.point.y, 300 - 69.62, 0.01);
    recorder->clear();
    drawAnchoredText(*g, u"A", 1, font, {400, 300}, kAnchorCenter | kAnchorMiddle, format, brush);
    // Without the baseline code the point isn't moved: y stays 300, and centring is left to the
    // format.
    EXPECT_FLOAT_EQ(recorder->find(RecordOp::string)[0].text.point.y, 300);
}

}  // namespace
