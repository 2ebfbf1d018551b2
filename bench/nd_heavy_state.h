#pragma once
// The aircraft's navigation display at 1024 x 1024 on the Cairo back end in
// its heavy states, as the benchmarks time it and the cached-drawing picture
// test compares it: laid out by the cockpit's data file, the IRS aligned,
// both VOR needles and the course pointer, 40 NM selected, in the air at
// 420 kt on a true heading of about 143 degrees (magnetic 142); with loadMap,
// a 100-leg FMGC plan with constraints and pseudo points winding through the
// range, 200 map items of the four kinds with the EFIS buttons on, two tuned
// VORs and 30 traffic objects.
//
// Every frame() flies the aircraft one 1/18 s frame on (flyFrame): the map,
// the traffic and the compass move by a fraction of a pixel and turn by a
// fraction of a degree from one frame to the next, as on a flying display.
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/cockpit_section.h"
#include "bench/heavy_state_frame.h"
#include "bench/winding_route.h"
#include "efis/nd_display.h"
#include "fm/fmgc.h"
#include "fm/nav_item.h"
#include "frame/base/geodesy.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "host/traffic.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gfx/recorder.h"
#include "systems/autoflight_logic.h"
#include "tests/display/test_display.h"

namespace nd_heavy_state {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using display_test::Readings;

inline constexpr int kSide = 1024;

inline int benchSelector = NdDisplay::kEfisArc;
inline int readBenchSelector() { return benchSelector; }

class BenchAircraftNd : public NdDisplay {
public:
    ~BenchAircraftNd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    using NdDisplay::draw;
    std::span<const NavItem> mapItems() const override { return items; }
    SharedData shared{};
    std::vector<NavItem> items;
};

struct AircraftNdBench {
    // A 16-bit picture as the panel gives the ND, or the 24-bit one the benchmarks draw
    // into; with a recorder the picture also logs its calls, each frame's alone.
    // extraKeys: lines added to the layout's section ("MultiThreading=YES\r\n", say).
    explicit AircraftNdBench(int selector, gfx::PixelFormat format = gfx::PixelFormat::rgb24,
                             const std::string& extraKeys = "", std::shared_ptr<gfx::Recorder> recorder = nullptr)
        : gauge(kSide, kSide, format == gfx::PixelFormat::rgb24 ? platform::gauge::kImage24Bit : 0) {
        resetModuleLoad();
        Readings::install();
        host::parkAircraft(host.sim());
        auto& t = host.sim().tokens();
        for (auto [id, v] : {std::pair{token::kOnGround, 0.0}, {token::kAutopilotHeading, 157.0},
                             {token::kBodyVelocityZ, 420.0}})
            t.setDouble(id, v);
        const host::ParkedAircraft parked;
        flightStart = {parked.latitudeDegrees, parked.longitudeDegrees};
        setFlight(flightStart, kFlightHeading);
        SimVars::simFrameUpdate();
        host.sim().clock().set(1000.0);
        traffic.attach(host.sim());
        benchSelector = selector;
        // The cockpit's own reader comes back at the end, for a module loaded after this.
        cockpitSelector = NdDisplay::setEfisModeReader(readBenchSelector);
        picture = std::make_unique<gfx::Surface>(kSide, kSide, format, "ND.bench",
                                                 recorder ? gfx::CanvasMode::both : gfx::CanvasMode::pixels, recorder);
        gauge.show(*picture);
        fmgc.irsAlignment = 2;
        display = std::make_unique<BenchAircraftNd>();
        display->shared.setPointer(kSlotFmgc, &fmgc);
        display->shared.setPointer(kSlotAutoflightLogic, &autoflight);
        display->shared.setFloat(kSlotNdBrightness, 1.0f);
        display->shared.setFloat(kSlotNdRange, 40.0f);
        display->shared.setInt(kSlotLeftNavaidVor, 1);
        display->shared.setInt(kSlotRightNavaidVor, 1);
        display->shared.setInt(kSlotLsSwitch, 1);
        autoflight.setLateralMode(3);
        display->loadDisplayConfig(withSectionKeys(cockpitDataFileText(), "ND", extraKeys));
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
        for (int i = 0; i < 60; ++i) frame();   // through the power-up fade and the change messages
    }
    ~AircraftNdBench() {
        display.reset();
        NdDisplay::setEfisModeReader(cockpitSelector);
        Readings::remove();
        resetModuleLoad();
    }
    // One frame as the gauge's services run it, the aircraft a frame on.
    void frame() {
        {
            auto lock = display->sceneLock();
            flyFrame();
        }
        host.sim().clock().set(host.sim().clock().now() + kFrameSeconds);
        if (picture->recorder()) picture->recorder()->clear();
        stepHeavyStateFrame(*display, gauge);
    }
    // The readings of the next frame without its draw, for a loop that times
    // the draw alone: the aircraft a frame on, the clocks, the host readings.
    void nextFrameReadings() {
        auto lock = display->sceneLock();
        flyFrame();
        host.sim().clock().set(host.sim().clock().now() + kFrameSeconds);
        display_test::Readings::time() += kFrameSeconds;
        SimVars::simFrameUpdate();
    }

    // The flight the frames follow: from flightStart at 420 kt along a true
    // heading that swings 2 degrees either side of 143 over a cycle of 10 s
    // (1.2 NM, about 18 pixels at 40 NM), then again from the start, so that
    // the route and the map items stay where they were laid out.
    static constexpr double kFlightHeading = 143.0, kFlightSwing = 2.0, kVariation = 1.0;
    static constexpr double kFlightKnots = 420.0, kFrameSeconds = 1.0 / 18;
    static constexpr int kCycleFrames = 180;
    // One frame on: the host's position and headings and the FMGC's position,
    // read at the next host readings' refresh. The caller holds the scene lock.
    // Off, every frame shows the same moment: a picture drawn on a render
    // thread a frame behind can then be held against the simulation thread's.
    bool flying = true;
    void flyFrame() {
        if (!flying) return;
        flightFrame = (flightFrame + 1) % kCycleFrames;
        const double phase = geodesy::kTwoPi * flightFrame / kCycleFrames;
        // The track stays 143 degrees while the heading swings, as in a crab
        // through a changing wind.
        const double heading = kFlightHeading + kFlightSwing * std::sin(phase);
        const double nm = kFlightKnots / 3600.0 * kFrameSeconds * flightFrame;
        setFlight(greatCircleDestination(flightStart, nm, geodesy::kTwoPi - kFlightHeading * geodesy::kDegToRad),
                  heading);
    }
    void setFlight(const GeoPoint& at, double trueHeading) {
        auto& t = host.sim().tokens();
        t.setDouble(token::kLatitude, host::units::latitudeFromDegrees(at.latitude));
        t.setDouble(token::kLongitude, host::units::longitudeFromDegrees(at.longitude));
        t.setDouble(token::kTrueHeading, trueHeading);
        t.setDouble(token::kMagneticHeading, trueHeading - kVariation);
        t.setDouble(token::kMagneticVariation, kVariation);
        if (fmgc.positionValid) fmgc.position = {at.latitude, at.longitude, 0.0};
    }

    display_test::HostForDisplays host;
    host::Traffic traffic;
    display_test::TestGauge gauge;
    std::unique_ptr<gfx::Surface> picture;
    Fmgc fmgc;
    AutoflightLogic autoflight;
    std::unique_ptr<BenchAircraftNd> display;
    GeoPoint flightStart{};
    int flightFrame = 0;
    NdDisplay::EfisModeReader cockpitSelector = nullptr;
};

inline constexpr int kPlanLegs = 100, kMapItems = 200, kTrafficObjects = 30;

using bench_route::around;

// The map load about the parked aircraft: the plan, the map items, the tuned VORs and the traffic.
// A longer route runs on beyond the range (0.8 NM a leg from 10 NM behind the aircraft), more
// map items stand farther out (0.19 NM apart from 1 NM): what lies within 40 NM stays alike.
inline void loadMap(AircraftNdBench& b, int planLegs = kPlanLegs, int mapItems = kMapItems) {
    // Laid out about the start of the aircraft's flight (see AircraftNdBench::flyFrame).
    const GeoPoint here = b.flightStart;
    Fmgc& f = b.fmgc;
    f.position = {here.latitude, here.longitude, 0.0};
    f.positionValid = 1;
    bench_route::fillWindingRoute(*f.getActiveFlightPlan(), here, AircraftNdBench::kFlightHeading, planLegs);
    static const int kItemKinds[] = {kNavItemVor, kNavItemNdb, kNavItemAirport, kNavItemWaypoint};
    b.display->items.clear();
    // The two tuned VORs are the first and fifth items: there are always five.
    for (int i = 0; i < std::max(mapItems, 5); ++i) {
        NavItem item;
        const std::u16string ident = u"M" + std::u16string(1, char16_t(u'A' + i / 26 % 26)) + char16_t(u'A' + i % 26);
        ident.copy(item.ident, 9);
        const GeoPoint p = around(here, 1.0 + 0.19 * i, i * 47 % 360);
        item.latitude = p.latitude;
        item.longitude = p.longitude;
        item.kind = kItemKinds[i % 4];
        b.display->items.push_back(item);
    }
    NavItem vor1 = b.display->items[0], vor2 = b.display->items[4];
    b.display->items.resize(static_cast<std::size_t>(std::max(mapItems, 0)));
    std::u16string_view(u"TBO").copy(vor1.ident, 9);
    std::u16string_view(u"GAI").copy(vor2.ident, 9);
    f.setVor1Station(vor1);
    f.setVor2Station(vor2);
    for (int slot : {kSlotEfisConstraint, kSlotEfisWaypoint, kSlotEfisVord, kSlotEfisNdb, kSlotEfisAirport})
        b.display->shared.setInt(slot, 1);
    for (int i = 0; i < kTrafficObjects; ++i) {
        const GeoPoint p = around(here, 2.0 + i * 1.1, i * 37 % 360);
        host::Traffic::Track t;
        t.latitudeDeg = p.latitude;
        t.longitudeDeg = p.longitude;
        t.altitudeFt = 2000.0 + 300.0 * i;
        t.verticalSpeedFpm = (i % 3 - 1) * 1500.0;
        t.groundElevationFt = 0.0;
        b.traffic.add(t);
    }
    b.host.sim().clock().set(b.host.sim().clock().now() + 2.0);
    for (int i = 0; i < 40; ++i) b.frame();   // a traffic refresh and the new selection
}

}  // namespace nd_heavy_state
