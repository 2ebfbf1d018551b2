// The HUD record reads the primary flight display's annunciator codes, in
// the record's word order, while the PFD gauge is connected.
#include "efis/efis_gauges.h"
#include "efis/pfd_display.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/flight_exports.h"
#include "host/parked_aircraft.h"
#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "systems/thrust_levers.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace {

constexpr int kBatteryMaster = 364;

class PfdFlightDataTest : public SpineTest {};

TEST_F(PfdFlightDataTest, HudRecordCarriesTheAnnunciatorCodesAutolandLast) {
    start({"System", "Flight Control Unit", "Primary Flight Display"});
    host::parkAircraft(*sim);
    sim->tokens().setDouble(kBatteryMaster, 1);
    // Ground power on: the display has AC power and draws its texts.
    if (auto* ecam = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems)) ecam->setExternalPowerSwitch(1);
    Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    ThrustLevers* levers = engineControlObject();
    ASSERT_TRUE(fmgc && levers);
    fmgc->setDh(200);          // on the ground, below the radio altitude limit: "DH"
    levers->setThrustLock(1);  // "THR LK"
    sim->runFrames(10);
    const PfdDisplay* pfd = pfdDisplay();
    ASSERT_NE(pfd, nullptr);
    ASSERT_EQ(pfd->getAthrMessageCode(), kFmaThrLk);
    ASSERT_EQ(pfd->getMinimumCode(), kFmaDh);
    const HudDataRecord* hud = GetHUDData();
    ASSERT_NE(hud, nullptr);
    const int expected[12] = {pfd->getSpeedModeCode(),    pfd->getAthrModeCode(),         kFmaThrLk,
                              pfd->getVerticalModeCode(), pfd->getArmedVerticalModeCode(), pfd->getLateralModeCode(),
                              pfd->getArmedLateralModeCode(), pfd->getCapabilityCode(),   pfd->getMonitoringCode(),
                              kFmaDh,                     pfd->getAutopilotCode(),        pfd->getAutolandModeCode()};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(hud->fmaCodes[k], expected[k]) << "word " << k;
}

TEST_F(PfdFlightDataTest, HudCodesReadZeroWithoutThePfd) {
    start({"System"});
    host::parkAircraft(*sim);
    sim->runFrames(3);
    ASSERT_EQ(pfdDisplay(), nullptr);
    const HudDataRecord* hud = GetHUDData();
    ASSERT_NE(hud, nullptr);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(hud->fmaCodes[k], 0) << "word " << k;
    EXPECT_EQ(hud->baroSetting, 0.0f);
}

}  // namespace
