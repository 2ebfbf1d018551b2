// The glass-display gauge shell with a small display that counts what the
// shell asks of it: one display per gauge type, created at the first connect
// and deleted at the last disconnect, the power fade stepped once per new
// simulation time, and the mouse rules.
#include <gtest/gtest.h>

#include <stdexcept>

#include "display/display_shell.h"
#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "platform/gauge/service_ids.h"
#include "tests/display/test_display.h"

namespace pg = platform::gauge;

namespace {

// Kept outside the display because the shell deletes it: the number of destroyed displays has to
// be readable afterwards. SetUp sets the counts back to 0 for each test.
struct Counts {
    int created = 0, destroyed = 0, fadeSteps = 0, resets = 0, ups = 0, downs = 0;
};
Counts counts;

// The fade step and the reset only count and do not call the base, so no brightness changes when
// the shell asks for them.
class CountingDisplay : public display_test::TestDisplay {
public:
    CountingDisplay() { ++counts.created; }
    ~CountingDisplay() override { ++counts.destroyed; }
    void stepPowerFade() override { ++counts.fadeSteps; }
    void resetBrightness() override { ++counts.resets; }
    void increaseBrightness() { ++counts.ups; }
    void decreaseBrightness() { ++counts.downs; }
};

class DisplayShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        counts = {};
        setTime(100.0);
    }
    void TearDown() override { resetModuleLoad(); }
    // The clock is set before the frame update, so that the update finds the new time.
    void setTime(double t) {
        host.sim().clock().set(t);
        SimVars::simFrameUpdate();
    }
    void send(std::int32_t service, pg::GaugeHeader* gauge = nullptr) { shell.service(gauge ? gauge : &first, service); }

    display_test::HostForDisplays host;
    // Declared after the host and therefore destroyed before it: a display still connected at the
    // end of a test is deleted while the host is there.
    DisplayShell shell{displayShellRow<CountingDisplay>()};
    pg::GaugeHeader first{}, second{};
};

TEST_F(DisplayShellTest, TwoInstancesShareOneDisplayDeletedAtTheLastDisconnect) {
    EXPECT_EQ(shell.display(), nullptr);
    send(pg::kServiceConnectToWindow, &first);
    DisplayBase* created = shell.display();
    ASSERT_NE(created, nullptr);
    send(pg::kServiceConnectToWindow, &second);
    EXPECT_EQ(shell.display(), created) << "the virtual cockpit's instance shares the 2D panel's display";
    EXPECT_EQ(counts.created, 1);
    // Closing a panel does not count as a disconnect; only the service after it lowers the count
    // from 2 to 1.
    send(pg::kServicePanelClose, &second);
    send(pg::kServiceDisconnect, &second);
    EXPECT_EQ(shell.display(), created) << "kept while one instance is connected";
    send(pg::kServiceDisconnect, &first);
    EXPECT_EQ(shell.display(), nullptr);
    EXPECT_EQ(counts.destroyed, 1);
    EXPECT_EQ(shell.connections(), 0);
}

// The count is held at 0, so two connects bring it to 2 and two disconnects back to 0. Had it
// dropped to -2, the connects would only have brought it back to 0 and the matching of first and
// last would be lost.
TEST_F(DisplayShellTest, AStrayDisconnectCannotKeepTheDisplayAlive) {
    send(pg::kServiceDisconnect);
    send(pg::kServiceDisconnect);
    EXPECT_EQ(shell.connections(), 0) << "the count never goes below 0";
    send(pg::kServiceConnectToWindow);
    send(pg::kServiceConnectToWindow, &second);
    ASSERT_NE(shell.display(), nullptr);
    send(pg::kServiceDisconnect);
    send(pg::kServiceDisconnect, &second);
    EXPECT_EQ(shell.display(), nullptr) << "deleted at the disconnect that matches the first connect";
    EXPECT_EQ(counts.destroyed, 1);
}

TEST_F(DisplayShellTest, ServicesWithoutADisplayAreIgnoredAndAFailedCreationTriesAgain) {
    for (std::int32_t s : {pg::kServicePreUpdate, pg::kServicePreDraw, pg::kServicePreKill, pg::kServicePanelOpen,
                           pg::kServicePanelClose})
        send(s);
    // A mouse event is reported as handled even when there is no display to act on it.
    EXPECT_TRUE(shell.mouse(pg::kMouseWheelUp));
    EXPECT_EQ(counts.fadeSteps + counts.ups, 0);

    // Static, so that the lambda below can read it without a capture.
    static bool fail = true;
    DisplayShellRow row = displayShellRow<CountingDisplay>();
    row.create = []() -> std::unique_ptr<DisplayBase> {
        // The exception must not leave service(); the shell goes on without a display.
        if (fail) throw std::bad_alloc();
        return std::make_unique<CountingDisplay>();
    };
    DisplayShell failing(row);
    // The failed connect is counted all the same. With the second one the count is 2, so the first
    // disconnect leaves 1 and the display stays until the other gauge goes.
    failing.service(&first, pg::kServiceConnectToWindow);
    EXPECT_EQ(failing.display(), nullptr);
    fail = false;
    failing.service(&second, pg::kServiceConnectToWindow);
    EXPECT_NE(failing.display(), nullptr) << "the next connect creates it";
    failing.service(&second, pg::kServiceDisconnect);
    EXPECT_NE(failing.display(), nullptr) << "two connects counted, one still holds it";
    failing.service(&first, pg::kServiceDisconnect);
    EXPECT_EQ(failing.display(), nullptr);
}

// The shell remembers the last time it saw, beginning with that of the connect. Whichever service
// comes first at a new time steps the fade: at 100.05 the update does, at 100.1 the draw.
TEST_F(DisplayShellTest, ThePowerFadeStepsOncePerNewSimulationTime) {
    send(pg::kServiceConnectToWindow);
    send(pg::kServicePreUpdate);
    send(pg::kServicePreDraw);
    EXPECT_EQ(counts.fadeSteps, 0) << "the connect's own time";
    setTime(100.05);
    send(pg::kServicePreUpdate);
    send(pg::kServicePreDraw);
    send(pg::kServicePostDraw);
    EXPECT_EQ(counts.fadeSteps, 1) << "two services at one time step it once";
    setTime(100.1);
    send(pg::kServicePreDraw);
    EXPECT_EQ(counts.fadeSteps, 2);
    // Paused: the time stands, the fade with it.
    for (int i = 0; i < 5; ++i) send(pg::kServicePreDraw);
    EXPECT_EQ(counts.fadeSteps, 2);
}

TEST_F(DisplayShellTest, ClicksAndWheel) {
    send(pg::kServiceConnectToWindow);
    // The cast holds because the shell's row was made for CountingDisplay.
    auto* d = static_cast<CountingDisplay*>(shell.display());
    ASSERT_NE(d, nullptr);
    // No popup window: a left click does nothing and is still handled.
    EXPECT_TRUE(shell.mouse(pg::kMouseLeftSingle));
    EXPECT_FALSE(host.sim().windows().find(7)->visible);
    d->loadDisplayConfig("[TST]\nPopupWindowId=7\n");
    EXPECT_TRUE(shell.mouse(pg::kMouseLeftSingle));
    // The click only asks for the change; the window's state is read after the requests have been
    // applied.
    host.sim().windows().applyRequests();
    EXPECT_TRUE(host.sim().windows().find(7)->visible) << "the left click toggles the popup window";

    struct Case {
        std::uint32_t flags;
        int resets, ups, downs;
    } cases[] = {
        {pg::kMouseMiddleSingle, 1, 0, 0},
        {pg::kMouseWheelUp, 0, 1, 0},
        {pg::kMouseWheelDown, 0, 0, 1},
        {pg::kMouseMiddleSingle | pg::kMouseWheelUp, 1, 0, 0},   // first match wins
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the expected numbers are those of one event and not a running
        // total.
        counts.resets = counts.ups = counts.downs = 0;
        EXPECT_TRUE(shell.mouse(c.flags));
        EXPECT_EQ(counts.resets, c.resets) << c.flags;
        EXPECT_EQ(counts.ups, c.ups) << c.flags;
        EXPECT_EQ(counts.downs, c.downs) << c.flags;
    }
}

TEST_F(DisplayShellTest, TheGaugeRecordsGiveOneClickableRectangleOverTheMiddle) {
    DisplayGaugeRecords r("Test Display", kShellImageFlags | pg::kImage24Bit, nullptr, 25);
    // The table points at the picture inside the same records object, so that object has to stay
    // in place while the table is used. The null entry ends the table.
    EXPECT_EQ(r.elements[0], &r.picture);
    EXPECT_EQ(r.elements[1], nullptr);
    EXPECT_EQ(r.picture.imageFlags, 0x2024u);
    EXPECT_STREQ(r.rects[0].tooltip, "Test Display");
    EXPECT_EQ(r.rects[1].kind, pg::MouseRectKind::Child);
    EXPECT_EQ(r.rects[1].cursor, 5);
    EXPECT_EQ(r.rects[1].mouseFlags, 0x60006000u);
    // A quarter of the width is left free on either side: a picture 400 wide would have the
    // clickable part from 100 to 300.
    EXPECT_EQ(r.rects[1].x, r.picture.width / 4);
    EXPECT_EQ(r.rects[1].width, r.picture.width / 2);
    EXPECT_EQ(r.rects[2].kind, pg::MouseRectKind::End);
}

}  // namespace
