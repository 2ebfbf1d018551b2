#pragma once
// The aircraft's primary flight display at 1024 x 1024 on the Cairo back end,
// as the benchmarks time it and the cached-drawing picture test compares it,
// in its heaviest phase: an ILS approach with every annunciation that phase
// shows at once. Laid out by the cockpit's data file, the IRS aligned, fed by
// a stand-in host descending on the glideslope and the localizer (both
// deviations off centre) at 140 kt with the flaps at 3, 220 ft over the
// ground, over the middle marker, with the ILS tuned (identifier and DME), a
// decision height of 200 ft set (so the radio-altitude readout shows in its
// alert colour), the flight director on, both autopilots in (CAT 3 DUAL), the
// autothrust active with the levers in CL and the FMA in SPEED, G/S and LOC,
// the LS button in.
// Each frame runs the annunciator's update first, as the warning engine
// does in the module.
#include <cmath>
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
#include "systems/flaps_speedbrake.h"
#include "systems/thrust_levers.h"
#include "tests/display/test_display.h"

namespace pfd_heavy_state {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using display_test::Readings;

inline constexpr int kSide = 1024;
inline constexpr double kRadioAltitudeFt = 220.0;
inline constexpr int kDecisionHeightFt = 200;
inline constexpr int kMiddleMarker = 2;
inline constexpr int kLocalizerStation = 0x80;
inline constexpr double kFlapHandleDetent3 = 3 * 3276.8;
inline constexpr double kAttitudeWaitS = PfdDisplay::kAttitudeWait + 0.5;

class BenchAircraftPfd : public PfdDisplay {
public:
    ~BenchAircraftPfd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    using PfdDisplay::draw;
    SharedData shared{};

protected:
    // Both engines running with their levers in the CL detent, where the
    // autothrust flies the speed.
    FmaInputs readFmaInputs(int, int) const override {
        FmaInputs in = PfdDisplay::readFmaInputs(1, 0);
        in.engineCount = 2;
        in.fadecMode = in.engineFadecMode[0] = in.engineFadecMode[1] = ThrustLevers::kClimb;
        return in;
    }
};

struct AircraftPfdBench {
    // extraKeys: lines added to the layout's section ("MultiThreading=YES\r\n", say).
    // made: the display to fly, when a test draws it otherwise.
    explicit AircraftPfdBench(gfx::PixelFormat format = gfx::PixelFormat::rgb24, const std::string& extraKeys = "",
                              std::unique_ptr<BenchAircraftPfd> made = nullptr)
        : gauge(kSide, kSide, format == gfx::PixelFormat::rgb24 ? platform::gauge::kImage24Bit : 0) {
        resetModuleLoad();
        Readings::install();
        host::parkAircraft(host.sim());
        previousLevers = engineControlObject();
        engineControlObject() = &levers;
        auto& t = host.sim().tokens();
        for (auto [id, v] : {std::pair{token::kOnGround, 0.0}, {token::kPitch, -2.5}, {token::kBank, 3.0},
                             {token::kBaroAltitude, 1450.0}, {token::kVerticalSpeed, host::units::verticalSpeedFromFpm(-720)},
                             {token::kMagneticHeading, 268.0}, {token::kAutopilotHeading, 270.0},
                             {token::kIndicatedAirspeed, 140.0}, {token::kAutopilotSpeed, 138.0},
                             {token::kFlightDirector, 1.0}, {token::kFlightDirectorPitch, 2.0},
                             {token::kFlightDirectorBank, -2.0}, {token::kAutopilotMaster, 1.0},
                             {token::kAutopilotAltitude, 3000.0}, {token::kGlideslopeHold, 1.0},
                             {token::kApproachHold, 1.0}, {token::kCourseValid, 1.0}, {token::kGlideslopeValid, 1.0},
                             {token::kCourseDeviation, 0.3}, {token::kGlideslopeDeviation, -0.4},
                             {token::kNav1Signal, 1.0}, {token::kNav1Codes, static_cast<double>(kLocalizerStation)},
                             {token::kNav1Dme, 0.9}, {token::kNav1Course, 270.0},
                             {token::kMarkerBeacon, static_cast<double>(kMiddleMarker)},
                             {token::kFlapHandle, kFlapHandleDetent3}})
            t.setDouble(id, v);
        t.setText(token::kNav1Ident, "IKTR");
        host.sim().clock().set(1000.0);
        picture = std::make_unique<gfx::Surface>(kSide, kSide, format, "PFD.bench");
        gauge.show(*picture);
        fmgc.irsAlignment = 2;
        fmgc.setDh(kDecisionHeightFt);
        display = made ? std::move(made) : std::make_unique<BenchAircraftPfd>();
        display->shared.setPointer(kSlotFmgc, &fmgc);
        display->shared.setPointer(kSlotAutoflightLogic, &autoflight);
        display->shared.setPointer(kSlotFlapsSpeedbrake, &flaps);
        display->shared.setInt(kSlotLsSwitch, 1);
        display->shared.setFloat(kSlotPfdBrightness, 1.0f);
        display->loadDisplayConfig(withSectionKeys(cockpitDataFileText(), "PFD", extraKeys));
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
        frame();   // the host's readings taken: airborne, on the glideslope
        // The radio altitude counts from the ground the readings stand on.
        groundReference = SimVars::getGroundReferenceHeight();
        t.setDouble(token::kHeightAboveGround, kRadioAltitudeFt / 3.2808 + groundReference);
        autoflight.setSpeedModeValue(AutoflightLogic::kSpeed);
        autoflight.setVerticalMode(AutoflightLogic::kGlideslope);
        autoflight.setLateralMode(AutoflightLogic::kLocalizer);
        autoflight.pressAp1Button();
        autoflight.pressAp2Button();   // both on the glideslope: CAT 3 DUAL
        autoflight.pressAutothrustButton(0);
        for (int i = 0; i < 24; ++i) frame();   // through the power-up fade
        // Past the attitude's wait at once: frames of the wait would only
        // repeat the last one, and the picture tests draw this state often.
        host.sim().clock().set(host.sim().clock().now() + kAttitudeWaitS);
        Readings::time() += kAttitudeWaitS;
        for (int i = 0; i < 3; ++i) frame();
    }
    ~AircraftPfdBench() {
        display.reset();
        engineControlObject() = previousLevers;
        Readings::remove();
        resetModuleLoad();
    }
    void frame() {
        host.sim().clock().set(host.sim().clock().now() + 1.0 / 18);
        display->runFmaUpdate();
        stepHeavyStateFrame(*display, gauge);
    }
    // The approach a frame on, for the next frame() to show: descending at
    // 720 ft/min from 1450 ft (the radio altitude with it) over a cycle of
    // 20 s, then from the top again, the attitude, speed, heading and both
    // deviations swinging a little as on a flown approach. Each frame's
    // picture then differs from the last one in the attitude, both tapes,
    // the heading scale and the ILS indices.
    static constexpr int kCycleFrames = 18 * 20;
    void flyFrame() {
        flightFrame = (flightFrame + 1) % kCycleFrames;
        const double s = flightFrame / 18.0;
        const double descent = 12.0 * s;   // 720 ft/min
        auto& t = host.sim().tokens();
        auto lock = display->sceneLock();
        t.setDouble(token::kPitch, -2.5 + 0.6 * std::sin(s * 1.1));
        t.setDouble(token::kBank, 3.0 * std::sin(s * 0.6));
        t.setDouble(token::kBaroAltitude, 1450.0 - descent);
        t.setDouble(token::kHeightAboveGround, (kRadioAltitudeFt + 120.0 - descent) / 3.2808 + groundReference);
        t.setDouble(token::kVerticalSpeed, host::units::verticalSpeedFromFpm(-720 + 80 * std::sin(s * 0.9)));
        t.setDouble(token::kIndicatedAirspeed, 140.0 + 2.5 * std::sin(s * 0.5));
        t.setDouble(token::kMagneticHeading, 268.0 + 1.5 * std::sin(s * 0.3));
        t.setDouble(token::kCourseDeviation, 0.3 * std::sin(s * 0.4));
        t.setDouble(token::kGlideslopeDeviation, -0.4 * std::cos(s * 0.35));
        t.setDouble(token::kFlightDirectorPitch, 2.0 * std::sin(s * 0.8));
        t.setDouble(token::kFlightDirectorBank, -2.0 * std::cos(s * 0.7));
    }
    int flightFrame = 0;
    double groundReference = 0.0;

    display_test::HostForDisplays host;
    display_test::TestGauge gauge;
    std::unique_ptr<gfx::Surface> picture;
    Fmgc fmgc;
    AutoflightLogic autoflight;
    FlapsSpeedbrake flaps;
    ThrustLevers levers;
    ThrustLevers* previousLevers = nullptr;
    std::unique_ptr<BenchAircraftPfd> display;
};

}  // namespace pfd_heavy_state
