#pragma once
// The aircraft's primary flight display at 1024 x 1024 on the Cairo back end,
// as the benchmarks time it and the cached-drawing picture test compares it:
// laid out by the cockpit's data file, with the IRS aligned and the flight
// director on, fed by a stand-in host flying a banked climb on the localizer
// with the glideslope shown, AP1 on and the LS button in.
#include <memory>
#include <string>

#include "bench/cockpit_section.h"
#include "bench/heavy_state_frame.h"
#include "efis/pfd_display.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "tests/display/test_display.h"

namespace pfd_heavy_state {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using display_test::Readings;

inline constexpr int kSide = 1024;

class BenchAircraftPfd : public PfdDisplay {
public:
    ~BenchAircraftPfd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    using PfdDisplay::draw;
    SharedData shared{};
};

struct AircraftPfdBench {
    explicit AircraftPfdBench(gfx::PixelFormat format = gfx::PixelFormat::rgb24)
        : gauge(kSide, kSide, format == gfx::PixelFormat::rgb24 ? platform::gauge::kImage24Bit : 0) {
        resetModuleLoad();
        Readings::install();
        host::parkAircraft(host.sim());
        auto& t = host.sim().tokens();
        for (auto [id, v] : {std::pair{token::kOnGround, 0.0}, {token::kPitch, -5.0}, {token::kBank, -20.0},
                             {token::kBaroAltitude, 5000.0}, {token::kVerticalSpeed, host::units::verticalSpeedFromFpm(1500)},
                             {token::kMagneticHeading, 255.0}, {token::kAutopilotHeading, 270.0},
                             {token::kFlightDirector, 1.0}, {token::kFlightDirectorPitch, -7.0},
                             {token::kFlightDirectorBank, -25.0}, {token::kHeightAboveGround, 1200.0}, {token::kIndicatedAirspeed, 250.0},
                             {token::kAutopilotMaster, 1.0}, {token::kAutopilotAltitude, 7000.0},
                             {token::kCourseValid, 1.0}, {token::kGlideslopeValid, 1.0},
                             {token::kCourseDeviation, 0.3}, {token::kGlideslopeDeviation, -0.4}})
            t.setDouble(id, v);
        host.sim().clock().set(1000.0);
        picture = std::make_unique<gfx::Surface>(kSide, kSide, format, "PFD.bench");
        gauge.show(*picture);
        fmgc.irsAlignment = 2;
        display = std::make_unique<BenchAircraftPfd>();
        display->shared.setPointer(kSlotFmgc, &fmgc);
        display->shared.setPointer(kSlotAutoflightLogic, &autoflight);
        display->shared.setInt(kSlotLsSwitch, 1);
        display->shared.setFloat(kSlotPfdBrightness, 1.0f);
        display->loadDisplayConfig(cockpitDataFileText());
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
        for (int i = 0; i < 120; ++i) frame();   // through the power-up fade and the attitude's wait
    }
    ~AircraftPfdBench() {
        display.reset();
        Readings::remove();
        resetModuleLoad();
    }
    void frame() {
        host.sim().clock().set(host.sim().clock().now() + 1.0 / 18);
        stepHeavyStateFrame(*display, gauge);
    }

    display_test::HostForDisplays host;
    display_test::TestGauge gauge;
    std::unique_ptr<gfx::Surface> picture;
    Fmgc fmgc;
    AutoflightLogic autoflight;
    std::unique_ptr<BenchAircraftPfd> display;
};

}  // namespace pfd_heavy_state
