// Tests of the drawing contexts per device context: panel and virtual cockpit views, opens and closes, bounded tables, double buffering.
#include "display/draw_context.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "display/display_base.h"
#include "platform/crt/trace.h"
#include "tests/display/test_display.h"

namespace gfx = platform::gfx;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestDisplay;
using display_test::TestGauge;

namespace {

// Waits for a condition another thread makes true; the bound only keeps a
// broken build from hanging the run.
template <class Pred>
bool eventually(Pred pred) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A picture whose every pixel is opaque black.
bool allBlack(const gfx::Surface& s) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != 0xFF000000u) return false;
    return true;
}

// Equal pixels; on a 16-bit picture a channel may differ by one 565 step
// (8 in red and blue, 4 in green once expanded): a frame drawn straight there
// rounds to 16 bits at every blend, one drawn through the display's 24-bit
// buffer rounds once at the end.
bool samePixels(const gfx::Surface& a, const gfx::Surface& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.format() != b.format()) return false;
    const bool shallow = a.format() == gfx::PixelFormat::rgb565;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const gfx::Argb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q) continue;
            if (!shallow) return false;
            for (int shift : {16, 8, 0}) {
                const int d = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                if (d > (shift == 8 ? 4 : 8) + 1) return false;
            }
        }
    return true;
}

// A powered display with one 2D gauge and one virtual-cockpit gauge, each
// with its own picture; the host shows the main panel and a 2D view.
class DrawContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Readings::install();
        display = std::make_unique<TestDisplay>();
        display->loadDisplayConfig("[TST]\r\nPopupWindowId=7\r\n");
        display->powered = true;
        panel.show(panelPicture);
        cockpit.show(cockpitPicture);
    }
    void TearDown() override {
        display.reset();
        Readings::remove();
    }
    void open(TestGauge& g) {
        display->onPanelOpen(&g.header);
        display->processPanelEvents();
    }
    void close(TestGauge& g) {
        display->onPanelClose(&g.header);
        display->processPanelEvents();
    }
    void nextTime() {
        Readings::time() += 1.0 / 18;
        display->stepPowerFade();
    }
    int indexOf(const gfx::Surface& s) {
        for (int i = 0; i < display->contextCount(); ++i)
            if (display->context(i)->deviceContext() == const_cast<gfx::Surface&>(s).deviceContext()) return i;
        return -1;
    }

    HostForDisplays host;
    std::unique_ptr<TestDisplay> display;
    gfx::Surface panelPicture{64, 64, gfx::PixelFormat::rgb24, "TST.2d"};
    gfx::Surface cockpitPicture{64, 64, gfx::PixelFormat::rgb24, "TST.vc"};
    TestGauge panel{64, 64};
    TestGauge cockpit{64, 64};
};

TEST_F(DrawContextTest, ImageElementIsTheFirstElementOrItsFirstChild) {
    EXPECT_EQ(findImageElement(nullptr), nullptr);
    EXPECT_EQ(findImageElement(&panel.header), &panel.element);

    platform::gauge::ElementHeader child;
    platform::gauge::ElementHeader* children[] = {&child, nullptr};
    panel.element.imageFlags &= ~platform::gauge::kImageHoldsItself;
    panel.element.children = children;
    EXPECT_EQ(findImageElement(&panel.header), &child);
    panel.element.children = nullptr;
    EXPECT_EQ(findImageElement(&panel.header), nullptr);
    // Without an image (or its device context) nothing is drawn and no context is made.
    EXPECT_FALSE(display->selectContext(&panel.header));
    EXPECT_FALSE(display->selectContext(nullptr));
    platform::gauge::GaugeHeader empty;
    EXPECT_FALSE(display->selectContext(&empty));
    TestGauge noPicture(64, 64);
    EXPECT_FALSE(display->selectContext(&noPicture.header));
    // A panel opened for it has nothing to draw into either.
    open(noPicture);
    display->redraw(&noPicture.header);
    EXPECT_EQ(display->contextCount(), 0);
    EXPECT_EQ(display->drawn, 0);
}

TEST_F(DrawContextTest, PanelAndVirtualCockpitDrawByTheirOwnViews) {
    open(panel);
    display->selectContext(&cockpit.header);
    ASSERT_EQ(display->contextCount(), 2);
    EXPECT_FALSE(display->context(indexOf(panelPicture))->virtualCockpit);
    EXPECT_TRUE(display->context(indexOf(cockpitPicture))->virtualCockpit);

    struct Case {
        int mode, direction;
        bool main, second, popup;
        bool panelDraws, cockpitDraws;
    } cases[] = {
        {1, 0, true, false, false, true, false},   {2, 0, true, false, false, true, true},
        {1, 1, false, false, false, false, true},  {0, 0, false, true, false, true, false},
        {0, 0, false, false, true, true, false},   {3, 2, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        host.setView(c.mode, c.direction);
        host.setWindow(0, c.main);
        host.setWindow(175, c.second);
        host.setWindow(7, c.popup);
        std::string label = std::to_string(c.mode) + "/" + std::to_string(c.direction) + " " +
                            std::to_string(c.main) + std::to_string(c.second) + std::to_string(c.popup);
        EXPECT_EQ(display->selectContext(&panel.header), c.panelDraws) << label;
        EXPECT_EQ(display->selectContext(&cockpit.header), c.cockpitDraws) << label;
    }
}

TEST_F(DrawContextTest, ContextFirstSeenAtADrawIsVirtualCockpitUnlessPreKillCameFirst) {
    gfx::Surface second{8, 8, gfx::PixelFormat::rgb24};
    gfx::Surface third{8, 8, gfx::PixelFormat::rgb24};
    TestGauge g2(8, 8), g3(8, 8);
    g2.show(second);
    g3.show(third);
    display->selectContext(&cockpit.header);
    display->markNextContext2d();
    display->selectContext(&g2.header);
    display->selectContext(&g3.header);
    ASSERT_EQ(display->contextCount(), 3);
    EXPECT_TRUE(display->context(0)->virtualCockpit);
    EXPECT_FALSE(display->context(1)->virtualCockpit);
    EXPECT_TRUE(display->context(2)->virtualCockpit);
    // Known device contexts keep their context: no new one per draw.
    display->selectContext(&g2.header);
    EXPECT_EQ(display->contextCount(), 3);
    EXPECT_EQ(display->currentContextIndex(), 1);
}

TEST_F(DrawContextTest, ClosedPanelIsClearedToBlackOnceAndThenNotDrawn) {
    open(panel);
    nextTime();
    display->redraw(&panel.header);
    ASSERT_EQ(display->drawn, 1);
    ASSERT_FALSE(allBlack(panelPicture));
    ASSERT_TRUE(panel.changed());
    panel.takePicture();

    close(panel);
    EXPECT_TRUE(display->context(0)->clearPending);
    nextTime();
    display->redraw(&panel.header);
    EXPECT_EQ(display->drawn, 1);
    EXPECT_TRUE(allBlack(panelPicture));
    EXPECT_TRUE(panel.changed());
    EXPECT_TRUE(display->context(0)->closed);
    EXPECT_FALSE(display->context(0)->clearPending);

    panel.takePicture();
    for (int i = 0; i < 3; ++i) {
        nextTime();
        display->redraw(&panel.header);
    }
    EXPECT_EQ(display->drawn, 1);
    EXPECT_FALSE(panel.changed());

    open(panel);
    nextTime();
    display->redraw(&panel.header);
    EXPECT_EQ(display->drawn, 2);
    EXPECT_FALSE(allBlack(panelPicture));
}

TEST_F(DrawContextTest, OpeningAnotherPanelClearsTheOthers) {
    gfx::Surface zoomPicture{64, 64, gfx::PixelFormat::rgb24};
    TestGauge zoom(64, 64);
    zoom.show(zoomPicture);
    open(panel);
    open(zoom);
    ASSERT_EQ(display->contextCount(), 2);
    EXPECT_TRUE(display->context(indexOf(panelPicture))->clearPending);
    EXPECT_FALSE(display->context(indexOf(zoomPicture))->clearPending);
    // Closing the zoomed panel gives the main one back.
    close(zoom);
    EXPECT_FALSE(display->context(indexOf(panelPicture))->clearPending);
    EXPECT_TRUE(display->context(indexOf(zoomPicture))->clearPending);
}

TEST_F(DrawContextTest, SecondOpenBeforeAnUpdateIsStackedUntilTheNextClose) {
    gfx::Surface zoomPicture{64, 64, gfx::PixelFormat::rgb24};
    TestGauge zoom(64, 64);
    zoom.show(zoomPicture);
    display->onPanelOpen(&panel.header);
    display->onPanelOpen(&zoom.header);
    EXPECT_EQ(display->stackedHdcCount(), 1);
    display->processPanelEvents();
    ASSERT_EQ(display->contextCount(), 1);
    EXPECT_EQ(indexOf(zoomPicture), 0);

    display->onPanelClose(&zoom.header);
    display->processPanelEvents();
    EXPECT_EQ(display->stackedHdcCount(), 0);
    EXPECT_EQ(display->contextCount(), 1);
    // The stacked open is handled by the next update.
    display->processPanelEvents();
    ASSERT_EQ(display->contextCount(), 2);
    const DrawContext* main = display->context(indexOf(panelPicture));
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->virtualCockpit);
    EXPECT_FALSE(main->closed);
    EXPECT_TRUE(display->context(indexOf(zoomPicture))->clearPending);
}

TEST_F(DrawContextTest, OpenAndCloseTogetherAreHandledOneUpdateEach) {
    display->onPanelOpen(&panel.header);
    display->onPanelClose(&panel.header);
    display->processPanelEvents();
    ASSERT_EQ(display->contextCount(), 1);
    EXPECT_FALSE(display->context(0)->clearPending);
    display->processPanelEvents();
    EXPECT_TRUE(display->context(0)->clearPending);
}

TEST_F(DrawContextTest, ResizeBetweenDrawsLaysTheDisplayOutBeforeTheNextDraw) {
    open(panel);
    nextTime();
    display->redraw(&panel.header);
    ASSERT_EQ(display->events, (std::vector<std::string>{"update", "resize"}));
    display->events.clear();
    nextTime();
    display->redraw(&panel.header);
    EXPECT_EQ(display->events, (std::vector<std::string>{"update"}));
    EXPECT_FALSE(display->resized());

    display->events.clear();
    panel.element.width = 48;
    nextTime();
    display->redraw(&panel.header);
    EXPECT_EQ(display->events, (std::vector<std::string>{"update", "resize"}));
    EXPECT_NEAR(display->graphics()->transform().m11, 48 / 1000.0, 1e-9);
    EXPECT_EQ(display->drawn, 3);
}

TEST_F(DrawContextTest, ContextTableIsBounded) {
    std::vector<std::string> lines;
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    std::vector<std::unique_ptr<gfx::Surface>> pictures;
    std::vector<std::unique_ptr<TestGauge>> gauges;
    host.setView(2, 0);
    int drawable = 0;
    for (int i = 0; i < DisplayBase::kMaxContexts + 3; ++i) {
        pictures.push_back(std::make_unique<gfx::Surface>(4, 4, gfx::PixelFormat::rgb24));
        gauges.push_back(std::make_unique<TestGauge>(4, 4));
        gauges.back()->show(*pictures.back());
        drawable += display->selectContext(&gauges.back()->header) ? 1 : 0;
    }
    // A panel open beyond the table's room is dropped the same way.
    gfx::Surface extra{4, 4, gfx::PixelFormat::rgb24};
    TestGauge extraGauge(4, 4);
    extraGauge.show(extra);
    open(extraGauge);
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(0);
    EXPECT_EQ(display->contextCount(), DisplayBase::kMaxContexts);
    EXPECT_EQ(drawable, DisplayBase::kMaxContexts);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("[DISPLAY]"), std::string::npos);
}

TEST_F(DrawContextTest, DeviceContextStackIsBounded) {
    std::vector<std::string> lines;
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    std::vector<std::unique_ptr<gfx::Surface>> pictures;
    int pushed = 0;
    for (int i = 0; i < DisplayBase::kMaxStackedDeviceContexts + 2; ++i) {
        pictures.push_back(std::make_unique<gfx::Surface>(2, 2, gfx::PixelFormat::rgb24));
        pushed += display->pushHdc(pictures.back()->deviceContext()) ? 1 : 0;
    }
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(0);
    EXPECT_EQ(pushed, DisplayBase::kMaxStackedDeviceContexts);
    EXPECT_EQ(lines.size(), 2u);
    // Last in, first out; the dropped ones never come back.
    for (int i = DisplayBase::kMaxStackedDeviceContexts - 1; i >= 0; --i)
        EXPECT_EQ(display->popHdc(), pictures[i]->deviceContext());
    EXPECT_EQ(display->popHdc(), nullptr);
    EXPECT_EQ(display->stackedHdcCount(), 0);
}

TEST(DrawContext, DoubleBufferedContextsUseTheFormatTheImageAsks) {
    gfx::StartupToken token = gfx::startup();
    {
        gfx::Surface picture{30, 20, gfx::PixelFormat::rgb24};
        DrawContext plain(picture.deviceContext());
        EXPECT_FALSE(plain.doubleBuffered());
        EXPECT_EQ(&plain.drawingGraphics(true), &plain.onScreen());
        DrawContext deep(picture.deviceContext(), 30, 20, true);
        DrawContext shallow(picture.deviceContext(), 30, 20, false);
        ASSERT_TRUE(deep.doubleBuffered());
        EXPECT_EQ(deep.offScreenBitmap()->format(), gfx::PixelFormat::rgb24);
        EXPECT_EQ(shallow.offScreenBitmap()->format(), gfx::PixelFormat::rgb565);
        EXPECT_EQ(shallow.offScreenBitmap()->width(), 30);
        EXPECT_EQ(shallow.offScreenBitmap()->height(), 20);
        EXPECT_EQ(&deep.drawingGraphics(true), deep.offScreen());
        EXPECT_EQ(&deep.drawingGraphics(false), &deep.onScreen());
        // An image size the layer refuses leaves a context that draws nothing.
        DrawContext empty(picture.deviceContext(), 0, 0, false);
        EXPECT_NE(empty.offScreen()->clear(0xFFFFFFFF), gfx::Status::ok);
        EXPECT_TRUE(empty.virtualCockpit);
        EXPECT_FALSE(empty.closed || empty.clearPending || empty.sized);
    }
    gfx::shutdown(token);
}

// The 24-bit picture's pixels copied onto a 16-bit one give what the layer's
// own image copy gives, at every width (the rows' ends included), and leave
// the 24-bit picture in the colour asked for.
TEST(DrawContext, DeepBufferCopyIsTheLayersOwnConversion) {
    gfx::StartupToken token = gfx::startup();
    for (int width : {1, 15, 16, 37, 64}) {
        gfx::Surface deep{width, 3, gfx::PixelFormat::rgb24};
        std::uint32_t seed = 12345u + static_cast<std::uint32_t>(width);
        for (int y = 0; y < 3; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(deep.data() + static_cast<std::size_t>(y) * deep.stride());
            for (int x = 0; x < width; ++x) row[x] = seed = seed * 1664525u + 1013904223u;
        }
        deep.markDirty();
        gfx::Surface viaLayer{width, 3, gfx::PixelFormat::rgb565}, direct{width, 3, gfx::PixelFormat::rgb565};
        gfx::Graphics(viaLayer).drawImage(deep, 0, 0);
        const gfx::Argb refill = 0xFF305070u;
        ASSERT_EQ(gfx::copyPixels(deep, direct, &refill), gfx::Status::ok);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(direct.pixel(x, y), viaLayer.pixel(x, y)) << width << " at " << x << "," << y;
                EXPECT_EQ(deep.pixel(x, y), refill) << width << " at " << x << "," << y;
            }
    }
    gfx::Surface small{4, 4, gfx::PixelFormat::rgb24}, other{5, 4, gfx::PixelFormat::rgb565};
    EXPECT_EQ(gfx::copyPixels(small, other), gfx::Status::wrongState);
    gfx::shutdown(token);
}

// A 16-bit display drawn through its 24-bit picture, whose conversion leaves
// that picture cleared for the next frame: what one frame drew and the next
// does not is gone from the next, and each frame shows what a display drawing
// only that frame straight into its picture shows.
TEST(DrawContext, DeepBufferedFramesShowOnlyTheirOwnDrawing) {
    Readings::install();
    {
        HostForDisplays host;
        struct Shown {
            gfx::Surface picture{96, 96, gfx::PixelFormat::rgb565};
            TestGauge gauge{96, 96};
            TestDisplay display;
        };
        auto show = [](Shown& s, bool caches) {
            DisplayBase::setDrawingCaches(caches);
            s.gauge.show(s.picture);
            s.display.loadDisplayConfig("[TST]\r\n");
            s.display.powered = true;
            s.display.onPanelOpen(&s.gauge.header);
            s.display.processPanelEvents();
        };
        int frameNumber = 0;
        auto frame = [&frameNumber](Shown& s, int number) {
            frameNumber = number;
            Readings::time() += 1.0;
            s.display.stepPowerFade();
            s.display.redraw(&s.gauge.header);
        };
        // A white box in odd frames only.
        auto box = [&frameNumber](Shown& s) {
            s.display.onDraw = [&s, &frameNumber] {
                if (frameNumber % 2 && s.display.graphics() && s.display.pen(TestDisplay::kOverlay))
                    s.display.graphics()->drawRectangle(*s.display.pen(TestDisplay::kOverlay), {200, 200, 300, 300});
            };
        };
        Shown throughDeep, straight;
        show(throughDeep, true);
        show(straight, false);
        DisplayBase::setDrawingCaches(true);
        box(throughDeep);
        box(straight);
        ASSERT_TRUE(throughDeep.display.context(0)->deepBuffered());
        ASSERT_FALSE(straight.display.context(0)->deepBuffered());
        for (int n = 1; n <= 4; ++n) {
            frame(throughDeep, n);
            frame(straight, n);
            EXPECT_TRUE(samePixels(throughDeep.picture, straight.picture)) << "frame " << n;
            // The box's top left corner, in its frames only.
            EXPECT_EQ(throughDeep.picture.pixel(19, 19) != 0xFF000000u, n % 2 == 1) << "frame " << n;
        }
    }
    Readings::remove();
}

// The same display drawn straight, through the render thread, and through the
// render thread into an off-screen buffer, over 24-bit and 565 pictures.
struct PictureFormat {
    const char* name;
    gfx::PixelFormat format;
    std::uint32_t imageFlags;
};

class RenderThreadPixels : public ::testing::TestWithParam<PictureFormat> {
protected:
    void SetUp() override { Readings::install(); }
    void TearDown() override { Readings::remove(); }

    struct Run {
        std::unique_ptr<gfx::Surface> picture;
        std::unique_ptr<TestGauge> gauge;
        std::unique_ptr<TestDisplay> display;
    };
    Run makeRun(const char* keys) {
        Run r;
        r.picture = std::make_unique<gfx::Surface>(160, 120, GetParam().format);
        r.gauge = std::make_unique<TestGauge>(160, 120, GetParam().imageFlags);
        r.gauge->show(*r.picture);
        r.display = std::make_unique<TestDisplay>();
        r.display->loadDisplayConfig(std::string("[TST]\r\nLine0=0-0-1000-1000\r\nRect0=50-50-950-950\r\n") + keys);
        r.display->powered = true;
        r.display->onPanelOpen(&r.gauge->header);
        r.display->processPanelEvents();
        return r;
    }
    static void frame(Run& r) {
        Readings::time() += 1.0;
        r.display->stepPowerFade();
        r.display->processPanelEvents();
        r.display->redraw(&r.gauge->header);
    }

    HostForDisplays host;
};

TEST_P(RenderThreadPixels, ThreadedAndBufferedDrawingMatchDirectDrawing) {
    Run direct = makeRun("");
    frame(direct);
    ASSERT_EQ(direct.display->drawn, 1);
    ASSERT_FALSE(allBlack(*direct.picture));

    // Without the buffer the render thread draws straight into the picture.
    Run threaded = makeRun("MultiThreading=YES\r\nDoubleBuffering=NO\r\n");
    frame(threaded);
    ASSERT_TRUE(threaded.display->renderThreadRunning());
    ASSERT_TRUE(eventually([&] { return threaded.display->renderFrameDone(); }));
    {
        auto lock = threaded.display->sceneLock();
        EXPECT_TRUE(samePixels(*direct.picture, *threaded.picture));
    }
    // The host hears of the new picture at the next update.
    EXPECT_FALSE(threaded.gauge->changed());
    frame(threaded);
    EXPECT_TRUE(threaded.gauge->changed());

    // With the buffer the host shows the frame drawn one update earlier.
    Run buffered = makeRun("MultiThreading=YES\r\n");
    ASSERT_TRUE(buffered.display->doubleBuffering());
    frame(buffered);
    ASSERT_TRUE(eventually([&] { return buffered.display->renderFrameDone(); }));
    EXPECT_TRUE(allBlack(*buffered.picture));
    EXPECT_FALSE(buffered.gauge->changed());
    frame(buffered);
    EXPECT_TRUE(buffered.gauge->changed());
    {
        auto lock = buffered.display->sceneLock();
        EXPECT_TRUE(samePixels(*direct.picture, *buffered.picture));
    }
}

// Frames that change only some rows: the host is shown each finished frame
// whole (the copy moves only the rows that changed), also after its panel
// was closed, cleared to black and opened again.
TEST_P(RenderThreadPixels, BufferedFramesChangingSomeRowsAreShownWhole) {
    Run direct = makeRun("");
    Run buffered = makeRun("MultiThreading=YES\r\n");
    std::atomic<int> number{0};
    for (Run* r : {&direct, &buffered}) {
        TestDisplay* d = r->display.get();
        // A box in odd frames only.
        d->onDraw = [d, &number] {
            if (number % 2 && d->graphics() && d->pen(TestDisplay::kOverlay))
                d->graphics()->drawRectangle(*d->pen(TestDisplay::kOverlay), {300, 150, 200, 100});
        };
    }
    auto bufferedFrame = [&] {
        frame(buffered);
        ASSERT_TRUE(eventually([&] { return buffered.display->renderFrameDone(); }));
    };
    bufferedFrame();
    for (number = 1; number <= 5; ++number) {
        frame(direct);
        bufferedFrame();
        if (number == 3) {
            buffered.display->onPanelClose(&buffered.gauge->header);
            buffered.display->processPanelEvents();
            buffered.display->redraw(&buffered.gauge->header);
            ASSERT_TRUE(allBlack(*buffered.picture));
            buffered.display->onPanelOpen(&buffered.gauge->header);
            buffered.display->processPanelEvents();
            bufferedFrame();
        }
        // The next update shows this frame.
        const int drawn = number.load();
        number = -1;   // the frame the render thread starts now draws no box
        frame(buffered);
        ASSERT_TRUE(eventually([&] { return buffered.display->renderFrameDone(); }));
        number = drawn;
        auto lock = buffered.display->sceneLock();
        EXPECT_TRUE(samePixels(*direct.picture, *buffered.picture)) << "frame " << drawn;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RenderThreadPixels,
                         ::testing::Values(PictureFormat{"rgb24", gfx::PixelFormat::rgb24, platform::gauge::kImage24Bit},
                                           PictureFormat{"rgb565", gfx::PixelFormat::rgb565, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The render thread against the panel thread: fades, reloads and context
// changes while frames are drawn, and destruction in the middle of a frame.
class RenderThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Readings::install();
        panel.show(picture);
    }
    void TearDown() override { Readings::remove(); }

    HostForDisplays host;
    gfx::Surface picture{96, 96, gfx::PixelFormat::rgb565, "TST.2d"};
    TestGauge panel{96, 96};
};

TEST_F(RenderThreadTest, PanelThreadRebuildsPensWhileFramesAreDrawn) {
    const char* config = "[TST]\r\nMultiThreading=YES\r\nLine0=0-0-1000-1000\r\n";
    auto display = std::make_unique<TestDisplay>();
    display->loadDisplayConfig(config);
    display->onPanelOpen(&panel.header);
    display->processPanelEvents();
    for (int i = 0; i < 300; ++i) {
        // Power cycles run the fade, which recolours and rebuilds every pen.
        display->powered = (i / 25) % 2 == 0;
        Readings::time() += 0.05;
        display->stepPowerFade();
        display->processPanelEvents();
        display->redraw(&panel.header);
        if (i % 40 == 0) display->loadDisplayConfig(config);
        if (i % 60 == 30) display->resetBrightness();
        if (i % 70 == 35) {
            display->onPanelClose(&panel.header);
            display->processPanelEvents();
            display->onPanelOpen(&panel.header);
        }
    }
    EXPECT_TRUE(eventually([&] { return display->drawn > 0; }));
    display.reset();
}

TEST_F(RenderThreadTest, DisplayDestroyedMidFrameStopsItsThreadFirst) {
    std::vector<std::string> lines;
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    for (int round = 0; round < 20; ++round) {
        auto display = std::make_unique<TestDisplay>();
        display->loadDisplayConfig("[TST]\r\nMultiThreading=YES\r\n");
        display->powered = true;
        std::atomic<bool> inFrame{false};
        display->onDraw = [&] {
            inFrame = true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        };
        display->onPanelOpen(&panel.header);
        display->processPanelEvents();
        Readings::time() += 1.0;
        display->stepPowerFade();
        display->redraw(&panel.header);
        ASSERT_TRUE(display->renderThreadRunning());
        if (round % 2 == 0) {
            ASSERT_TRUE(eventually([&] { return inFrame.load(); }));
        }
        // The frame in progress finishes; no frame starts on a destroyed display.
        display.reset();
    }
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(0);
    for (const std::string& line : lines) EXPECT_EQ(line.find("still running"), std::string::npos) << line;
}

TEST_F(RenderThreadTest, EveryUpdateAfterAFrameGetsAFrame) {
    auto display = std::make_unique<TestDisplay>();
    display->loadDisplayConfig("[TST]\r\nMultiThreading=YES\r\n");
    display->powered = true;
    display->onPanelOpen(&panel.header);
    display->processPanelEvents();
    // A request made just as a frame ends (its flag raised, the scene given
    // back) is not lost with the event's reset.
    for (int i = 1; i <= 100; ++i) {
        Readings::time() += 1.0;
        display->stepPowerFade();
        display->redraw(&panel.header);
        ASSERT_TRUE(eventually([&] { return display->drawn == i && display->renderFrameDone(); })) << i;
    }
}

// A display whose render thread draws frames only while the test lets them go.
struct HeldFrames {
    std::atomic<bool> hold{true};
    std::atomic<bool> inFrame{false};
    void install(TestDisplay& display) {
        display.onDraw = [this] {
            inFrame = true;
            while (hold) std::this_thread::sleep_for(std::chrono::microseconds(100));
        };
    }
    // Runs work on this thread while a frame is held; a watchdog lets the
    // frame go after two seconds. True when the work was done before that,
    // so without waiting for the frame.
    template <class Work>
    bool doneWhileHeld(Work work) {
        std::atomic<bool> finished{false};
        std::thread watchdog([&] {
            for (int i = 0; i < 100 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            hold = false;
        });
        work();
        const bool stillHeld = hold.load();
        finished = true;
        watchdog.join();
        hold = false;
        return stillHeld;
    }
};

// A powered display on its render thread, its panel open, its first frame asked for and held.
std::unique_ptr<TestDisplay> poweredDisplayInAHeldFrame(HeldFrames& frames, TestGauge& panel) {
    auto display = std::make_unique<TestDisplay>();
    display->loadDisplayConfig("[TST]\r\nMultiThreading=YES\r\n");
    display->powered = true;
    frames.install(*display);
    display->onPanelOpen(&panel.header);
    display->processPanelEvents();
    Readings::time() += 1.0;
    display->stepPowerFade();
    display->redraw(&panel.header);
    return display;
}

int updates(const TestDisplay& display) {
    return static_cast<int>(std::count(display.events.begin(), display.events.end(), "update"));
}

// With frames back to back the simulation thread does not wait for a frame
// being drawn: a draw service that finds one is left to the next service,
// which runs the update and asks for the frame of the newest state.
TEST_F(RenderThreadTest, ADrawServiceDuringAFrameLeavesItsUpdateToTheNextOne) {
    HeldFrames frames;
    auto display = poweredDisplayInAHeldFrame(frames, panel);
    ASSERT_TRUE(eventually([&] { return frames.inFrame.load(); }));
    ASSERT_EQ(updates(*display), 1);

    const bool withoutWaiting = frames.doneWhileHeld([&] {
        Readings::time() += 1.0;
        display->stepPowerFade();
        display->processPanelEvents();
        display->redraw(&panel.header);
    });
    EXPECT_TRUE(withoutWaiting) << "the draw service waited for the frame";
    EXPECT_EQ(updates(*display), 1) << "no update while the frame is drawn";
    EXPECT_EQ(display->redrawsLeftToNextFrame(), 1u);
    EXPECT_EQ(display->sceneLockWaitNanoseconds(), 0u);

    ASSERT_TRUE(eventually([&] { return display->renderFrameDone(); }));
    EXPECT_EQ(display->drawn, 1) << "the request was not absorbed by the frame in progress";
    // The next service of the same simulation time runs the update left to it.
    display->redraw(&panel.header);
    EXPECT_EQ(updates(*display), 2);
    EXPECT_TRUE(eventually([&] { return display->drawn == 2; }));
    // And only once.
    display->redraw(&panel.header);
    EXPECT_EQ(updates(*display), 2);
}

// The power fade's steps of the simulation times that came while a frame was
// drawn are taken at the next service, none lost: the fade keeps its pace.
TEST_F(RenderThreadTest, FadeStepsDuringAFrameAreTakenAtTheNextService) {
    HeldFrames frames;
    auto display = poweredDisplayInAHeldFrame(frames, panel);
    ASSERT_TRUE(eventually([&] { return frames.inFrame.load(); }));
    ASSERT_FLOAT_EQ(display->brightness(), 1.0f);

    display->powered = false;
    const bool withoutWaiting = frames.doneWhileHeld([&] {
        for (int i = 0; i < 3; ++i) {
            Readings::time() += 1.0;
            display->stepPowerFade();
        }
    });
    EXPECT_TRUE(withoutWaiting) << "the fade waited for the frame";
    EXPECT_FLOAT_EQ(display->brightness(), 1.0f) << "nothing a frame reads changes while it is drawn";

    ASSERT_TRUE(eventually([&] { return display->renderFrameDone(); }));
    Readings::time() += 1.0;
    display->stepPowerFade();
    EXPECT_NEAR(display->brightness(), 0.8f, 1e-5f) << "three steps owed and this one";
    EXPECT_EQ(display->powerState(), DisplayPowerState::falling);
}

TEST_F(RenderThreadTest, StopWithoutAFrameAndStartAgain) {
    RenderThread thread;
    EXPECT_FALSE(thread.running());
    thread.stop();
    auto display = std::make_unique<TestDisplay>();
    ASSERT_TRUE(thread.start(display.get()));
    EXPECT_TRUE(thread.running());
    thread.stop();
    EXPECT_FALSE(thread.running());
    EXPECT_EQ(display->drawn, 0);
    ASSERT_TRUE(thread.start(display.get()));
    thread.signal();
    EXPECT_TRUE(eventually([&] { return thread.frameDone(); }));
    EXPECT_TRUE(thread.takeFrameDone());
    EXPECT_FALSE(thread.takeFrameDone());
    thread.stop();
    EXPECT_EQ(display->drawn, 1);
}

TEST(ManualResetEvent, StaysSetUntilReset) {
    ManualResetEvent event;
    EXPECT_FALSE(event.isSet());
    event.set();
    event.wait();
    event.wait();
    EXPECT_TRUE(event.isSet());
    event.reset();
    EXPECT_FALSE(event.isSet());
    std::thread waiter([&] { event.wait(); });
    event.set();
    waiter.join();
}

}  // namespace
