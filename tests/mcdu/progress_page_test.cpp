// PROG as the pilot reads it: the phase and flight number of its title, the
// cruise level entry, the vertical deviation in the descent, the bearing and
// distance to a chosen point, and the direct distance off the managed track.
#include <cmath>
#include <string>

#include "frame/base/sim_vars_getters.h"
#include "tests/mcdu/flight_plan_pages_fixture.h"

namespace {

// Sets the flight phase, the autoflight modes and the aircraft position directly, redraws the page
// and compares its field texts, colours and entry flags. The fixture builds a two-point plan and
// places the aircraft east of it, so distances and bearings have known values. Page fields change
// when a frame is drawn, so a test alters the state first, draws next and reads last. The title
// and the flight number are also read straight from the display, without a frame.
constexpr int kL1 = 0, kL3 = 2, kL4 = 3, kL5 = 4;
constexpr int kR1 = 6, kR2 = 7, kR4 = 9, kR5 = 10;

// Copies each UTF-16 unit into one char, which suits ASCII text. The degree sign would become a
// lone byte, so callers that need a number cut it off first.
std::string narrowText(std::u16string_view text) { return std::string(text.begin(), text.end()); }

class ProgressPageTest : public FlightPlanPagesTest {
protected:
    void SetUp() override {
        FlightPlanPagesTest::SetUp();
        makePlan({{u"ABC", 50.0, 8.0}, {u"P1", 50.0, 7.0}});
        // The aircraft stands at 8.5 degrees east, half a degree east of ABC, on the same
        // latitude. The expected bearing and distance below are worked out from this point.
        placeAircraft(50.0, 8.5, 270.0, 250.0);
        showPage(kPageProgress);
    }
    // Returns a reference, so flags and colours read through it are those of the latest frame or
    // key press.
    McduPage& prog() { return mcdu->page(kPageProgress); }
    std::u16string text(int i) { return field(kPageProgress, i); }
};

TEST_F(ProgressPageTest, TheTitleShowsThePhaseAndTheFlightNumber) {
    EXPECT_EQ(mcdu->progressFlightNumberText(), u"----");
    const struct {
        // Speed mode 0 puts ECON before the phase name and mode 1 leaves it out. Phases 5, 6 and 7
        // share the name DES.
        int phase, speedMode;
        const char16_t* title;
    } cases[] = {{1, 0, u"TO"}, {3, 0, u"ECON CLB"}, {3, 1, u"CLB"}, {4, 0, u"ECON CRZ"},
                 {4, 1, u"CRZ"}, {5, 0, u"ECON DES"}, {6, 1, u"DES"}, {7, 0, u"ECON DES"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        fmgc->setFmsFlightPhase(c.phase);
        // The three modes are set alike, so a row needs no knowledge of which one its phase reads.
        fmgc->setClimbSpeedMode(c.speedMode);
        fmgc->setCruiseSpeedMode(c.speedMode);
        fmgc->setDescentSpeedMode(c.speedMode);
        EXPECT_EQ(mcdu->progressTitleText(), c.title);
    }
    // The flight number is typed on INIT A, so that page must be current for the entry. Showing
    // PROG again afterwards renews the frame that the last check searches.
    mcdu->setCurrentPage(kPageInitA);
    enter(u"VT610", kL3);
    showPage(kPageProgress);
    EXPECT_EQ(mcdu->progressFlightNumberText(), u"VT610");
    EXPECT_FALSE(drawn(frame, u"VT610").empty());
}

TEST_F(ProgressPageTest, TheCruiseLevelEntryMarksOnlyThisPage) {
    fmgc->setFmsFlightPhase(3);
    enter(u"FL350", kL1);
    EXPECT_EQ(fmgc->getCruiseAltitude(), 35000);
    EXPECT_EQ(scratchpad(), u"");
    EXPECT_EQ(prog().entered[kL1], 1);
    // L1 has the same index on both pages, so a flag written to the wrong page would show up here.
    EXPECT_EQ(mcdu->page(kPageInitA).entered[kL1], 0) << "INIT A's company route is not touched";
    frame = drawFrame();
    EXPECT_EQ(text(kL1), u"FL350");
    EXPECT_EQ(text(kR1), u"390");

    for (const char16_t* refused : {u"0", u"FLX"}) {
        SCOPED_TRACE(narrowText(refused));
        enter(refused, kL1);
        EXPECT_EQ(std::u16string(mcdu->message()), u"ENTRY OUT OF RANGE");
        // A refusal keeps the last good level, 35000 ft from FL350.
        EXPECT_EQ(fmgc->getCruiseAltitude(), 35000);
    }
    // In the descent the cruise level is over.
    fmgc->setFmsFlightPhase(5);
    frame = drawFrame();
    EXPECT_EQ(text(kL1), u"---");
}

TEST_F(ProgressPageTest, TheVerticalDeviationInTheDescentInStepsOf50Feet) {
    const struct {
        // The deviation is cut towards zero to a multiple of 50: -149 gives -100 and 149 gives
        // +100, where rounding to the nearest step would give 150. Zero carries a plus sign. The
        // field is empty outside NAV and in phase 4.
        int phase, lateral, deviation;
        const char16_t* shown;
    } cases[] = {
        {5, AutoflightLogic::kNav, -149, u"VDEV=-100FT"}, {5, AutoflightLogic::kNav, 149, u"VDEV=+100FT"},
        {6, AutoflightLogic::kNav, 150, u"VDEV=+150FT"},  {6, AutoflightLogic::kNav, 0, u"VDEV=+0FT"},
        {5, AutoflightLogic::kHeading, 400, u""},         {4, AutoflightLogic::kNav, 400, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviation);
        fmgc->setFmsFlightPhase(c.phase);
        autoflight_->setLateralMode(c.lateral);
        autoflight_->setVerticalDeviation(c.deviation);
        frame = drawFrame();
        EXPECT_EQ(text(kR2), c.shown);
    }
}

TEST_F(ProgressPageTest, BearingAndDistanceToAChosenPoint) {
    // Without a valid position there is nothing to measure from, so the rest of the test would
    // mean little.
    ASSERT_EQ(fmgc->isPositionValid(), 1);
    EXPECT_EQ(text(kL4), u"---\u00B0/----");
    EXPECT_EQ(prog().dataColour[kL4], kMcduMainFontColour);

    enter(u"ONE", kR4);
    frame = drawFrame();
    EXPECT_EQ(text(kR4), u"TO ONE");
    EXPECT_EQ(prog().entered[kR4], 1);
    EXPECT_EQ(mcdu->currentPage(), kPageProgress);
    // ONE lies 0.5 degrees north and 0.5 west of the aircraft: 35.6 NM on a true 327 degrees.
    const std::u16string shown = text(kL4);
    const std::size_t degree = shown.find(u"\u00B0/");
    ASSERT_EQ(degree, 3u) << "three digits of bearing";
    const int bearing = std::stoi(narrowText(shown.substr(0, 3)));
    // Skips two characters, the degree sign and the slash: in 327°/35.6 the sign is at index 3 and
    // the distance begins at 5.
    const double distance = std::stod(narrowText(shown.substr(degree + 2)));
    // The page shows a magnetic bearing, so the variation is taken from the true one. One degree
    // of tolerance covers the display in whole degrees.
    EXPECT_NEAR(bearing, 327.4 - SimVars::getMagneticVariationDegrees(), 1.0);
    EXPECT_NEAR(distance, 35.6, 0.2);
    EXPECT_EQ(prog().dataColour[kL4], kMcduGreen);

    // CLR takes the point away again.
    mcdu->clearScratchpad();
    mcdu->pressClr(0);
    mcdu->dispatchLineSelectKey(kR4);
    frame = drawFrame();
    EXPECT_EQ(text(kL4), u"---\u00B0/----");
    EXPECT_EQ(text(kR4), u"TO [     ]");
    EXPECT_EQ(prog().entered[kR4], 0);
    EXPECT_EQ(prog().dataColour[kL4], kMcduMainFontColour);

    enter(u"NOSUCH", kR4);
    EXPECT_EQ(std::u16string(mcdu->message()), u"NOT IN DATA BASE");
    EXPECT_EQ(prog().entered[kR4], 0);
}

// A magnetic variation the host gives beyond any real one still reads a bearing of three digits.
TEST_F(ProgressPageTest, TheBearingReadsThreeDigitsWhateverVariationTheHostGives) {
    enter(u"ONE", kR4);
    // Converting 1e300 or a NaN to an integer is undefined in C++, so such values have to be dealt
    // with before the digits are made. 720 is two full turns and must not add to the bearing.
    for (const double variation : {1e300, -1e300, 720.0, std::nan("")}) {
        sim->tokens().setDouble(platform::gauge::token::kMagneticVariation, variation);
        frame = drawFrame();
        const std::u16string shown = text(kL4);
        ASSERT_EQ(shown.find(u"\u00B0/"), 3u) << variation << ": " << narrowText(shown);
        const int bearing = std::stoi(narrowText(shown.substr(0, 3)));
        EXPECT_GE(bearing, 0) << variation;
        // A full circle has to read 000, never 360.
        EXPECT_LT(bearing, 360) << variation;
    }
}

TEST_F(ProgressPageTest, TheDirectDistanceToTheDestinationOffTheManagedTrack) {
    fmgc->setFmsFlightPhase(5);
    autoflight_->setLateralMode(AutoflightLogic::kNav);
    frame = drawFrame();
    EXPECT_EQ(text(kL5), u"< GPS");
    EXPECT_EQ(text(kR5), u"GPS PRIMARY");

    autoflight_->setLateralMode(AutoflightLogic::kHeading);
    frame = drawFrame();
    EXPECT_EQ(text(kL5), u"DIR DIST TO DEST =");
    // In NAV this line carries GPS data; off NAV the distance text takes its place and the label
    // above it has to go.
    EXPECT_EQ(std::u16string(wideFieldView(prog().labels[kL5])), u"");
    const double distance = std::stod(narrowText(text(kR5)));
    // The tolerance of 0.05 NM is half of a last digit of 0.1. The next check makes sure the two
    // values do not agree merely because both are zero.
    EXPECT_NEAR(distance, active().getDirectDistanceToArrival(), 0.05);
    EXPECT_GT(distance, 200.0) << "Paris from near Frankfurt";
}

}  // namespace
