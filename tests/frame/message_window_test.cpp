// The message window as the pilot meets it: a popup over the host's main
// window that pauses the simulation, closed by CLOSE or Escape.
#include "frame/base/message_window.h"

#include <cairo.h>

#include <cstring>

#include <filesystem>

#include "host/scenario_input.h"
#include "platform/gauge/host_blocks.h"
#include "platform/sound/sound_mixer.h"
#include "tests/host/database_host_folder.h"
#include "platform/win/window_services.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace {

// Opens and closes the pilot's message window on a simulated host and checks the result from
// outside, through the host's popups, the painted pixels, the sounds and the log of key events.
// Showing the window sends kPause, and closing it sends kSetPause with the pause state found
// before, so counting the two ids in the log proves that each was sent as often as intended. The
// fixture runs one frame and clears the log first, which keeps start-up events out of those
// counts. The chime test starts its own host instead, because it needs one with sound files.
constexpr std::uint32_t kPause = 65794, kSetPause = 66055;

class MessageWindowTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        start({"System", "Flight Control Unit"});
        sim->runFrame();
        sim->keyEvents().clearLog();
    }
    // The values the module sent with an event.
    std::vector<std::int32_t> sent(std::uint32_t id) const {
        // Values keep the order of the log, so comparing the whole vector checks how often an
        // event was sent as well as what it carried.
        std::vector<std::int32_t> values;
        for (const auto& e : sim->keyEvents().log()) {
            if (e.id == id) values.push_back(e.value);
        }
        return values;
    }
    void frame() {
        sim->runFrame();
    }
    // Null when no popup is up, so tests assert on it before reading its fields.
    const host::PopupWindows::Window* popup() const { return sim->popups().active(); }
};

TEST_F(MessageWindowTest, HalfTheHostWindowWideAQuarterHighCentredWithItsCloseButton) {
    // Odd sizes make the integer divisions visible: half of 1279 is 639 and a quarter of 799 is
    // 199. The window is then centred at left 100 + 640 / 2 = 420 and top 50 + 600 / 2 = 350.
    sim->popups().setMainRect({100, 50, 100 + 1279, 50 + 799});
    showMessageWindow("Line one", "Line two");
    frame();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->title, "Message");
    EXPECT_EQ(popup()->className, "MSGWINDOW");
    EXPECT_EQ(popup()->rect.left, 100 + (1279 - 639) / 2);
    EXPECT_EQ(popup()->rect.top, 50 + (799 - 199) / 2);
    EXPECT_EQ(popup()->rect.width(), 639);
    EXPECT_EQ(popup()->rect.height(), 199);
    const auto buttons = sim->popups().children(popup());
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->title, "CLOSE");
    EXPECT_EQ(buttons[0]->controlId, 999);
    // The button's position is relative to the popup, so the main window's offset of 100 and 50
    // doesn't appear. It comes to left 279 and top 159.
    EXPECT_EQ(buttons[0]->rect.left, (639 - 80) / 2);
    EXPECT_EQ(buttons[0]->rect.top, 199 - 40);
    EXPECT_EQ(buttons[0]->rect.width(), 80);
    EXPECT_EQ(buttons[0]->rect.height(), 25);
    EXPECT_EQ(messageWindowText(), "Line one\nLine two");
}

TEST_F(MessageWindowTest, ItPaintsTwoWhiteLinesOnGreyInsideAWhiteFrame) {
    showMessageWindow("WARNING !! The Lumavesta Navigation Database was not found", "Please install the database.");
    ASSERT_NE(popup(), nullptr);
    cairo_surface_t* image = sim->popups().render(popup());
    ASSERT_NE(image, nullptr);
    // Cairo needs a flush before the pixels are read directly, or pending drawing might be absent
    // from the memory.
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const auto* data = cairo_image_surface_get_data(image);
    // Rows are stepped by the stride, since Cairo may make a row longer than four bytes per pixel
    // of width.
    const int stride = cairo_image_surface_get_stride(image);
    auto pixel = [&](int x, int y) {
        std::uint32_t v;
        std::memcpy(&v, data + y * stride + x * 4, 4);
        // The top byte holds alpha or is unused, so it is masked off before colours are compared.
        return v & 0xFFFFFF;
    };
    auto whiteInRows = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            // Leaves three pixels out on each side, so that the white frame isn't counted as text.
            for (int x = 3; x < w - 3; ++x) count += pixel(x, y) == 0xFFFFFF;   // inside the frame
        }
        return count;
    };
    EXPECT_EQ(pixel(0, h / 2), 0x808080u) << "grey outside the frame";
    EXPECT_EQ(pixel(1, h / 2), 0xFFFFFFu) << "the frame one pixel in";
    EXPECT_EQ(pixel(w - 2, h / 2), 0xFFFFFFu);
    EXPECT_EQ(pixel(10, 10), 0x808080u);
    // The two lines of text lie in bands of 16 rows, one just above the other, with the middle row
    // of the window in the lower band. Only pure white counts, so blended edges of letters add
    // nothing to the number.
    EXPECT_GT(whiteInRows(h / 2 - 24, h / 2 - 8), 100) << "line 1";
    EXPECT_GT(whiteInRows(h / 2 - 8, h / 2 + 8), 100) << "line 2";
    EXPECT_EQ(whiteInRows(2, h / 2 - 30), 0) << "nothing above the lines";
    const auto* button = sim->popups().children(popup())[0];
    // The button's rectangle is relative to the window, and the image shows just that window, so
    // it can be used as image coordinates directly.
    EXPECT_NE(pixel(button->rect.left + 3, button->rect.top + 3), 0x808080u) << "the button is drawn over the window";
    cairo_surface_destroy(image);
}

TEST_F(MessageWindowTest, PausedOnceOnShowAndRestoredOnceOnClose) {
    struct Case {
        const char* closeBy;
        bool pausedBefore;
    };
    // Each way of closing has to give back the state from before, so the CLOSE button and Escape
    // are tried with the simulation both running and paused.
    for (Case c : {Case{"CLOSE", false}, Case{"CLOSE", true}, Case{"Escape", false}, Case{"Escape", true},
                   Case{"destroyed", false}, Case{"stop", true}}) {
        SCOPED_TRACE(std::string(c.closeBy) + (c.pausedBefore ? " paused before" : " running before"));
        // The "stop" case drops its host at the end, so a case placed after it needs a new start.
        if (!sim) start({"System", "Flight Control Unit"});
        sim->clock().setPaused(c.pausedBefore);
        sim->runFrames(2);
        // Cleared after the pause state is set, so the events counted below come only from the
        // message window.
        sim->keyEvents().clearLog();

        showMessageWindow("First", "message");
        frame();
        EXPECT_TRUE(sim->clock().paused());
        showMessageWindow("Second", "message");   // while shown: new text, the pause again, nothing else
        frame();
        EXPECT_EQ(sim->popups().shown().size(), 1u);
        EXPECT_EQ(messageWindowText(), "Second\nmessage");
        // Two calls to show give two pause events, but nothing may be restored while the window is
        // still up.
        EXPECT_EQ(sent(kPause), (std::vector<std::int32_t>{0, 0}));
        EXPECT_TRUE(sent(kSetPause).empty());

        const std::string by = c.closeBy;
        if (by == "CLOSE") {
            ASSERT_TRUE(host::clickPopupButton(*sim, "CLOSE"));
        }
        // The pair is the scan code and the virtual key code of Escape.
        if (by == "Escape") host::pressKey(*sim, {1, 0x1B});
        // Here the host takes the window away by itself, without the module's close function being
        // called first.
        if (by == "destroyed") {
            sim->popups().destroy(const_cast<host::PopupWindows::Window*>(popup()));
            sim->keyEvents().deliver(sim->clock().now());
        }
        if (by == "stop") {
            // Unloading must close the window and restore the pause on its own, since no further
            // frame runs.
            sim->unload();
        } else {
            frame();
            EXPECT_EQ(sim->clock().paused(), c.pausedBefore);
            EXPECT_FALSE(messageWindowExists());
            closeMessageWindow();   // a second close does nothing
            frame();
        }
        EXPECT_TRUE(sim->popups().shown().empty());
        // The list must hold exactly one value, so it also proves that the second close above sent
        // nothing.
        EXPECT_EQ(sent(kSetPause), std::vector<std::int32_t>{c.pausedBefore ? 1 : 0}) << "restored once";
        if (by == "stop") sim.reset();
    }
}

TEST_F(MessageWindowTest, DraggingMovesTheWindowAndTheButtonStaysInIt) {
    showMessageWindow("Drag", "me");
    ASSERT_NE(popup(), nullptr);
    const auto before = popup()->rect;
    const auto button = sim->popups().children(popup())[0]->rect;
    // Screen rows count downwards, so -30 moves the window up.
    ASSERT_TRUE(host::dragPopup(*sim, 40, -30));
    EXPECT_EQ(popup()->rect.left, before.left + 40);
    EXPECT_EQ(popup()->rect.top, before.top - 30);
    EXPECT_EQ(popup()->rect.width(), before.width());
    // The button's position is relative to its window, so it has to stay the same while the window
    // moves.
    EXPECT_EQ(sim->popups().children(popup())[0]->rect.left, button.left);
    EXPECT_EQ(sim->popups().children(popup())[0]->rect.top, button.top);
    // A move without the button held moves nothing.
    sim->popups().mouse(platform::win::kMessageMouseMove, 200, 200);
    EXPECT_EQ(popup()->rect.left, before.left + 40);
    closeMessageWindow();
}

// The chime sounds when the window opens, not again for a new text while it is up.
TEST_F(SpineTest, TheMessageChimesWhenItOpens) {
    DatabaseHostFolder hostFolder;   // no start-up warning to chime first, and the sounds
    host::HostOptions options;
    options.hostFolder = hostFolder.path();
    start({"System", "Flight Control Unit"}, options);
    sim->internals().setGlobalByte(platform::gauge::host_block::kGlobalSoundOnByte, 1);
    sim->runFrame();
    // If a window were already up, the first message would only change its text and no chime would
    // be heard.
    ASSERT_FALSE(messageWindowExists());
    auto chimes = [this] {
        int count = 0;
        for (const auto& e : sim->soundOutput().events()) {
            // The comparison adds one for each start of the "Signs" sound and zero for other
            // events.
            count += e.kind == platform::sound::SoundEventKind::Play && e.buffer == "Signs";
        }
        return count;
    };
    // Drops the sounds made during start-up, so the count begins at zero.
    sim->soundOutput().clearEvents();
    showMessageWindow("One", "");
    EXPECT_EQ(chimes(), 1);
    showMessageWindow("Two", "");
    EXPECT_EQ(chimes(), 1);
    closeMessageWindow();
}

TEST_F(MessageWindowTest, LongLinesAreCutToTheirBuffers) {
    const std::string longLine(500, 'x');
    showMessageWindow(longLine.c_str(), nullptr);
    // Of 500 characters 199 are kept. The null second line reads as empty, and the line break
    // between the two remains.
    EXPECT_EQ(messageWindowText(), std::string(199, 'x') + "\n");
    closeMessageWindow();
}

}  // namespace
