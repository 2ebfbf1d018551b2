// The fuel used the FUEL page shows after an engine start, a take-off and a
// climb, against what the stand-in aircraft's engines took from its tanks
// meanwhile (the APU's own burn aside): the count starts with the module's
// load, not with the day's simulation clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "tests/host/ready_cockpit_scenario_fixture.h"

namespace {

class FuelUsedScenarioTest : public ReadyCockpitScenarioTest {
protected:
    // The whole number the system display drew under a label, nearest its column; -1 when none.
    double valueUnder(const std::string& label) {
        const host::GaugeInstance& sd = sim.instance(static_cast<std::size_t>(sim.findInstance("System Display")));
        const host::DrawnText* at = nullptr;
        for (const host::DrawnText& t : sd.texts)
            if (t.text == label) at = &t;
        if (!at) return -1.0;
        const double x = (at->box.minX + at->box.maxX) / 2, y = (at->box.minY + at->box.maxY) / 2;
        const double line = at->box.maxY - at->box.minY;
        double best = -1.0, bestDistance = 1e9;
        for (const host::DrawnText& t : sd.texts) {
            if (t.text.empty() || !std::all_of(t.text.begin(), t.text.end(), [](char c) { return std::isdigit(c); }))
                continue;
            const double tx = (t.box.minX + t.box.maxX) / 2, ty = (t.box.minY + t.box.maxY) / 2;
            if (ty <= y || ty > y + 4 * line) continue;
            if (std::abs(tx - x) < bestDistance) bestDistance = std::abs(tx - x), best = std::stod(t.text);
        }
        return best;
    }
    double burntPounds = 0.0;
    void countEngineBurn() {
        sim.addSimulationStep([this](double dt) {
            for (int e = 0; e < 2; ++e) burntPounds += aircraft.engine(e).fuelFlowLbPerHour() * dt / 3600.0;
        });
    }
    void expectFuelUsedIsBurnt() {
        const double factor = drew("KG") ? 0.45359237 : 1.0;
        const double used1 = valueUnder("F.USED1"), used2 = valueUnder("F.USED2");
        ASSERT_GT(used1, 0.0);
        ASSERT_GT(used2, 0.0);
        const double burnt = burntPounds * factor;
        EXPECT_NEAR(used1 + used2, burnt, 0.01 * burnt) << "engine 1 " << used1 << ", engine 2 " << used2;
    }
    bool drew(const std::string& text) {
        const host::GaugeInstance& sd = sim.instance(static_cast<std::size_t>(sim.findInstance("System Display")));
        return std::any_of(sd.texts.begin(), sd.texts.end(), [&](const host::DrawnText& t) { return t.text == text; });
    }
};

TEST_F(FuelUsedScenarioTest, TheFuelPageCountsWhatTheEnginesBurntSinceTheStart) {
    countEngineBurn();   // from the load on, as the scenario makes its cockpit ready itself

    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/fuel-used-climb.scn")) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    ASSERT_GT(burntPounds, 300.0) << "the climb burnt too little to compare";

    expectFuelUsedIsBurnt();
}

// Placed in the air with the engines running: the count starts with the load
// (the FMGC's start, a moment after it, zeroes it once more), not with the
// day's simulation clock.
TEST_F(FuelUsedScenarioTest, AFlightLoadedWithItsEnginesRunningCountsFromTheLoad) {
    ASSERT_TRUE(runner.run("panel ../data/panels/default.pnl\n"
                           "world ../data/navdata\n"
                           "time 50400\n"
                           "place airport EDDH runway 23 distance 20 alt 6000 ias 250 gear up engines running\n"
                           "load\n"
                           "draw every 18\n"
                           "run 2\n"))
        << runner.error() << "\n" << out.str();
    countEngineBurn();
    ASSERT_TRUE(runner.run("event 65596\n"
                           "run 150\n"
                           "click 480 56 on ECAM Control Panel\n"
                           "run 1\n"))
        << runner.error() << "\n" << out.str();
    ASSERT_GT(burntPounds, 600.0);
    expectFuelUsedIsBurnt();
}

}  // namespace
