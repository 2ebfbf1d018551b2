#pragma once
// The aircraft's navigation display on a recording 1024 x 1024 surface, fed
// by a stand-in host holding a parked aircraft north up at 45 N 7 E with its
// traffic, the FMGC with a valid position there, the EFIS selector, the MCDU's
// VOR tuning sources and the traffic call as the test sets them. A test steps
// a frame and reads what was drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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
#include "platform/gfx/surface.h"
#include "systems/autoflight_logic.h"
#include "tests/display/test_display.h"

namespace aircraft_nd_test {

inline int selectorPosition = NdDisplay::kEfisArc;
inline int readSelector() { return selectorPosition; }
inline int vorTuning[3] = {0, 0, 0};
inline int readVorTuning(int receiver) { return receiver == 1 || receiver == 2 ? vorTuning[receiver] : 0; }
inline int trafficCalls = 0;
inline void countTrafficCall() { ++trafficCalls; }

class TestAircraftNd : public NdDisplay {
public:
    ~TestAircraftNd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    std::span<const NavItem> mapItems() const override { return items; }
    SharedData shared{};
    std::vector<NavItem> items;
};

inline constexpr double kLatitude = 45.0, kLongitude = 7.0;

inline host::ParkedAircraft northUpAircraft() {
    host::ParkedAircraft a;
    a.latitudeDegrees = kLatitude;
    a.longitudeDegrees = kLongitude;
    a.trueHeadingDegrees = 0.0;
    a.magneticVariationDegrees = 0.0;
    return a;
}

// A point at a distance (NM) and true bearing (degrees, clockwise) from the aircraft.
inline GeoPoint pointAt(double nm, double bearing) {
    return greatCircleDestination({kLatitude, kLongitude}, nm, geodesy::kTwoPi - bearing * geodesy::kDegToRad);
}

inline NavItem navItem(const char16_t* ident, int kind, GeoPoint at) {
    NavItem item;
    std::u16string_view text(ident);
    text.copy(item.ident, sizeof item.ident / sizeof item.ident[0] - 1);
    item.kind = kind;
    item.latitude = at.latitude;
    item.longitude = at.longitude;
    return item;
}

class AircraftNdTest : public ::testing::Test {
protected:
    static constexpr int kSide = 1024;

    void SetUp() override {
        resetModuleLoad();
        display_test::Readings::install();
        host::parkAircraft(host.sim(), northUpAircraft());
        host.sim().clock().set(1000.0);
        traffic.attach(host.sim());
        SimVars::simFrameUpdate();
        selectorPosition = NdDisplay::kEfisArc;
        vorTuning[1] = vorTuning[2] = 0;
        trafficCalls = 0;
        cockpitSelector = NdDisplay::setEfisModeReader(readSelector);
        cockpitTuning = NdDisplay::setVorTuningReader(readVorTuning);
        cockpitAlert = NdDisplay::setTrafficAlert(countTrafficCall);
        // The cases set the TCAS window themselves.
        cockpitTcas = NdDisplay::setTcasSettingsReader(nullptr);
        recorder = std::make_shared<platform::gfx::Recorder>();
        surface = std::make_unique<platform::gfx::Surface>(kSide, kSide, platform::gfx::PixelFormat::rgb24, "ND.2d",
                                                           platform::gfx::CanvasMode::record, recorder);
        gauge.show(*surface);
        display = std::make_unique<TestAircraftNd>();
        display->shared.setPointer(kSlotFmgc, &fmgc);
        display->shared.setPointer(kSlotAutoflightLogic, &autoflight);
        display->shared.setFloat(kSlotNdBrightness, 1.0f);
        display->shared.setFloat(kSlotNdRange, 40.0f);
        fmgc.irsAlignment = 2;
        fmgc.position = {kLatitude, kLongitude, 0.0};
        fmgc.positionValid = 1;
        autoflight.setLateralMode(2);
        configure("");
    }
    void TearDown() override {
        display.reset();
        display_test::Readings::remove();
        // The cockpit's own hooks again, for the tests that load the module after this one.
        NdDisplay::setEfisModeReader(cockpitSelector);
        NdDisplay::setVorTuningReader(cockpitTuning);
        NdDisplay::setTrafficAlert(cockpitAlert);
        NdDisplay::setTcasSettingsReader(cockpitTcas);
        resetModuleLoad();
    }
    // The layout: the given keys after the ones every case here shares.
    void configure(const std::string& keys) {
        // The first of two equal keys counts: the test's own come first.
        display->loadDisplayConfig("[ND]\r\n" + keys + "FPWaypointLabelOffset=20,0\r\n");
    }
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
    // Two frames: the first takes a new selection, the second draws with it.
    void settle() {
        frame();
        frame();
    }
    platform::gfx::RecordList lastFrame() const { return recorder->since("frame " + std::to_string(frames)); }
    platform::gfx::RecordList texts() const { return lastFrame().find(platform::gfx::RecordOp::string); }
    void setToken(int id, double value) { host.sim().tokens().setDouble(id, value); }
    // The compass centre of the mode shown, in layout units.
    platform::gfx::PointD centre() const {
        const LayoutPoint c = display->layout().modes[display->mode()].centre;
        return {c.x, c.y};
    }
    platform::gfx::PointD onScreen(platform::gfx::PointF p) const { return {centre().x + p.x, centre().y + p.y}; }

    display_test::HostForDisplays host;
    display_test::TestGauge gauge{kSide, kSide, platform::gauge::kImage24Bit};
    host::Traffic traffic;
    std::shared_ptr<platform::gfx::Recorder> recorder;
    std::unique_ptr<platform::gfx::Surface> surface;
    Fmgc fmgc;
    AutoflightLogic autoflight;
    std::unique_ptr<TestAircraftNd> display;
    NdDisplay::EfisModeReader cockpitSelector = nullptr;
    NdDisplay::VorTuningReader cockpitTuning = nullptr;
    NdDisplay::TrafficAlert cockpitAlert = nullptr;
    NdDisplay::TcasSettingsReader cockpitTcas = nullptr;
    bool opened = false;
    int frames = 0;
};

}  // namespace aircraft_nd_test
