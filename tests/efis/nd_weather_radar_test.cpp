// The navigation display with the host's stand-in radar library: the host
// values fixed at construction (module variable 773, the five compiled
// expressions, compiled once per load and not again after a refusal), the
// feed of each pre-update service, and the picture the library draws into
// the off-screen bitmap: its size, PLAN, a narrow window, a 24-bit picture,
// and an ND picture with the radar on.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <chrono>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "efis/nd_display.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/weather_radar_link.h"
#include "host/parked_aircraft.h"
#include "panels/weather_radar_opening.h"
#include "platform/gfx/surface.h"
#include "tests/display/test_display.h"
#include "tests/hardware/weather_radar_standin.h"

namespace gfx = platform::gfx;

namespace {

// The pixel counts compare against this exact 16-bit value, so a pixel with radar colour blended
// into something else does not count.
constexpr std::uint16_t kRadarColour = 0xF81F;   // a colour the ND itself never draws
// This state, the selector and the path below sit at namespace scope because the captureless
// functions installed as hooks in SetUp can reach them only there. SetUp gives them their starting
// values again, so a test may change them freely.
int radarState = 2;
int selector = NdDisplay::kEfisArc;
const char* libraryPath = VELTRA_RADAR_STANDIN_WHOLE;

// The path is read when a display asks for the device, which happens during construction. A test
// that wants another library must therefore set libraryPath before makeDisplay().
WeatherRadarDevice* openStandIn(WeatherRadarLink& link, void* instance) {
    return openWeatherRadar(link, instance, libraryPath);
}

class RadarNd : public NdDisplay {
public:
    // The render thread has to end in this body, while the overrides and shared still exist. After
    // it, shared is destroyed and virtual calls reach the base class.
    ~RadarNd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    SharedData shared{};
};

// The messages of the log from one feed, as "code value" words.
std::vector<std::string> lines(const std::string& log) {
    // getline drops the line ends and gives no empty entry after the last one, so index 0 is the
    // first message and whole vectors can be compared.
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class NdWeatherRadarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Which expressions are compiled is remembered per module load, across displays. Without a
        // fresh load here, the request counts would depend on the tests that ran before.
        resetModuleLoad();
        display_test::Readings::install();
        host::parkAircraft(host.sim());
        host.sim().clock().set(1000.0);
        SimVars::simFrameUpdate();
        radarState = 2;
        selector = NdDisplay::kEfisArc;
        libraryPath = VELTRA_RADAR_STANDIN_WHOLE;
        // The hooks and the mode reader are static in NdDisplay and must stand before the first
        // display is constructed. The previous ones are kept for TearDown to put back.
        savedHooks = NdDisplay::setRadarHooks({openStandIn, [] { return radarState; }});
        savedReader = NdDisplay::setEfisModeReader([] { return selector; });
        standIn.set("fill", kRadarColour);
    }
    void TearDown() override {
        // The display goes first: its destructor stops the render thread, so nothing draws while
        // the hooks, the mode reader and the readings are taken away.
        display.reset();
        NdDisplay::setRadarHooks(savedHooks);
        NdDisplay::setEfisModeReader(savedReader);
        display_test::Readings::remove();
        resetModuleLoad();
    }
    // A display on a width x height picture; flags 0 gives a 16-bit picture.
    void makeDisplay(const std::string& keys, int width = 1000, int height = 1000, std::uint32_t flags = 0) {
        // The gauge and the picture are replaced before the old display is, so a display that has
        // already drawn has to be reset before this is called again.
        gauge = std::make_unique<display_test::TestGauge>(width, height, flags);
        picture = std::make_unique<gfx::Surface>(width, height,
                                                 flags ? gfx::PixelFormat::rgb24 : gfx::PixelFormat::rgb565, "ND.2d");
        gauge->show(*picture);
        // The new display is built before the assignment destroys the old one, so on a second call
        // the two exist together for a moment.
        display = std::make_unique<RadarNd>();
        display->shared.setPointer(kSlotFmgc, &fmgc);
        display->shared.setFloat(kSlotNdBrightness, 1.0f);
        display->shared.setFloat(kSlotNdRange, 40.0f);
        fmgc.irsAlignment = 2;
        // The section name is added here, so the callers pass only key lines, each ended by its
        // own line break.
        display->loadDisplayConfig("[ND]\r\n" + keys);
        opened = false;
    }
    // One step of 0.05 s, or 20 frames per simulated second: host values first, then the panel
    // opening if it is still due, then fade, feed and drawing.
    void frame() {
        {
            // The display's render thread reads the host values this step writes; the
            // test keeps the two apart with the frame's own lock.
            auto lock = display->sceneLock();
            // The clock moves before simFrameUpdate(), so that the update sees the new time. The
            // readings' own time moves by the same amount to stay in step.
            host.sim().clock().set(host.sim().clock().now() + 0.05);
            SimVars::simFrameUpdate();
            display_test::Readings::time() += 0.05;
        }
        if (!opened) {
            // The layout size comes from the loaded keys and must be on the picture before the
            // panel opens. This runs once per display, because makeDisplay() clears the flag.
            picture->setLayoutSize(display->sizeX(), display->sizeY());
            display->onPanelOpen(&gauge->header);
            opened = true;
        }
        display->stepPowerFade();
        display->feedWeatherRadar();
        display->redraw(&gauge->header);
    }
    // Frames until the render thread drew one and the host's picture holds it.
    void settle() {
        // Thirty frames are 1.5 simulated seconds, enough for the power fade to reach full
        // brightness.
        for (int i = 0; i < 30; ++i) frame();
        // The wait is bounded at 200 x 5 ms, about a second, so a stuck thread fails the test's
        // expectations instead of hanging it. With no render thread it ends at once.
        for (int i = 0; i < 200 && display->renderThreadRunning() && !display->renderFrameDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A further frame brings the finished drawing into the host's picture. The second wait
        // lets a drawing begun by this frame end before the test looks.
        frame();
        for (int i = 0; i < 200 && display->renderThreadRunning() && !display->renderFrameDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Radar-coloured pixels of the 16-bit picture inside and outside a rectangle.
    struct Count {
        long inside = 0, outside = 0;
    };
    // The rectangle is half open: x1 and y1 lie outside it. With 0, 0, 0, 0 it is empty and every
    // radar pixel counts as outside.
    Count radarPixels(int x0, int y0, int x1, int y1) {
        auto lock = display->sceneLock();
        // Cairo may still hold pending drawing, so it is flushed before the pixels are read
        // directly from memory.
        cairo_surface_flush(picture->cairoSurface());
        Count c;
        for (int y = 0; y < picture->height(); ++y) {
            // The stride is in bytes, so the row address is found before the cast to 16-bit
            // pixels. This reading fits the rgb565 picture only.
            const auto* row = reinterpret_cast<const std::uint16_t*>(picture->data() + y * picture->stride());
            for (int x = 0; x < picture->width(); ++x) {
                if (row[x] != kRadarColour) continue;
                (x >= x0 && x < x1 && y >= y0 && y < y1 ? c.inside : c.outside)++;
            }
        }
        return c;
    }
    // The library's draw calls so far; read under the scene lock, which a render thread holds while it draws.
    std::vector<std::string> draws() {
        // The lock is taken in here, so the tests call this before they take the scene lock
        // themselves.
        auto lock = display->sceneLock();
        std::vector<std::string> out;
        for (const std::string& l : lines(standIn.log()))
            if (l.rfind("rxpWxDraw", 0) == 0) out.push_back(l);
        return out;
    }

    display_test::HostForDisplays host;
    radar_test::StandIn standIn;
    Fmgc fmgc;
    std::unique_ptr<display_test::TestGauge> gauge;
    std::unique_ptr<gfx::Surface> picture;
    std::unique_ptr<RadarNd> display;
    NdDisplay::RadarHooks savedHooks;
    NdDisplay::EfisModeReader savedReader = nullptr;
    bool opened = false;
};

// The ARC compass of these keys puts the picture at rows 400-799, columns 175-824 of a 1000 x 1000 picture.
constexpr const char* kBufferedArc =
    "MultiThreading=YES\r\nDoubleBuffering=YES\r\nHeadingArcRadius=400\r\nHeadingArcCenter=500,800\r\n";

TEST_F(NdWeatherRadarTest, ConstructionOpensTheDeviceAndCompilesTheExpressionsOncePerLoad) {
    makeDisplay("");
    ASSERT_NE(display->radarDevice(), nullptr);
    EXPECT_TRUE(display->radarDevice()->isOpen());
    // Each expression asks once, so the first display brings the host's count to five and the
    // second display adds nothing.
    EXPECT_EQ(host.sim().precompileRequests(), NdDisplay::kRadarExpressions);
    for (int i = 0; i < NdDisplay::kRadarExpressions; ++i) EXPECT_TRUE(NdDisplay::radarExpressionCompiled(i)) << i;
    makeDisplay("");
    EXPECT_EQ(host.sim().precompileRequests(), NdDisplay::kRadarExpressions) << "once per module load";

    // A refused compile is not asked again in the same load; the value still comes from the text.
    display.reset();
    // The new load forgets what was compiled. The first of the two displays asks five times and is
    // refused, the second does not ask, and the total is 5 + 5 = 10; asking again would give 15.
    resetModuleLoad();
    host.sim().refusePrecompile(true);
    makeDisplay("");
    makeDisplay("");
    EXPECT_EQ(host.sim().precompileRequests(), 2 * NdDisplay::kRadarExpressions);
    EXPECT_FALSE(NdDisplay::radarExpressionCompiled(0));
    host.sim().setCalculatorResult("(A:PLANE LONGITUDE,Degrees)", -122.25);
    standIn.reset();
    display->feedWeatherRadar();
    // Entry 1 is the second message of the feed, code 8 with the longitude. It shows that a
    // refused expression is still evaluated from its text.
    EXPECT_EQ(lines(standIn.log()).at(1), "rxpWxMsg 7 8 -122.250000");
}

TEST_F(NdWeatherRadarTest, TheFeedSendsTheAircraftAndTheRadarSettingsInItsOrder) {
    makeDisplay("");
    for (int i = 0; i < 30; ++i) frame();   // powered up to full brightness
    host.sim().setCalculatorResult("(A:PLANE LONGITUDE,Degrees)", -122.375);
    host.sim().setCalculatorResult("(A:PLANE LATITUDE,Degrees)", 37.625);
    host.sim().setCalculatorResult("(A:PLANE ALTITUDE,meters)", 1500.5);
    host.sim().setCalculatorResult("(A:PLANE HEADING DEGREES TRUE,Degrees)", 281.0);
    host.sim().setCalculatorResult("(A:PLANE PITCH DEGREES,Degrees)", 2.5);
    host.sim().clock().setPaused(true);
    // The 30 frames above have fed the library too, so the log is emptied to leave exactly one
    // feed for the comparison.
    standIn.reset();
    display->feedWeatherRadar();
    // The whole list is compared, so order and repeats count. Code 15 comes twice: the first is
    // the same for every panel state, the second follows the state, as the table of the next test
    // shows.
    const std::vector<std::string> expected{
        "rxpWxMsg 7 7 1 0",          "rxpWxMsg 7 8 -122.375000", "rxpWxMsg 7 9 37.625000",
        "rxpWxMsg 7 10 1500.500000", "rxpWxMsg 7 11 281.000000", "rxpWxMsg 7 12 2.500000",
        "rxpWxMsg 7 3 75 0",         "rxpWxMsg 7 13 -10.000000", "rxpWxMsg 7 14 0.000000",
        "rxpWxMsg 7 15 2 0",         "rxpWxMsg 7 15 2 0",        "rxpWxMsg 7 16 2 0",
        "rxpWxMsg 7 17 2 0",         "rxpWxMsg 7 1 0 0"};
    EXPECT_EQ(lines(standIn.log()), expected);
    host.sim().clock().setPaused(false);
    standIn.reset();
    display->feedWeatherRadar();
    EXPECT_EQ(lines(standIn.log()).at(0), "rxpWxMsg 7 7 0 0") << "module variable 773 follows the pause";
}

TEST_F(NdWeatherRadarTest, TheRadarModeAndRangeFollowThePanelAndTheSelectedRange) {
    makeDisplay("");
    struct Case {
        int state;
        float range;
        std::vector<std::string> tail;   // the mode, display and range messages
    };
    // The second 15 is 2, 4 or 0 for states 2, 1 and 0, and state 7 sends none. Ranges 20, 40 and
    // 80 give 17 with 1, 2 and 3. Ranges 10 and 160, and state 0, end with 15 0 instead, while 30
    // sends no range message.
    const Case cases[] = {
        {2, 40, {"15 2", "15 2", "16 2", "17 2"}}, {1, 40, {"15 2", "15 4", "16 2", "17 2"}},
        {0, 40, {"15 2", "15 0", "16 2", "15 0"}}, {2, 160, {"15 2", "15 2", "16 2", "15 0"}},
        {2, 20, {"15 2", "15 2", "16 2", "17 1"}}, {2, 80, {"15 2", "15 2", "16 2", "17 3"}},
        {2, 10, {"15 2", "15 2", "16 2", "15 0"}}, {2, 30, {"15 2", "15 2", "16 2"}},
        {7, 40, {"15 2", "16 2", "17 2"}},
    };
    for (const Case& c : cases) {
        radarState = c.state;
        display->shared.setFloat(kSlotNdRange, c.range);
        standIn.reset();
        display->feedWeatherRadar();
        std::vector<std::string> tail;
        for (const std::string& l : lines(standIn.log())) {
            // "rxpWxMsg 7 15 2 0" gives device 7, code 15 and value 2. A fractional value such as
            // 37.625000 is read only up to its point, which does no harm since just codes 15 to 17
            // are kept.
            std::istringstream in(l);
            std::string entry;
            int device = 0, code = 0;
            long value = 0;
            in >> entry >> device >> code >> value;
            if (code >= 15 && code <= 17) tail.push_back(std::to_string(code) + " " + std::to_string(value));
        }
        EXPECT_EQ(tail, c.tail) << "state " << c.state << " range " << c.range;
    }
}

TEST_F(NdWeatherRadarTest, WithoutTheLibraryTheDisplayRunsWithoutRadar) {
    libraryPath = "/nonexistent/rxpWxSim.dll";
    makeDisplay(kBufferedArc);
    EXPECT_EQ(display->radarDevice(), nullptr);
    settle();
    // The empty rectangle makes this a count over the whole picture.
    EXPECT_EQ(radarPixels(0, 0, 0, 0).outside, 0);
}

TEST_F(NdWeatherRadarTest, ThePictureFillsTheUpperCompassOfA16BitBuffer) {
    makeDisplay(kBufferedArc);
    settle();
    ASSERT_FALSE(draws().empty());
    // The last number is the stride in bytes: 1000 pixels of 2 bytes are 2000.
    EXPECT_EQ(draws().back(), "rxpWxDraw 7 649 400 2000") << "h 400, w 649, the stride of 1000 16-bit pixels";
    const Count c = radarPixels(175, 400, 824, 800);
    // The rectangle holds 649 x 400 = 259600 pixels, and more than half of them must keep the
    // radar colour under the symbols.
    EXPECT_GT(c.inside, 649 * 400 / 2) << "the compass and texts lie over the radar, not in place of it";
    EXPECT_EQ(c.outside, 0);

    const std::filesystem::path folder = std::filesystem::path(VELTRA_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(folder);
    // Taken only now, since draws() and radarPixels() lock for themselves. It keeps the render
    // thread away while the picture is written.
    auto lock = display->sceneLock();
    EXPECT_EQ(picture->writePng((folder / "nd-weather-radar-arc.png").string()), gfx::Status::ok);
}

TEST_F(NdWeatherRadarTest, ANarrowWindowClipsThePictureToTheBitmap) {
    makeDisplay(kBufferedArc, 300, 1000);
    settle();
    ASSERT_FALSE(draws().empty());
    // The stride follows the bitmap too: 300 pixels of 2 bytes are 600, with the height still 400.
    EXPECT_EQ(draws().back(), "rxpWxDraw 7 300 400 600") << "clipped to the bitmap's width";
    const Count c = radarPixels(0, 400, 300, 800);
    EXPECT_GT(c.inside, 0);
    EXPECT_EQ(c.outside, 0) << "rows above and below the picture stay the display's own";
}

TEST_F(NdWeatherRadarTest, PlanA24BitPictureOrNoBufferGetNoPicture) {
    struct Case {
        const char* what;
        std::string keys;
        std::uint32_t flags;
        int selector;
    };
    const Case cases[] = {
        {"PLAN", kBufferedArc, 0, NdDisplay::kEfisPlan},
        {"24-bit", kBufferedArc, platform::gauge::kImage24Bit, NdDisplay::kEfisArc},
        {"no off-screen buffer", "HeadingArcRadius=400\r\n", 0, NdDisplay::kEfisArc},
    };
    for (const Case& c : cases) {
        // The selector is set before the display exists, so even its first frame sees the mode of
        // this case.
        selector = c.selector;
        makeDisplay(c.keys, 1000, 1000, c.flags);
        settle();
        {
            auto lock = display->sceneLock();
            // The first settle() brings the display up, and the log is then emptied, so the checks
            // cover only a display that is already running. The inner block releases the lock
            // because frame() needs it.
            standIn.reset();
        }
        settle();
        EXPECT_TRUE(draws().empty()) << c.what;
        auto lock = display->sceneLock();
        EXPECT_NE(standIn.log().find("rxpWxMsg 7 1 0 0"), std::string::npos) << c.what << ": the feed still runs";
        // The render thread holds this lock while it draws, and reset() waits for that thread to
        // stop. Keeping the lock here could leave the two waiting for each other.
        lock.unlock();
        display.reset();
    }
}

}  // namespace
