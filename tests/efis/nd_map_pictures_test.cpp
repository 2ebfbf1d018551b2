// The aircraft's ND with its heavy map load (bench/nd_heavy_state.h: a
// 100-leg route, 200 map items, 30 traffic) while the aircraft flies, in ARC,
// ROSE NAV and PLAN: the map shows what the map clip lets through and no
// more. What the ND draws of the map without the clip lies wholly inside the
// map, it asks nothing to be drawn of what lies wholly outside, the picture is
// the one every call drawn through the clip in order gives, and the route
// shows in its colour along its legs as the map moves under the aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/nd_heavy_state.h"
#include "display/display_base.h"
#include "fm/flight_plan.h"
#include "platform/gfx/recorder.h"

namespace {

namespace gfx = platform::gfx;
using gfx::BoundsD;
using gfx::DrawRecord;
using gfx::PointD;
using gfx::RecordOp;
using nd_heavy_state::AircraftNdBench;

// The map's own pens and brushes: the route, the plan's waypoints and idents, the map items and theirs.
bool mapRecord(const DrawRecord& r) {
    for (int slot : {kNdPenWaypoint, kNdPenNextWaypoint, kNdPenActiveRoute, kNdPenInactiveRoute, kNdPenNavaid})
        if (r.pen.tag == slot) return true;
    for (int slot : {kNdPenWaypoint, kNdPenNextWaypoint, kNdPenNavaid})
        if (r.brush.tag == slot) return true;
    return false;
}

// The map as the ND's clip keeps it, in layout units: the compass circle, in
// ARC cut by the plan outline that runs down to the bottom edge behind the aircraft.
struct MapArea {
    PointD centre;
    double radius = 0;
    std::vector<PointD> outline;   // convex, clockwise on screen; empty outside ARC

    // How far inside the map a point is (negative outside).
    double depth(PointD p) const {
        double d = radius - std::hypot(p.x - centre.x, p.y - centre.y);
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const PointD a = outline[k], b = outline[(k + 1) % outline.size()];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            d = std::min(d, ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / length);
        }
        return d;
    }
};

MapArea mapArea(const NdDisplay& nd) {
    const NdModeLayout& m = nd.layout().modes[nd.mode()];
    MapArea area{{m.centre.x, m.centre.y}, m.radius, {}};
    if (nd.mode() == kNdArc) {
        const double cx = m.centre.x, cy = m.centre.y;
        for (PointD p : {PointD{-cx, -cy}, PointD{cx, -cy}, PointD{cx, -0.25 * cx}, PointD{0, 1000 - cy},
                         PointD{-cx, -0.25 * cx}})
            area.outline.push_back({p.x + cx, p.y + cy});
    }
    return area;
}

BoundsD inkBox(const DrawRecord& r) { return r.op == RecordOp::string ? r.text.layoutBox : r.layoutBox; }

std::array<PointD, 4> corners(const BoundsD& b) {
    return {PointD{b.minX, b.minY}, PointD{b.maxX, b.minY}, PointD{b.maxX, b.maxY}, PointD{b.minX, b.maxY}};
}

struct Flying {
    explicit Flying(int selector) : recorder(std::make_shared<gfx::Recorder>()) {
        nd = std::make_unique<AircraftNdBench>(selector, gfx::PixelFormat::rgb24, "", recorder);
        nd->picture->setLayoutSize(nd->display->sizeX(), nd->display->sizeY());
        nd_heavy_state::loadMap(*nd);
    }
    // The next frame the ND draws: it leaves some of the gauge's redraws out.
    gfx::RecordList frame() {
        for (int i = 0; i < 4; ++i) {
            nd->frame();
            if (recorder->size() > 0) break;
        }
        return recorder->records();
    }
    std::shared_ptr<gfx::Recorder> recorder;
    std::unique_ptr<AircraftNdBench> nd;
};

class NdMapPictures : public ::testing::TestWithParam<int> {};

TEST_P(NdMapPictures, WhatIsDrawnUnclippedLiesInsideTheMapAndNothingWhollyOutsideIsDrawn) {
    Flying flying(GetParam());
    const gfx::RecordList records = flying.frame();
    const MapArea area = mapArea(*flying.nd->display);
    const double scale = static_cast<double>(nd_heavy_state::kSide) / flying.nd->display->sizeX();
    // Half a pixel of antialiasing and the pixel rounding of the aliased clip.
    constexpr double kMargin = 1.5, kNear = 6.0;
    int unclipped = 0, clipped = 0;
    for (const DrawRecord& r : records) {
        if (!mapRecord(r)) continue;
        const BoundsD box = inkBox(r);
        ASSERT_TRUE(box.valid) << gfx::recordOpName(r.op);
        if (!r.clipped) {
            ++unclipped;
            if (r.op == RecordOp::path) {
                // The route's legs, each a figure of two points: each leg lies inside, with its width.
                const double reach = r.pen.deviceWidth / 2 / scale + kMargin;
                for (const PointD& p : r.layoutPoints) EXPECT_GE(area.depth(p), -reach) << "a route leg at " << p.x << ", " << p.y;
                continue;
            }
            for (PointD p : corners(box))
                EXPECT_GE(area.depth(p), -kMargin) << gfx::recordOpName(r.op) << " at " << p.x << ", " << p.y;
            continue;
        }
        ++clipped;
        // Some of it reaches into the map, or all but: the box's corner deepest inside, or its point nearest
        // the centre. The ND keeps what comes within a few units, for its pen's corners and the clip's pixels.
        double deepest = -1e9;
        for (PointD p : corners(box)) deepest = std::max(deepest, area.depth(p));
        const PointD nearest{std::clamp(area.centre.x, box.minX, box.maxX), std::clamp(area.centre.y, box.minY, box.maxY)};
        deepest = std::max(deepest, area.depth(nearest));
        EXPECT_GE(deepest, -kNear) << gfx::recordOpName(r.op) << " wholly outside the map, drawn all the same";
    }
    // Most of the map goes without the clip; the edge's share with it.
    EXPECT_GT(unclipped, 200);
    EXPECT_GT(clipped, 0);
    EXPECT_GT(unclipped, 3 * clipped);
}

TEST_P(NdMapPictures, TheRouteShowsInItsColourAlongItsLegs) {
    Flying flying(GetParam());
    const gfx::RecordList records = flying.frame();
    const MapArea area = mapArea(*flying.nd->display);
    const double scale = static_cast<double>(nd_heavy_state::kSide) / flying.nd->display->sizeX();
    // Smoothed, the route's straight legs go in one path (one inside the map, one across its
    // edge); aliased, as shipped, each leg is drawn in place as a line of its own.
    const bool smoothed = flying.nd->display->antiAliasing();
    int legs = 0, seen = 0, routePaths = 0, routeLines = 0;
    for (const DrawRecord& r : records) {
        if (r.pen.tag != kNdPenInactiveRoute) continue;
        ASSERT_EQ(r.op, smoothed ? RecordOp::path : RecordOp::line);
        ++(r.op == RecordOp::path ? routePaths : routeLines);
        for (std::size_t i = 0; i + 1 < r.devicePoints.size(); i += 2) {
            const PointD a = r.devicePoints[i], b = r.devicePoints[i + 1];
            const PointD middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
            if (std::hypot(b.x - a.x, b.y - a.y) < 20 || area.depth({middle.x / scale, middle.y / scale}) < 10)
                continue;
            ++legs;
            const gfx::Argb ink = flying.nd->picture->pixel(static_cast<int>(std::lround(middle.x)),
                                                             static_cast<int>(std::lround(middle.y)));
            if ((ink & 0xFFFFFF) == (r.pen.argb & 0xFFFFFF)) ++seen;
        }
    }
    if (smoothed) {
        EXPECT_GE(routePaths, 1);
        EXPECT_LE(routePaths, 2) << "one path inside the map, one across its edge";
    } else {
        EXPECT_GT(routeLines, 10);
    }
    EXPECT_GT(legs, 10);
    // The heavy map's waypoints stand close along the route: their symbols, idents and the (DECEL)
    // points' discs hide many legs' middles.
    EXPECT_GE(seen, legs / 3) << seen << " of " << legs;
}

TEST_P(NdMapPictures, TheMapMovesByAFractionOfAPixelFromFrameToFrame) {
    Flying flying(GetParam());
    const bool plan = GetParam() == NdDisplay::kEfisPlan;
    const double scale = static_cast<double>(nd_heavy_state::kSide) / flying.nd->display->sizeX();
    // A waypoint of the route; in PLAN, north up about a leg of the plan, the map holds
    // still and the aircraft symbol moves over it.
    auto shown = [&] {
        const gfx::RecordList records = flying.frame();
        if (plan) {
            for (const DrawRecord& r : records)
                if (r.pen.tag == kNdPenAircraft && !r.devicePoints.empty()) return r.devicePoints.front();
            return PointD{-1e9, -1e9};
        }
        const FlightPlanLeg& leg = flying.nd->fmgc.getActiveFlightPlan()->Legs[30];
        return PointD{leg.ScreenPosition[0] * scale, leg.ScreenPosition[1] * scale};
    };
    const PointD before = shown();
    const PointD after = shown();
    const double moved = std::hypot(after.x - before.x, after.y - before.y);
    EXPECT_GT(moved, 0.0);
    EXPECT_LT(moved, 2.0);
}

TEST_P(NdMapPictures, ThePassesShowThePictureOfEveryCallThroughTheClipInOrder) {
    // Without the drawing caches the ND draws every leg, symbol, label and traffic
    // of the map through its clip, one call each, in the order of the plans and the
    // map items; with them, as shipped, what is inside the map goes first without
    // the clip and the edge's share after. Only where symbols on the map's edge
    // overlap others, along the route's joins, and by the stamps' placement may the two differ.
    std::vector<gfx::Argb> pictures[2];
    for (bool caches : {false, true}) {
        DisplayBase::setDrawingCaches(caches);
        Flying flying(GetParam());
        flying.frame();
        const gfx::Surface& s = *flying.nd->picture;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) pictures[caches].push_back(s.pixel(x, y));
    }
    DisplayBase::setDrawingCaches(true);
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    std::size_t differing = 0, lit = 0;
    for (std::size_t i = 0; i < pictures[0].size(); ++i) {
        const gfx::Argb a = pictures[0][i], b = pictures[1][i];
        if ((a & 0xFFFFFF) != 0) ++lit;
        for (int shift : {16, 8, 0})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 16) {
                ++differing;
                break;
            }
    }
    EXPECT_GT(lit, pictures[0].size() / 10) << "a heavy map on both";
    // Repeated symbols and labels are blended from masks placed within 1/16
    // pixel, which turns the odd pixel of an aliased edge: the same bound as
    // the other displays' cached pictures.
    EXPECT_LE(differing, pictures[0].size() / 200) << differing << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Modes, NdMapPictures,
                         ::testing::Values(NdDisplay::kEfisArc, NdDisplay::kEfisRoseNav, NdDisplay::kEfisPlan));

}  // namespace
