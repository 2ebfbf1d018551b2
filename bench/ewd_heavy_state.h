#pragma once
// The engine and warning display at 1024 x 1024 on the Cairo back end in the
// climb, as the benchmarks time it and the cached-drawing picture test
// compares it: the cockpit's own layout, both engines running with the
// autothrust's command arcs, lever circles and limit marks, the flaps moving,
// and the warning and memo lists full.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/cockpit_section.h"
#include "bench/heavy_state_frame.h"
#include "display/ecam_message.h"
#include "ecam/ewd_display.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "tests/display/test_display.h"

namespace ewd_heavy_state {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestGauge;

inline constexpr int kSide = 1024;

class BenchEwd : public EwdDisplay {
public:
    ~BenchEwd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    EwdReadings readings() const override { return aircraft; }
    EwdThrustReadings thrustReadings() const override { return thrust; }
    EcamWarnings* warnings() const override { return nullptr; }
    void playCautionChime() override {}
    bool anyMessageCleared() const override { return true; }

    SharedData shared{};
    EwdReadings aircraft;
    EwdThrustReadings thrust;
};

struct EwdBench {
    // A 16-bit picture as the panel gives the E/WD, or the 24-bit one the benchmarks draw into.
    // extraKeys: lines added to the layout's section ("MultiThreading=YES\r\n", say).
    explicit EwdBench(gfx::PixelFormat format = gfx::PixelFormat::rgb24, const std::string& extraKeys = "")
        : gauge(kSide, kSide, format == gfx::PixelFormat::rgb24 ? platform::gauge::kImage24Bit : 0) {
        resetModuleLoad();
        Readings::install();
        host::parkAircraft(host.sim());
        auto& t = host.sim().tokens();
        t.setDouble(token::kEngineCount, 2);
        setEngines(0);
        host.sim().aircraft().set(100, 0, 12.0);   // flaps on their way from 1+F to 2
        host.sim().aircraft().set(102, 0, 20.0);
        picture = std::make_unique<gfx::Surface>(kSide, kSide, format, "EWD.bench");
        gauge.show(*picture);
        display = std::make_unique<BenchEwd>();
        display->loadDisplayConfig(withSectionKeys(cockpitDataFileSection("EICAS"), "EICAS", extraKeys));
        EwdThrustReadings& r = display->thrust;
        r.fadecMode = r.engineFadecMode[0] = r.engineFadecMode[1] = 3;
        r.athrEngaged = r.limitsKnown = r.flapsExtended = r.pumpOffWithFuel = true;
        r.targetN1 = 89.0;
        r.idleN1 = 22;
        r.takeoffLimit = 94.1;
        r.flexLimit = 88.0;
        r.currentLimit = 89.7;
        r.flightPhase = 3;
        r.flapHandleIndex = 3;
        display->aircraft.powered = true;
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
        // Both lists full.
        for (int i = 0; i < kEcamListCapacity; ++i) {
            messages.emplace_back(i % 2 ? "!HYD! G RSVR LO LVL" : "!FUEL! L WING TK LO LVL", 2);
            memos.emplace_back(i % 2 ? "SEAT BELTS" : "APU AVAIL", 3);
        }
        for (auto& m : messages) m.setActive(1);
        for (auto& m : memos) m.setActive(1);
        display->syncLists(messages, memos);
        for (int i = 0; i < 25; ++i) frame();   // through the power-up fade and the first layout
    }
    ~EwdBench() {
        display.reset();
        Readings::remove();
        resetModuleLoad();
    }
    // A climb's engines are never quite still: N1, N2, EGT and fuel flow wander
    // a little from frame to frame, so the gauges' needles and figures change
    // as they do in flight.
    void frame() {
        setEngines(++frames);
        stepHeavyStateFrame(*display, gauge);
    }
    // Both engines' readings at a frame of the climb's wander.
    void setEngines(long frame) {
        auto& t = host.sim().tokens();
        for (int e = 0; e < 2; ++e) {
            const double swing = frame == 0 ? 0.0 : std::sin(frame * 0.05 + e);
            t.setDouble(token::engine(token::kEngineN1, e), 84.4 + e + 0.6 * swing);
            t.setDouble(token::engine(token::kEngineN2, e), 95.1 - e + 0.3 * swing);
            t.setDouble(token::engine(token::kEngineEgt, e), 1300 + 20 * swing);
            t.setDouble(token::engine(token::kEngineFuelFlow, e), 5200 + 150 * swing);
        }
    }
    long frames = 0;

    HostForDisplays host;
    TestGauge gauge;
    std::unique_ptr<gfx::Surface> picture;
    std::unique_ptr<BenchEwd> display;
    std::vector<EcamMessage> messages, memos;
};
}  // namespace ewd_heavy_state
