// Tests of the display base: its data-file section and defaults, pens and fonts, skipped redraws and the power fade.
#include "display/display_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "display/display_key_reader.h"
#include "display/gdiplus_lifetime.h"
#include "frame/base/data_file_loader.h"
#include "platform/crt/trace.h"
#include "platform/gfx/lifetime.h"
#include "tests/display/test_display.h"

namespace gfx = platform::gfx;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestDisplay;
using display_test::TestGauge;

namespace {

// The keys checked by MissingSectionGivesTheBuiltInDefaults get values here that differ from those
// defaults, so a key that is not read shows up. The closing [OTHER] section repeats SizeX: a
// reader that ran on past [TST] would give 123 in place of 500.
constexpr const char* kConfigured =
    "[TST]\r\n"
    "PopupWindowId=7\r\n"
    "FontQuality=CLEAR_TYPE\r\n"
    "AntiAliasing=NO\r\n"
    "DayBrightness=0.9\r\n"
    "NightBrightness=0.2\r\n"
    "SizeX=500\r\n"
    "SizeY=250\r\n"
    "OverlayColor=255,0,0\r\n"
    "HorizonColor=0,0,255\r\n"
    "HorizonWidth=6\r\n"
    "TextColor=200,100,50\r\n"
    "TitleFont=Arial\r\n"
    "TitleFontSize=30\r\n"
    "TitleFontStyle=REGULAR\r\n"
    "Line0=10-20-110-20\r\n"
    "Rect0=100-100-200-150\r\n"
    "[OTHER]\r\n"
    "SizeX=123\r\n";

// A display on a recording surface, seen through its 2D panel, powered and
// stepped as a gauge shell would.
class DisplayBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Readings::install();
        recorder = std::make_shared<gfx::Recorder>();
        // Drawing goes into the recorder rather than being judged by pixels; tests set a mark and
        // read back what was drawn since. The image stays 400 x 400 while the layout size follows
        // the loaded section.
        surface = std::make_unique<gfx::Surface>(400, 400, gfx::PixelFormat::rgb24, "TST.2d", gfx::CanvasMode::record,
                                                 recorder);
        gauge.show(*surface);
        display = std::make_unique<TestDisplay>();
    }
    // The display is destroyed while the readings are still installed. Left to the unique_ptr
    // member, it would go only after TearDown, when they are already removed.
    void TearDown() override {
        display.reset();
        Readings::remove();
    }

    // The surface has to learn the layout size after each load, because drawing is in layout
    // units: with SizeX=500 on the 400 pixel image, one unit is 0.8 pixel.
    void configure(const char* text) {
        display->loadDisplayConfig(text);
        surface->setLayoutSize(display->sizeX(), display->sizeY());
    }
    // Panel open and the next update, as the host does at load: a 2D context.
    void openPanel() {
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
    }
    // One frame of the gauge shell: the fade steps when the host time is new, then the draw service.
    void frame(double dt = 1.0 / 18) {
        Readings::time() += dt;
        // The fade steps before the draw, so the frame is drawn with the brightness of its own
        // step. With dt 0 the time equals shellTime and only the draw service runs.
        if (Readings::time() != shellTime) display->stepPowerFade();
        shellTime = Readings::time();
        display->redraw(&gauge.header);
    }
    // One frame with power on. Without a saved level the rise is over in this step and the redraw
    // then picks the brightness for the time of day; with a saved level this is just the first
    // step of a longer rise.
    void powerUp() {
        display->powered = true;
        frame();
    }

    HostForDisplays host;
    std::shared_ptr<gfx::Recorder> recorder;
    std::unique_ptr<gfx::Surface> surface;
    TestGauge gauge{400, 400};
    std::unique_ptr<TestDisplay> display;
    double shellTime = 0.0;
};

TEST_F(DisplayBaseTest, MissingSectionGivesTheBuiltInDefaults) {
    // The keys are valid but stand in another display's section. Had they been taken over, the
    // size would be 10, threading would be on and there would be one overlay line.
    configure("[ND]\r\nSizeX=10\r\nMultiThreading=YES\r\nLine0=1-2-3-4\r\n");
    EXPECT_EQ(display->getPopupWindowId(), 0);
    EXPECT_EQ(display->fontQuality(), kFontQualityAntialiased);
    EXPECT_TRUE(display->antiAliasing());
    EXPECT_FLOAT_EQ(display->dayBrightness(), 1.0f);
    EXPECT_FLOAT_EQ(display->nightBrightness(), 0.4f);
    EXPECT_FLOAT_EQ(display->sizeX(), 1000.0f);
    EXPECT_FLOAT_EQ(display->sizeY(), 1000.0f);
    EXPECT_EQ(display->ignoredRedraws(), 0);
    EXPECT_FALSE(display->multiThreading());
    EXPECT_FALSE(display->doubleBuffering());
    EXPECT_TRUE(display->overlayLines().empty());
    EXPECT_TRUE(display->overlayRects().empty());
}

TEST_F(DisplayBaseTest, ConfiguredSectionIsRead) {
    configure(kConfigured);
    EXPECT_EQ(display->getPopupWindowId(), 7);
    EXPECT_EQ(display->fontQuality(), kFontQualityClearType);
    EXPECT_FALSE(display->antiAliasing());
    EXPECT_FLOAT_EQ(display->dayBrightness(), 0.9f);
    EXPECT_FLOAT_EQ(display->nightBrightness(), 0.2f);
    EXPECT_FLOAT_EQ(display->sizeX(), 500.0f);
    EXPECT_FLOAT_EQ(display->sizeY(), 250.0f);
    ASSERT_EQ(display->overlayLines().size(), 1u);
    EXPECT_EQ(display->overlayLines()[0], (OverlayItem{10, 20, 110, 20}));
    ASSERT_EQ(display->overlayRects().size(), 1u);
    EXPECT_EQ(display->overlayRects()[0], (OverlayItem{100, 100, 200, 150}));
}

// DoubleBuffering has no effect unless MultiThreading is on, and with threading on it defaults to
// on: MultiThreading=YES alone gives both, and only an explicit NO turns the buffer off. YES and
// ON both count as true, while an unknown word such as maybe counts as false.
TEST_F(DisplayBaseTest, ThreadAndBufferKeysGoTogether) {
    struct Case {
        const char* keys;
        bool thread;
        bool buffer;
    } cases[] = {
        {"", false, false},
        {"DoubleBuffering=YES\r\n", false, false},
        {"MultiThreading=YES\r\n", true, true},
        {"MultiThreading=ON\r\nDoubleBuffering=NO\r\n", true, false},
        {"MultiThreading=maybe\r\nDoubleBuffering=YES\r\n", false, false},
    };
    // The same display loads section after section, so a load must also undo the previous one: the
    // fourth case leaves threading on, and the fifth has to bring it back to off.
    for (const Case& c : cases) {
        configure((std::string("[TST]\r\n") + c.keys).c_str());
        EXPECT_EQ(display->multiThreading(), c.thread) << c.keys;
        EXPECT_EQ(display->doubleBuffering(), c.buffer) << c.keys;
    }
}

// A key that is present but unreadable gives 0, not the default: SizeX=wide is 0 rather than 1000.
// Overflow (1e999) and nan end as 0 too. Leading digits count, so 12abc reads as 12, whereas x3
// has none and reads as 0.
TEST_F(DisplayBaseTest, UnreadableNumbersReadAsZero) {
    configure("[TST]\r\nSizeX=wide\r\nSizeY=1e999\r\nIgnoredRedraws=x3\r\nPopupWindowId=12abc\r\n"
              "DayBrightness=nan\r\nLine0=5-x-7\r\nLine1=1--2-3-4-5-6\r\n");
    EXPECT_FLOAT_EQ(display->sizeX(), 0.0f);
    EXPECT_FLOAT_EQ(display->sizeY(), 0.0f);
    EXPECT_EQ(display->ignoredRedraws(), 0);
    EXPECT_EQ(display->getPopupWindowId(), 12);
    EXPECT_FLOAT_EQ(display->dayBrightness(), 0.0f);
    ASSERT_EQ(display->overlayLines().size(), 2u);
    // A field that is no number is 0, a field the list lacks is 0, empty
    // fields are skipped and numbers beyond four are left out.
    EXPECT_EQ(display->overlayLines()[0], (OverlayItem{5, 0, 7, 0}));
    EXPECT_EQ(display->overlayLines()[1], (OverlayItem{1, 2, 3, 4}));
}

// Indexes are tried upwards from 0 and the first gap ends the list. Line1 is missing, so Line2 is
// not reached; Rect0 holds the marker text that counts as a missing key, so Rect1 is not reached
// either.
TEST_F(DisplayBaseTest, OverlayListStopsAtTheFirstMissingIndex) {
    configure("[TST]\r\nLine0=1-2-3-4\r\nLine2=5-6-7-8\r\nRect1=1-1-2-2\r\nRect0=<UNDEFINDED>\r\n");
    ASSERT_EQ(display->overlayLines().size(), 1u);
    EXPECT_EQ(display->overlayLines()[0], (OverlayItem{1, 2, 3, 4}));
    EXPECT_TRUE(display->overlayRects().empty());
}

TEST_F(DisplayBaseTest, OverlayListIsBounded) {
    std::string text = "[TST]\r\n";
    // The indexes run without a gap to 20 past the limit, so only the limit itself can end the
    // list.
    for (int i = 0; i < DisplayBase::kMaxOverlayItems + 20; ++i) text += "Rect" + std::to_string(i) + "=0-0-1-1\r\n";
    configure(text.c_str());
    EXPECT_EQ(display->overlayRects().size(), static_cast<std::size_t>(DisplayBase::kMaxOverlayItems));
}

TEST_F(DisplayBaseTest, ConfiguredDisplayDrawsWithThePensAndFontsOfItsSection) {
    configure(kConfigured);
    openPanel();
    powerUp();
    frame();
    // The colours checked below are computed from this brightness, so the test stops here if the
    // power-up has not settled on the configured day level.
    ASSERT_FLOAT_EQ(display->brightness(), 0.9f);
    recorder->mark("frame");
    frame();
    gfx::RecordList drawn = recorder->since("frame");

    // Pens and brushes carry their slot number as a tag, which lets the record be filtered by slot
    // whatever the colour.
    gfx::RecordList horizon = drawn.withPenTag(TestDisplay::kHorizon);
    ASSERT_EQ(horizon.size(), 1u);
    // Blue 255 at brightness 0.9, truncated; dashed 4-4, width as configured.
    EXPECT_EQ(horizon[0].pen.argb, 0xFF0000E5u);
    EXPECT_FLOAT_EQ(horizon[0].pen.width, 6.0f);
    EXPECT_EQ(horizon[0].pen.dash, (std::vector<float>{4, 4}));
    // Layout coordinates of the 500 x 250 layout on the 400 x 400 image.
    ASSERT_EQ(horizon[0].layoutPoints.size(), 2u);
    EXPECT_NEAR(horizon[0].layoutPoints[0].x, 100, 0.01);
    EXPECT_NEAR(horizon[0].layoutPoints[0].y, 500, 0.01);
    // The end point at 900 lies outside the 500 unit layout, and the record holds it unclipped:
    // 900 x 0.8 = 720, beyond the 400 pixel image.
    EXPECT_NEAR(horizon[0].devicePoints[1].x, 900 * 400.0 / 500, 0.01);

    gfx::RecordList title = drawn.findText(u"T610");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].font.tag, 0);
    EXPECT_EQ(title[0].font.family, u"Arial");
    EXPECT_FLOAT_EQ(title[0].font.size, 30.0f);
    EXPECT_EQ(title[0].font.style, 0);
    EXPECT_EQ(title[0].brush.tag, TestDisplay::kText);
    // 0.9f is just below 0.9, so 200, 100 and 50 scale to just below 180, 90
    // and 45 and truncate.
    EXPECT_EQ(title[0].brush.argb, gfx::makeArgb(255, 179, 89, 44));
    EXPECT_EQ(title[0].textHint, static_cast<int>(gfx::TextHint::clearTypeGridFit));
    EXPECT_EQ(title[0].smoothing, static_cast<int>(gfx::Smoothing::none));

    // The base draw comes last and draws the overlays with pen slot 0.
    gfx::RecordList overlays = drawn.withPenTag(TestDisplay::kOverlay);
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_EQ(overlays[0].op, gfx::RecordOp::line);
    EXPECT_EQ(overlays[1].op, gfx::RecordOp::rect);
    // The same truncation as for the horizon, in the red channel: 255 x 0.9 = 229.5, which becomes
    // 229 or 0xE5.
    EXPECT_EQ(overlays[0].pen.argb, 0xFFE50000u);
    // Rect0 gives two corners, not a corner and a size: 200 - 100 = 100 wide and 150 - 100 = 50
    // high.
    EXPECT_NEAR(overlays[1].localRect.width, 100, 1e-4);
    EXPECT_NEAR(overlays[1].localRect.height, 50, 1e-4);
    // A higher sequence number means drawn later, so the overlays lie on top of the title.
    EXPECT_GT(overlays[0].seq, title[0].seq);
    EXPECT_EQ(drawn[0].op, gfx::RecordOp::clear);
    EXPECT_EQ(drawn[0].clearArgb, DisplayBase::kOpaqueBlack);
}

TEST_F(DisplayBaseTest, MissingSectionDrawsWithBuiltInPensAndFonts) {
    configure("[ND]\r\n");
    openPanel();
    powerUp();
    recorder->mark("frame");
    frame();
    gfx::RecordList drawn = recorder->since("frame");
    gfx::RecordList horizon = drawn.withPenTag(TestDisplay::kHorizon);
    ASSERT_EQ(horizon.size(), 1u);
    // The default day brightness of 1.0 leaves the base colour unscaled, so green stays at 255.
    EXPECT_EQ(horizon[0].pen.argb, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(horizon[0].pen.width, 4.0f);
    gfx::RecordList title = drawn.findText(u"T610");
    ASSERT_EQ(title.size(), 1u);
    // The font keeps the requested family name, while its face name tells which installed font was
    // found for it.
    EXPECT_EQ(title[0].font.family, u"Courier");
    EXPECT_EQ(title[0].font.face.find("Mono") != std::string::npos, true) << title[0].font.face;
    EXPECT_EQ(title[0].font.style, 1);
    EXPECT_EQ(title[0].smoothing, static_cast<int>(gfx::Smoothing::antiAlias));
    EXPECT_EQ(title[0].textHint, static_cast<int>(gfx::TextHint::antiAlias));
    EXPECT_TRUE(drawn.withPenTag(TestDisplay::kOverlay).empty());
    // 1000 x 1000 layout units fill the image.
    EXPECT_NEAR(horizon[0].devicePoints[1].x, 900 * 0.4, 0.01);
}

// A group is two skipped redraws followed by one that draws. The nine frames start one redraw into
// a group, so the draws fall on the second, fifth and eighth.
TEST_F(DisplayBaseTest, IgnoredRedrawsSkipTwoOfEveryThree) {
    configure("[TST]\r\nIgnoredRedraws=2\r\n");
    openPanel();
    powerUp();
    std::string pattern;
    for (int i = 0; i < 9; ++i) {
        int before = display->drawn;
        frame();
        pattern += display->drawn > before ? 'D' : '-';
    }
    // The power-up frame was the first of a group already.
    EXPECT_EQ(pattern, "-D--D--D-");
}

// The display itself refuses a second draw at a time it has already drawn. A test that needs a
// picture therefore has to move the time on first, as frame() does by default.
TEST_F(DisplayBaseTest, TwoDrawServicesAtOneSimulationTimeDrawOnce) {
    configure("[TST]\r\n");
    openPanel();
    powerUp();
    int before = display->drawn;
    display->redraw(&gauge.header);
    display->redraw(&gauge.header);
    EXPECT_EQ(display->drawn, before);
    frame();
    display->redraw(&gauge.header);
    EXPECT_EQ(display->drawn, before + 1);
}

TEST_F(DisplayBaseTest, PowerLossFadesOutInSteps) {
    configure("[TST]\r\n");
    openPanel();
    powerUp();
    frame();
    ASSERT_EQ(display->powerState(), DisplayPowerState::on);
    ASSERT_FLOAT_EQ(display->brightness(), 1.0f);

    display->powered = false;
    float last = display->brightness();
    int steps = 0;
    // From 1.0 down in steps of 0.05 takes 20 steps. Rounding in the float subtraction can leave a
    // tiny rest that needs one more, hence 20 to 21 below. The bound of 100 ends the loop if the
    // fade does not finish.
    while (display->powerState() != DisplayPowerState::off && steps < 100) {
        frame();
        ++steps;
        // The step size is checked only while still falling, because the step that reaches off is
        // held at 0 and may be shorter than 0.05.
        if (display->powerState() == DisplayPowerState::falling) {
            EXPECT_NEAR(last - display->brightness(), 0.05f, 1e-4) << steps;
            EXPECT_GE(display->brightness(), 0.0f);
        }
        last = display->brightness();
    }
    EXPECT_GE(steps, 20);
    EXPECT_LE(steps, 21);
    EXPECT_EQ(display->powerState(), DisplayPowerState::off);
    // Exactly 0, not merely close to it: the end of the fade sets the level instead of keeping a
    // rounding rest.
    EXPECT_EQ(display->brightness(), 0.0f);
    EXPECT_EQ(display->penSlot(TestDisplay::kHorizon).color, 0xFF000000u);
}

// The time check sits in the caller, here frame(), and not in the value of the fade: two frames
// take 1.0 to 0.9, ten frames at a standing time take nothing, and the next new time gives 0.85.
TEST_F(DisplayBaseTest, FadeStepsOnlyWithNewSimulationTime) {
    configure("[TST]\r\n");
    openPanel();
    powerUp();
    frame();
    display->powered = false;
    frame();
    frame();
    float faded = display->brightness();
    EXPECT_NEAR(faded, 0.9f, 1e-4);
    // Paused: the host time stands still, so the shell does not step the fade.
    for (int i = 0; i < 10; ++i) frame(0.0);
    EXPECT_EQ(display->brightness(), faded);
    frame();
    EXPECT_NEAR(display->brightness(), 0.85f, 1e-4);
}

TEST_F(DisplayBaseTest, PowerUpIsImmediateAndTheNextUpdatePicksTheTimeOfDay) {
    struct Case {
        // The section sets day to 0.9 and night to 0.2. Value 4 gives the night level, 2 the
        // middle of both, (0.9 + 0.2) / 2 = 0.55, and the other values tried here give the day
        // level.
        int timeOfDay;
        float brightness;
    } cases[] = {{0, 0.9f}, {1, 0.9f}, {2, 0.55f}, {4, 0.2f}, {3, 0.9f}};
    for (const Case& c : cases) {
        // Each case needs a fresh display, since the level is chosen at a power-up and not
        // followed afterwards.
        display = std::make_unique<TestDisplay>();
        configure(kConfigured);
        openPanel();
        Readings::timeOfDay() = c.timeOfDay;
        // A known value in the shared slot, so that a wrongly published -1 would be noticed.
        display->shared.setFloat(kSlotNdBrightness, 0.5f);
        display->powered = true;
        // The time moves on so that the redraw below is not dropped as a second draw at the same
        // time.
        Readings::time() += 1;
        display->stepPowerFade();
        // The rise ends in the same step, with the target not chosen yet.
        EXPECT_EQ(display->powerState(), DisplayPowerState::on);
        // -1 stands for a level not chosen yet. The redraw further down replaces it with the one
        // for the time of day and publishes that.
        EXPECT_FLOAT_EQ(display->brightness(), -1.0f);
        // Never published, and no pen channel goes below 0.
        EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotNdBrightness), 0.5f);
        EXPECT_EQ(display->penSlot(TestDisplay::kText).color, 0xFF000000u);
        display->redraw(&gauge.header);
        EXPECT_FLOAT_EQ(display->brightness(), c.brightness) << c.timeOfDay;
        EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotNdBrightness), c.brightness);
    }
}

TEST_F(DisplayBaseTest, TheSavedBrightnessIsWhereTheFirstPowerUpFadesTo) {
    configure(kConfigured);
    openPanel();
    // Restoring writes the level to the shared slot at once but leaves the power state alone; the
    // display stays off until power is seen.
    display->restoreBrightness(&display->shared, kSlotNdBrightness, 0.6f);
    EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotNdBrightness), 0.6f);
    EXPECT_EQ(display->powerState(), DisplayPowerState::off);
    // A fade from dark, 0.05 a step, up to the saved level in place of the time of day's.
    powerUp();
    EXPECT_EQ(display->powerState(), DisplayPowerState::rising);
    // 0.6 in steps of 0.05 is about 12 steps, the first of them taken by powerUp(). The bound of
    // 20 leaves room for rounding and still ends the loop if the rise stalls.
    for (int i = 0; i < 20 && display->powerState() != DisplayPowerState::on; ++i) frame();
    EXPECT_EQ(display->powerState(), DisplayPowerState::on);
    EXPECT_FLOAT_EQ(display->brightness(), 0.6f);
    EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotNdBrightness), 0.6f);

    // A saved 0 (written at a power loss by earlier versions) restores nothing: the time of day chooses.
    display = std::make_unique<TestDisplay>();
    configure(kConfigured);
    openPanel();
    display->restoreBrightness(&display->shared, kSlotNdBrightness, 0.0f);
    // With nothing to restore the slot holds -1, the same mark for no chosen level, and the next
    // power-up falls back to the time of day.
    EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotNdBrightness), -1.0f);
    powerUp();
    frame();
    EXPECT_FLOAT_EQ(display->brightness(), display->dayBrightness());
}

// The level is chosen at power-up only, so dusk does not dim a display that is already on. One
// frame without power is enough for a new choice: the display gets no further than falling, and
// the return of power then picks the night level 0.2.
TEST_F(DisplayBaseTest, TimeOfDayChangeWaitsForAPowerCycle) {
    configure(kConfigured);
    openPanel();
    powerUp();
    frame();
    ASSERT_FLOAT_EQ(display->brightness(), 0.9f);
    Readings::timeOfDay() = 4;
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FLOAT_EQ(display->brightness(), 0.9f);
    display->powered = false;
    frame();
    display->powered = true;
    frame();
    EXPECT_FLOAT_EQ(display->brightness(), 0.2f);
}

// Power that returns during the fade puts the display on in one step instead of climbing back by
// 0.05 a step. The brightness is then chosen anew, which gives the day default of 1.0.
TEST_F(DisplayBaseTest, FallingPowerRisesAgainWhenRestored) {
    configure("[TST]\r\n");
    openPanel();
    powerUp();
    frame();
    display->powered = false;
    frame();
    ASSERT_EQ(display->powerState(), DisplayPowerState::falling);
    display->powered = true;
    frame();
    EXPECT_EQ(display->powerState(), DisplayPowerState::on);
    frame();
    EXPECT_FLOAT_EQ(display->brightness(), 1.0f);
}

// Opening a panel takes over the present power state as it is, in both directions: straight to on
// with the brightness untouched, and straight to off without passing through falling. Tests that
// want a real power-up therefore open the panel first and switch the power on afterwards.
TEST_F(DisplayBaseTest, PanelOpenSetsThePowerStateWithoutAFade) {
    configure("[TST]\r\n");
    display->setBrightness(0.3f);
    display->powered = true;
    display->onPanelOpen(&gauge.header);
    EXPECT_EQ(display->powerState(), DisplayPowerState::on);
    EXPECT_FLOAT_EQ(display->brightness(), 0.3f);
    // Power was already seen, so the next step starts no rise.
    display->stepPowerFade();
    EXPECT_EQ(display->powerState(), DisplayPowerState::on);
    display->powered = false;
    display->onPanelOpen(&gauge.header);
    EXPECT_EQ(display->powerState(), DisplayPowerState::off);
}

// While off, the reset leaves the 0.3 as it is. While on, it goes to full brightness, not to the
// configured day level of 0.9, and writes the shared slot without waiting for a redraw.
TEST_F(DisplayBaseTest, ResetBrightnessOnlyWhileOn) {
    configure(kConfigured);
    openPanel();
    display->setBrightness(0.3f);
    display->resetBrightness();
    EXPECT_FLOAT_EQ(display->brightness(), 0.3f);
    powerUp();
    frame();
    display->resetBrightness();
    EXPECT_FLOAT_EQ(display->brightness(), 1.0f);
    EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotNdBrightness), 1.0f);
}

TEST_F(DisplayBaseTest, PenColourIsTheBaseColourScaledAndHeldToRange) {
    configure("[TST]\r\nTextColor=200,100,50\r\n");
    // Channels are scaled, truncated and held to 0..255 one by one. At 0.33 the blue 50 becomes
    // 16.5 and so 16; at 1.5 the red 200 becomes 300 and is held at 255 while the others still
    // grow to 150 and 75. Alpha stays 255 even when the rest is black.
    struct Case {
        float brightness;
        gfx::Argb colour;
    } cases[] = {
        {1.0f, gfx::makeArgb(255, 200, 100, 50)}, {0.5f, gfx::makeArgb(255, 100, 50, 25)},
        {0.33f, gfx::makeArgb(255, 66, 33, 16)},  {1.5f, gfx::makeArgb(255, 255, 150, 75)},
        {0.0f, 0xFF000000u},                      {-1.0f, 0xFF000000u},
    };
    for (const Case& c : cases) {
        display->setBrightness(c.brightness);
        // The slot's colour is computed in either mode. Passing true also carries it over to the
        // solid pen and brush already made for the slot, as the next test shows.
        display->applyBrightnessToPen(TestDisplay::kText, false);
        EXPECT_EQ(display->penSlot(TestDisplay::kText).color, c.colour) << c.brightness;
    }
    // Out-of-range slots are ignored.
    display->applyBrightnessToPen(-1, true);
    display->applyBrightnessToPen(99, true);
}

TEST_F(DisplayBaseTest, PushRecoloursSolidObjectsOnly) {
    configure("[TST]\r\n");
    // Changed before refreshPens(), which makes the objects by kind, so that this one slot has
    // both a pen and a brush to recolour.
    display->penSlotAt(TestDisplay::kOverlay).kind = kSlotPenAndBrush;
    display->setBrightness(1.0f);
    display->refreshPens();
    display->setBrightness(0.5f);
    for (int i = 0; i < display->penCount(); ++i) display->applyBrightnessToPen(i, true);
    EXPECT_EQ(display->pen(TestDisplay::kOverlay)->color(), gfx::makeArgb(255, 127, 127, 127));
    EXPECT_EQ(display->brush(TestDisplay::kOverlay)->color(), gfx::makeArgb(255, 127, 127, 127));
    EXPECT_EQ(display->brush(TestDisplay::kText)->color(), gfx::makeArgb(255, 127, 127, 0));
    // Dashed pens and hatch brushes keep their colour until the pens are made again.
    EXPECT_EQ(display->pen(TestDisplay::kHorizon)->color(), 0xFF00FF00u);
    EXPECT_EQ(display->brush(TestDisplay::kGround)->color(), gfx::makeArgb(255, 255, 150, 0));
    // The slot colours had already followed the brightness for the dashed and hatched slots too;
    // making the objects again is what brings them up to date: 255 x 0.5 = 127.5 gives 127, and
    // 150 gives 75.
    display->createPens();
    EXPECT_EQ(display->pen(TestDisplay::kHorizon)->color(), gfx::makeArgb(255, 0, 127, 0));
    EXPECT_EQ(display->brush(TestDisplay::kGround)->color(), gfx::makeArgb(255, 127, 75, 0));
}

// The kind alone decides which objects a slot gets. An unknown kind such as 9 gets neither pen nor
// brush, so code that draws must expect null from pen() and brush().
TEST_F(DisplayBaseTest, EachSlotKindGetsItsObjects) {
    struct Case {
        int kind;
        bool pen;
        std::vector<float> dash;
        int brush;  // -1 none, 0 solid, else hatch style
    } cases[] = {
        {kSlotNone, false, {}, -1},     {kSlotPen, true, {}, -1},          {kSlotPenAndBrush, true, {}, 0},
        {kSlotPenDash44, true, {4, 4}, -1}, {kSlotPenDash22, true, {2, 2}, -1}, {kSlotBrush, false, {}, 0},
        {kSlotPenAndHatch, true, {}, 2}, {kSlotVerticalHatch, false, {}, 24}, {9, false, {}, -1},
    };
    for (const Case& c : cases) {
        // A new display for each case, so that no object made for the previous kind can be
        // mistaken for this one's.
        TestDisplay fresh;
        fresh.penSlotAt(2).kind = c.kind;
        fresh.penSlotAt(2).width = 2.5f;
        fresh.createPens();
        gfx::Pen* p = fresh.pen(2);
        ASSERT_EQ(p != nullptr, c.pen) << c.kind;
        if (p) {
            EXPECT_FLOAT_EQ(p->width(), 2.5f);
            EXPECT_EQ(p->dashPattern(), c.dash) << c.kind;
            EXPECT_EQ(p->tag(), 2);
        }
        gfx::Brush* b = fresh.brush(2);
        ASSERT_EQ(b != nullptr, c.brush >= 0) << c.kind;
        if (b) {
            EXPECT_EQ(b->kind() == gfx::Brush::Kind::hatch, c.brush > 0);
            if (c.brush > 0) {
                EXPECT_EQ(b->hatchStyle(), c.brush);
                // A back colour of 0 has alpha 0, so the gaps of the hatch let what lies beneath
                // show through.
                EXPECT_EQ(b->backColor(), 0u);
            }
            EXPECT_EQ(b->tag(), 2);
        }
    }
}

TEST_F(DisplayBaseTest, UnknownFontFamilyFallsBackToSansSerif) {
    configure("[TST]\r\nTitleFont=No Such Family\r\nTitleFontSize=0\r\n");
    gfx::Font* title = display->font(0);
    ASSERT_NE(title, nullptr);
    // The configured name is kept as it was written even though another face stands in for it.
    EXPECT_EQ(title->family(), u"No Such Family");
    EXPECT_EQ(title->faceName().find("DejaVu Sans"), 0u) << title->faceName();
    // A size of 0 makes a font that draws nothing, not a crash.
    EXPECT_FALSE(title->usable());
    // The frames have no assertion of their own: drawing the title with the unusable font just has
    // to come through.
    openPanel();
    powerUp();
    frame();
}

TEST_F(DisplayBaseTest, LongFamilyAndSectionNamesAreCut) {
    std::string family(300, 'F');
    configure(("[TST]\r\nTitleFont=" + family + "\r\n").c_str());
    // The value itself is read cut to 98 characters.
    EXPECT_EQ(display->fontSlot(0).family.size(), 98u);
    // The slot applies its own limit to the name it is given, apart from the cut made when the
    // data file is read.
    FontSlot slot;
    slot.setFamily(std::u16string(500, u'x'));
    EXPECT_EQ(slot.family.size(), FontSlot::kMaxFamilyLength);
}

// The quality is matched without regard to case, and an unknown word such as SHARP falls back to
// antialiased, the same as a missing key. AntiAliasing=0 counts as NO.
TEST_F(DisplayBaseTest, RenderingHintsFollowTheFontQuality) {
    struct Case {
        const char* quality;
        gfx::TextHint hint;
    } cases[] = {
        {"DEFAULT", gfx::TextHint::systemDefault},   {"SINGLE_BIT", gfx::TextHint::singleBitGridFit},
        {"antialiased", gfx::TextHint::antiAlias},    {"CLEAR_TYPE", gfx::TextHint::clearTypeGridFit},
        {"SHARP", gfx::TextHint::antiAlias},
    };
    openPanel();
    display->powered = true;
    for (const Case& c : cases) {
        configure((std::string("[TST]\r\nAntiAliasing=0\r\nFontQuality=") + c.quality + "\r\n").c_str());
        // The hints are set again in each drawn frame, so a newly loaded section takes effect
        // without reopening the panel.
        frame();
        ASSERT_NE(display->graphics(), nullptr);
        EXPECT_EQ(display->graphics()->textHint(), c.hint) << c.quality;
        // Passing true forces antialiased text over the configured quality. It lasts until the
        // next frame, and it leaves line smoothing alone, as the check after the loop shows.
        display->setRenderingHints(true);
        EXPECT_EQ(display->graphics()->textHint(), gfx::TextHint::antiAlias);
    }
    EXPECT_EQ(display->graphics()->smoothing(), gfx::Smoothing::none);
}

TEST_F(DisplayBaseTest, PublishesOnlyItsOwnSlotsWhileOnAndNoNegativeBrightness) {
    SharedData block{};
    // Power is on before the panel opens, so the display starts in the on state without a rise;
    // publishing depends on that state.
    display->powered = true;
    openPanel();
    block.setFloat(kSlotBaroUnit, 7.0f);
    display->setBrightness(0.6f);
    // Three calls that must write nothing: a slot that is not for brightness, an index below the
    // block, and no block at all. The 7.0 set above shows that the first one was left alone.
    display->publishBrightness(&block, kSlotBaroUnit);
    display->publishBrightness(&block, -3);
    display->publishBrightness(nullptr, kSlotPfdBrightness);
    EXPECT_FLOAT_EQ(block.getFloat(kSlotBaroUnit), 7.0f);
    display->publishBrightness(&block, kSlotSdBrightness);
    EXPECT_FLOAT_EQ(block.getFloat(kSlotSdBrightness), 0.6f);
    display->setBrightness(-1.0f);
    display->publishBrightness(&block, kSlotSdBrightness);
    EXPECT_FLOAT_EQ(block.getFloat(kSlotSdBrightness), 0.6f);
    // The fade down at a power loss leaves the pilot's level in the slot, for the save.
    display->setBrightness(0.6f);
    display->powered = false;
    display->stepPowerFade();
    EXPECT_EQ(display->powerState(), DisplayPowerState::falling);
    display->publishBrightness(&block, kSlotSdBrightness);
    block.setFloat(kSlotPfdBrightness, 0.8f);
    // The slot offers 0.8, but the display is falling and keeps the 0.55 that one fade step left
    // of its 0.6.
    display->followBrightness(block, kSlotPfdBrightness);
    EXPECT_FLOAT_EQ(block.getFloat(kSlotSdBrightness), 0.6f);
    EXPECT_FLOAT_EQ(display->brightness(), 0.55f) << "a fade is not overridden by the slot";
}

// A display enters the registry when constructed and leaves it when destroyed. An entry that
// stayed behind would make the reset below call into a deleted object. The fixture's own display
// is already part of the first count.
TEST_F(DisplayBaseTest, DestroyedDisplayLeavesTheLoaderRegistry) {
    std::size_t before = DataFileLoader::consumerCount();
    auto second = std::make_unique<TestDisplay>();
    EXPECT_EQ(DataFileLoader::consumerCount(), before + 1);
    second.reset();
    EXPECT_EQ(DataFileLoader::consumerCount(), before);
    // A flight reset reaches only the live displays.
    display->powered = true;
    openPanel();
    display->setBrightness(0.2f);
    // The reset arrives through the registry, not by a direct call, and takes the brightness from
    // 0.2 back to full.
    DataFileLoader::resetConsumers();
    EXPECT_FLOAT_EQ(display->brightness(), 1.0f);
}

// A plain TEST without the fixture, whose own display would count as a user and keep the layer
// running. Each display holds one use, and the layer stops when the last one is given back.
TEST(GdiplusLifetime, TheLastDisplayStopsTheLayer) {
    if (gfx::isStarted()) GTEST_SKIP() << "another holder keeps the layer running";
    int before = gdiplusUsers();
    auto first = std::make_unique<TestDisplay>();
    auto second = std::make_unique<TestDisplay>();
    EXPECT_EQ(gdiplusUsers(), before + 2);
    // Made while the layer runs and deliberately kept beyond it, to see what becomes of an object
    // that outlives the displays.
    gfx::Pen probe(0xFFFFFFFF, 1);
    first.reset();
    EXPECT_TRUE(gfx::isStarted());
    EXPECT_TRUE(probe.alive());
    second.reset();
    EXPECT_EQ(gdiplusUsers(), before);
    EXPECT_FALSE(gfx::isStarted());
    // Objects left over from the displays' time turn inert instead of drawing.
    EXPECT_FALSE(probe.alive());
    // An unmatched release does not drive the count below zero.
    releaseGdiplus();
    EXPECT_EQ(gdiplusUsers(), 0);
}

}  // namespace
