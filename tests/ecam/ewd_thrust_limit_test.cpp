// The engine and warning display's thrust-limit box as drawn in its user
// texts: the rating, its limit and the flexible temperature by phase and
// lever detent, in EPR or N1; "XX" on a cold aircraft; A.FLOOR; the
// flashing IDLE; the half box by the fuel text.
#include <cmath>
#include <string>

#include "tests/ecam/ewd_fixture.h"

namespace {

using ewd_test::EwdTest;
using ewd_test::kLayout;
using platform::gfx::RecordOp;
namespace token = platform::gauge::token;

// The configuration numbers user texts from 1, while userText() and the tag offsets count from 0:
// UserMessage1 is offset 0. The labels are placeholders that the display replaces, such as 00.0%
// by 92.5%. Rating, limit and unit are all CYAN, which lets the tests compare the rating's colour
// with the unit's.
const std::string kBox = std::string(kLayout) +
    "QuadrantOffColor=GREY\r\nInfoTotalFuelColor=GREEN\r\n"
    "UserMessage1Label=CL\r\nUserMessage1Position=645,58\r\nUserMessage1Alignment=BASE_LEFT\r\nUserMessage1Color=CYAN\r\n"
    "UserMessage2Label=00.0%\r\nUserMessage2Position=840,58\r\nUserMessage2Alignment=BASE_RIGHT\r\n"
    "UserMessage2Color=CYAN\r\n"
    "UserMessage3Label=FOB_:\r\nUserMessage3Position=645,385\r\nUserMessage3Alignment=BASE_LEFT\r\n"
    "UserMessage4Label=KG\r\nUserMessage4Position=915,385\r\nUserMessage4Alignment=BASE_LEFT\r\nUserMessage4Color=CYAN\r\n"
    "UserMessage5Label=A.FLOOR\r\nUserMessage5Position=1005,98\r\nUserMessage5Alignment=BASE_RIGHT\r\n"
    "UserMessage6Label=IDLE\r\nUserMessage6Position=300,75\r\nUserMessage6Alignment=BASE_CENTER\r\n"
    "UserMessage6Color=WHITE\r\n"
    "UserMessage7Label=00_C\r\nUserMessage7Position=840,98\r\nUserMessage7Alignment=BASE_RIGHT\r\n";

class EwdThrustLimitTest : public EwdTest {
protected:
    // The base set-up has to come first, since configure() uses the display and surface. N1 at 60
    // is well above the idle value of 20, so each test starts with engines that are neither cold
    // nor at idle.
    void SetUp() override {
        EwdTest::SetUp();
        configure(kBox);
        runEngines(60);
        EwdThrustReadings& t = display->thrust;
        t.limitsKnown = true;
        t.takeoffLimit = 95;
        t.idleN1 = 20;
    }
    // The surface takes its size from the display, so the text must be loaded first.
    void configure(const std::string& text) {
        display->loadDisplayConfig(text);
        surface->setLayoutSize(display->sizeX(), display->sizeY());
    }
    void runEngines(double n1) {
        for (int e = 0; e < 2; ++e) setEngine(token::kEngineN1, e, n1);
    }
    // The text drawn as user text n (0 the first), empty when none.
    std::u16string userText(int n) const {
        // The text is looked up by its font tag, not its wording, so a changed or emptied text is
        // still found in its slot.
        const auto drawn = lastFrame().find(RecordOp::string).withFontTag(kEicasFontUserMessageFirst + n);
        return drawn.empty() ? u"" : drawn[0].text.text;
    }
    platform::gfx::Argb userTextColour(int n) const {
        const auto drawn = lastFrame().find(RecordOp::string).withFontTag(kEicasFontUserMessageFirst + n);
        // The 0 stands for no record at all, so a comparison with a real pen colour fails when the
        // text is missing.
        return drawn.empty() ? 0 : drawn[0].brush.argb;
    }
};

// The numbers are chosen so that each source can be told apart. In the take-off phase the current
// limit is 80 and the flex limit 88.4, so 88.4% can only be the flex limit; after take-off in the
// CL detent the current limit of 89.2 is shown instead. Mode 1 gives FLX in phase 1 but no rating
// in phase 3, so phase and lever both matter.
TEST_F(EwdThrustLimitTest, TheRatingLimitAndFlexTemperatureFollowThePhaseAndTheLevers) {
    struct Case {
        const char* name;
        bool epr;
        int phase, fadecMode;
        bool hasFlex;
        double current, flex;
        const char16_t *rating, *limit, *temperature;
    };
    // EPR 1.0 to 1.8 over N1 25 to 100: 72.15625 % reads 1.503.
    for (const Case& c : {
             // Worked through: (72.15625 - 25) / 75 = 0.62875 of the N1 span, times 0.8 is 0.503,
             // added to 1.0 gives 1.503.
             Case{"EPR", true, 3, 3, false, 72.15625, 0, u"CL", u"1.503", u""},
             Case{"N1", false, 3, 3, false, 92.5, 0, u"CL", u"92.5%", u""},
             Case{"take-off phase with a flex temperature", false, 1, 1, true, 80, 88.4, u"FLX", u"88.4%", u"55\u00B0C"},
             Case{"after take-off in the CL detent", false, 3, 3, true, 89.2, 88.4, u"CL", u"89.2%", u""},
             Case{"FLX detent in flight keeps the temperature", false, 3, 4, true, 88.4, 88.4, u"FLX", u"88.4%", u"55\u00B0C"},
             // Never written yet: the configured placeholder does not show.
             Case{"FLX detent without a temperature", false, 3, 4, false, 88.4, 88.4, u"FLX", u"88.4%", u""},
             Case{"MCT", false, 5, 5, false, 91.0, 0, u"MCT", u"91.0%", u""},
             Case{"TOGA", false, 5, 6, false, 95.0, 0, u"TOGA", u"95.0%", u""},
             Case{"reverse", false, 7, 0, false, 95.0, 0, u"MREV", u"", u""},
             Case{"idle detent", false, 3, 1, false, 95.0, 0, u"", u"", u""},
         }) {
        SCOPED_TRACE(c.name);
        // Loaded anew for every case, so the EPR engine type of the first case does not carry over
        // into the N1 cases.
        configure(kBox + (c.epr ? "EngineType=EPR_DRIVEN\r\n" : ""));
        EwdThrustReadings& t = display->thrust;
        t.flightPhase = c.phase;
        t.fadecMode = c.fadecMode;
        t.hasFlexTemp = c.hasFlex;
        // Set even where hasFlex is false, which shows that the flag and not the value decides
        // whether the temperature appears.
        t.flexTemp = 55;
        t.currentLimit = c.current;
        t.flexLimit = c.flex;
        powerUp();
        EXPECT_EQ(userText(EwdDisplay::kTextRating), c.rating);
        EXPECT_EQ(userText(EwdDisplay::kTextLimit), c.limit);
        EXPECT_EQ(userText(EwdDisplay::kTextFlexTemp), c.temperature);
        EXPECT_EQ(userTextColour(EwdDisplay::kTextRating), userTextColour(EwdDisplay::kTextUnit));
    }
}

TEST_F(EwdThrustLimitTest, AColdAircraftReadsXxInTheOffColour) {
    // With running engines these two readings would give CL and 89.0%, so the XX below comes from
    // the cold state alone.
    display->thrust.fadecMode = 3;
    display->thrust.currentLimit = 89;
    runEngines(0);
    powerUp();
    EXPECT_EQ(userText(EwdDisplay::kTextRating), u"XX");
    EXPECT_EQ(userText(EwdDisplay::kTextLimit), u"XX");
    EXPECT_EQ(userText(EwdDisplay::kTextFlexTemp), u"");
    EXPECT_EQ(userTextColour(EwdDisplay::kTextRating), display->penSlot(kEicasPenQuadrantOff).color);
    EXPECT_EQ(userTextColour(EwdDisplay::kTextLimit), display->penSlot(kEicasPenQuadrantOff).color);
    // The mode selector out of OFF takes the aircraft out of cold.
    SimVars::setEngineModeSelector(1);
    powerUp();
    // N1 is still 0 here; the selector by itself is enough to bring the rating back.
    EXPECT_EQ(userText(EwdDisplay::kTextRating), u"CL");
    EXPECT_EQ(userTextColour(EwdDisplay::kTextRating), userTextColour(EwdDisplay::kTextUnit));
}

TEST_F(EwdThrustLimitTest, TheUnitAFloorAndTheFuelHalfBox) {
    display->onUnitChange(0);
    powerUp();
    EXPECT_EQ(userText(EwdDisplay::kTextUnit), u"LB");
    EXPECT_EQ(userText(EwdDisplay::kTextAlphaFloor), u"");
    // Serves as the baseline: with the pump flag still false no line uses the off pen, so the two
    // lines found later belong to the half box.
    EXPECT_TRUE(lastFrame().withPenTag(kEicasPenQuadrantOff).find(RecordOp::line).empty());
    display->onUnitChange(1);
    display->thrust.alphaFloor = true;
    display->thrust.pumpOffWithFuel = true;
    powerUp();
    EXPECT_EQ(userText(EwdDisplay::kTextUnit), u"KG");
    EXPECT_EQ(userText(EwdDisplay::kTextAlphaFloor), u"A.FLOOR");
    // The left edge and the bottom edge about "FOB :".
    const auto edges = lastFrame().withPenTag(kEicasPenQuadrantOff).find(RecordOp::line);
    // The order matters below: the first line is the left edge, the second the bottom edge, whose
    // second point is its right end.
    ASSERT_EQ(edges.size(), 2u);
    // The underscore of the configured label FOB_: is drawn as a space. The edges are measured
    // against this text's own box, so the test follows the text if its position changes.
    const auto fob = lastFrame().findText(u"FOB :");
    ASSERT_EQ(fob.size(), 1u);
    const auto& box = fob[0].text.layoutBox;
    EXPECT_NEAR(edges[0].layoutPoints[0].x, edges[0].layoutPoints[1].x, 0.01) << "upright";
    EXPECT_NEAR(edges[0].layoutPoints[0].x, box.minX, 3);
    EXPECT_NEAR(edges[1].layoutPoints[0].y, edges[1].layoutPoints[1].y, 0.01) << "level";
    EXPECT_NEAR(edges[1].layoutPoints[0].y, box.maxY, 6);
    EXPECT_NEAR(edges[1].layoutPoints[1].x, box.maxX, 3);
}

// The wait starts with the first frame at idle, at 100, and the text appears at exactly 101.0.
// Colours then alternate in half-second slots counted from there: 101.4 is in slot 0 and 102.1 in
// slot 2, both in the text's own colour; 101.6 is in slot 1 and 102.7 in slot 3, both in the
// second colour.
TEST_F(EwdThrustLimitTest, IdleShowsOneSecondAfterTheServoReachesIdleAndFlashesEveryHalfSecond) {
    EwdThrustReadings& t = display->thrust;
    powerUp();
    t.thrustIdle = true;
    // Exactly the idle value from SetUp, so reaching the limit counts as idle without going below
    // it.
    runEngines(20);
    const platform::gfx::Argb own = display->penSlot(kEicasPenUserMessageFirst + EwdDisplay::kTextIdle).color;
    const platform::gfx::Argb second = display->penSlot(EwdDisplay::kPenLimitOff).color;
    // If the two pens had the same colour, the flashing checks below could not tell the slots
    // apart.
    ASSERT_NE(own, second);
    struct Step {
        double now;
        bool shown;
        bool ownColour;
    };
    for (const Step& s : {Step{100, false, true}, Step{100.9, false, true}, Step{101.0, true, true},
                          Step{101.4, true, true}, Step{101.6, true, false}, Step{102.1, true, true},
                          Step{102.7, true, false}}) {
        SCOPED_TRACE(s.now);
        t.now = s.now;
        frame();
        EXPECT_EQ(userText(EwdDisplay::kTextIdle), s.shown ? u"IDLE" : u"");
        if (s.shown) {
            EXPECT_EQ(userTextColour(EwdDisplay::kTextIdle), s.ownColour ? own : second);
        }
    }
    // Above idle the text goes and the wait starts again.
    runEngines(40);
    t.now = 103;
    frame();
    EXPECT_EQ(userText(EwdDisplay::kTextIdle), u"");
    // The frame at 104 begins a new wait, so 104.5 is half a second into it and still blank. Had
    // the wait begun at 100 been kept, 4.5 seconds would have passed and IDLE would show.
    runEngines(20);
    t.now = 104;
    frame();
    t.now = 104.5;
    frame();
    EXPECT_EQ(userText(EwdDisplay::kTextIdle), u"");
}

}  // namespace
