#pragma once
// The generic navigation display on a recording 1024 x 1024 surface, shown
// through a stand-in gauge and fed by a stand-in host holding a parked
// aircraft with its GPS plan and traffic: a test sets host quantities in
// the host's units, steps a frame, and reads what was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/nd_display_base.h"
#include "frame/base/geodesy.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/gps_plan.h"
#include "host/parked_aircraft.h"
#include "host/traffic.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/surface.h"
#include "tests/display/test_display.h"

namespace nd_test {

class TestNd : public NdDisplayBase {
public:
    ~TestNd() override { stopRenderThread(); }
    bool isPowered() override { return powered; }
    SharedData* sharedBlock() const override { return withShared ? const_cast<SharedData*>(&shared) : nullptr; }

    using NdDisplayBase::graphics;
    bool powered = true;
    bool withShared = true;
    SharedData shared{};
};

// North-up, no variation, at 45 N 7 E: bearings on the screen are true bearings.
inline host::ParkedAircraft ndAircraft() {
    host::ParkedAircraft a;
    a.latitudeDegrees = 45.0;
    a.longitudeDegrees = 7.0;
    a.trueHeadingDegrees = 0.0;
    a.magneticVariationDegrees = 0.0;
    a.windSpeedKnots = 0.0;
    return a;
}

class NdTest : public ::testing::Test {
protected:
    static constexpr int kSide = 1024;

    void SetUp() override {
        resetModuleLoad();
        display_test::Readings::install();
        host::parkAircraft(host.sim(), ndAircraft());
        host.sim().clock().set(1000.0);
        traffic.attach(host.sim());
        gps.attach(host.sim());
        SimVars::simFrameUpdate();
        recorder = std::make_shared<platform::gfx::Recorder>();
        surface = std::make_unique<platform::gfx::Surface>(kSide, kSide, platform::gfx::PixelFormat::rgb24, "ND.2d",
                                                           platform::gfx::CanvasMode::both, recorder);
        gauge.show(*surface);
        display = std::make_unique<TestNd>();
    }
    void TearDown() override {
        display.reset();
        display_test::Readings::remove();
        resetModuleLoad();
    }

    // Reads the layout text (an "[ND]" section).
    void configure(const std::string& text) {
        display->loadDisplayConfig(text);
        surface->setLayoutSize(display->sizeX(), display->sizeY());
    }
    // One draw service a host frame later; the records of that frame follow the mark.
    void frame(double seconds = 1.0 / 18) {
        host.sim().clock().set(host.sim().clock().now() + seconds);
        SimVars::simFrameUpdate();
        display_test::Readings::time() += seconds;
        if (!opened) {
            surface->setLayoutSize(display->sizeX(), display->sizeY());
            display->onPanelOpen(&gauge.header);
            display->processPanelEvents();
            opened = true;
        }
        display->stepPowerFade();
        recorder->mark("frame " + std::to_string(++frames));
        display->redraw(&gauge.header);
    }
    void powerUp() {
        for (int i = 0; i < 25; ++i) frame();
    }
    platform::gfx::RecordList lastFrame() const { return recorder->since("frame " + std::to_string(frames)); }
    void setToken(int id, double value) { host.sim().tokens().setDouble(id, value); }
    // A traffic object at a distance (NM) and true bearing (degrees) from the aircraft.
    std::uint32_t addTraffic(double nm, double bearing, double altitudeFt, double verticalSpeed = 0,
                             double groundFt = -2000) {
        const double* own = SimVars::getAircraftPosition();
        const GeoPoint p = greatCircleDestination({own[0], own[1]}, nm, geodesy::kTwoPi - bearing * geodesy::kDegToRad);
        host::Traffic::Track t;
        t.latitudeDeg = p.latitude;
        t.longitudeDeg = p.longitude;
        t.altitudeFt = altitudeFt;
        t.verticalSpeedFpm = verticalSpeed;
        t.groundElevationFt = groundFt;
        return traffic.add(t);
    }

    display_test::HostForDisplays host;
    display_test::TestGauge gauge{kSide, kSide, platform::gauge::kImage24Bit};
    host::Traffic traffic;
    host::GpsPlan gps;
    std::shared_ptr<platform::gfx::Recorder> recorder;
    std::unique_ptr<platform::gfx::Surface> surface;
    std::unique_ptr<TestNd> display;
    bool opened = false;
    int frames = 0;
};

}  // namespace nd_test
