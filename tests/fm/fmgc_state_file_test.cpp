// The FMGC's state files: "FMGC", "Flight Plan" and the MCDU's keys in
// fmgc.cfg or a saved host flight, written and read back byte for byte, the
// readers' defaults, the AIRAC check, and files that try to break them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <fstream>
#include <sstream>

#include "fm/cruise_wind_record.h"
#include "fm/flight_plan_file.h"
#include "fm/fmgc_state_file.h"
#include "fm/mcdu_state_file.h"
#include "fm/state_file.h"
#include "frame/base/sim_vars_getters.h"
#include "tests/fm/state_file_fixture.h"

namespace {

// Builds one flight that touches as many kinds of leg and FMGC value as possible and sends it
// through save and load. The base class supplies the FMGC, the database fixes and a folder on
// disk. The golden files depend on each value set here, so changing one changes their bytes.
class FmgcStateFileTest : public StateFileTest {
protected:
    // Frankfurt 25C to Munich 26R: a SID leg with constraints, a pseudo leg,
    // a hold fix, an arc, a discontinuity, a STAR leg; the computation adds
    // intermediate points on the long legs.
    void buildFlight() {
        FlightPlan& plan = active();
        // The legs are addressed by number as soon as they are added, so the plan must start
        // empty: EDDF is 0, CHA 3, the arc 5, EDDM 7 and the end marker 8.
        plan.clear();
        resetLegSequence();
        addLeg(plan, "EDDF", kLegAirport, kUsageEnRoute, u"C249\u00B0");
        plan.Legs[0].Alt = 364.0;
        addLeg(plan, "TABUM", kLegIntersection, kUsageSid);
        plan.Legs[1].AltitudeConstraintType = kAltitudeConstraintMin;
        plan.Legs[1].AltitudeConstraint = 5000;
        plan.Legs[1].SpeedConstraint = 250;
        plan.Legs[1].HasSpeedConstraint = 1;
        plan.Legs[1].Overfly = 1;
        addMarker(plan, u"(T/C)", kLegPseudo);
        plan.Legs[2].Category = kPseudoTopOfClimb;
        addLeg(plan, "CHA", kLegIntersection, kUsageEnRoute, u"T161");
        plan.Legs[3].HoldFix = 1;
        plan.Legs[3].InboundCourse = 123;
        plan.Legs[3].HoldDistance = 4.5f;
        plan.Legs[3].HoldTime = 60.0f;
        plan.Legs[3].TurnDirection = 2;
        addLeg(plan, "ROKIL", kLegIntersection, kUsageEnRoute, u"T161");
        addMarker(plan, u"ARC", kLegArc);
        FlightPlanLeg& arc = plan.Legs[5];
        // A marker is added without a position or shape, so the arc's geometry is filled in by
        // hand.
        arc.Lat = 48.4;
        arc.Lon = 11.5;
        arc.Course = 262.5f;
        arc.TurnRadius = 3.25f;
        arc.StartAngle = 80.0f;
        arc.EndAngle = 170.75f;
        addMarker(plan, u"F-PLN DISCONTINUITY", kLegDiscontinuity);
        addLeg(plan, "EDDM", kLegAirport, kUsageStar);
        plan.Legs[7].Alt = 1487.0;
        addMarker(plan, u"END OF F-PLN", kLegEnd);
        // The indexes must match the order in which the legs were added. NextWaypoint points at
        // CHA, the leg with the hold, so its hold values can be checked through the active leg
        // after a load.
        plan.DepartureIndex = 0;
        plan.ArrivalIndex = 7;
        plan.NextWaypoint = 3;
        // The records come from the test database, so their IDs lead to real rows when the runways
        // are looked up again on loading.
        FlightPlan::loadRunwayRecord(runwayId(fix("EDDF").id, "25C"), &plan.DepartureRunway);
        FlightPlan::loadRunwayRecord(runwayId(fix("EDDM").id, "26R"), &plan.ArrivalRunway);
        plan.SID.ID = 4711;
        copyWideField(plan.SID.Name, u"TOBA7F");
        copyWideField(plan.SIDTrans, u"TABUM");
        plan.STAR.ID = 4712;
        copyWideField(plan.STAR.Name, u"ROKIL1A");
        plan.CruisingAltitude = 35000;

        Fmgc& f = fmgc();
        f.flightPhase = 6;
        f.fmsFlightPhase = 3;
        // An aligned state needs both drift values. After a load the position is the simulator's
        // minus the drift, so these two small numbers show up in it.
        f.irsAlignment = 2;
        f.deltaLat = 0.001;
        f.deltaLon = -0.002;
        f.zfwCg = 27.5;
        f.zfw = 60500.0;
        f.blockFuel = 12000.0;
        f.v1 = 140;
        f.vr = 145;
        f.v2 = 150;
        f.flexTemp = 55;
        f.setClimbSpeedMode(1);
        f.preselectedClimbSpeed = 280;
        f.setCruiseSpeedMode(1);
        f.preselectedCruiseMach = 0.78;
        f.descentAutoSpeed = 290;
        f.descentAutoMach = 0.76;
        f.dh = 200;
        f.flapConfig = 4;
    }
};

// The MCDU's fields of the golden file.
McduStateFields goldenMcduFields() {
    McduStateFields fields;
    fields.companyRoute = u"EDDFEDDM";
    fields.flightNumber = u"VT 610";
    fields.reductionAltitudeGenerated = false;
    fields.transitionAltitudeEntered = true;
    return fields;
}

// One file in two spellings: the state file functions get the path with a backslash, the test
// folder the one with a slash.
const char* const kFlightFile = "Flights\\Frankfurt to Munich.FLT";
const char* const kFlightLocal = "Flights/Frankfurt to Munich.FLT";
// Line ends and blank lines matter here, since the saved flight is compared byte for byte.
const char* const kHostFlight =
    "[Main]\r\nTitle=Frankfurt to Munich\r\nDescription=A saved flight\r\n\r\n"
    "[SimVars.0]\r\nLatitude=N50* 2.71'\r\nLongitude=E8* 35.22'\r\nAltitude=+000364.00\r\n";

// Compares the save with a golden file, loads it into a reset FMGC and saves again. The golden
// file guards the format, and the second save guards the reader: a value read wrongly or lost
// would change the bytes.
TEST_F(FmgcStateFileTest, TheFmgcFileSavesToItsFormatAndReadsBackToTheSameBytes) {
    buildFlight();
    active().computeFlightPlan(1);
    ASSERT_GT(active().LegCount, 9) << "intermediate points on the long legs";
    fmgc().setReductionAltitude(1800);
    fmgc().setTransitionAltitude(5000);
    ASSERT_EQ(saveFmgcState(fmgc(), kFmgcFile), 1);
    // Both parts share one file. The MCDU part is written second and must leave the FMGC sections
    // in place.
    ASSERT_TRUE(saveMcduState(kFmgcFile, goldenMcduFields(), fmgc()));
    const std::string first = folder.get(std::string(kFmgcFolder) + "/fmgc.cfg");
    EXPECT_EQ(first, golden("fmgc.cfg"));

    // A fresh FMGC of the next module load reads it all back.
    fmgc().resetFlightData(1);
    // The phases and the transition altitude are moved away from the saved values, so correct
    // values afterwards can only have come from the file.
    fmgc().flightPhase = fmgc().fmsFlightPhase = 0;
    fmgc().setTransitionAltitude(18000);
    ASSERT_EQ(loadFmgcState(fmgc(), kFmgcFile), 1);
    McduStateFields fields;
    // The FMGC is loaded before the MCDU, which is handed the same FMGC and so meets the restored
    // values.
    EXPECT_EQ(restoreMcduState(kFmgcFile, &fields, fmgc()), 2);

    EXPECT_EQ(fmgc().getFlightPhase(), 6);
    EXPECT_EQ(fmgc().getFmsFlightPhase(), 3);
    EXPECT_EQ(fmgc().isPositionValid(), 1);
    EXPECT_EQ(fmgc().isIrsAligned(2), 1);
    const double* sim = SimVars::getAircraftPosition();
    // The saved latitude drift of 0.001 is taken off the simulator's position; the position itself
    // is worked out again on loading.
    EXPECT_DOUBLE_EQ(fmgc().getPosition()->latitude, sim[0] - 0.001);
    EXPECT_DOUBLE_EQ(fmgc().getZfw(), 60500.0);
    EXPECT_DOUBLE_EQ(fmgc().getBlockFuel(), 12000.0);
    EXPECT_EQ(fmgc().getPreselectedClimbSpeed(), 280);
    EXPECT_EQ(fmgc().getCruiseSpeedMode(), 1);
    EXPECT_DOUBLE_EQ(fmgc().getPreselectedCruiseMach(), 0.78);
    EXPECT_EQ(fmgc().getLandingFlapConfig(), 4);
    EXPECT_EQ(fmgc().getMda(), -1) << "not written, the reader's default";
    // Two degrees less than 15 for each thousand feet: 15 - 70 = -55 at 35000 ft.
    EXPECT_EQ(fmgc().getCruiseTemperature(), 15 - 2 * 35) << "the cruise level taken as entered";
    EXPECT_EQ(fmgc().getReductionAltitude(), 1800);
    EXPECT_EQ(fmgc().getTransitionAltitude(), 5000);
    EXPECT_EQ(fields.companyRoute, u"EDDFEDDM");
    EXPECT_TRUE(fields.flightNumberEntered);
    EXPECT_FALSE(fields.reductionAltitudeGenerated);
    EXPECT_TRUE(fields.accelerationAltitudeGenerated);
    EXPECT_TRUE(fields.transitionAltitudeEntered);
    EXPECT_TRUE(fields.v1Entered && fields.flexTempEntered && fields.dhEntered && fields.blockFuelLineShown);
    EXPECT_FALSE(fields.mdaEntered);
    EXPECT_EQ(fields.fromTo, u"EDDF/EDDM");
    EXPECT_FALSE(fields.alignIrsOffered) << "the IRS is aligned";
    EXPECT_TRUE(fields.displayFullyOn);
    // The default follows the origin's elevation, 364 + 1500 = 1864, and is separate from the 1800
    // that was entered.
    EXPECT_EQ(fmgc().getDefaultReductionAltitude(), 364 + 1500);

    FlightPlan& plan = active();
    // Checked by name, because computed points are not written and a leg's number may differ after
    // loading.
    EXPECT_EQ(nameOf(plan.getActiveLeg()), "CHA") << "the leg it was flying";
    EXPECT_EQ(nameOf(plan.getDepartureLeg()), "EDDF");
    EXPECT_EQ(nameOf(plan.getArrivalLeg()), "EDDM");
    EXPECT_EQ(plan.DepartureRunway.ID, runwayId(fix("EDDF").id, "25C"));
    EXPECT_EQ(narrow(wideFieldView(plan.ArrivalRunway.Ident)), "26R") << "loaded from the database";
    EXPECT_EQ(narrow(wideFieldView(plan.Legs[0].Airway)), "C249\xB0");
    const FlightPlanLeg* hold = plan.getActiveLeg();
    EXPECT_EQ(hold->InboundCourse, 123);
    EXPECT_FLOAT_EQ(hold->HoldDistance, 4.5f);
    EXPECT_EQ(hold->TurnDirection, 2);
    EXPECT_EQ(plan.SID.ID, 4711);
    EXPECT_EQ(narrow(wideFieldView(plan.SIDTrans)), "TABUM");

    ASSERT_EQ(saveFmgcState(fmgc(), kFmgcFile), 1);
    ASSERT_TRUE(saveMcduState(kFmgcFile, fields, fmgc()));
    EXPECT_EQ(folder.get(std::string(kFmgcFolder) + "/fmgc.cfg"), first);
}

// A saved flight belongs to the host, and the FMGC adds its sections to it. A second save must
// replace those sections and not append them again, or the bytes would differ.
TEST_F(FmgcStateFileTest, ASavedFlightKeepsTheHostsSectionsAndRoundTrips) {
    buildFlight();
    active().computeFlightPlan(1);
    // The host's file must exist before the save, so there are foreign sections to preserve.
    folder.put(kFlightLocal, kHostFlight);
    ASSERT_EQ(saveFmgcState(fmgc(), kFlightFile), 1);
    const std::string first = folder.get(kFlightLocal);
    EXPECT_EQ(first, golden("flight.FLT"));
    // A search limited to position 0 succeeds only if the file begins with the host's text.
    EXPECT_EQ(first.rfind(kHostFlight, 0), 0u) << "the host's own sections stay first and whole";
    EXPECT_EQ(first.find("[MCDU]"), std::string::npos) << "the MCDU part goes only into fmgc.cfg";

    fmgc().resetFlightData(1);
    ASSERT_EQ(loadFmgcState(fmgc(), kFlightFile), 1);
    EXPECT_EQ(nameOf(active().getActiveLeg()), "CHA");
    ASSERT_EQ(saveFmgcState(fmgc(), kFlightFile), 1);
    EXPECT_EQ(folder.get(kFlightLocal), first);
}

// Computed points are left out of the file, so every index written has to count the written legs
// and not the plan's. Three indexes or counts depend on that.
TEST_F(FmgcStateFileTest, SkippedLegsShiftNoIndexAndALegWithoutIdStaysWithoutOne) {
    // Legs 3 and 4 are intermediate points; the active leg lies beyond them.
    FlightPlan& plan = active();
    addLeg(plan, "EDDF", kLegAirport, kUsageEnRoute);
    addLeg(plan, "TABUM", kLegIntersection, kUsageEnRoute);
    addLeg(plan, "UNOKO", kLegIntersection, kUsageEnRoute);
    addMarker(plan, u"#inter01", kLegVirtual);
    addMarker(plan, u"#inter02", kLegVirtual);
    // The old count is the new leg's index, and the increment makes the leg part of the plan. It
    // gets number 5.
    plan.setLeg(plan.LegCount++, u"N49E008", kNoDatabaseId, 49.0, 8.0, 0.0, kLegIntersection, kUsageEnRoute, u"");
    addLeg(plan, "EDDM", kLegAirport, kUsageEnRoute);
    addMarker(plan, u"END OF F-PLN", kLegEnd);
    plan.ArrivalIndex = 6;
    plan.NextWaypoint = 5;   // N49E008
    ASSERT_EQ(saveFlightPlan(&plan, kFmgcFile), 1);
    const std::string text = folder.get(std::string(kFmgcFolder) + "/fmgc.cfg");
    // The plan has 8 legs and two of them are skipped, which leaves 6. The arrival moves from 6 to
    // 4 and the active leg from 5 to 3 in the same way.
    EXPECT_NE(text.find("NumberOfWaypoints=6\r\n"), std::string::npos) << "two lower than the 8 legs";
    EXPECT_NE(text.find("ArrivalIndex=4\r\n"), std::string::npos);
    // Mended: the active index counts written legs too, so it still names N49E008.
    EXPECT_NE(text.find("NextWaypoint=3\r\n"), std::string::npos) << text;
    // N49E008 is number 3 in the file. The absent key is what tells the reader that the leg has no
    // database ID.
    EXPECT_EQ(text.find("WPT003-ID"), std::string::npos) << "no ID, no key";

    ASSERT_EQ(loadFlightPlan(&plan, kFmgcFile), 1);
    EXPECT_EQ(nameOf(plan.getActiveLeg()), "N49E008");
    EXPECT_EQ(nameOf(plan.getArrivalLeg()), "EDDM");
    EXPECT_EQ(plan.getActiveLeg()->ID, kNoDatabaseId) << "-1 kept through the round trip";

    // A file of an earlier save that wrote the old reading of "no ID" gives -1 too.
    folder.put("old.cfg", "[Flight Plan]\r\nAIRAC-Cycle=1310\r\nNumberOfWaypoints=2\r\nWPT000-Name=A\r\n"
                          "WPT000-ID=-99999\r\nWPT000-Type=3\r\nWPT001-Name=END OF F-PLN\r\nWPT001-Type=14\r\n");
    ASSERT_EQ(loadFlightPlan(&plan, "old.cfg"), 1);
    // The file says -99999, which is also read as no ID, so the rest of the code has one value to
    // test for.
    EXPECT_EQ(plan.Legs[0].ID, kNoDatabaseId);
}

// A missing or unusable key gives a fixed default, with one exception: a flight phase keeps the
// value it had before the load.
TEST_F(FmgcStateFileTest, MissingKeysTakeTheReadersDefaults) {
    struct Case {
        const char* what;
        const char* fmgcSection;
        // The results expected after the read, not values that go into the file.
        int alignment, flaps, phase;
    };
    // A flap setting other than a valid one becomes 5, and an alignment of 2 without both drifts
    // becomes 0. The phase stays at the 7 set in the loop unless the file has one within range, as
    // in the last case.
    const Case cases[] = {
        {"aligned without DeltaLon", "IRSAlignment=2\r\nDeltaLat=0.1\r\n", 0, 5, 7},
        {"CONF 3 as 4", "FlapConfig=4\r\n", 0, 4, 7},
        {"a flap setting of 0", "FlapConfig=0\r\n", 0, 5, 7},
        {"no FMGC keys at all", "", 0, 5, 7},
        {"a phase out of its range", "FlightPhase=9999\r\nFMSFlightPhase=-4\r\n", 0, 5, 7},
        {"both phases", "FlightPhase=3\r\nFMSFlightPhase=2\r\n", 0, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All of these differ from the defaults, so a value that the reader failed to reset would
        // be noticed: flaps must go from 2 to 5, and the mass from 50000 to below zero.
        fmgc().flightPhase = 7;
        fmgc().fmsFlightPhase = 4;
        fmgc().irsAlignment = 2;
        fmgc().positionValid = 1;
        fmgc().flapConfig = 2;
        fmgc().zfw = 50000.0;
        folder.put("state.cfg", std::string("[FMGC]\r\n") + c.fmgcSection);
        // The result tells whether there is an aligned position, not whether the keys were read.
        // It is 0 even where the flap setting was taken from the file.
        EXPECT_EQ(fmgc().readFmgcSection("state.cfg"), 0);
        EXPECT_EQ(fmgc().getIrsAlignmentState(), c.alignment);
        EXPECT_EQ(fmgc().isIrsAligned(0), 0);
        EXPECT_EQ(fmgc().getLandingFlapConfig(), c.flaps);
        EXPECT_EQ(fmgc().getFlightPhase(), c.phase);
        EXPECT_LT(fmgc().zfw, 0.0) << "ZFW not entered";
        EXPECT_DOUBLE_EQ(fmgc().getZfwCg(), 25.0);
        EXPECT_EQ(fmgc().getV2(), -1);
    }
    // A valid state of an unaligned IRS loads: a success, not a failure.
    folder.put("state.cfg", "[FMGC]\r\nIRSAlignment=0\r\nV1=130\r\n[Flight Plan]\r\nAIRAC-Cycle=1310\r\n"
                            "NumberOfWaypoints=2\r\nWPT000-Name=EDDF\r\nWPT000-Type=3\r\nWPT001-Name=END OF F-PLN\r\n"
                            "WPT001-Type=14\r\n");
    // Without an alignment there is no position, but the load as a whole still succeeds, since the
    // plan was read.
    EXPECT_EQ(loadFmgcState(fmgc(), "state.cfg"), 1);
    EXPECT_EQ(fmgc().getV1(), 130);
    // No file: nothing aligned, nothing loaded.
    EXPECT_EQ(loadFmgcState(fmgc(), "missing.cfg"), 0);
    EXPECT_EQ(fmgc().getIrsAlignmentState(), 0);
    // The plan had two legs from the load before. A missing file empties it and does not leave the
    // old route.
    EXPECT_EQ(active().LegCount, 0);
}

// A result of 0 does not mean that nothing changed: the plan is refused and emptied, but the
// masses and speeds of the same file are already in the FMGC.
TEST_F(FmgcStateFileTest, APlanOfAnotherAiracCycleIsRefusedWhileTheRestLoads) {
    folder.put(kFlightLocal, "[FMGC]\r\nZFW=61000\r\nV2=151\r\n[Flight Plan]\r\nAIRAC-Cycle=1213\r\n"
                             "NumberOfWaypoints=2\r\nWPT000-Name=EDDF\r\nWPT000-Type=3\r\n"
                             "WPT001-Name=END OF F-PLN\r\nWPT001-Type=14\r\n");
    EXPECT_EQ(loadFmgcState(fmgc(), kFlightFile), 0);
    EXPECT_EQ(messageWindowText(), "The AIRAC cycle of the saved flight plan does not match the current\n"
                                   "navigation database. The flight plan will not be loaded.");
    EXPECT_EQ(active().LegCount, 0);
    EXPECT_DOUBLE_EQ(fmgc().getZfw(), 61000.0);
    EXPECT_EQ(fmgc().getV2(), 151);
}

// Success is reported only for a file written in full. An empty path and a missing folder both
// have to come back as 0.
TEST_F(FmgcStateFileTest, FailuresAreReportedAndLeaveThePreviousFile) {
    buildFlight();
    EXPECT_EQ(fmgc().writeFmgcSection(""), 0) << "an empty path writes nothing and says so";
    EXPECT_EQ(saveFmgcState(fmgc(), ""), 0);
    EXPECT_EQ(saveFlightPlan(&active(), ""), 0);
    EXPECT_EQ(saveFmgcState(fmgc(), "No such folder\\fmgc.cfg"), 0) << "the plan's failure is the save's failure";

    ASSERT_EQ(saveFmgcState(fmgc(), kFmgcFile), 1);
    const std::string before = folder.get(std::string(kFmgcFolder) + "/fmgc.cfg");
    // A save that cannot be written whole is not written at all: the FMGC's
    // new values do not land without the rest.
    fmgc().v1 = 99;
    StateFileWriter refused(kFmgcFile);
    writeFmgcSection(fmgc(), refused);
    // An equals sign in a key would make the line unreadable as key and value, so the writer
    // refuses it. The entries put before it are then dropped as well, because commit() writes all
    // or nothing.
    refused.putText(kFlightPlanSection, "bad=key", "1");
    EXPECT_FALSE(refused.commit());
    EXPECT_EQ(folder.get(std::string(kFmgcFolder) + "/fmgc.cfg"), before);
}

// The save runs in a child process that is killed at some moment of its
// writing: the file is then the one saved before or the one saved after, whole.
TEST_F(FmgcStateFileTest, AKilledSaveLeavesOneWholeFile) {
    FlightPlan& plan = active();
    resetLegSequence();
    // Many legs make a large file, so that a kill has a fair chance of landing in the middle of a
    // write.
    for (int i = 0; i < 498; ++i) {
        plan.setLeg(i, u"WPT", i + 1, 43.0 + i * 0.02, -2.0 + i * 0.04, 0.0, kLegIntersection, kUsageEnRoute, u"UL607");
    }
    addMarker(plan, u"END OF F-PLN", kLegEnd);
    plan.LegCount = 499;
    plan.ArrivalIndex = 497;
    const std::string local = std::string(kFmgcFolder) + "/fmgc.cfg";
    // The versions differ in the FMGC section and in the middle of the plan. A file mixed from
    // both would match neither text.
    auto version = [&](int v) {
        fmgc().v1 = 100 + v;
        copyWideField(plan.Legs[250].Name, v ? u"SECOND" : u"FIRST");
    };
    // The second version is saved first, so the file on disk is the first one when the children
    // begin, and a child's first save really changes it.
    version(1);
    ASSERT_EQ(saveFmgcState(fmgc(), kFmgcFile), 1);
    const std::string second = folder.get(local);
    version(0);
    ASSERT_EQ(saveFmgcState(fmgc(), kFmgcFile), 1);
    const std::string first = folder.get(local);
    ASSERT_GT(first.size(), 50000u);

    for (int delayMs : {1, 2, 3, 5, 7, 9, 12, 17}) {
        SCOPED_TRACE(delayMs);
        // The child works on its own copy of the memory, so its changes to the plan and V1 do not
        // reach the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child cannot return into the test framework and report
            // results of its own. It alternates between the versions until it is killed.
            for (int v = 1;; v ^= 1) {
                version(v);
                saveFmgcState(fmgc(), kFmgcFile);
            }
        }
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for, so nobody is writing when the file is read.
        const std::string text = folder.get(local);
        EXPECT_TRUE(text == first || text == second) << "a file of " << text.size() << " bytes";
    }
}

// Files that try to make the reader overrun, index past the legs, or read
// into the FMGC what it cannot hold.
TEST_F(FmgcStateFileTest, HostileStateFilesAreRefusedOrBounded) {
    // These three legs are valid in themselves, so a refusal comes from the keys that a case puts
    // around them.
    const std::string legs = "WPT000-Name=EDDF\r\nWPT000-Type=3\r\nWPT001-Name=X\r\nWPT001-Type=4\r\n"
                             "WPT002-Name=END OF F-PLN\r\nWPT002-Type=14\r\n";
    // Longer than the 19 characters of a name and the 49 of an AIRAC cycle, so it exercises both
    // cuts.
    const std::string longText(300, 'Q');
    struct Case {
        const char* what;
        std::string planKeys;
        int loaded, legCount;
    };
    // A count outside the plan's 500 legs refuses the whole plan, since its size cannot be
    // trusted. Wrong indexes and long texts are corrected and the plan still loads.
    const Case cases[] = {
        {"count 9999", "NumberOfWaypoints=9999\r\n" + legs, 0, 0},
        {"count 501", "NumberOfWaypoints=501\r\n" + legs, 0, 0},
        {"negative count", "NumberOfWaypoints=-3\r\n" + legs, 0, 0},
        {"count as text", "NumberOfWaypoints=many\r\n" + legs, 0, 0},
        {"indexes past the legs", "NumberOfWaypoints=3\r\nNextWaypoint=400\r\nDepartureIndex=77\r\nArrivalIndex=9999\r\n" + legs, 1, 3},
        {"negative indexes", "NumberOfWaypoints=3\r\nNextWaypoint=-400\r\nArrivalIndex=-1\r\n" + legs, 1, 3},
        {"over-long texts", "NumberOfWaypoints=3\r\nSID=5\r\nSIDName=" + longText + "\r\nSIDTrans=" + longText +
                                "\r\n" + legs + "WPT001-Airway=" + longText + "\r\nWPT000-Name=" + longText + "\r\n",
         1, 3},
        {"an over-long AIRAC cycle", "NumberOfWaypoints=3\r\n" + legs, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cycle comes before the plan keys and is not part of a case, so the case about it is
        // recognised by its description.
        const bool badCycle = std::string(c.what).find("AIRAC") != std::string::npos;
        folder.put("hostile.cfg", "[Flight Plan]\r\nAIRAC-Cycle=" + (badCycle ? longText : std::string("1310")) +
                                      "\r\n" + c.planKeys);
        const auto filesBefore = tree();
        FlightPlan& plan = active();
        EXPECT_EQ(loadFlightPlan(&plan, "hostile.cfg"), c.loaded);
        EXPECT_EQ(plan.LegCount, c.legCount);
        EXPECT_EQ(tree(), filesBefore) << "a load writes nothing";
        // A refused plan has no legs, so no index could be below its LegCount.
        if (!c.loaded) continue;
        EXPECT_GE(plan.NextWaypoint, 0);
        EXPECT_LT(plan.NextWaypoint, plan.LegCount);
        EXPECT_LT(plan.getDepartureIndex(), plan.LegCount);
        EXPECT_LT(plan.getArrivalIndex(), plan.LegCount);
        EXPECT_GE(plan.getArrivalIndex(), 0);
        // The fields have 20 places, and the last one must stay zero for the text to end inside
        // the field.
        EXPECT_EQ(plan.Legs[0].Name[19], 0) << "cut to the field";
        EXPECT_EQ(plan.SID.Name[19], 0);
        EXPECT_EQ(plan.SIDTrans[19], 0);
        EXPECT_EQ(plan.Legs[1].Airway[19], 0);
        if (messageWindowExists()) destroyMessageWindow();
    }
    // The last case in the table left its 300-character cycle in the plan, although the plan was
    // refused.
    EXPECT_EQ(wideFieldView(active().AiracCycle).size(), 49u) << "the refused cycle, cut to its field";

    // Values beyond what their fields hold.
    folder.put("hostile.cfg", "[Flight Plan]\r\nAIRAC-Cycle=1310\r\nNumberOfWaypoints=3\r\n" + legs +
                                  "WPT001-HoldFix=1\r\nWPT001-HoldTime=1e300\r\nWPT001-HoldDistance=-1e300\r\n"
                                  "WPT001-ID=99999999999\r\n");
    ASSERT_EQ(loadFlightPlan(&active(), "hostile.cfg"), 1);
    // A float cannot hold 1e300, and converting it directly is undefined in C++. The value is
    // limited to the largest float, with its sign kept.
    EXPECT_EQ(active().Legs[1].HoldTime, FLT_MAX);
    EXPECT_EQ(active().Legs[1].HoldDistance, -FLT_MAX);
    EXPECT_EQ(active().Legs[1].ID, kNoDatabaseId) << "an ID beyond any int is none";
    folder.put("hostile.cfg", "[FMGC]\r\nIRSAlignment=2\r\nDeltaLat=1e300\r\nDeltaLon=0\r\nZFW=1e300\r\n"
                              "BlockFuel=-5\r\nFlightPhase=99999999999\r\nIRSAlignment=7\r\n");
    // Set before the read, so the phase of 99999999999 in the file can be seen to leave it alone.
    fmgc().flightPhase = 4;
    EXPECT_EQ(fmgc().readFmgcSection("hostile.cfg"), 0) << "no position from a drift beyond the globe";
    EXPECT_EQ(fmgc().getIrsAlignmentState(), 0);
    EXPECT_LT(fmgc().zfw, 0.0) << "a mass no aircraft has is not entered";
    // A negative fuel quantity is treated as not entered, like the impossible mass above.
    EXPECT_LT(fmgc().blockFuel, 0.0);
    EXPECT_EQ(fmgc().getFlightPhase(), 4);
}

// Each slot has its own keys for direction and speed, numbered 0 to 3, while the altitude is kept
// once for the record.
TEST_F(FmgcStateFileTest, TheCruiseWindsKeepTheirSlots) {
    ASSERT_TRUE(recordCruiseWind(3, {270, 85}, 35000));
    RecordedWind wind;
    EXPECT_EQ(readRecordedWind(3, &wind), 1);
    EXPECT_EQ(wind.direction, 270);
    EXPECT_EQ(wind.speed, 85);
    EXPECT_EQ(readRecordedWindAltitude(), 35000);
    EXPECT_FALSE(recordCruiseWind(4, {1, 1}, 0)) << "four slots";

    // Slot 2 with its direction and no speed reads with speed 0; a slot without a direction not at all.
    folder.put(std::string(kFmgcFolder) + "/winds.rec", "[MCDU]\r\nWindDirection.2=140\r\nWindVelocity.1=30\r\n");
    // The old values are neither 0 nor 140, so the speed of 0 below is known to come from the
    // reader.
    wind = {7, 7};
    EXPECT_EQ(readRecordedWind(2, &wind), 1);
    EXPECT_EQ(wind.direction, 140);
    EXPECT_EQ(wind.speed, 0);
    // Without a direction there is no wind, whatever the speed says. The result is 0 and the
    // caller's structure keeps its 7.
    wind = {7, 7};
    EXPECT_EQ(readRecordedWind(1, &wind), 0);
    EXPECT_EQ(wind.direction, 7) << "untouched";
    // The new file replaced the record with the 35000, and an altitude that is not there reads as
    // 0.
    EXPECT_EQ(readRecordedWindAltitude(), 0);
}

}  // namespace
