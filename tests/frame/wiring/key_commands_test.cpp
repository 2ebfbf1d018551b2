// Key commands: the table of named commands, the bindings of the settings
// file, and what each command id reaches.
#include "frame/wiring/key_commands.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "platform/gauge/host_tokens.h"
#include "tests/frame/wiring/command_recorder.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace token = platform::gauge::token;

namespace {

const char* const kPrefs = "Lumavesta/Veltra/Prefs.cfg";

// The recorder is a member, so it is installed before the module starts and also catches the calls
// of the first step.
class KeyCommandTest : public SpineTest {
protected:
    void startModule() {
        host::HostOptions options;
        options.hostFolder = folder.root();
        start({"System", "Flight Control Unit"}, options);
        sim->runFrame();   // the first step reads the start-up settings
        // Drops whatever the first step called, leaving only the calls of the commands under test.
        recorder.clear();
    }
    // Dispatches directly, without a frame, so the returned list holds nothing but this command's
    // calls. A null argument stands for a command given without a value.
    std::vector<std::string> run(int id, const double* argument = nullptr) {
        recorder.clear();
        dispatchCommand(id, argument);
        return recorder.calls;
    }
    veltra_test::TempHostFolder folder;
    CommandRecorder recorder;
};

// Row and id are different numbers from row 15 on, so tests that mean a command look its row up
// here. Gives -1 for an id without a row.
int rowOfId(int id) {
    for (int r = 0; r < getKeyCommandCount(); ++r) {
        if (getKeyCommand(r).id == id) return r;
    }
    return -1;
}

TEST(KeyCommandTable, RowsKeepTheirOrderNamesAndDefaults) {
    // The bindings are shared by the whole program, so the built-in ones are restored first in
    // case an earlier test read a settings file.
    resetKeyBindings();
    // Fatal on purpose, as the cases below index rows up to 90. The number fits ids 0 to 99 less
    // the nine that have no row.
    ASSERT_EQ(getKeyCommandCount(), 91);
    struct Case {
        int row, id;
        const char* name;
        int modifier, key;
    };
    // Modifier 3 with key 20 in row 0 is Shift+Ctrl+T, and a pair of zeros means unbound. Row 15
    // jumps to id 45, and rows 22 and 23 hold ids 25 and 24, so no fixed offset leads from row to
    // id.
    const Case cases[] = {
        {0, 0, "T.O CONFIG", 3, 20},
        {12, 12, "[MCDU] NEXT PAGE Key", 2, 209},
        {15, 45, "[BARO] Toggle Barometric Setting", 3, 48},
        {22, 25, "[FCU] Decrease Speed/Mach", 2, 79},
        {23, 24, "[FCU] Increase Speed/Mach", 2, 80},
        {42, 44, "[FCU] Toggle APPR mode", 0, 0},
        {49, 58, "[FCU] V/S Mode (Pull V/S knob)", 3, 87},
        {62, 71, "[EFIS] Set NAV1 Switch to OFF", 0, 0},
        {81, 90, "[ECAM] Circuit Breaker Page (CB)", 0, 0},
        {82, 91, "Aircraft Cold & Dark", 3, 32},
        {85, 94, "", 0, 0},
        {90, 99, "", 0, 0},
    };
    for (const Case& c : cases) {
        const KeyCommand& k = getKeyCommand(c.row);
        EXPECT_EQ(k.id, c.id) << "row " << c.row;
        EXPECT_STREQ(k.name, c.name) << "row " << c.row;
        EXPECT_EQ(k.modifier, c.modifier) << "row " << c.row;
        EXPECT_EQ(k.key, c.key) << "row " << c.row;
    }
    // Ids 15-23 are reached by id only.
    for (int id = 15; id <= 23; ++id) EXPECT_EQ(rowOfId(id), -1) << id;
    // Row 91 is one past the end. Rows outside the table give a record with id -1 instead of a
    // read beyond it.
    EXPECT_EQ(getKeyCommand(91).id, -1);
    EXPECT_EQ(getKeyCommand(-1).id, -1);
}

TEST_F(KeyCommandTest, ABindingEditedInTheSettingsFileMovesTheKeyOfThatRow) {
    // Row 62 is command 71, not command 62.
    folder.put(kPrefs,
               "[Keys]\r\nCommand.62-Modifier=1\r\nCommand.62-Key=44\r\n"
               "Command.00-Modifier=0\r\n"                                // only one of the pair: ignored
               "Command.03-Modifier=9\r\nCommand.03-Key=23\r\n"           // no such modifier: ignored
               "Command.04-Modifier=2\r\nCommand.04-Key=5000\r\n"         // no such scan code: ignored
               "Command.05-Modifier=abc\r\nCommand.05-Key=25\r\n"         // unreadable: ignored
               "Command.23-Modifier=0\r\nCommand.23-Key=0\r\n");          // unbinding is allowed
    // The file has to be in place by now, because the bindings are read in the module's first
    // step.
    startModule();
    EXPECT_EQ(getKeyCommand(62).id, 71);
    EXPECT_EQ(getKeyCommand(62).modifier, 1);
    EXPECT_EQ(getKeyCommand(62).key, 44);
    // Command 62 sits in another row and must stay unbound; it would carry key 44 if the number in
    // the file were taken as an id.
    EXPECT_EQ(getKeyCommand(rowOfId(62)).key, 0);
    // Rows 0, 3, 4 and 5 keep their built-in bindings. A pair counts only if both halves are
    // present and valid, so one bad half also discards the good one beside it.
    EXPECT_EQ(getKeyCommand(0).modifier, 3);
    EXPECT_EQ(getKeyCommand(0).key, 20);
    EXPECT_EQ(getKeyCommand(3).modifier, 2);
    EXPECT_EQ(getKeyCommand(4).key, 32);
    EXPECT_EQ(getKeyCommand(5).modifier, 2);
    EXPECT_EQ(getKeyCommand(23).key, 0);   // "[FCU] Increase Speed/Mach" no longer bound

    // The next module load starts from the built-in bindings again.
    sim.reset();
    resetModuleLoad();
    // The file still says 44, but nothing has read it since the reset, so the built-in 0 shows.
    EXPECT_EQ(getKeyCommand(62).key, 0);
}

TEST_F(KeyCommandTest, AnEditedBindingChangesWhichKeyRunsTheCommand) {
    // Shift+Ctrl+T is the T.O CONFIG button; the file moves it to Ctrl+Y.
    const bool shiftCtrl[5] = {false, false, false, true, false};
    // The position of the true entry is the modifier number used in the table: 0 none, 1 Shift, 2
    // Ctrl, 3 Shift+Ctrl.
    const bool ctrl[5] = {false, false, true, false, false};
    startModule();
    // The result is the row that matched, or -1 when none did, and the command has already run by
    // the time it returns.
    EXPECT_EQ(runKeyCommandForKey(shiftCtrl, 20), 0);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"setTakeoffConfigButton 1"});
    EXPECT_EQ(runKeyCommandForKey(ctrl, 20), -1);   // the right key with the wrong modifier

    // The simulation is ended before the load is reset, and the new file is written before the
    // next start, so the second run begins with built-in bindings and then reads the edit.
    sim.reset();
    resetModuleLoad();
    folder.put(kPrefs, "[Keys]\r\nCommand.00-Modifier=2\r\nCommand.00-Key=21\r\n");
    startModule();
    EXPECT_EQ(runKeyCommandForKey(shiftCtrl, 20), -1);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(runKeyCommandForKey(ctrl, 21), 0);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"setTakeoffConfigButton 1"});

    // Ctrl+R is RAD NAV (row 9) and Shift+Ctrl+R reset flight (row 2): the held modifier decides.
    recorder.clear();
    EXPECT_EQ(runKeyCommandForKey(ctrl, 19), 9);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"pressMcduKey 6"});
    // Unbound rows (key 0) never match.
    const bool none[5] = {true, false, false, false, false};
    // No modifier and key 0 are exactly the values stored in an unbound row, so a bare comparison
    // would hit the first such row and run its command.
    EXPECT_EQ(runKeyCommandForKey(none, 0), -1);
}

TEST_F(KeyCommandTest, EachCommandReachesItsHandler) {
    startModule();
    struct Case {
        int id;
        std::vector<std::string> calls;
    };
    // From 24 on, each FCU knob takes four ids: up, down, fast up, fast down. Id 35 is 24 + 2 * 4
    // + 3, hence knob 2 in its fourth form, "turnFcuKnob 2 -1 fast". The ids at the end of the
    // table, negative or past 99, must reach no handler at all.
    const Case cases[] = {
        {0, {"setTakeoffConfigButton 1"}},
        {1, {"toggleFloodLight"}},
        {3, {"pressMcduKey 0"}},
        {14, {"pressMcduKey 11"}},
        {15, {"incrementEfisMode"}},
        {16, {"decrementEfisMode"}},
        {17, {"incrementEfisRange"}},
        {18, {"decrementEfisRange"}},
        {19, {"cancelMasterWarning"}},
        {20, {"cancelMasterCaution"}},
        {21, {"increaseBrightness"}},
        {22, {"decreaseBrightness"}},
        {23, {"resetBrightness"}},
        {24, {"turnFcuKnob 0 1"}},
        {25, {"turnFcuKnob 0 -1"}},
        {26, {"turnFcuKnob 0 1 fast"}},
        {27, {"turnFcuKnob 0 -1 fast"}},
        {28, {"turnFcuKnob 1 1"}},
        {35, {"turnFcuKnob 2 -1 fast"}},
        {36, {"turnFcuKnob 3 1"}},
        {39, {"turnFcuKnob 3 -1 fast"}},
        {40, {"pressFcuButton 0"}},
        {44, {"pressFcuButton 4"}},
        {45, {"toggleBaroUnit"}},
        {46, {"setBaroUnitInHg"}},
        {47, {"setBaroUnitHpa"}},
        {48, {"clickBaroKnob 2147483648"}},   // STD is the right click
        {49, {"clickBaroKnob 536870912"}},    // QNH the left click
        {50, {"increaseBaroPressure"}},
        {51, {"decreaseBaroPressure"}},
        // Pulls are a right click and its release, pushes a left click and its release.
        {52, {"clickFcuKnobCentre 0 2147483648", "clickFcuKnobCentre 0 524288"}},
        {53, {"clickFcuKnobCentre 0 536870912", "clickFcuKnobCentre 0 131072"}},
        {58, {"clickFcuKnobCentre 3 2147483648", "clickFcuKnobCentre 3 524288"}},
        {59, {"clickFcuKnobCentre 3 536870912", "clickFcuKnobCentre 3 131072"}},
        {60, {"pressFcuButton 5"}},
        {64, {"pressFcuButton 9"}},
        {65, {"pressEfisButton 0"}},
        {69, {"pressEfisButton 4"}},
        {70, {"selectEfisLeftNav 0"}},
        {72, {"selectEfisLeftNav 2"}},
        {75, {"selectEfisRightNav 2"}},
        {76, {"pressFcuButton 10"}},
        {77, {"pressEcamPageButton 1"}},
        {80, {"pressEcamPageButton 14"}},
        {82, {"pressEcamPageButton 5"}},
        {88, {"pressEcamPageButton 6"}},
        {90, {"pressEcamPageButton 16"}},
        {92, {"clearEcamAlerts"}},
        {93, {"recallEcamAlerts"}},
        {94, {}},   // the value commands need an argument
        {99, {}},
        {-1, {}},
        {100, {}},
        {std::numeric_limits<int>::min(), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.id), c.calls) << "command " << c.id;
}

TEST_F(KeyCommandTest, TheNavaidCommandsPublishTheSelectorPosition) {
    startModule();
    dispatchCommand(72);
    // The recorder stands in for the selector and only takes notes, so the published value comes
    // from the command. Id 72 is position 2 of the left selector, which starts at 70, and id 73 is
    // position 0 of the right one.
    EXPECT_EQ(sim->named().getByName("LV_EfisLeftNav"), 2.0);
    dispatchCommand(73);
    EXPECT_EQ(sim->named().getByName("LV_EfisRightNav"), 0.0);
    dispatchCommand(71);
    EXPECT_EQ(sim->named().getByName("LV_EfisLeftNav"), 1.0);
}

TEST_F(KeyCommandTest, ValueCommandsRefuseOrClampOutsideValues) {
    startModule();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int id;
        double value;
        std::vector<std::string> calls;
    };
    // Mode and range are positions, so an unknown one is refused. Speed, altitude and vertical
    // speed are held to their limits instead: 1e12 becomes 990. Headings wrap, 370 to 10 and -90
    // to 270, though 1e20 is refused. NaN and the infinities never get through in these rows.
    // Halves are rounded so that -700.5 gives -700, where rounding away from zero would give -701.
    const Case cases[] = {
        {94, 3.0, {"selectEfisMode 3"}},
        {94, 5.0, {}},
        {94, -1.0, {}},
        {94, nan, {}},
        {95, 3.0, {"selectEfisRange 3"}},
        {95, 6.0, {}},
        {95, 1e300, {}},
        {96, 250.0, {"setFcuSpeedValue 250"}},
        {96, 78.0, {"setFcuSpeedValue 78"}},
        {96, 1e12, {"setFcuSpeedValue 990"}},
        {96, -inf, {}},
        {97, 370.0, {"setFcuHeadingValue 10"}},
        {97, -90.0, {"setFcuHeadingValue 270"}},
        {97, inf, {}},
        {97, 1e20, {}},
        {98, 12000.0, {"setFcuAltitudeValue 12000"}},
        {98, 9e18, {"setFcuAltitudeValue 49000"}},
        {98, nan, {}},
        {99, -700.5, {"setFcuVerticalSpeedValue -700"}},
        {99, 1499.5, {"setFcuVerticalSpeedValue 1500"}},
        {99, -1e30, {"setFcuVerticalSpeedValue -6000"}},
        {99, nan, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.id, &c.value), c.calls) << c.id << " with " << c.value;

    // Checked apart from the table because a valid position is also published as a named variable.
    // The refused NaN at the end must leave the earlier 3 standing.
    double mode = 2.0;
    dispatchCommand(94, &mode);
    EXPECT_EQ(sim->named().getByName("LV_EfisMode"), 2.0);
    double range = 3.0;
    dispatchCommand(95, &range);
    EXPECT_EQ(sim->named().getByName("LV_EfisRange"), 3.0);
    double badRange = nan;
    dispatchCommand(95, &badRange);
    EXPECT_EQ(sim->named().getByName("LV_EfisRange"), 3.0);
}

TEST_F(KeyCommandTest, ColdAndDarkOnlyWhenParked) {
    startModule();
    auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    ASSERT_NE(systems, nullptr);
    sim->tokens().setDouble(token::kParkingBrake, 0.0);   // parking brake released
    // The module works from the values of its last refresh, so the changed parking brake needs a
    // frame before the command is tried.
    sim->runFrame();
    // Cold and dark ends with its own host event.
    auto coldAndDarkRuns = [&] {
        // Events sent by the command are delivered first, so that the count which follows can
        // include them.
        sim->keyEvents().deliver(sim->clock().now());
        return sim->keyEvents().countOf(EcamWarnings::kEvColdAndDarkDone);
    };
    dispatchCommand(91);
    EXPECT_EQ(coldAndDarkRuns(), 0);
    sim->tokens().setDouble(token::kParkingBrake, 1.0);
    // The second attempt has the brake set and the aircraft standing still, and now the closing
    // event is counted once.
    sim->tokens().setDouble(token::kGroundVelocity, 0.0);
    sim->runFrame();
    dispatchCommand(91);
    EXPECT_EQ(coldAndDarkRuns(), 1);
}

}  // namespace
