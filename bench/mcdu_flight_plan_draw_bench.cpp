// One draw of the MCDU's F-PLN page on the gauge's screen for a full plan of
// 500 legs with their predictions, listed from the middle of the plan: the
// scroll clamp, the walk over the shown legs, five lines with their label
// rows and the destination line.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"
#include "tests/display/test_display.h"

namespace {

namespace gfx = platform::gfx;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestGauge;

std::string fmcLayout() {
    std::ifstream file(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Origin, 496 fixes in a line westwards with predictions, destination, end.
void fillPlan(FlightPlan& plan) {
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

void BM_McduFlightPlanDraw(benchmark::State& state) {
    HostForDisplays host;
    Readings::install();
    auto fmgc = std::make_unique<Fmgc>();
    sharedData().setPointer(kSlotFmgc, fmgc.get());
    fillPlan(*fmgc->getActiveFlightPlan());
    TestGauge gauge(341, 286);
    gfx::Surface picture(341, 286, gfx::PixelFormat::rgb24, "MCDU");
    gauge.show(picture);
    auto mcdu = std::make_unique<McduDisplay>();
    mcdu->loadDisplayConfig(fmcLayout());
    mcdu->onPanelOpen(&gauge.header);
    mcdu->processPanelEvents();
    mcdu->setCurrentPage(kPageFlightPlan);
    mcdu->page(kPageFlightPlan).scrollOffset = 250;
    for (auto _ : state) {
        Readings::time() += 1.0 / 18;
        mcdu->redraw(&gauge.header);
    }
    state.counters["legs"] = fmgc->getActiveFlightPlan()->getLegCount();
    state.counters["draws"] = mcdu->drawCount();
    mcdu.reset();
    sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);
    fmgc.reset();
    Readings::remove();
}
BENCHMARK(BM_McduFlightPlanDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
