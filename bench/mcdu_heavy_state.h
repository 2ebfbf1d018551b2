#pragma once
// The MCDU's F-PLN page at 1024 x 1024 on the Cairo back end, as the
// benchmarks time it and the cached-drawing picture test compares it: a full
// plan of 500 legs with their predictions, listed from the middle of the plan.
#include <memory>
#include <string>

#include "bench/cockpit_section.h"
#include "bench/heavy_state_frame.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"
#include "tests/display/test_display.h"

namespace mcdu_heavy_state {

namespace gfx = platform::gfx;

inline constexpr int kSide = 1024;


// Origin, 496 fixes in a line westwards with predictions, destination, end.
inline void fillPlan(FlightPlan& plan) {
    plan.createNew(u"EDDF", 1, GeoPosition{50.03, 8.57, 364}, u"LFPG", 2, GeoPosition{49.01, 2.55, 392});
    plan.deleteLeg(1);   // the discontinuity
    for (int i = 0; plan.getLegCount() < FlightPlan::kMaxLegs; ++i) {
        FlightPlanLeg leg;
        initFlightPlanLeg(&leg);
        const std::string name = "W" + std::to_string(i);
        copyWideField(leg.Name, std::u16string(name.begin(), name.end()));
        leg.Lat = 50.0;
        leg.Lon = 8.5 - 0.01 * i;
        leg.Type = kLegIntersection;
        leg.PredictedTime = 60 * i + 30;
        leg.CrossingAltitude = 1000 + 100 * i;
        leg.PredictedMach = i % 2 ? 0.78f : 0.0f;
        leg.SpeedConstraint = i % 2 ? kNoConstraint : 250;
        leg.DistanceToNext = 0.4f;
        leg.CourseToNext = 270.0;
        copyWideField(leg.Airway, u"UL607");
        plan.insertLeg(plan.getArrivalIndex(), &leg);
    }
    plan.setActiveLegIndex(2);
}

struct McduFlightPlanState {
    // A 24-bit picture, as the MCDU's gauge asks for.
    // extraKeys: lines added to the layout's section ("MultiThreading=YES\r\n", say).
    explicit McduFlightPlanState(const std::string& extraKeys = "") : gauge(kSide, kSide, platform::gauge::kImage24Bit), picture(kSide, kSide, gfx::PixelFormat::rgb24, "MCDU") {
        display_test::Readings::install();
        fmgc = std::make_unique<Fmgc>();
        sharedData().setPointer(kSlotFmgc, fmgc.get());
        fillPlan(*fmgc->getActiveFlightPlan());
        gauge.show(picture);
        mcdu = std::make_unique<McduDisplay>();
        mcdu->loadDisplayConfig(withSectionKeys(cockpitDataFileText(), "FMC", extraKeys));
        mcdu->onPanelOpen(&gauge.header);
        mcdu->processPanelEvents();
        mcdu->setCurrentPage(kPageFlightPlan);
        mcdu->page(kPageFlightPlan).scrollOffset = 250;
    }
    ~McduFlightPlanState() {
        mcdu.reset();
        sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);
        fmgc.reset();
        display_test::Readings::remove();
    }
    void frame() {
        {
            // Under the scene lock: a render thread reads the clock while it draws.
            auto lock = mcdu->sceneLock();
            display_test::Readings::time() += 1.0 / 18;
        }
        mcdu->redraw(&gauge.header);
        waitForRenderFrame(*mcdu);
    }

    display_test::HostForDisplays host;
    display_test::TestGauge gauge;
    gfx::Surface picture;
    std::unique_ptr<Fmgc> fmgc;
    std::unique_ptr<McduDisplay> mcdu;
};

}  // namespace mcdu_heavy_state
