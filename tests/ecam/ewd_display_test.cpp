// What the engine and warning display draws in its warning area, by its
// rules, on a 1024 x 1024 recording surface: the autothrust messages and
// their chimes, the LDG and T.O memos against the warning list, the message
// titles, the T.O CONFIG reset, the STS reminder; and the flap detents it
// hands to the flaps model.
#include <cmath>
#include <string>

#include "tests/ecam/ewd_fixture.h"

namespace {

using ewd_test::EwdTest;
using ewd_test::kLayout;
using platform::gfx::RecordOp;

// The part between the exclamation marks is the title. It is drawn as a text of its own, without
// the marks, and the rest starts where it ends, on the same height. A message without marks is
// drawn in one piece.
TEST_F(EwdTest, AMessageTitleIsDrawnUnderlinedAndTheRestFollowsIt) {
    EcamMessage titled("!FUEL! L WING TK LO LVL", kEcamCaution);
    EcamMessage plain("PARK BRK ON", kEcamCaution);
    display->addWarning(&titled);
    display->addWarning(&plain);
    powerUp();
    const auto title = drawnTexts().findText(u"FUEL");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].font.tag, EwdDisplay::kFontTitle);
    EXPECT_TRUE(title[0].font.style & platform::gfx::fontUnderline);
    // 30 is the left edge of AlertBox in kLayout.
    EXPECT_NEAR(title[0].text.point.x, 30, 0.01);
    const auto rest = drawnTexts().findText(u" L WING TK LO LVL");
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].font.tag, kEicasFontAlert);
    EXPECT_GT(rest[0].text.point.x, 40) << "after the title's width";
    EXPECT_EQ(rest[0].text.point.y, title[0].text.point.y);
    EXPECT_EQ(rest[0].brush.tag, kEicasPenMediumAlert);
    EXPECT_TRUE(drawnTexts().findText(u"!FUEL! L WING TK LO LVL").empty());
    const auto whole = drawnTexts().findText(u"PARK BRK ON");
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].font.tag, kEicasFontAlert);
}

TEST_F(EwdTest, TheFirstRuleThatAppliesFillsTheArea) {
    struct Case {
        const char* name;
        bool takeoffMemo, landingMemo, warningActive;
        int listedLevel;   // 0 for an empty list
        bool listedCleared;
        const char16_t* shown;
        const char16_t* hidden;
    };
    // A memo gives way only when a warning is active and its message is not cleared. In the fourth
    // row warningActive is still true, but the cleared message lets the T.O memo return; a caution
    // never displaces either memo in these rows.
    for (const Case& c : {
             Case{"T.O memo alone", true, false, false, 0, false, u"T.O.", u"ENG 1 FIRE"},
             Case{"T.O memo with a warning: the list", true, false, true, kEcamWarning, false, u"ENG 1 FIRE", u"T.O."},
             Case{"T.O memo with a caution stays", true, false, false, kEcamCaution, false, u"T.O.", u"ENG 1 FIRE"},
             Case{"the warning cleared: T.O memo back", true, false, true, kEcamWarning, true, u"T.O.", u"ENG 1 FIRE"},
             Case{"LDG memo with a caution stays", false, true, false, kEcamCaution, false, u"LDG", u"ENG 1 FIRE"},
             Case{"LDG memo with a warning: the list", false, true, true, kEcamWarning, false, u"ENG 1 FIRE", u"LDG"},
             Case{"no memo: the list", false, false, false, kEcamCaution, false, u"ENG 1 FIRE", u"T.O."},
         }) {
        SCOPED_TRACE(c.name);
        EcamMessage m("ENG 1 FIRE", c.listedLevel);
        m.setCleared(c.listedCleared);
        // Level 0 stands for an empty list, so the message is built but not added.
        if (c.listedLevel) display->addWarning(&m);
        display->aircraft.takeoffMemo = c.takeoffMemo;
        display->aircraft.landingMemo = c.landingMemo;
        display->aircraft.warningActive = c.warningActive;
        powerUp();
        EXPECT_TRUE(shows(c.shown));
        EXPECT_FALSE(shows(c.hidden));
        // The message lives for one pass of the loop. Taking it off the list keeps the display
        // from holding a pointer to it, and the next case starts with an empty list.
        display->removeWarning(&m);
    }
}

TEST_F(EwdTest, TakeoffMemoLinesTurnToTheirDoneTextsAndTheConfigTestResetsUntilTheRestIsDone) {
    EwdReadings& r = display->aircraft;
    r.takeoffMemo = true;
    r.autobrakeSetting = 1;
    // The pushbutton is pressed while the other lines are still open, so the memo asks for a reset
    // of the button instead of showing CONFIG NORMAL.
    r.takeoffConfigButton = true;
    powerUp();
    for (auto text : {u"AUTO BRK", u"MAX", u"SIGNS", u"SPLRS", u"FLAPS", u"T.O", u"T.O CONFIG", u"TEST"})
        EXPECT_TRUE(shows(text)) << std::string(text, text + std::char_traits<char16_t>::length(text));
    EXPECT_FALSE(shows(u"T.O CONFIG NORMAL"));
    // The fixture's reset also clears takeoffConfigButton, as the display would otherwise ask
    // again on later frames of the 25.
    EXPECT_EQ(display->configResets, 1) << "reset by the update after the draw, once";
    // This wipes the value that SetUp gave to powered as well, so the next line has to set it
    // again.
    r = EwdReadings{};
    r.powered = r.takeoffMemo = r.seatBelts = r.noSmoking = r.spoilersArmed = r.takeoffConfigButton = true;
    r.flapConfiguration = 2;
    powerUp();
    for (auto text : {u"AUTO BRK MAX", u"SIGNS ON", u"SPLRS ARM", u"FLAPS T.O", u"T.O CONFIG NORMAL"})
        EXPECT_TRUE(shows(text));
    // The button is pressed again, but with all the other lines done it stays pressed and the
    // count does not move.
    EXPECT_EQ(display->configResets, 1);
    // The done texts in green, an open item's action in the handle colour.
    EXPECT_EQ(drawnTexts().findText(u"SIGNS ON")[0].brush.tag, kEicasPenLowAlert);
}

TEST_F(EwdTest, LandingMemoAsksForTheFmgcLandingFlaps) {
    EwdReadings& r = display->aircraft;
    r.landingMemo = true;
    r.gearDown = true;
    // Configuration 5 reads FULL and 4 reads CONF3. With the flaps at 4 and 5 wanted, FULL stands
    // alone as the open action; once 4 is wanted the line turns to its done text.
    r.landingFlapConfiguration = 5;
    r.flapConfiguration = 4;
    powerUp();
    EXPECT_TRUE(shows(u"LDG GEAR DN"));
    EXPECT_TRUE(shows(u"FULL"));
    EXPECT_FALSE(shows(u"FLAPS FULL"));
    r.landingFlapConfiguration = 4;
    powerUp();
    EXPECT_TRUE(shows(u"FLAPS CONF3"));
    r.onGround = true;
    powerUp();
    EXPECT_TRUE(shows(u"SPLRS ARM")) << "on the ground the spoilers count as armed";
}

TEST_F(EwdTest, AutothrustLimitedShowsAfterFiveSecondsWithAChimeEveryFive) {
    EwdReadings& r = display->aircraft;
    r.takeoffMemo = true;
    r.athrActive = r.leverLimiting = true;
    // The message timing goes by this reading and not by the frame clock. It stands still between
    // the frames of one step, so the test picks the exact second.
    r.now = 100;
    frame();
    r.now = 104;
    frame();
    EXPECT_FALSE(shows(u"AUTO FLT"));
    EXPECT_TRUE(shows(u"T.O.")) << "before 5 s the area goes on with its other rules";
    // The wait began at 100, so 104 is still too early and 105 is the first time that completes
    // the five seconds.
    r.now = 105;
    frame();
    EXPECT_TRUE(shows(u"AUTO FLT"));
    EXPECT_TRUE(shows(u" A/THR LIMITED"));
    EXPECT_TRUE(shows(u"THR LEVERS"));
    EXPECT_FALSE(shows(u"T.O."));
    frame();   // the update after the draw plays it
    EXPECT_EQ(display->chimes, 1);
    // The second chime counts from the first, at 105: 109 is four seconds later and silent, 110 is
    // five and plays. Two frames are run each time because the draw asks for the chime and the
    // next update plays it.
    r.now = 109;
    frame();
    frame();
    EXPECT_EQ(display->chimes, 1);
    r.now = 110;
    frame();
    frame();
    EXPECT_EQ(display->chimes, 2);
    // Alpha floor takes the message away and starts the wait again.
    r.alphaFloor = true;
    r.now = 111;
    frame();
    EXPECT_FALSE(shows(u" A/THR LIMITED"));
}

TEST_F(EwdTest, ThrustLockShowsAthrOffAndThrustLockedAndChimesAboutEveryFiveSeconds) {
    EwdReadings& r = display->aircraft;
    r.thrustLocked = r.thrustLockAlert = true;
    r.now = 200;
    // Unlike A/THR LIMITED, this message has no five second wait: it is there on the first frame.
    frame();
    EXPECT_TRUE(shows(u" A/THR OFF"));
    EXPECT_TRUE(shows(u" THRUST LOCKED"));
    EXPECT_EQ(drawnTexts().findText(u"MOVE").size(), 2u);
    r.now = 205.5;
    frame();
    frame();
    EXPECT_EQ(display->chimes, 1);
    r.powered = false;
    // Both steps are six seconds long, enough for a chime each if the aircraft had power, so the
    // unchanged count comes from the missing power alone.
    r.now = 211.5;
    frame();
    r.now = 217.5;
    frame();
    frame();
    EXPECT_EQ(display->chimes, 1) << "no chime unpowered";
}

TEST_F(EwdTest, StsShowsOnlyWhileAMessageIsClearedAndTheSeparatorReachesTheRightEdge) {
    powerUp();
    EXPECT_FALSE(shows(u"STS"));
    // Only what was drawn since the last frame's mark is searched. The line sought runs left to
    // right from 630, between the alert and status boxes, to 1000, which is SizeX in kLayout.
    auto lines = recorder->since("frame " + std::to_string(frames)).withPenTag(kEicasPenForeground).find(RecordOp::line);
    bool rightEdge = false;
    for (const auto& l : lines)
        if (l.layoutPoints.size() == 2 && std::abs(l.layoutPoints[0].x - 630) < 0.5 &&
            std::abs(l.layoutPoints[1].x - 1000) < 0.5)
            rightEdge = true;
    EXPECT_TRUE(rightEdge) << lines.size() << " lines";

    // The fixture hands this flag straight to the display, so no message has to be listed and
    // cleared to bring up STS.
    display->cleared = true;
    powerUp();
    EXPECT_TRUE(shows(u"STS"));
}

TEST_F(EwdTest, FlapListsReachTheFlapsModelAndARefusedListKeepsTheDefaultsInBoth) {
    FlapsSpeedbrake flaps;
    // The display looks in the fixture's own shared block, so the flaps model goes there and not
    // into the global one.
    display->shared.setPointer(kSlotFlapsSpeedbrake, &flaps);
    struct Case {
        const char* keys;
        double config2;   // normalised host units of configuration 2
        std::array<double, 6> angles;
    };
    const std::array<double, 6> defaults{0, 0, 10, 15, 20, 35};
    // The normalised value is the angle over the largest one, times 16384. Ten degrees of 40 give
    // 4096, ten of 35 about 4681, so configuration 2 tells whether the new list or the defaults
    // are in force. Lists of ten and of twelve values are both refused whole, not cut to length.
    for (const Case& c : {
             Case{"FlapPositions=0-0-10-15-20-40\r\n", 10.0 / 40 * 16384, {0, 0, 10, 15, 20, 40}},
             Case{"", 10.0 / 35 * 16384, defaults},
             Case{"FlapPositions=0-1-2-3-4-5-6-7-8-9\r\n", 10.0 / 35 * 16384, defaults},
             Case{"FlapPositions=0-1-2-3-4-5-6-7-8-9-10-11\r\n", 10.0 / 35 * 16384, defaults},
         }) {
        SCOPED_TRACE(c.keys);
        // The model goes back to the defaults before each load. Otherwise the 40 degree list of
        // the first case would still be in it when a later case expects the defaults.
        flaps.setFlapPositions(defaults.data(), 6);
        // The key lands in the [EICAS] section, as that is the only section in kLayout and the key
        // comes after it.
        display->loadDisplayConfig(std::string(kLayout) + c.keys);
        EXPECT_NEAR(flaps.getNormalisedFlapPosition(2), c.config2, 0.5);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(display->flapPositions()[i], c.angles[i]);
        EXPECT_EQ(display->flapCount(), 6);
    }
    // The slat angles are not given in the layout, so these six are the defaults.
    display->loadDisplayConfig(kLayout);
    const std::array<double, 6> slats{0, 18, 18, 22, 22, 27};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(display->slatPositions()[i], slats[i]);
}

}  // namespace
