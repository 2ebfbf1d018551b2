// The cockpit switches the warning engine keeps, on the stand-in host with the
// whole module running: the host events it sends to hold the gear, strobes,
// probe heat, battery master and autobrake in step, the echo guards that keep
// its own events from moving the switches, the cabin signs with their chime,
// and the cold-and-dark sequence.
#include <gtest/gtest.h>

#include <vector>

#include "ecam/ecam_links.h"
#include "frame/base/command_dispatch.h"
#include "frame/base/sim_vars.h"
#include "frame/wiring/ecam_wiring.h"
#include "host/parked_aircraft.h"
#include "panels/overhead_light_switches.h"
#include "platform/crt/crt_rand.h"
#include "tests/systems/systems_fixture.h"

namespace {

using systems_test::SystemsTest;
using W = EcamWarnings;
namespace token = platform::gauge::token;

// Checks how the switches kept by the warning engine and the host's own state are brought into
// step while the whole module runs. A test sets host values or switches, calls mark(), runs
// frames, and then asks sentOf() which events the module sent since the mark. The test often
// writes the host's answer to an event itself, because the engine compares its switch with the
// host's value and keeps sending while they differ. Pilot events move the switches, whereas the
// module's own events come back as echoes that must not.
class EcamSwitchSyncTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        startParked();
    }
    // The links are replaced first, since a test may have left one that refers to a local variable
    // that no longer exists; the simulation and the base fixture follow.
    void TearDown() override {
        ecamLinks() = EcamLinks{};
        wireEcamLinks();
        sim.reset();
        SystemsTest::TearDown();
    }
    void frames(int n = 1) { sim->runFrames(n); }
    void set(std::int32_t id, double value) { sim->tokens().setDouble(id, value); }
    // The argument changes the barometric altitude alone. The height above ground stays at 3.0 +
    // 3000 / 3.2808, about 917 m, so a test can cross an altitude limit without coming near the
    // ground.
    void setAirborne(double baroFeet = 3000.0) {
        set(token::kOnGround, 0.0);
        set(token::kHeightAboveGround, 3.0 + 3000.0 / 3.2808);
        set(token::kBaroAltitude, baroFeet);
    }
    void setGear(double handle, double legs) {
        set(token::kGearHandle, handle);
        for (std::int32_t leg : {token::kNoseGear, token::kLeftGear, token::kRightGear}) set(leg, legs);
    }
    // The module's events of these ids since the mark, in order.
    std::vector<std::uint32_t> sentOf(const std::vector<std::uint32_t>& ids) {
        // Events still under way are delivered first, or the log would lack the latest ones.
        deliver();
        std::vector<std::uint32_t> out;
        const auto& log = sim->keyEvents().log();
        for (std::size_t i = eventMark; i < log.size(); ++i) {
            // Events from other origins are skipped, so a pilot event sent by the test is not
            // mistaken for a reaction of the module. The result keeps the order of the log, not
            // that of the ids asked for.
            if (log[i].origin != host::EventOrigin::Module) continue;
            for (std::uint32_t id : ids) {
                if (log[i].id == id) out.push_back(id);
            }
        }
        return out;
    }
    // The sign switches as the overhead sets them: through their named variables.
    void setSeatBelts(int position) { sim->named().setByName("LV_SeatBelts", position); }
    void setNoSmoking(int position) { sim->named().setByName("LV_NoSmoking", position); }
    int chimes() {
        int n = 0;
        for (const std::string& s : played()) n += s == "Signs";
        return n;
    }
};

TEST_F(EcamSwitchSyncTest, ColdAndDarkSendsItsSequenceInOrder) {
    for (std::int32_t id : {token::kBatteryMaster, token::kAvionicsMaster, token::kNavLight, token::kBeaconLight,
                            token::kTaxiLight}) {
        set(id, 1.0);
    }
    set(621, 1.0);
    set(622, 1.0);
    for (int e = 0; e < 2; ++e) set(token::engine(token::kEngineGeneratorSwitch, e), 1.0);
    // These three switches start away from 0, so that the zeros expected at the end are the work
    // of the sequence.
    ecam().setExternalPowerSwitch(1);
    ecam().setStrobeSwitch(2);
    overhead_lights::setLandingLightSwitch(1);
    frames();
    mark();
    dispatchModuleCommand(91);
    const std::vector<std::uint32_t> order = {65987, 65992, 65997, 66002, 66363, 66364, 66241, 66293, 66060,
                                              66057, 66053, 66379, 66239, 66378, 66240, 66377, 66030};
    std::vector<std::uint32_t> seen = sentOf(order);
    // Only the first of each: the synchronisers of the next frames may follow.
    EXPECT_EQ(std::vector<std::uint32_t>(seen.begin(), seen.begin() + std::min(seen.size(), order.size())), order);
    EXPECT_EQ(ecam().getExternalPowerSwitch(), 0);
    EXPECT_EQ(ecam().getStrobeSwitch(), 0);
    EXPECT_EQ(overhead_lights::getLandingLightSwitch(), 0);
    // The sum is zero only if all six pumps are off.
    EXPECT_EQ(fuel().isLeftPump1On() + fuel().isLeftPump2On() + fuel().isRightPump1On() + fuel().isRightPump2On() +
                  fuel().isCenterPump1On() + fuel().isCenterPump2On(),
              0);
}

TEST_F(EcamSwitchSyncTest, TheGearIsHeldUpAbove260KnotsAndLoweredBelow) {
    setAirborne();
    setGear(1.0, 8000.0);   // the lever down, the legs on their way
    set(token::kIndicatedAirspeed, 280.0);
    frames();
    mark();
    frames(3);
    // The legs at 8000 are neither up nor down and the host's gear does not move by itself here,
    // so the event is repeated in each of the three frames.
    EXPECT_EQ(sentOf({W::kEvGearUp}).size(), 3u) << "every frame while the gear is not fully down";
    EXPECT_EQ(ecam().isGearLeverDown(), 1) << "the echo does not move the lever";
    // The test now plays the host's part and raises the gear. The lever in the cockpit is still
    // down, and that is why the gear is lowered again as soon as the speed falls below 260 kt.
    setGear(0.0, 0.0);   // the host's gear fully up
    mark();
    frames(3);
    EXPECT_TRUE(sentOf({W::kEvGearUp, W::kEvGearDown, W::kEvGearToggle}).empty());
    set(token::kIndicatedAirspeed, 260.0);
    frames(3);
    EXPECT_TRUE(sentOf({W::kEvGearUp, W::kEvGearDown, W::kEvGearToggle}).empty()) << "exactly 260 kt";
    set(token::kIndicatedAirspeed, 259.0);
    frames();
    EXPECT_EQ(sentOf({W::kEvGearDown}).size(), 1u);
}

TEST_F(EcamSwitchSyncTest, ThePilotsGearLeverUpRaisesTheHostHandle) {
    setAirborne();
    setGear(1.0, 16383.0);
    set(token::kIndicatedAirspeed, 200.0);
    frames();
    mark();
    // The same event id comes from the module in the test above and leaves the lever alone; sent
    // by the pilot it moves the lever. The next frame finds the host's handle still down and sends
    // one toggle.
    sim->sendPilotEvent(W::kEvGearUp, 0);
    deliver();
    EXPECT_EQ(ecam().isGearLeverDown(), 0);
    frames();
    EXPECT_EQ(sentOf({W::kEvGearToggle}).size(), 1u);
}

TEST_F(EcamSwitchSyncTest, AutoStrobesAreOffOnTheGroundAndOnAirborne) {
    // Power has to come first, because without AC the strobes are switched off whatever the switch
    // says, as the last part shows.
    ecam().setExternalPowerSwitch(1);   // AC power
    ecam().setStrobeSwitch(1);
    set(token::kStrobeLights, 1.0);
    mark();
    frames();
    EXPECT_EQ(sentOf({W::kEvStrobesOn, W::kEvStrobesOff}), std::vector<std::uint32_t>{W::kEvStrobesOff});
    EXPECT_EQ(ecam().getStrobeSwitch(), 1) << "the echo is the engine's own";
    set(token::kStrobeLights, 0.0);
    setAirborne();
    mark();
    frames();
    EXPECT_EQ(sentOf({W::kEvStrobesOn, W::kEvStrobesOff}), std::vector<std::uint32_t>{W::kEvStrobesOn});
    EXPECT_EQ(ecam().getStrobeSwitch(), 1);
    // Without AC power the strobes go off whatever the switch.
    ecam().setExternalPowerSwitch(0);
    ecam().setStrobeSwitch(2);
    set(token::kStrobeLights, 1.0);
    mark();
    frames();
    EXPECT_EQ(sentOf({W::kEvStrobesOn, W::kEvStrobesOff}), std::vector<std::uint32_t>{W::kEvStrobesOff});
}

TEST_F(EcamSwitchSyncTest, ProbeHeatFollowsGroundAndAirUnlessForcedOn) {
    set(token::kPitotHeat, 1.0);
    mark();
    frames();
    EXPECT_EQ(sentOf({W::kEvPitotHeatOn, W::kEvPitotHeatOff}), std::vector<std::uint32_t>{W::kEvPitotHeatOff});
    set(token::kPitotHeat, 0.0);
    // Forces the heat on while still on the ground, where it would otherwise stay off. The second
    // toggle below returns the switch, so the last event comes from being airborne.
    ecam().toggleProbeHeatSwitch();
    mark();
    frames();
    EXPECT_EQ(sentOf({W::kEvPitotHeatOn, W::kEvPitotHeatOff}), std::vector<std::uint32_t>{W::kEvPitotHeatOn});
    ecam().toggleProbeHeatSwitch();
    setAirborne();
    mark();
    frames();
    EXPECT_EQ(sentOf({W::kEvPitotHeatOn, W::kEvPitotHeatOff}), std::vector<std::uint32_t>{W::kEvPitotHeatOn});
}

TEST_F(EcamSwitchSyncTest, OneBatteryOnTurnsTheHostMasterOnOnceThenTheyAreInStep) {
    set(token::kBatteryMaster, 0.0);
    frames();
    // The pushbuttons are moved by toggling, so each is pressed only if it is on; both are then
    // off whatever their state at the start.
    if (ecam().isBatteryOn(0)) ecam().toggleBattery(0);
    if (ecam().isBatteryOn(1)) ecam().toggleBattery(1);
    frames();
    ecam().toggleBattery(0);
    mark();
    frames();
    EXPECT_EQ(sentOf({W::kEvBatteryMasterToggle}).size(), 1u);
    EXPECT_EQ(ecam().isBatteryOn(0), 1) << "the echo moves no pushbutton";
    EXPECT_EQ(ecam().isBatteryOn(1), 0);
    set(token::kBatteryMaster, 1.0);   // the host followed
    mark();
    frames(3);
    EXPECT_TRUE(sentOf({W::kEvBatteryMasterToggle}).empty());
    for (const std::string& s : played()) EXPECT_NE(s, "button") << "the engine's own toggle makes no click";
}

TEST_F(EcamSwitchSyncTest, AutoSeatBeltsGoOffAbove10000FeetAndComeBackBelow) {
    setSeatBelts(1);
    setAirborne(9000.0);
    frames(2);   // the switch takes its variable after the first step
    EXPECT_EQ(SimVars::isSeatBeltSignOn(), 1);
    set(token::kBaroAltitude, 10000.0);
    frames();
    EXPECT_EQ(SimVars::isSeatBeltSignOn(), 1) << "until above 10000 ft";
    set(token::kBaroAltitude, 10001.0);
    frames();
    EXPECT_EQ(SimVars::isSeatBeltSignOn(), 0);
    set(token::kBaroAltitude, 9999.0);
    frames();
    EXPECT_EQ(SimVars::isSeatBeltSignOn(), 1);
    // Parked with the engines stopped the latch lets go.
    set(token::kOnGround, 1.0);
    // The altitude is still 9999 ft, which kept the sign lit a moment ago, so it is being parked
    // that puts it out.
    setParkingBrake(true);
    frames();
    EXPECT_EQ(SimVars::isSeatBeltSignOn(), 0);
}

TEST_F(EcamSwitchSyncTest, EverySignChangeChimesOnceWhilePowered) {
    set(token::kBatteryMaster, 1.0);
    frames();
    mark();
    setNoSmoking(2);
    seconds(1.0);   // each chime has ended before the next change
    EXPECT_EQ(chimes(), 1);
    EXPECT_EQ(SimVars::isNoSmokingSignOn(), 1);
    setNoSmoking(1);   // AUTO keeps the no-smoking sign lit
    seconds(1.0);   // each chime has ended before the next change
    // The count runs on from the single mark() above. It is still 1 because the switch moved while
    // the sign stayed lit: the chime follows the sign, not the switch.
    EXPECT_EQ(chimes(), 1);
    setSeatBelts(2);
    seconds(1.0);   // each chime has ended before the next change
    EXPECT_EQ(chimes(), 2);
    EXPECT_EQ(ecam().getMessage(W::kMsgSeatBelts)->isActive(), 1) << "the lit sign is a memo line";
}

TEST_F(EcamSwitchSyncTest, AutobrakeGoesOff10SecondsAfterGearUpAndAGearCycleRestartsTheWait) {
    sim->tokens().setInt(token::kAutobrake, 2);
    frames();   // armed on the ground
    setAirborne();
    setGear(0.0, 0.0);
    mark();
    seconds(5.0);
    setGear(1.0, 16383.0);   // a gear cycle
    frames();
    setGear(0.0, 0.0);
    // By now 14.5 s have passed since the gear first came up but only 9.5 s since the cycle, so an
    // event here would mean that the first wait had run on. One more second makes 10.5 s and
    // brings it.
    seconds(9.5);
    EXPECT_TRUE(sentOf({SimVars::kEventAutobrakeDown}).empty()) << "the wait started again at the cycle";
    seconds(1.0);
    EXPECT_EQ(sentOf({SimVars::kEventAutobrakeDown}).size(), 1u) << "LOW down one step to OFF";
}

TEST_F(EcamSwitchSyncTest, PilotBrakingAfterTheTakeoffPhasesDisarmsTheAutobrake) {
    int phase = 2;
    // The link reads the local variable at the time of the call, so assigning to phase is enough
    // to change the flight phase between the two events.
    ecamLinks().flightPhase = [&] { return phase; };
    sim->tokens().setInt(token::kAutobrake, 4);
    set(token::kLeftBrake, 8000.0);
    setParkingBrake(false);
    setGroundSpeedKnots(60.0);
    frames();
    mark();
    sim->sendPilotEvent(65588, 0);
    deliver();
    EXPECT_TRUE(sentOf({SimVars::kEventAutobrakeDown}).empty()) << "flight phase 2";
    phase = 7;
    sim->sendPilotEvent(65588, 0);
    deliver();
    // From setting 4 to OFF at 1 takes three steps, sent one by one within the handling of a
    // single pilot event and without a frame in between.
    EXPECT_EQ(sentOf({SimVars::kEventAutobrakeDown}).size(), 3u) << "MED down to OFF";
}

TEST_F(EcamSwitchSyncTest, BatteryVoltageIsZeroWhenOffElseTheBusPlusTwoTimesItsOwnFactor) {
    set(token::kMainBusVoltage, 24.0);
    frames();
    std::vector<float> first, second;
    for (std::vector<float>* run : {&first, &second}) {
        // Seeding before the construction makes both runs draw the same numbers. The systems
        // object is therefore created anew inside the loop and not shared between the runs.
        platform::crt::srand(7);
        AircraftSystems systems;
        if (!systems.isBatteryOn(0)) systems.toggleBattery(0);
        if (systems.isBatteryOn(1)) systems.toggleBattery(1);
        run->push_back(systems.getBatteryVoltage(0));
        run->push_back(systems.getBatteryVoltage(1));
        systems.toggleBattery(1);
        run->push_back(systems.getBatteryVoltage(1));
    }
    EXPECT_EQ(first, second) << "the same seed, the same factors";
    // The bus at 24 V plus two gives 26 V, and the battery's factor lies between 1 and 1.1, so the
    // reading stays between 26 and 28.6 V. Index 0 is battery 1, index 1 is battery 2 while off,
    // and index 2 is battery 2 once switched on.
    EXPECT_GE(first[0], 26.0f);
    EXPECT_LE(first[0], 26.0f * 1.1f);
    EXPECT_EQ(first[1], 0.0f) << "pushbutton off";
    EXPECT_GE(first[2], 26.0f);
    EXPECT_LE(first[2], 26.0f * 1.1f);
    EXPECT_NE(first[0], first[2]) << "each battery its own factor";
}

}  // namespace
