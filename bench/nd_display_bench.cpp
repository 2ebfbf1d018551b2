// The navigation display at 1024 x 1024 on the Cairo back end, laid out by
// the cockpit's data file and fed by a stand-in host whose GPS holds a
// 50-waypoint plan around the aircraft and whose traffic interface serves 30
// aircraft within the traffic range: one full draw in ARC and in ROSE.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "display/gps_route_feed.h"
#include "display/nd_display_base.h"
#include "frame/base/geodesy.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/gps_plan.h"
#include "host/parked_aircraft.h"
#include "host/traffic.h"
#include "tests/display/test_display.h"

namespace {

namespace gfx = platform::gfx;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestGauge;

constexpr int kSide = 1024;
constexpr int kRouteWaypoints = 50;
constexpr int kTrafficObjects = 30;

class BenchNd : public NdDisplayBase {
public:
    ~BenchNd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    SharedData shared{};
};

std::string cockpitLayout() {
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct NdBench {
    explicit NdBench(int mode) : gauge(kSide, kSide, platform::gauge::kImage24Bit) {
        resetModuleLoad();
        Readings::install();
        host::ParkedAircraft aircraft;
        aircraft.latitudeDegrees = 50.0;
        aircraft.longitudeDegrees = 8.6;
        aircraft.windSpeedKnots = 20;
        host::parkAircraft(host.sim(), aircraft);
        host.sim().tokens().setDouble(81, 45.0);   // magnetic heading
        gps.attach(host.sim());
        traffic.attach(host.sim());
        const GeoPoint own{aircraft.latitudeDegrees, aircraft.longitudeDegrees};
        // A winding route from behind the aircraft to well beyond the range.
        for (int i = 0; i < kRouteWaypoints; ++i) {
            const double ahead = -10.0 + 1.5 * i, across = 6.0 * std::sin(i * 0.7);
            const GeoPoint a = greatCircleDestination(own, ahead, geodesy::kTwoPi - 45.0 * geodesy::kDegToRad);
            const GeoPoint p = greatCircleDestination(a, across, geodesy::kTwoPi - 135.0 * geodesy::kDegToRad);
            gps.add({"WP" + std::to_string(i), p.latitude, p.longitude, 0.0});
        }
        for (int i = 0; i < kTrafficObjects; ++i) {
            const GeoPoint p =
                greatCircleDestination(own, 2.0 + i * 1.1, geodesy::kTwoPi - (i * 37 % 360) * geodesy::kDegToRad);
            host::Traffic::Track t;
            t.latitudeDeg = p.latitude;
            t.longitudeDeg = p.longitude;
            t.altitudeFt = 2000.0 + 300.0 * i;
            t.verticalSpeedFpm = (i % 3 - 1) * 1500.0;
            traffic.add(t);
        }
        picture = std::make_unique<gfx::Surface>(kSide, kSide, gfx::PixelFormat::rgb24, "ND.bench");
        gauge.show(*picture);
        display = std::make_unique<BenchNd>();
        display->loadDisplayConfig(cockpitLayout());
        display->shared.setInt(kSlotNdMode, mode);
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
        for (int i = 0; i < 40; ++i) frame();   // through the power-up fade and a traffic refresh
    }
    ~NdBench() {
        display.reset();
        Readings::remove();
        resetModuleLoad();
    }
    void frame() {
        host.sim().clock().set(host.sim().clock().now() + 1.0 / 18);
        Readings::time() += 1.0 / 18;
        SimVars::simFrameUpdate();
        display->stepPowerFade();
        display->redraw(&gauge.header);
    }

    HostForDisplays host;
    TestGauge gauge;
    host::GpsPlan gps;
    host::Traffic traffic;
    std::unique_ptr<gfx::Surface> picture;
    std::unique_ptr<BenchNd> display;
};

// The full draw of every element, from the clear to the last text, with the route and the traffic.
void BM_NdDraw(benchmark::State& state) {
    NdBench b(static_cast<int>(state.range(0)));
    if (b.display->traffic().getCount() != kTrafficObjects || !gpsRouteFeed() ||
        gpsRouteFeed()->count() != kRouteWaypoints) {
        state.SkipWithError("the route or the traffic is missing");
        return;
    }
    auto lock = b.display->sceneLock();
    for (auto _ : state) b.display->draw(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NdDraw)->Arg(kNdArc)->Arg(kNdRose)->Unit(benchmark::kMillisecond);

}  // namespace
