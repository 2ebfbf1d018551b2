// The flight-data records and calls that outside programs use, on a running
// module with a known aircraft state.
#include "frame/wiring/flight_exports.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "ecam/ecam_warnings.h"
#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "systems/autothrust_servo.h"
#include "systems/thrust_levers.h"
#include "systems/flaps_speedbrake.h"
#include "tests/frame/wiring/command_recorder.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/temp_folder.h"

namespace token = platform::gauge::token;

namespace {

// The bytes a record must hold, written field by field at the documented offsets.
class Bytes {
public:
    // Copies the record's bytes into a vector of its own, so later puts never touch the object
    // passed in. The tests pass a zeroed record, which means that a byte no put covers is expected
    // to be zero, gaps between fields included.
    explicit Bytes(const void* from, std::size_t size) : bytes_(static_cast<const std::uint8_t*>(from),
                                                                static_cast<const std::uint8_t*>(from) + size) {}
    // The value's type decides how many bytes are written, so callers name the field's type
    // explicitly. A plain 5000 put as a double would fill eight bytes and overwrite the next
    // field. Returning the object lets one statement list a whole record.
    template <typename T>
    Bytes& put(std::size_t offset, T value) {
        // Only plain numbers and pointers have bytes that can be compared one by one. A struct
        // could bring padding of unknown content into the expectation.
        static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>);
        EXPECT_LE(offset + sizeof value, bytes_.size());
        // A byte copy works at any offset. The HUD record has a double at 84, which is not a
        // multiple of eight, so storing through a double pointer would not be valid there.
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
        return *this;
    }
    // Every byte of the record against the expectation; names the first that differs.
    void expectEqual(const void* record) const {
        const auto* actual = static_cast<const std::uint8_t*>(record);
        // The length compared is that of the expectation, not of the record, so the size given to
        // the constructor decides how far the check reaches.
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            if (actual[i] != bytes_[i]) {
                ADD_FAILURE() << "byte " << i << " is " << int(actual[i]) << ", expected " << int(bytes_[i]);
                // Stopping at the first difference keeps one shifted field from reporting every
                // byte behind it.
                return;
            }
        }
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// Starts the module with two gauges and holds the inputs that the exported records are filled
// from. The tests set a state here, call an export, and compare the returned memory with Bytes.
// The lambdas given to flightDataSources() capture this fixture, so the alerts array can be
// changed while the module runs.
class FlightExportsTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        start({"System", "Flight Control Unit"});
        fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use fmgc
        // without checking it again.
        ASSERT_NE(fmgc, nullptr);
    }
    // A parked aircraft moving at `knots`, with the parking brake set or not.
    void parkAt(double knots, bool brake) {
        sim->tokens().setDouble(token::kOnGround, 1.0);
        sim->tokens().setDouble(token::kParkingBrake, brake ? 1.0 : 0.0);
        sim->tokens().setDouble(token::kBodyVelocityZ, host::units::bodyVelocityFromKnots(knots));
        // The tokens are only inputs, and the frames give the module the chance to read them
        // before an export is called.
        sim->runFrames(2);
    }
    // A known FMGC and cockpit state, and the outside parts the records read.
    void knownState() {
        // The values differ from one another wherever possible, so two fields that were swapped in
        // a record show up as a mismatch.
        fmgc->setTransitionAltitude(5000);
        fmgc->setV1(141);
        fmgc->setVr(146);
        fmgc->setV2(152);
        fmgc->setReductionAltitude(1500);
        fmgc->setAccelerationAltitude(1800);
        // The decision height is set while the MDA stays at -1, and the HUD test expects exactly
        // this pair, 200 at offset 68 and -1 at offset 72.
        fmgc->setDh(200);
        fmgc->setMda(-1);
        fmgc->setFlexTemp(55);
        sharedData().setInt(kSlotBaroStandard, 1);
        sharedData().setInt(kSlotLsSwitch, 1);
        // The runway belongs to the active flight plan and is edited in place through the pointer.
        // The HUD record widens its numbers to double, so the 148 and 13123 set here are expected
        // there as 148.0 and 13123.0.
        RunwayRecord* runway = fmgc->getActiveFlightPlan()->getArrivalRunway();
        runway->ID = 12;
        runway->Lat = 50.0379;
        runway->Lon = 8.5622;
        runway->Elevation = 364.0;
        runway->TrueHeading = 249.5f;
        runway->Width = 148;
        runway->Length = 13123;
        // Replaces the outside parts with fixed answers, so the records can be checked without
        // setting up the systems that normally supply them.
        FlightDataSources& s = flightDataSources();
        s.tcasMode = [] { return 2; };
        // Taking the array by reference keeps its size in the type, so the source can only fill
        // exactly four entries. It copies the fixture's array on each call, so a later change to
        // that array reaches the next record.
        s.gpwsAlerts = [this](std::int32_t (&a)[4]) { std::memcpy(a, alerts, sizeof alerts); };
        // Clears the fixture's array rather than the record, so a reset becomes visible through
        // the gpwsAlerts source above.
        s.resetGpwsAlerts = [this] { std::memset(alerts, 0, sizeof alerts); };
        s.cautionCount = [] { return 3; };
        s.warningCount = [] { return 1; };
        s.fmaCodes = [](std::int32_t (&c)[12]) {
            // Gives codes 100 to 111, one for each position, so a shifted or repeated entry in the
            // record is noticed.
            for (int i = 0; i < 12; ++i) c[i] = 100 + i;
        };
        s.flightDirectorBars = [](float (&b)[3]) { b[0] = 1.5f, b[1] = -2.25f, b[2] = 0.5f; };
        s.pfdBaroSetting = [] { return 0.0f; };
        parkAt(0.0, true);
        // Has to stay after parkAt, whose two frames would otherwise replace the value.
        sharedData().setInt(kSlotAthrEngaged, 1);   // the frame step rewrites it
    }
    Fmgc* fmgc = nullptr;
    // Alternating ones and zeros show whether the four alerts keep their order. They are expected
    // at offsets 36, 40, 44 and 48.
    std::int32_t alerts[4] = {1, 0, 1, 0};
};

TEST_F(FlightExportsTest, TheInternalRecordHoldsTheStateAtItsOffsets) {
    knownState();
    InternalDataRecord* record = GetInternalData();
    ASSERT_NE(record, nullptr);
    InternalDataRecord zero{};
    // Fifteen 32-bit fields, the last at offset 56, make 60 bytes.
    Bytes expected(&zero, 60);
    // Values that the test doesn't set, such as the FADEC mode, are read from the module's own
    // objects. For those fields the test proves the place in the record and not the value itself.
    expected.put<std::int32_t>(0, 0)          // APU not available on a cold aircraft
        .put<std::int32_t>(4, engineControlObject()->getFadecMode())
        .put<std::int32_t>(8, 2)
        .put<std::int32_t>(12, 1)
        .put<std::int32_t>(16, 5000)
        .put<std::int32_t>(20, fmgc->getIrsAlignmentState())
        .put<std::int32_t>(24, SimVars::getEngineModeSelector())
        .put<std::int32_t>(28, SimVars::isSeatBeltSignOn())
        .put<std::int32_t>(32, SimVars::isNoSmokingSignOn())
        .put<std::int32_t>(36, 1).put<std::int32_t>(40, 0).put<std::int32_t>(44, 1).put<std::int32_t>(48, 0)
        .put<std::int32_t>(52, 3)
        .put<std::int32_t>(56, 1);
    expected.expectEqual(record);

    // The reset goes through the resetGpwsAlerts source. The next call to GetInternalData returns
    // the same address, so the old pointer shows the state after the reset.
    EXPECT_EQ(ResetInternalData(), 0);
    EXPECT_EQ(GetInternalData(), record) << "one record for the module load";
    // Entries 0 and 2 are the two that were set to 1 beforehand.
    EXPECT_EQ(record->gpwsAlerts[0] + record->gpwsAlerts[2], 0) << "the latched alerts are cleared";
}

// Leaves out knownState, because its fixed answers of 3 and 1 would hide the real counts of the
// warning system.
TEST_F(FlightExportsTest, TheAlertCountsAreTheWarningEnginesAndAFlightResetZeroesThem) {
    auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    ASSERT_NE(systems, nullptr);
    parkAt(0.0, true);
    for (int battery = 0; battery < 2; ++battery) {
        // The call toggles, so a battery that is already on must be left alone or it would be
        // switched off.
        if (!systems->isBatteryOn(battery)) systems->toggleBattery(battery);
    }
    // The host's own battery switch is set as well as the two in the module, and the assertion
    // below confirms that the aircraft has power before any fault is counted.
    sim->tokens().setDouble(token::kBatteryMaster, 1.0);
    sim->runFrames(2);
    ASSERT_EQ(systems->isPowered(), 1);
    // The index counts from zero, so 0 selects FAC 1, and the second 0 switches it off.
    systems->setFac(0, 0);
    sim->runFrames(2);
    EXPECT_EQ(GetInternalData()->cautionCount, 1) << "FAC 1 FAULT";
    // The warning count is compared with the system's own number, because this state does not fix
    // it the way it fixes the single caution.
    EXPECT_EQ(GetInternalData()->warningCount, systems->getWarningCount());
    // No frame runs between the reset and the two checks, so the counts must be zero at once.
    ResetFlight();
    EXPECT_EQ(GetInternalData()->cautionCount, 0);
    EXPECT_EQ(GetInternalData()->warningCount, 0);
}

TEST_F(FlightExportsTest, TheHudRecordHoldsTheStateAtItsOffsets) {
    knownState();
    HudDataRecord* record = GetHUDData();
    ASSERT_NE(record, nullptr);
    auto* flaps = sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    // The speeds depend on weight and flap setting. The test takes both once and passes them to
    // the same functions, so the expectation follows from the state the module has now.
    const double weight = SimVars::getGrossWeightKg();
    const int configuration = flaps->getFlapConfiguration();
    const float stall = getStallSpeed(configuration, weight);
    HudDataRecord zero{};
    // The last field is a double at offset 224, so the record ends at 224 + 8 = 232.
    Bytes expected(&zero, 232);
    expected.put<std::int32_t>(0, sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems)->isPowered())
        .put<std::int32_t>(4, fmgc->getIrsAlignmentState() == 2);
    // The twelve codes fill offsets 8 to 52, since 8 + 4 * 11 = 52, and the next field starts at
    // 56.
    for (int i = 0; i < 12; ++i) expected.put<std::int32_t>(8 + 4 * i, 100 + i);
    // The offsets are those of a record packed to four bytes. The int at 80 is followed directly
    // by a double at 84, where natural eight-byte alignment would have moved it to 88. The heading
    // of 249.5 is exact as a float, so it stays the same when widened to a double.
    expected.put<std::int32_t>(56, 55)
        .put<std::int32_t>(60, 0)
        .put<float>(64, 0.0f)
        .put<std::int32_t>(68, 200)
        .put<std::int32_t>(72, -1)
        .put<std::int32_t>(76, 1)
        .put<std::int32_t>(80, SimVars::getRadioAltitudeFeetRounded())
        .put<double>(84, SimVars::getTrackDegrees())
        .put<float>(92, 0.0f)   // on the ground
        .put<std::int32_t>(96, static_cast<std::int32_t>(getAutothrustSpeedTarget()))
        .put<std::int32_t>(100, sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic)->getSelectedAltitude())
        .put<float>(104, 0.0f)
        .put<std::int32_t>(108, configuration)
        .put<float>(112, static_cast<float>(Fmgc::facFlapRetractionSpeed(weight)))
        .put<float>(116, static_cast<float>(Fmgc::facSlatRetractionSpeed(weight)))
        .put<float>(120, static_cast<float>(Fmgc::facGreenDotSpeed(weight)))
        .put<float>(124, static_cast<float>(getNextConfigMaxSpeed()))
        .put<std::int32_t>(128, fmgc->getLowestSelectableSpeed(-1, weight))
        .put<float>(132, stall)
        .put<float>(136, stall * 0.85f)
        .put<float>(140, static_cast<float>(getMaxSpeed()))
        .put<std::int32_t>(144, static_cast<std::int32_t>(SimVars::getPredictedAirspeed()))
        .put<float>(148, 1.5f).put<float>(152, -2.25f).put<float>(156, 0.5f)
        .put<std::int32_t>(160, 0)
        .put<std::int32_t>(164, fmgc->getLowerSpeedMargin())
        .put<std::int32_t>(168, fmgc->getUpperSpeedMargin())
        .put<double>(172, -3.0)
        .put<std::int32_t>(180, 1)
        .put<double>(184, 50.0379).put<double>(192, 8.5622).put<double>(200, 364.0)
        .put<double>(208, 249.5).put<double>(216, 148.0).put<double>(224, 13123.0);
    expected.expectEqual(record);
    // The expected stall speed comes from the module's own function, so a zero there would match a
    // zero in the record. This lower bound excludes that case.
    EXPECT_GT(record->stallSpeed, 80.0f) << "a real stall speed, not a blank";

    // Without an arrival runway the length reads -1 and the rest of the runway stays.
    fmgc->getActiveFlightPlan()->getArrivalRunway()->ID = -1;
    // Changing the switch together with the runway shows that the second call reads the state
    // again, as the field at 180 must go from 1 to 0.
    sharedData().setInt(kSlotLsSwitch, 0);
    EXPECT_EQ(GetHUDData(), record) << "the second call refills the same record";
    // Only these two fields are overwritten in the expectation, so the position, elevation,
    // heading and width must still hold the earlier values.
    expected.put<double>(224, -1.0).put<std::int32_t>(180, 0);
    expected.expectEqual(record);
}

TEST_F(FlightExportsTest, TheExtendedRecordHoldsTheStateAndTheObjects) {
    knownState();
    ExtendedDataRecord* record = GetExtendedData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->takeoffConfigTested, 0) << "no T.O CONFIG test yet";
    ExtendedDataRecord zero{};
    // The size is taken from the type, because the record ends in nine pointers and so depends on
    // the pointer width.
    Bytes expected(&zero, sizeof zero);
    expected.put<std::int32_t>(0, 141).put<std::int32_t>(4, 146).put<std::int32_t>(8, 152)
        .put<std::int32_t>(12, 1500).put<std::int32_t>(16, 1800)
        .put<std::int32_t>(20, fmgc->getFmsFlightPhase())
        .put<std::uint8_t>(24, 0).put<std::uint8_t>(25, 0).put<std::uint8_t>(26, 1)
        .put<std::int32_t>(28, 0);
    // The negative entries are marks and not slots: -1 stands for an object expected to be null,
    // -2 for the engine control object, which has its own accessor. The order is the order of the
    // pointers in the record.
    const int objectSlots[] = {kSlotFmgc, -1, kSlotAutoflightLogic, -2, kSlotAircraftSystems, kSlotFbwControlLaws,
                               kSlotGpwsCallouts, kSlotSdPageSelector, kSlotAircraftState};
    for (int i = 0; i < 9; ++i) {
        void* object = objectSlots[i] == -1   ? nullptr   // no MCDU display yet
                       : objectSlots[i] == -2 ? static_cast<void*>(engineControlObject())
                                              : sharedData().getPointer<void>(objectSlots[i]);
        // Without this check an object that was never created would be null on both sides and the
        // comparison would still pass.
        if (objectSlots[i] != -1) {
            EXPECT_NE(object, nullptr) << i;
        }
        // With eight-byte pointers the nine objects lie at offsets 32 to 96, so moving one entry
        // of the list shifts those behind it.
        expected.put<void*>(32 + i * sizeof(void*), object);
    }
    expected.expectEqual(record);

    EXPECT_EQ(setExtendedDataTakeoffConfigFlag(), record);
    EXPECT_EQ(GetExtendedData()->takeoffConfigTested, 1);
    EXPECT_EQ(GetExtendedData()->takeoffConfigTested, 1) << "the module never clears it";
}

TEST_F(FlightExportsTest, AircraftParkedOnlyWhenStoppedWithTheBrakeSet) {
    // Cold and dark ends with its own host event.
    auto coldAndDarkRuns = [&] {
        // Delivers the events that the module has queued, so the count is current without running
        // another frame.
        sim->keyEvents().deliver(sim->clock().now());
        return sim->keyEvents().countOf(EcamWarnings::kEvColdAndDarkDone);
    };
    parkAt(2.0, true);
    EXPECT_EQ(AircraftParked(), 0) << "rolling at 2 kt";
    EXPECT_EQ(coldAndDarkRuns(), 0);
    parkAt(0.5, false);
    EXPECT_EQ(AircraftParked(), 0) << "no parking brake";
    // The speed of 0.5 kt counts as stopped while 2 kt does not, and only the brake differs from
    // the call before.
    parkAt(0.5, true);
    EXPECT_EQ(AircraftParked(), 1);
    EXPECT_EQ(coldAndDarkRuns(), 1);
}

TEST_F(FlightExportsTest, SendCommandRunsKnownIdsAndNothingElse) {
    // Must exist before the first command is sent, as the test reads the calls from it.
    CommandRecorder recorder;
    SendCommand(0);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"setTakeoffConfigButton 1"});
    recorder.clear();
    // The extreme ids check that the range test holds at both ends of a 32-bit integer, where
    // arithmetic on the id could overflow.
    for (std::int32_t id : {94, 95, 96, 97, 98, 99, 100, -1, INT_MIN, INT_MAX}) SendCommand(id);
    EXPECT_TRUE(recorder.calls.empty()) << "value commands need a value, and other ids are outside the table";
}

// FlightSaveNotify writes the FMGC sections into the host's saved flight.
class FlightSaveTest : public FlightExportsTest {
protected:
    void SetUp() override {
        FlightExportsTest::SetUp();
        // Deep enough that a name filling the 416-byte path still fits a file system name.
        flights = folder.path().string() + "/Flights";
        // Each level adds 41 characters. With "/Flights" that makes at least 172, so a name
        // filling the path has at most 416 - 172 - 6 = 238 characters, or 242 with its extension.
        for (int i = 0; i < 4; ++i) flights += "/" + std::string(40, 'd');
        std::filesystem::create_directories(flights);
        // The base fixture has already started a host without a flights folder. It has to go
        // before a new one can start with these options.
        sim.reset();
        host::HostOptions options;
        options.savedFlightsFolder = flights;
        start({"System", "Flight Control Unit"}, options);
        // The earlier pointer belonged to the module that was just unloaded, so it is fetched
        // again before use.
        fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
        fmgc->setSaveMode(1);
        flightDataSources().saveFmgcState = [this](const char* path) {
            saved.emplace_back(path);
            // Appends its text before returning the result, even when saveResult is 0. A failed
            // save therefore leaves written text behind in the file it was given, and the test can
            // check that this never reaches the flight.
            std::ofstream(path, std::ios::app) << "[FMGC]\nFlightPhase=3\n";
            return saveResult;
        };
    }
    std::string read(const std::string& name) const {
        // A file that doesn't exist reads as an empty string.
        std::ifstream in(flights + "/" + name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        // Directory order is not specified, so the result is only compared with lists of no more
        // than one name.
        for (const auto& e : std::filesystem::directory_iterator(flights)) names.push_back(e.path().filename().string());
        return names;
    }
    veltra_test::TempFolder folder;
    std::string flights;
    std::vector<std::string> saved;
    int saveResult = 1;
};

TEST_F(FlightSaveTest, TheFlightFileGetsTheSectionsAndKeepsTheRest) {
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the save begins.
    std::ofstream(flights + "/Frankfurt.FLT") << "[Main]\nTitle=Frankfurt\n";
    EXPECT_EQ(FlightSaveNotify("Frankfurt"), 1);
    EXPECT_EQ(read("Frankfurt.FLT"), "[Main]\nTitle=Frankfurt\n[FMGC]\nFlightPhase=3\n");
    EXPECT_EQ(files(), std::vector<std::string>{"Frankfurt.FLT"}) << "no working copy left behind";

    fmgc->setSaveMode(0);
    // The saved list still holds the one path from the first call, which shows that the writer
    // wasn't called again.
    EXPECT_EQ(FlightSaveNotify("Frankfurt"), 0);
    EXPECT_EQ(saved.size(), 1u) << "save mode 0 writes nothing";
}

TEST_F(FlightSaveTest, AFailedSaveLeavesTheFlightAsItWas) {
    std::ofstream(flights + "/Frankfurt.FLT") << "[Main]\nTitle=Frankfurt\n";
    saveResult = 0;
    EXPECT_EQ(FlightSaveNotify("Frankfurt"), 0);
    // The writer was really called, so the unchanged file below comes from discarding its output
    // and not from skipping the save.
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(read("Frankfurt.FLT"), "[Main]\nTitle=Frankfurt\n");
    EXPECT_EQ(files(), std::vector<std::string>{"Frankfurt.FLT"});
}

TEST_F(FlightSaveTest, AHostileOrOverlongNameWritesNothing) {
    const std::string tooLong(420, 'x');
    // With a folder path of 200 characters the name has 211, and 200 + 1 + 211 + 4 = 416
    // characters leave no room for the terminating zero.
    const std::string justTooLong(416 - flights.size() - 5, 'y');   // with "\" and ".FLT" one byte over
    for (const char* name : {"..\\Prefs", "../Prefs", "a\\b", "a/b", "C:Prefs", "..", "", "a\nb", tooLong.c_str(),
                             justTooLong.c_str(), static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(FlightSaveNotify(name), 0) << (name ? name : "(null)");
    }
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(files().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "Prefs.FLT"));

    ASSERT_LT(flights.size(), 259u);
    // One character shorter than the refused name. With a folder path of 200 the full path has 415
    // characters, and the terminating zero takes the last of the 416 bytes.
    const std::string fits(416 - flights.size() - 6, 'z');   // exactly fills the path buffer
    EXPECT_EQ(FlightSaveNotify(fits.c_str()), 1);
    EXPECT_EQ(files(), std::vector<std::string>{fits + ".FLT"});
}

TEST_F(FlightSaveTest, WithoutAStateWriterNothingIsSaved) {
    // An empty writer is a valid state, and the save must then report 0 and leave no file.
    flightDataSources().saveFmgcState = nullptr;
    EXPECT_EQ(FlightSaveNotify("Frankfurt"), 0);
    EXPECT_TRUE(files().empty());
}

// Each load starts with the FMGC's own writer: its sections reach the saved flight.
TEST_F(FlightSaveTest, TheFmgcStateGoesIntoTheSavedFlight) {
    // SetUp replaced the writer with the test's own, so the module is started again to get its
    // default back.
    sim.reset();
    host::HostOptions options;
    options.savedFlightsFolder = flights;
    start({"System", "Flight Control Unit"}, options);
    // The new load has a new FMGC object, so the save mode given to the old one has to be set
    // again.
    sharedData().getPointer<Fmgc>(kSlotFmgc)->setSaveMode(1);
    EXPECT_EQ(FlightSaveNotify("Frankfurt"), 1);
    EXPECT_NE(read("Frankfurt.FLT").find("[FMGC]"), std::string::npos) << read("Frankfurt.FLT");
}

}  // namespace
