// DATA INDEX's host flight plans: the active plan written as the host's
// ".pln" file in its flight-files folder of the documents folder, byte for
// byte, and the host's loaded plan taken as the temporary plan.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fm/flight_plan.h"
#include "host/gps_plan.h"
#include "mcdu/host_plan_file.h"
#include "tests/mcdu/data_pages_fixture.h"

namespace {

// Field numbers run down the six left keys first, then down the right ones: R5 is 6 + 4 = 10 and
// R6 is 6 + 5 = 11.
constexpr int kR5 = 10, kR6 = 11;

// The tests type a name on DATA INDEX, press R5 and compare the file that appears under root().
// The folder name comes from two virtual functions, languageString() for what the host reports and
// flightFiles() for where the file is expected. SetUp() may call flightFiles() because virtual
// calls reach a derived override there, which they would not do from a constructor.
class FlightPlanExportTest : public DataPagesTest {
protected:
    // String 0x9000 of the host's "Language.dll"; empty: the host has none.
    virtual std::string languageString() const { return ""; }
    // Keeps the base fixture's options and replaces just the folder name, so a derived fixture
    // needs to override languageString() alone.
    host::HostOptions hostOptions() const override {
        host::HostOptions options = DataPagesTest::hostOptions();
        options.savedFlightsFolder = languageString();
        return options;
    }
    void SetUp() override {
        DataPagesTest::SetUp();
        // The host's documents folder holds its flight-files folder.
        std::filesystem::create_directories(flightFiles());
    }
    std::string documents() const { return root() + "/user/My Documents"; }
    virtual std::string flightFiles() const { return documents() + "/Flight Simulator Files"; }
    // Binary mode keeps "\r\n" as it stands on disk, which the byte-for-byte comparison depends
    // on. A file that cannot be opened gives an empty string, so the comparison fails instead of
    // throwing.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void addLeg(FlightPlan& plan, const char16_t* name, int type, double lat, double lon, double alt) {
        // The leg goes into the slot behind the last one and LegCount grows with it. A test starts
        // a new plan by setting LegCount to 0, or cuts one back by lowering it.
        FlightPlanLeg& leg = plan.Legs[plan.LegCount++];
        initFlightPlanLeg(&leg);
        copyWideField(leg.Name, name);
        leg.Type = type;
        leg.Lat = lat, leg.Lon = lon, leg.Alt = alt;
    }
    // LFPG, two waypoints (the second a VOR), a discontinuity, EGLL, End.
    FlightPlan& sixLegPlan() {
        // Rewrites the active plan in place. The discontinuity is at index 3, so EGLL is leg 4 and
        // not leg 3; tests that change its name count on that.
        FlightPlan& plan = *fmgc->getActiveFlightPlan();
        plan.LegCount = 0;
        addLeg(plan, u"LFPG", kLegAirport, 49.0097, 2.5478, 392.0);
        addLeg(plan, u"W1", kLegIntersection, 49.5, 2.25, 0.0);
        addLeg(plan, u"ABC", kLegVor, 50.0, -1.5, 0.0);
        addLeg(plan, u"F-PLN DISCONTINUITY", kLegDiscontinuity, 0.0, 0.0, 0.0);
        addLeg(plan, u"EGLL", kLegAirport, 51.4775, -0.4614, -99999.99);
        addLeg(plan, u"END OF F-PLN", kLegEnd, 0.0, 0.0, 0.0);
        return plan;
    }
    // Draws DATA INDEX before the name is entered on R5. With an empty name the page makes its own
    // from the two airports, "FMGC-LFPG to EGLL.pln".
    void exportFrom(std::u16string_view name) {
        mcdu->setCurrentPage(kPageDataIndex);
        draw();
        enterAndDraw(name, kR5);
    }
};

TEST_F(FlightPlanExportTest, PositionTextsOfTheHostsPlanFile) {
    // The fraction of a degree times 60 gives the minutes: 0.0097 * 60 = 0.582, shown as 00.58.
    // Zero counts as S and W, so N and E need a value above zero. 48.999999 has 59.99994 minutes,
    // which would round to 60.00; the carry makes it 49* 00.00' instead.
    const struct {
        double degrees;
        const char* latitude;
        const char* longitude;
    } cases[] = {
        {49.0097, "N49* 00.58'", "E49* 00.58'"}, {2.5478, "N2* 32.87'", "E2* 32.87'"},
        {-33.94, "S33* 56.40'", "W33* 56.40'"},  {-118.408, "S118* 24.48'", "W118* 24.48'"},
        {0.0, "S0* 00.00'", "W0* 00.00'"},       {48.999999, "N49* 00.00'", "E49* 00.00'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(formatPlanLatitude(c.degrees), c.latitude);
        EXPECT_EQ(formatPlanLongitude(c.degrees), c.longitude);
    }
}

TEST_F(FlightPlanExportTest, TheActivePlanIsWrittenByteForByte) {
    sixLegPlan();
    exportFrom(u"");
    EXPECT_EQ(message(), u"FPLN EXPORTED");
    // Waypoint numbers count the lines written and not the legs: the discontinuity is left out, so
    // EGLL, leg 4, is waypoint.3, and the End leg gets no line. Altitudes have a sign, six digits
    // and two decimals. The cruising altitude is -99999 because this test sets none.
    EXPECT_EQ(read(flightFiles() + "/FMGC-LFPG to EGLL.pln"),
              "[flightplan]\r\n"
              "AppVersion=9.1.40901\r\n"
              "title=LFPG to EGLL\r\n"
              "description=LFPG, EGLL\r\n"
              "type=IFR\r\n"
              "routetype=3\r\n"
              "cruising_altitude=-99999\r\n"
              "departure_id=LFPG, N49* 00.58', E2* 32.87', +000392.00\r\n"
              "departure_position=7\r\n"
              "destination_id=EGLL, N51* 28.65', W0* 27.68', -099999.99\r\n"
              "departure_name=LFPG\r\n"
              "destination_name=EGLL\r\n"
              "waypoint.0=, LFPG, , LFPG, A, N49* 00.58', E2* 32.87', +000392.00\r\n"
              "waypoint.1=, , , W1, I, N49* 30.00', E2* 15.00', +000000.00\r\n"
              "waypoint.2=, , , ABC, V, N50* 00.00', W1* 30.00', +000000.00\r\n"
              "waypoint.3=, EGLL, , EGLL, A, N51* 28.65', W0* 27.68', -099999.99\r\n");
}

// The minimum counts every leg, the discontinuity and the End leg included. Two airports with both
// of these make four and are refused; one waypoint more makes five.
TEST_F(FlightPlanExportTest, FiveLegsExportFourDoNotAndATypedNameOverwrites) {
    FlightPlan& plan = *fmgc->getActiveFlightPlan();
    plan.LegCount = 0;
    addLeg(plan, u"LFPG", kLegAirport, 49.0097, 2.5478, 392.0);
    addLeg(plan, u"F-PLN DISCONTINUITY", kLegDiscontinuity, 0.0, 0.0, 0.0);
    addLeg(plan, u"EGLL", kLegAirport, 51.4775, -0.4614, 83.0);
    addLeg(plan, u"END OF F-PLN", kLegEnd, 0.0, 0.0, 0.0);
    exportFrom(u"FOUR");
    EXPECT_EQ(message(), u"NO FPLN TO EXPORT");
    EXPECT_FALSE(std::filesystem::exists(flightFiles() + "/FOUR.pln"));

    // Cuts the plan back to LFPG and the discontinuity; the three legs added next bring it to
    // five.
    plan.LegCount = 2;
    addLeg(plan, u"W1", kLegIntersection, 50.0, 1.0, 0.0);
    addLeg(plan, u"EGLL", kLegAirport, 51.4775, -0.4614, 83.0);
    addLeg(plan, u"END OF F-PLN", kLegEnd, 0.0, 0.0, 0.0);
    exportFrom(u"MINE");
    EXPECT_EQ(message(), u"FPLN EXPORTED");
    EXPECT_EQ(scratchpad(), u"");
    std::string text = read(flightFiles() + "/MINE.pln");
    EXPECT_NE(text.find("waypoint.1=, , , W1, I,"), std::string::npos) << text;
    EXPECT_NE(text.find("waypoint.2=, EGLL, , EGLL, A,"), std::string::npos) << "the discontinuity is skipped";

    plan.setCruiseAltitude(35000);
    exportFrom(u"MINE");
    text = read(flightFiles() + "/MINE.pln");
    EXPECT_NE(text.find("cruising_altitude=35000\r\n"), std::string::npos) << text;
    // "35000" is one character shorter than "-99999", so the second file is shorter than the
    // first. Writing over the old bytes without cutting the file would leave a tail.
    EXPECT_EQ(text.find("cruising_altitude=-99999"), std::string::npos) << "replaced whole";
    // One entry means that the second export used the same file, that nothing else was left beside
    // it and that FOUR.pln never appeared.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(flightFiles()), {}), 1) << "no leftover";
}

TEST_F(FlightPlanExportTest, NamesOutOfTheFolderAndFailedWritesAreRefused) {
    FlightPlan& plan = sixLegPlan();
    // Written as it is, this name would end its line and start another that reads like a section
    // header, "[X]". The export puts a blank for each of the two line-break characters, hence the
    // two blanks expected below.
    copyWideField(plan.Legs[1].Name, u"W\r\n[X]");
    for (const char16_t* name : {u"../X", u"A/B", u".PLN", u"A:B"}) {
        SCOPED_TRACE(narrowText(name));
        exportFrom(name);
        EXPECT_EQ(message(), u"NOT ALLOWED");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(flightFiles()), {}), 0);
    // "../X" would land one folder up, where the count of the flight-files folder does not see it.
    EXPECT_FALSE(std::filesystem::exists(documents() + "/X.pln"));

    // A leg name with line breaks stays on its own line.
    exportFrom(u"");
    const std::string text = read(flightFiles() + "/FMGC-LFPG to EGLL.pln");
    EXPECT_NE(text.find("waypoint.1=, , , W  [X], I,"), std::string::npos) << text;

    // Airport names that are no file name make a name that is one.
    copyWideField(plan.Legs[0].Name, u"../A");
    // Typed names are refused, but names taken from the plan are rewritten. The slash, the
    // backslash, the colon and the second of two dots each become an underscore: "../A" gives
    // ".__A" and "B\C:D" gives "B_C_D".
    copyWideField(plan.Legs[4].Name, u"B\\C:D");
    exportFrom(u"");
    EXPECT_EQ(message(), u"FPLN EXPORTED");
    EXPECT_TRUE(std::filesystem::exists(flightFiles() + "/FMGC-.__A to B_C_D.pln"));

    // The flight-files folder cannot take a file: the failure is said.
    std::filesystem::remove_all(flightFiles());
    // A plain file in the folder's place makes any write below it fail, whatever the user's access
    // rights. The folder has to be removed first, as a file cannot take the path of an existing
    // directory.
    std::ofstream(flightFiles()) << "not a folder";
    exportFrom(u"MINE");
    EXPECT_EQ(message(), u"EXPORT FAILED");
    // After a failure the typed name stays in the scratchpad for another try, while a successful
    // export empties it.
    EXPECT_EQ(scratchpad(), u"MINE");

    // Without a documents folder the export ends silently.
    std::filesystem::remove_all(documents());
    std::ofstream(documents()) << "not a folder";
    exportFrom(u"MINE");
    // The empty text also shows that EXPORT FAILED from the attempt before is gone.
    EXPECT_EQ(message(), u"");
}

// Both functions change together: the host reports the name and SetUp() creates the folder of that
// name, so the default folder does not exist here.
class LocalizedFlightFilesTest : public FlightPlanExportTest {
protected:
    std::string languageString() const override { return "Fichiers de vol"; }
    std::string flightFiles() const override { return documents() + "/Fichiers de vol"; }
};

TEST_F(LocalizedFlightFilesTest, TheHostsOwnFolderNameIsUsed) {
    sixLegPlan();
    exportFrom(u"");
    EXPECT_EQ(message(), u"FPLN EXPORTED");
    EXPECT_TRUE(std::filesystem::exists(flightFiles() + "/FMGC-LFPG to EGLL.pln"));
}

// Overrides the host's string alone. flightFiles() still names the default folder, and that is
// where the export has to end up when the string holds separators and parent steps.
class PathLikeFlightFilesTest : public FlightPlanExportTest {
protected:
    std::string languageString() const override { return "..\\..\\Elsewhere"; }
};

TEST_F(PathLikeFlightFilesTest, AHostStringThatIsNoFolderNameGivesTheDefault) {
    sixLegPlan();
    exportFrom(u"");
    EXPECT_EQ(message(), u"FPLN EXPORTED");
    EXPECT_TRUE(std::filesystem::exists(flightFiles() + "/FMGC-LFPG to EGLL.pln"));
}

class HostPlanImportTest : public FlightPlanExportTest {
protected:
    void SetUp() override {
        FlightPlanExportTest::SetUp();
        // Needs the simulator that the base SetUp() has made, so it comes after it.
        gps.attach(*sim);
    }
    host::GpsPlan gps;
};

TEST_F(HostPlanImportTest, TheHostsPlanBecomesTheTemporaryPlanWithItsAirportsIds) {
    press(kR6);
    EXPECT_EQ(message(), u"NO FS FPLN LOADED");
    EXPECT_EQ(mcdu->currentPage(), kPageDataIndex);
    ASSERT_TRUE(gps.add({"LFPG", 49.0097, 2.5478, 119.0}));
    // Clears the message first; otherwise the next expectation would pass on the text of the first
    // attempt.
    mcdu->showMessage(u"");
    press(kR6);
    EXPECT_EQ(message(), u"NO FS FPLN LOADED") << "a single waypoint is no plan";

    ASSERT_TRUE(gps.add({"WPT", 49.5, 3.25, 0.0}));
    ASSERT_TRUE(gps.add({"EGLL", 51.4775, -0.4614, 25.0}));
    // The host's waypoints carry no cruise altitude, so the import is expected to take it from the
    // active plan. It has to be set before R6 is pressed.
    fmgc->getActiveFlightPlan()->setCruiseAltitude(31000);
    mcdu->showMessage(u"");
    press(kR6);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan);
    EXPECT_EQ(mcdu->hasTemporaryPlan(), 1);
    EXPECT_EQ(mcdu->isImportedPlan(), 1);
    FlightPlan& plan = *fmgc->getTemporaryFlightPlan();
    // The host's waypoints were added with name, position and altitude only. The IDs 10 and 11
    // therefore have to come from a look-up of the airports.
    EXPECT_EQ(plan.getDepartureLeg()->ID, 10);
    EXPECT_EQ(plan.getArrivalLeg()->ID, 11);
    EXPECT_EQ(plan.getCruiseAltitude(), 31000);
    draw();
    EXPECT_FALSE(drawn(frame, u"TMPY").empty()) << "F-PLN shows the temporary plan";
}

}  // namespace
