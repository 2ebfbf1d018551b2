// The approach modes against the host: only a received localizer beam is
// captured, APPR pressed again disarms both beams, and a go-around leaves the
// host's approach holds.
#include <gtest/gtest.h>

#include "platform/gauge/host_tokens.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using AF = AutoflightLogic;

class LocalizerCaptureTest : public autoflight_test::AutoflightTest {};

TEST_F(LocalizerCaptureTest, OnlyAReceivedBeamIsCaptured) {
    struct Case {
        const char* what;
        double valid, deviation;
        int lateral, armed;
        int localizerHoldEvents;
    };
    // The deviation alone cannot tell a centred beam from no beam, since both read 0, so
    // kCourseValid has to decide. With a beam, 0.5 stays armed and 0.3 captures, which puts the
    // limit between them. At 0.0 both mode changes come in one refresh, yet the host's hold is
    // sent only once.
    const Case cases[] = {
        {"no localizer received, the deviation reads 0", 0.0, 0.0, AF::kHeading, AF::kLocalizer, 0},
        {"received, outside the capture", 1.0, 0.5, AF::kHeading, AF::kLocalizer, 0},
        {"received, inside the capture", 1.0, 0.3, AF::kLocalizerCapture, AF::kLateralNone, 1},
        {"received, on the beam: LOC* and LOC in one step", 1.0, 0.0, AF::kLocalizer, AF::kLateralNone, 1},
    };
    for (const Case& c : cases) {
        startRunning(true, 3000);
        setIas(160);
        auto& t = sim->tokens();
        t.setDouble(token::kCourseValid, c.valid);
        t.setDouble(token::kCourseDeviation, c.deviation);
        t.setDouble(token::kGlideslopeValid, 0.0);
        af().setLateralMode(AF::kHeading);
        af().setArmedLateralMode(AF::kLocalizer);
        // The setup is finished before mark(), so that the count below is for the single refresh()
        // after it.
        mark();
        refresh();
        EXPECT_EQ(af().getLateralMode(), c.lateral) << c.what;
        EXPECT_EQ(af().getArmedLateralMode(), c.armed) << c.what;
        EXPECT_EQ(sentCount(65805), c.localizerHoldEvents) << c.what << ": the host's localizer hold";
        // The next case starts a simulation of its own. t refers into this one and must not be
        // used past here.
        sim.reset();
    }
}

TEST_F(LocalizerCaptureTest, AnArmedLocalizerCapturesOnceTheBeamIsReceived) {
    startRunning(true, 3000);
    setIas(160);
    auto& t = sim->tokens();
    t.setDouble(token::kCourseValid, 0.0);
    t.setDouble(token::kCourseDeviation, 0.0);
    af().setLateralMode(AF::kHeading);
    af().setArmedLateralMode(AF::kLocalizer);
    // The deviation reads 0 all this while; repeating the refresh shows that the mode does not
    // capture a few updates late either.
    for (int i = 0; i < 18; ++i) refresh();
    ASSERT_EQ(af().getArmedLateralMode(), AF::kLocalizer) << "still armed while nothing is received";
    t.setDouble(token::kCourseValid, 1.0);
    t.setDouble(token::kCourseDeviation, 0.2);
    refresh();
    EXPECT_EQ(af().getLateralMode(), AF::kLocalizerCapture);
    // 0.2 was inside the capture but not yet on the beam, which gives LOC*; 0.05 is close enough
    // for LOC.
    t.setDouble(token::kCourseDeviation, 0.05);
    refresh();
    EXPECT_EQ(af().getLateralMode(), AF::kLocalizer);
}


class ApproachButtonTest : public autoflight_test::AutoflightTest {};

TEST_F(ApproachButtonTest, PressedAgainItDisarmsBothAndTheGlideSlopeNoLongerCaptures) {
    startRunning(true, 3000);
    setIas(160);
    auto& t = sim->tokens();
    // Both beams are received but 1.0 off, so the first press arms the two modes without capturing
    // at once.
    t.setDouble(token::kCourseValid, 1.0);
    t.setDouble(token::kCourseDeviation, 1.0);   // the localizer still far off to the right
    t.setDouble(token::kGlideslopeValid, 1.0);
    t.setDouble(token::kGlideslopeDeviation, -1.0);  // the glide slope above
    af().setLateralMode(AF::kHeading);
    af().setVerticalMode(AF::kAltitude);
    refresh();
    af().toggleApproachMode();
    ASSERT_EQ(af().getArmedVerticalMode(), AF::kGlideslope);
    ASSERT_EQ(af().getArmedLateralMode(), AF::kLocalizer);
    // Marked between the two presses, so that the hold-off event counted below belongs to the
    // second.
    mark();
    af().toggleApproachMode();
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kVerticalNone);
    EXPECT_EQ(af().getArmedLateralMode(), AF::kLateralNone);
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    EXPECT_EQ(sentCount(65814), 1) << "the host's approach hold off";

    // The beams come in: nothing is captured and the host's approach hold stays off.
    t.setDouble(token::kCourseDeviation, 0.0);
    t.setDouble(token::kGlideslopeDeviation, 0.0);
    mark();
    // Both beams are now valid and centred, where an armed localizer captures in a single refresh.
    // Staying in heading and altitude therefore shows that nothing was left armed.
    for (int i = 0; i < 18; ++i) refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude);
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    EXPECT_EQ(sentCount(65806), 0) << "no approach hold";
    EXPECT_EQ(sentCount(65805), 0) << "no localizer hold";
}

TEST_F(ApproachButtonTest, AThirdPressArmsAgain) {
    startRunning(true, 3000);
    af().setLateralMode(AF::kHeading);
    refresh();
    // The modes carry over from one press to the next: presses 1 and 3 arm both, press 2 disarms
    // both.
    for (int press = 1; press <= 3; ++press) {
        af().toggleApproachMode();
        const bool armed = press % 2 == 1;
        EXPECT_EQ(af().getArmedVerticalMode(), armed ? AF::kGlideslope : AF::kVerticalNone) << press;
        EXPECT_EQ(af().getArmedLateralMode(), armed ? AF::kLocalizer : AF::kLateralNone) << press;
    }
}

class GoAroundTest : public autoflight_test::AutoflightTest {};

TEST_F(GoAroundTest, LeavesTheHostsApproachHolds) {
    // approachHold sets the host's approach and glide slope holds alike and also picks the
    // vertical mode. holdsOffEvents is the count expected of each of the two off events.
    struct Case {
        const char* what;
        double approachHold, navHold;
        int holdsOffEvents;
    };
    // The last two rows differ only in the nav hold, and that alone decides between both off
    // events and none. All three start in the localizer mode, so it is the host's holds that
    // count, not the lateral mode.
    const Case cases[] = {
        {"on the glide slope", 1.0, 1.0, 1},
        {"on the localizer alone", 0.0, 1.0, 1},
        {"without an approach", 0.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        startRunning(true, 300);
        auto& t = sim->tokens();
        t.setDouble(token::kApproachHold, c.approachHold);
        t.setDouble(token::kGlideslopeHold, c.approachHold);
        t.setDouble(token::kNavHold, c.navHold);
        af().setLateralMode(AF::kLocalizer);
        af().setVerticalMode(c.approachHold != 0.0 ? AF::kGlideslope : AF::kAltitude);
        refresh();
        mark();
        af().engageGoAround();
        EXPECT_EQ(sentCount(65814), c.holdsOffEvents) << c.what << ": approach hold off";
        EXPECT_EQ(sentCount(65813), c.holdsOffEvents) << c.what << ": localizer hold off";
        // The go-around modes come in every case, whether or not there were holds to drop.
        EXPECT_EQ(af().getVerticalMode(), AF::kSrs) << c.what;
        EXPECT_EQ(af().getLateralMode(), AF::kGoAroundTrack) << c.what;
        sim.reset();
    }
}

}  // namespace
