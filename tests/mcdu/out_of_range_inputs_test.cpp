// Values beyond what the cockpit takes, typed on the MCDU or found in the
// FMGC's files (company routes, the saved state, the recorded winds), and
// what each gets: the MCDU's own message, the reader's "none" sentinel, or a
// refusal of the whole file that leaves the cockpit as it was.
#include <fstream>

#include "fm/cruise_wind_record.h"
#include "fm/flight_plan.h"
#include "fm/flight_plan_file.h"
#include "fm/fmgc_state_file.h"
#include "fm/mcdu_state_file.h"
#include "frame/base/settings_store.h"
#include "tests/mcdu/mcdu_init_fixture.h"

namespace {

// Field indices count the left keys from 0 to 5 and the right keys from 6, so R1 is 6 and R5 is
// 10.
constexpr int kL1 = 0, kL6 = 5;

// The tests write files into the FMGC's folder or type on the MCDU, then compare what the FMGC
// holds with what the table row expects.
class OutOfRangeInputsTest : public McduInitTest {
protected:
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // reader opens the file. Binary mode keeps the line ends exactly as the tests spell them.
    void put(const std::string& name, const std::string& text) {
        std::ofstream(fmgcFolder() + "/" + name, std::ios::binary) << text;
    }
    // This must name the same file that put("fmgc.cfg", ...) writes, or the load would not see the
    // row's text.
    static std::string fmgcFile() { return "Lumavesta\\Veltra\\FMGC\\T610\\fmgc.cfg"; }
};

TEST_F(OutOfRangeInputsTest, McduEntriesBeyondTheirRangeShowEntryOutOfRange) {
    // The rows run in order on one FMGC, so a refused row expects what the last accepted one left:
    // 35000 and -50 until FL390/-60 is taken, 39000 and -60 after it. FL390 itself is accepted, so
    // the ceiling is inclusive. The last row changes the level alone, and the temperature stays at
    // -60.
    const struct {
        int page, field;
        const char16_t* text;
        const char16_t* message;
        int cruiseFeet;   // the FMGC's cruise altitude afterwards
        int temperature;
    } cases[] = {
        {kPageInitA, kL6, u"FL350/-50", u"", 35000, -50},
        {kPageInitA, kL6, u"FL99999", u"ENTRY OUT OF RANGE", 35000, -50},   // was shown "FL99999/ -19983°"
        {kPageInitA, kL6, u"FL400", u"ENTRY OUT OF RANGE", 35000, -50},     // above the ceiling, FL390
        {kPageInitA, kL6, u"99999", u"ENTRY OUT OF RANGE", 35000, -50},     // feet
        {kPageInitA, kL6, u"FL300/-100", u"ENTRY OUT OF RANGE", 35000, -50},
        {kPageInitA, kL6, u"/120", u"ENTRY OUT OF RANGE", 35000, -50},
        {kPageInitA, kL6, u"FL390/-60", u"", 39000, -60},
        {kPageProgress, kL1, u"FL500", u"ENTRY OUT OF RANGE", 39000, -60},
        {kPageProgress, kL1, u"FL370", u"", 37000, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        mcdu->setCurrentPage(c.page);
        enter(c.text, c.field);
        EXPECT_EQ(message(), c.message);
        // An empty expected message marks an accepted entry, which must also empty the scratchpad.
        EXPECT_EQ(scratchpad(), c.message[0] ? std::u16string(c.text) : u"") << "a refused entry stays to be mended";
        EXPECT_EQ(fmgc->getCruiseAltitude(), c.cruiseFeet);
        EXPECT_EQ(fmgc->getCruiseTemperature(), c.temperature);
    }
}

TEST_F(OutOfRangeInputsTest, ARouteFileWithAWaypointOffTheGlobeIsNotLoaded) {
    // The first and last waypoints are fixed and valid, so a refusal can come only from the middle
    // one that the row supplies.
    const auto route = [](const std::string& middle) {
        return "[ROUTE]\r\nDepAirport=EDDF\r\nArrAirport=EDDM\r\nAIRAC-Cycle=AIRAC 2601\r\n"
               "Waypoint000-Name=EDDF\r\nWaypoint000-Latitude=50.0333\r\nWaypoint000-Longitude=8.5705\r\n"
               "Waypoint000-Altitude=364\r\n" +
               middle +
               "Waypoint002-Name=EDDM\r\nWaypoint002-Latitude=48.3538\r\nWaypoint002-Longitude=11.7861\r\n"
               "Waypoint002-Altitude=1487\r\nNumberOfWaypoints=3\r\n";
    };
    // A null name leaves the Name key out altogether, which is a different case from a name with
    // an empty value.
    const auto waypoint = [](const char* name, const char* lat, const char* lon, const char* alt) {
        std::string text;
        if (name) text += std::string("Waypoint001-Name=") + name + "\r\n";
        return text + "Waypoint001-Latitude=" + lat + "\r\nWaypoint001-Longitude=" + lon + "\r\nWaypoint001-Altitude=" +
               alt + "\r\n";
    };
    // The GOOD row shows that the template itself loads, and the others change one value of it. A
    // NaN compares false with both limits, so a test for "below the minimum or above the maximum"
    // would let it through. 49.5abc begins with a valid number, so the whole text has to be
    // checked, not just its start.
    const struct {
        const char16_t* name;
        std::string file;
        const char16_t* message;
    } cases[] = {
        {u"GOOD", route(waypoint("TOSVA", "49.5", "9.8", "0")), u""},
        {u"LAT", route(waypoint("TOSVA", "1000", "9.8", "0")), u"NOT IN DATA BASE"},
        {u"LON", route(waypoint("TOSVA", "49.5", "-7777", "0")), u"NOT IN DATA BASE"},
        {u"ALT", route(waypoint("TOSVA", "49.5", "9.8", "1e300")), u"NOT IN DATA BASE"},
        {u"NONAME", route(waypoint(nullptr, "49.5", "9.8", "0")), u"NOT IN DATA BASE"},
        // A coordinate that is no number is no place (it was read as 0°).
        {u"NANLAT", route(waypoint("TOSVA", "nan", "9.8", "0")), u"NOT IN DATA BASE"},
        {u"INFLON", route(waypoint("TOSVA", "49.5", "inf", "0")), u"NOT IN DATA BASE"},
        {u"NEGINF", route(waypoint("TOSVA", "-inf", "9.8", "0")), u"NOT IN DATA BASE"},
        {u"JUNK", route(waypoint("TOSVA", "49.5abc", "9.8", "0")), u"NOT IN DATA BASE"},
        {u"JUNKALT", route(waypoint("TOSVA", "49.5", "9.8", "12abc")), u"NOT IN DATA BASE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.name));
        // The file takes the name of the row, and the same name is typed at L1 below, so the row
        // LAT loads LAT.rte.
        put(narrowText(c.name) + ".rte", c.file);
        // The plan is emptied first: legs found after the entry can then come only from this row's
        // file.
        fmgc->getActiveFlightPlan()->clear();
        mcdu->setCurrentPage(kPageInitA);
        enter(c.name, kL1);
        EXPECT_EQ(message(), c.message);
        const bool loaded = c.message[0] == 0;
        EXPECT_EQ(fmgc->getActiveFlightPlan()->getLegCount() > 0, loaded) << "a refused route leaves no plan";
    }
}

TEST_F(OutOfRangeInputsTest, SavedStateValuesBeyondTheirRangeReadAsNoneOrRefuseThePlan) {
    // Keys under test can go in three places: the [FMGC] section, the middle leg, and the end of
    // the plan section. The legs around the middle one stay valid.
    const auto saved = [](const std::string& fmgcKeys, const std::string& leg, const std::string& planKeys) {
        return "[FMGC]\r\n" + fmgcKeys + "[Flight Plan]\r\nAIRAC-Cycle=AIRAC 2601\r\n"
               "WPT000-Name=EDDF\r\nWPT000-Lat=50.0333\r\nWPT000-Lon=8.5705\r\nWPT000-Type=3\r\n" + leg +
               "WPT002-Name=END OF F-PLN\r\nWPT002-Lat=0\r\nWPT002-Lon=0\r\nWPT002-Type=14\r\n"
               "NumberOfWaypoints=3\r\n" + planKeys;
    };
    const std::string goodLeg = "WPT001-Name=EDDM\r\nWPT001-Lat=48.3538\r\nWPT001-Lon=11.7861\r\nWPT001-Type=3\r\n";
    // Two outcomes are told apart. A leg with an impossible position or altitude costs the whole
    // plan, so 0 legs are expected. A bad single value costs only itself: a cruise of 72683 reads
    // as -99999 with the three legs kept, and a centre of gravity of 150 gives 25.0, the same as
    // in the rows that have no ZFWCG key.
    const struct {
        const char* name;
        std::string file;
        int legs;          // the active plan's legs after the load (0: refused)
        int cruise;        // the plan's cruising altitude
        double zfwCg;
    } cases[] = {
        {"good", saved("ZFWCG=28.5\r\n", goodLeg, "CruisingAltitude=35000\r\n"), 3, 35000, 28.5},
        {"latitude 1000", saved("", "WPT001-Name=X\r\nWPT001-Lat=1000\r\nWPT001-Lon=11\r\nWPT001-Type=0\r\n", ""), 0,
         0, 25.0},
        {"longitude -7777", saved("", "WPT001-Name=X\r\nWPT001-Lat=48\r\nWPT001-Lon=-7777\r\nWPT001-Type=0\r\n", ""),
         0, 0, 25.0},
        {"altitude 1e300", saved("", goodLeg + "WPT001-Alt=1e300\r\n", ""), 0, 0, 25.0},
        {"cruise 72683", saved("", goodLeg, "CruisingAltitude=72683\r\n"), 3, -99999, 25.0},
        {"centre of gravity 150", saved("ZFWCG=150\r\n", goodLeg, ""), 3, -99999, 25.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put("fmgc.cfg", c.file);
        // The FMGC is not reset between rows. After the good row it holds three legs and 28.5, and
        // the next row expects 0 and 25.0, so the load itself has to replace what an earlier file
        // left.
        loadFmgcState(*fmgc, fmgcFile().c_str());
        const FlightPlan* plan = fmgc->getActiveFlightPlan();
        if (c.legs == 0) {
            EXPECT_EQ(plan->getLegCount(), 0) << "the plan is refused whole";
        } else {
            // This is a lower bound, so a plan that holds more legs than the file listed also
            // passes.
            EXPECT_GE(plan->getLegCount(), c.legs);
            EXPECT_EQ(plan->getCruiseAltitude(), c.cruise);
        }
        EXPECT_DOUBLE_EQ(fmgc->getZfwCg(), c.zfwCg);
    }
}

TEST_F(OutOfRangeInputsTest, RecordedWindsBeyondWhatTheWindPageTakesReadAsNone) {
    // The cruise level and the wind are judged separately: CRZ=72683 reads as 0 while the wind of
    // 270/45 beside it is still taken, and a direction of -1 is refused while CRZ=35000 is kept.
    const struct {
        const char* file;
        int level;          // the recorded cruise level read (0: none, the page shows FL330)
        bool wind;          // slot 0 read
    } cases[] = {
        {"CRZ=35000\r\nWindDirection.0=270\r\nWindVelocity.0=45\r\n", 35000, true},
        {"CRZ=72683\r\nWindDirection.0=270\r\nWindVelocity.0=45\r\n", 0, true},
        {"CRZ=-500\r\nWindDirection.0=400\r\nWindVelocity.0=45\r\n", 0, false},
        {"CRZ=35000\r\nWindDirection.0=-1\r\nWindVelocity.0=45\r\n", 35000, false},
        {"CRZ=35000\r\nWindDirection.0=270\r\nWindVelocity.0=5000\r\n", 35000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        put("winds.rec", std::string("[MCDU]\r\n") + c.file);
        EXPECT_EQ(readRecordedWindAltitude(), c.level);
        // Starting from -1 shows up a half-written result. In the last row the direction 270 is
        // valid and only the velocity 5000 is not, yet the direction must still be -1 afterwards.
        RecordedWind wind{-1, -1};
        EXPECT_EQ(readRecordedWind(0, &wind), c.wind ? 1 : 0);
        if (!c.wind) {
            EXPECT_EQ(wind.direction, -1) << "untouched";
        }
    }
    // What the pilot sees: the WIND page's fourth level without a cruise level it could fly.
    put("winds.rec", "[MCDU]\r\nCRZ=72683\r\n");
    showScreen();
    mcdu->setCurrentPage(kPageWind);
    // The level 72683 reads as 0, so the page falls back to FL330, which must be drawn exactly
    // once.
    EXPECT_EQ(drawn(drawFrame(), u"FL330").size(), 1u);
}

// The take-off, cost-index and weight entries: each refused beyond what the
// aircraft can have, with the MCDU's own message, the scratchpad kept, the
// FMGC's value as it was, and nothing of it in the next save.
TEST_F(OutOfRangeInputsTest, TakeoffAndWeightEntriesBeyondTheAircraftAreRefusedAndNotSaved) {
    // These local indices hide the file's own kL1, with the same value. A right key is its left
    // neighbour plus 6.
    constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kR1 = 6, kR2 = 7, kR4 = 9, kR5 = 10;
    // For a refused row, savedKey is the line the save would hold had the entry been taken; for an
    // accepted row, it is the line that must be there. Both limits are tried where a value has a
    // lower one: a ZFW of 10 and one of 999999, a transition altitude of 500 and one of 99999. Row
    // order matters too, since the accepted ZFW comes before the block fuel entries.
    const struct {
        int page, field;
        const char16_t* text;
        const char16_t* message;
        const char* savedKey;   // a key of fmgc.cfg the entry would have written ("" none)
    } cases[] = {
        {kPagePerfTakeOff, kL1, u"2147483647", u"ENTRY OUT OF RANGE", "V1=2147483647"},
        {kPagePerfTakeOff, kL2, u"400", u"ENTRY OUT OF RANGE", "VR=400"},
        {kPagePerfTakeOff, kL3, u"2147483647", u"ENTRY OUT OF RANGE", "V2=2147483647"},
        {kPagePerfTakeOff, kL3, u"0", u"ENTRY OUT OF RANGE", "V2=0"},
        {kPagePerfTakeOff, kR4, u"99999", u"ENTRY OUT OF RANGE", "FlexTemp=99999"},
        {kPagePerfTakeOff, kR4, u"81", u"ENTRY OUT OF RANGE", "FlexTemp=81"},
        {kPagePerfTakeOff, kL4, u"99999", u"ENTRY OUT OF RANGE", "TransitionAltitude=99999"},
        {kPagePerfTakeOff, kL4, u"500", u"ENTRY OUT OF RANGE", "TransitionAltitude=500"},
        {kPagePerfTakeOff, kR5, u"2147483647", u"ENTRY OUT OF RANGE", ""},
        {kPageInitA, kL5, u"1000", u"ENTRY OUT OF RANGE", "CostIndex=1000"},
        {kPageInitA, kL5, u"2147483647", u"ENTRY OUT OF RANGE", "CostIndex=2147483647"},
        {kPageInitB, kR1, u"25/999999", u"ENTRY OUT OF RANGE", "ZFW=999999000"},
        {kPageInitB, kR1, u"25/10", u"ENTRY OUT OF RANGE", "ZFW=10000"},
        {kPageInitB, kR1, u"25/62.5", u"", "ZFW=62500"},   // which offers BLOCK
        {kPageInitB, kR2, u"500", u"ENTRY OUT OF RANGE", "BlockFuel=500000"},
        // What each takes.
        {kPagePerfTakeOff, kL1, u"142", u"", "V1=142"},
        {kPagePerfTakeOff, kR4, u"55", u"", "FlexTemp=55"},
        {kPagePerfTakeOff, kL4, u"6000", u"", "TransitionAltitude=6000"},
        {kPageInitA, kL5, u"999", u"", "CostIndex=999"},
        {kPageInitB, kR2, u"12.4", u"", "BlockFuel=12400"},
    };
    // In unit 1 the typed weights are thousands: 62.5 is saved as ZFW=62500 and 12.4 as
    // BlockFuel=12400.
    fmgc->setUnit(1);
    SettingsStore::setSaveEnabled(true);
    // The writer keeps a pointer to this fixture, so it has to be taken out again before the test
    // ends; otherwise a later save would call into a destroyed object.
    setMcduStateWriter([this](const char* path) { return mcdu->saveMcduState(path); });
    // A real save is made and the file read back whole. Binary mode keeps the carriage returns
    // that the search below depends on.
    const auto savedText = [&] {
        SettingsStore::saveCockpitState(0);
        std::ifstream in(fmgcFolder() + "/fmgc.cfg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    showScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        mcdu->setCurrentPage(c.page);
        drawFrame();   // the page's phase flags, as every frame sets them
        // The values are taken just before the entry, because accepted rows change them as the
        // table goes on. A refused row is compared with these and not with fixed numbers.
        const int v1 = fmgc->getV1(), vr = fmgc->getVr(), v2 = fmgc->getV2(), flex = fmgc->getFlexTemp();
        const int transition = fmgc->getTransitionAltitude(), costIndex = fmgc->getCostIndex();
        const double zfw = fmgc->getZfw(), block = fmgc->getBlockFuel();
        enter(c.text, c.field);
        EXPECT_EQ(message(), c.message);
        if (c.message[0] == 0) {
            EXPECT_EQ(scratchpad(), u"");
        } else {
            EXPECT_EQ(scratchpad(), c.text) << "a refused entry stays to be mended";
            EXPECT_EQ(fmgc->getV1(), v1);
            EXPECT_EQ(fmgc->getVr(), vr);
            EXPECT_EQ(fmgc->getV2(), v2);
            EXPECT_EQ(fmgc->getFlexTemp(), flex);
            EXPECT_EQ(fmgc->getTransitionAltitude(), transition);
            EXPECT_EQ(fmgc->getCostIndex(), costIndex);
            EXPECT_DOUBLE_EQ(fmgc->getZfw(), zfw);
            EXPECT_DOUBLE_EQ(fmgc->getBlockFuel(), block);
            // The refused text must not appear in the field either, even though the scratchpad
            // still holds it.
            EXPECT_NE(field(c.page, c.field), c.text);
        }
        if (*c.savedKey) {
            const std::string text = savedText();
            // The line feed in front and the carriage return behind make this a match of a whole
            // line. Without the return, a search for V1=14 would also be satisfied by V1=142.
            const bool saved = text.find(std::string("\n") + c.savedKey + "\r") != std::string::npos;
            EXPECT_EQ(saved, c.message[0] == 0) << c.savedKey << " in\n" << text;
        }
    }
    setMcduStateWriter(nullptr);
    SettingsStore::setSaveEnabled(false);
}

// The same values found in fmgc.cfg, as a hand or another program may have
// put them there: each reads as not entered, and the MCDU shows none.
TEST_F(OutOfRangeInputsTest, SavedTakeoffAndWeightValuesBeyondTheAircraftReadAsNotEntered) {
    // The first row shows that good values are read. In the others -1 and 18000 stand for "not
    // entered", the same results as for keys that the row leaves out. 99999999999 does not fit in
    // a 32-bit integer, and 140abc and 6000ft begin with a good number but must not be read as
    // one.
    const struct {
        const char* line;
        int v1, v2, flex;
        int transition;
        bool zfw, block;   // read as entered
    } cases[] = {
        {"V1=140\r\nV2=150\r\nFlexTemp=50\r\nTransitionAltitude=6000\r\nZFW=60000\r\nBlockFuel=9000\r\n", 140, 150,
         50, 6000, true, true},
        {"FlexTemp=99999\r\n", -1, -1, -1, 18000, false, false},
        {"V2=2147483647\r\nV1=99999999999\r\n", -1, -1, -1, 18000, false, false},
        {"V1=140abc\r\nFlexTemp=12abc\r\nTransitionAltitude=6000ft\r\n", -1, -1, -1, 18000, false, false},
        {"TransitionAltitude=2147483647\r\n", -1, -1, -1, 18000, false, false},
        {"ZFW=500000\r\nBlockFuel=1e9\r\n", -1, -1, -1, 18000, false, false},
        {"ZFW=nan\r\nBlockFuel=inf\r\n", -1, -1, -1, 18000, false, false},
    };
    fmgc->setUnit(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        put("fmgc.cfg", std::string("[FMGC]\r\n") + c.line);
        // The first row leaves real speeds and weights behind. They are cleared here, V1 and V2 by
        // hand, so that a value found later can come only from this row's file.
        fmgc->resetFlightData(1);
        fmgc->setV1(-1), fmgc->setV2(-1);
        loadFmgcState(*fmgc, fmgcFile().c_str());
        // The FMGC's load and the MCDU's restore both run before the checks, so neither may bring
        // back a bad value.
        mcdu->restoreMcduState();
        // The stored members are compared here, not the results of getV1() and getV2().
        EXPECT_EQ(fmgc->v1, c.v1);
        EXPECT_EQ(fmgc->v2, c.v2);
        EXPECT_EQ(fmgc->getFlexTemp(), c.flex);
        EXPECT_EQ(fmgc->getTransitionAltitude(), c.transition);
        // A NaN fails "greater than 0", but infinity passes it, so the block check below would
        // report an infinite fuel if it had been kept.
        EXPECT_EQ(fmgc->getZfw() > 0.0 && fmgc->zfw > 0.0, c.zfw);
        EXPECT_EQ(fmgc->getBlockFuel() > 0.0, c.block);
    }
}

}  // namespace
