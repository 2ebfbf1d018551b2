#pragma once
// The system display fixture with the objects the system pages read put into
// its shared block (aircraft state, fuel system, flaps and speed brake, the
// warning engine's switch states), and the readings beyond the host the
// test gives itself: the engine display's start flags, the flight phase,
// the pitch trim variable and the fuel used.
#include <cmath>
#include <vector>

#include "systems/aircraft_state.h"
#include "systems/flaps_speedbrake.h"
#include "systems/fuel_system.h"
#include "tests/ecam/sd_fixture.h"

namespace sd_test {

// The cabin and hydraulic values a page shows, set by the test.
class TestAircraftState : public AircraftState {
public:
    double getCabinAltitude() override { return cabinAltitude; }
    double getCabinRate() override { return cabinRate; }
    double getDifferentialPressure() override { return differentialPressure; }
    double getHydraulicPressure(int system) override { return hydraulic[system]; }
    float getCockpitTemperature() const override { return zones[0]; }
    float getFwdCabinTemperature() const override { return zones[1]; }
    float getAftCabinTemperature() const override { return zones[2]; }

    double cabinAltitude = 0, cabinRate = 0, differentialPressure = 0;
    double hydraulic[3] = {3000, 3000, 3000};
    float zones[3] = {24, 24, 24};
};

class PageSd : public TestSd {
public:
    int engineStartFlag(int engine) const override { return startFlags[engine]; }
    int flightPhase() const override { return phase; }
    double elevatorTrimValue() override { return trim; }
    double fuelUsedPounds(int engine) const override { return fuelUsed[engine]; }

    int startFlags[2] = {0, 0};
    int phase = 0;
    double trim = 4 / 0.175;   // level
    double fuelUsed[2] = {0, 0};
};

class SdPageTest : public SdTest {
protected:
    static constexpr const char* kPageLayout =
        "[ECAM]\r\nMainFontSize=40\r\nLabelFontSize=36\r\nLegendFontSize=28\r\n"
        "NoseGearBox=430,70,570,170\r\nLeftGearBox=150,230,290,330\r\nRightGearBox=710,230,850,330\r\n"
        "NoseBrakeBox=380,190,620,250\r\nLeftBrakeBox=60,390,340,530\r\nRightBrakeBox=660,390,940,530\r\n";

    void SetUp() override {
        SdTest::SetUp();
        display = std::make_unique<PageSd>();
        unclearAll(display->engine);
        configure(kPageLayout);
        display->shared.setPointer(kSlotAircraftState, static_cast<AircraftState*>(&state));
        display->shared.setPointer(kSlotFuelSystem, &fuel);
        display->shared.setPointer(kSlotFlapsSpeedbrake, &flaps);
        display->shared.setPointer(kSlotAircraftSystems, &display->engine);
        display->strip.grossWeight = 60000;   // the strip's "XX" stays out of the pages' texts
    }
    PageSd& sd() { return static_cast<PageSd&>(*display); }
    void show(int page) {
        sd().selectPage(page);
        powerUp();
    }
    // The records of the last frame drawn by one operation with one pen.
    platform::gfx::RecordList drawn(RecordOp op, int penTag) const { return lastFrame().find(op).withPenTag(penTag); }
    // A line of the last frame between two layout points (either way round), with its pen.
    int lineCount(platform::gfx::PointF a, platform::gfx::PointF b, int penTag, float tolerance = 0.01f) const {
        int n = 0;
        for (const auto& r : drawn(RecordOp::line, penTag)) {
            const auto& p = r.localPoints;
            auto at = [&](platform::gfx::PointF q, platform::gfx::PointF s) {
                return std::fabs(q.x - s.x) <= tolerance && std::fabs(q.y - s.y) <= tolerance;
            };
            if ((at(p[0], a) && at(p[1], b)) || (at(p[0], b) && at(p[1], a))) ++n;
        }
        return n;
    }
    std::vector<std::u16string> textsIn(int brushTag) const {
        std::vector<std::u16string> out;
        for (const auto& r : texts().withBrushTag(brushTag)) out.push_back(r.text.text);
        return out;
    }

    TestAircraftState state;
    FuelSystem fuel;
    FlapsSpeedbrake flaps;
};

}  // namespace sd_test
