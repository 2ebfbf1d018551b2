// The displays drawn through their cached layers and, on a 16-bit picture,
// through a 24-bit one, against the same displays drawn call by call straight
// into the picture, in the same heavy states the benchmarks time: the PFD on
// the localizer and glideslope, the ND in ARC with a 100-leg route, 200 map
// items and 30 traffic, the E/WD in the climb with full lists, the SD's BLEED
// and ENGINE pages, the MCDU's F-PLN page. Each picture is the one its panel
// gauge gives (24-bit for the PFD and the MCDU, 16-bit for the others). At
// most 0.5 % of the pixels may differ by more than a small tolerance, and
// the caches must have been used.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/ewd_heavy_state.h"
#include "bench/mcdu_heavy_state.h"
#include "bench/nd_heavy_state.h"
#include "bench/pfd_heavy_state.h"
#include "bench/sd_heavy_state.h"
#include "display/display_base.h"
#include "platform/gfx/surface.h"

namespace {

namespace gfx = platform::gfx;

// A channel may differ by about two 16-bit steps (8 once expanded) before a
// pixel counts as differing: rounding once at 24 bits instead of at every
// blend at 16 moves a channel by one step.
constexpr int kChannelTolerance = 16;
constexpr double kMostDifferingShare = 0.005;

struct Picture {
    int width = 0, height = 0;
    std::vector<gfx::Argb> pixels;
    std::uint64_t layerReuses = 0;
    bool deepBuffered = false;
};

Picture take(const gfx::Surface& surface, const DisplayBase& display) {
    Picture p;
    p.width = surface.width();
    p.height = surface.height();
    p.pixels.reserve(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels.push_back(surface.pixel(x, y));
    p.layerReuses = display.layerReuses();
    const DrawContext* context = display.context(display.currentContextIndex());
    p.deepBuffered = context && context->deepBuffered();
    return p;
}

struct Comparison {
    int differing = 0;
    int lit = 0;   // pixels not black in the reference
};

Comparison compare(const Picture& reference, const Picture& cached) {
    Comparison c;
    for (std::size_t i = 0; i < reference.pixels.size() && i < cached.pixels.size(); ++i) {
        const gfx::Argb a = reference.pixels[i], b = cached.pixels[i];
        if ((a & 0xFFFFFFu) != 0) ++c.lit;
        for (int shift : {16, 8, 0}) {
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kChannelTolerance) {
                ++c.differing;
                break;
            }
        }
    }
    return c;
}

// One display state drawn twice, caches off then on: its pictures after two more frames.
template <class State>
std::pair<Picture, Picture> drawBothWays(const std::function<void(State&)>& after,
                                         const std::function<std::unique_ptr<State>()>& make,
                                         const std::function<const gfx::Surface&(State&)>& picture,
                                         const std::function<const DisplayBase&(State&)>& display) {
    std::pair<Picture, Picture> result;
    for (bool caches : {false, true}) {
        DisplayBase::setDrawingCaches(caches);
        std::unique_ptr<State> s = make();
        if (after) after(*s);
        s->frame();
        s->frame();
        (caches ? result.second : result.first) = take(picture(*s), display(*s));
    }
    DisplayBase::setDrawingCaches(true);
    return result;
}

void expectSamePicture(const std::pair<Picture, Picture>& pictures, const char* what, bool layers) {
    const auto& [reference, cached] = pictures;
    ASSERT_EQ(reference.pixels.size(), cached.pixels.size()) << what;
    const Comparison c = compare(reference, cached);
    const double share = static_cast<double>(c.differing) / static_cast<double>(reference.pixels.size());
    EXPECT_LE(share, kMostDifferingShare) << what << ": " << c.differing << " pixels differ";
    // A picture with something on it, not two blank ones.
    EXPECT_GT(c.lit, static_cast<int>(reference.pixels.size() / 50)) << what;
    EXPECT_EQ(reference.layerReuses, 0u) << what << ": the reference drew through a cache";
    if (layers) {
        EXPECT_GT(cached.layerReuses, 0u) << what << ": no cached layer was used";
    }
}

TEST(CachedDrawingPictures, PfdOnTheLocalizerAndGlideslope) {
    using pfd_heavy_state::AircraftPfdBench;
    auto pictures = drawBothWays<AircraftPfdBench>(
        nullptr, [] { return std::make_unique<AircraftPfdBench>(gfx::PixelFormat::rgb24); },
        [](AircraftPfdBench& s) -> const gfx::Surface& { return *s.picture; },
        [](AircraftPfdBench& s) -> const DisplayBase& { return *s.display; });
    expectSamePicture(pictures, "PFD", true);
}

TEST(CachedDrawingPictures, NdInArcWithTheRouteMapItemsAndTraffic) {
    using nd_heavy_state::AircraftNdBench;
    auto pictures = drawBothWays<AircraftNdBench>(
        [](AircraftNdBench& s) { nd_heavy_state::loadMap(s); },
        [] { return std::make_unique<AircraftNdBench>(NdDisplay::kEfisArc, gfx::PixelFormat::rgb565); },
        [](AircraftNdBench& s) -> const gfx::Surface& { return *s.picture; },
        [](AircraftNdBench& s) -> const DisplayBase& { return *s.display; });
    EXPECT_TRUE(pictures.second.deepBuffered);
    expectSamePicture(pictures, "ND ARC", false);
}

TEST(CachedDrawingPictures, EwdInTheClimbWithFullLists) {
    using ewd_heavy_state::EwdBench;
    auto pictures = drawBothWays<EwdBench>(
        nullptr, [] { return std::make_unique<EwdBench>(gfx::PixelFormat::rgb565); },
        [](EwdBench& s) -> const gfx::Surface& { return *s.picture; },
        [](EwdBench& s) -> const DisplayBase& { return *s.display; });
    EXPECT_TRUE(pictures.second.deepBuffered);
    EXPECT_FALSE(pictures.first.deepBuffered);
    expectSamePicture(pictures, "E/WD", true);
}

// The cached scales drawn again when what they hold changes: the pilot's
// brightness wheel after the layers were made.
TEST(CachedDrawingPictures, EwdAfterTheBrightnessIsTurnedDown) {
    using ewd_heavy_state::EwdBench;
    auto pictures = drawBothWays<EwdBench>(
        [](EwdBench& s) {
            s.frame();
            s.display->shared.setFloat(kSlotEwdBrightness, 0.55f);
        },
        [] { return std::make_unique<EwdBench>(gfx::PixelFormat::rgb565); },
        [](EwdBench& s) -> const gfx::Surface& { return *s.picture; },
        [](EwdBench& s) -> const DisplayBase& { return *s.display; });
    expectSamePicture(pictures, "E/WD dimmed", true);
    // The dimmed picture is another one than the bright one.
    EwdBench bright(gfx::PixelFormat::rgb565);
    bright.frame();
    bright.frame();
    bright.frame();
    const Picture full = take(*bright.picture, *bright.display);
    EXPECT_GT(compare(full, pictures.second).differing, 1000);
}

// The E/WD on its render thread with its off-screen buffer ("MultiThreading"),
// both ways: the host is shown the frame the render thread finished, as it
// is drawn through the layers and the 24-bit picture or call by call.
TEST(CachedDrawingPictures, EwdOnItsRenderThread) {
    using ewd_heavy_state::EwdBench;
    std::pair<Picture, Picture> pictures;
    for (bool caches : {false, true}) {
        DisplayBase::setDrawingCaches(caches);
        EwdBench s(gfx::PixelFormat::rgb565, "MultiThreading=YES\r\n");
        ASSERT_TRUE(s.display->renderThreadRunning());
        // Each frame asked for is finished before the next one asks, so both
        // ways show the frame of the same moment.
        for (int i = 0; i < 3; ++i) {
            s.frame();
            for (int wait = 0; wait < 5000 && !s.display->renderFrameDone(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_TRUE(s.display->renderFrameDone());
        }
        s.frame();   // the last finished frame copied onto the picture
        auto lock = s.display->sceneLock();
        (caches ? pictures.second : pictures.first) = take(*s.picture, *s.display);
    }
    DisplayBase::setDrawingCaches(true);
    EXPECT_TRUE(pictures.second.deepBuffered);
    expectSamePicture(pictures, "E/WD on its render thread", true);
}

class CachedSdPictures : public ::testing::TestWithParam<int> {};

TEST_P(CachedSdPictures, SdPage) {
    using sd_heavy_state::SdPageState;
    const int page = GetParam();
    auto pictures = drawBothWays<SdPageState>(
        nullptr, [page] { return std::make_unique<SdPageState>(page, gfx::PixelFormat::rgb565); },
        [](SdPageState& s) -> const gfx::Surface& { return s.picture; },
        [](SdPageState& s) -> const DisplayBase& { return *s.display; });
    EXPECT_TRUE(pictures.second.deepBuffered);
    expectSamePicture(pictures, page == kSdPageBleed ? "SD BLEED" : "SD ENGINE", false);
}

INSTANTIATE_TEST_SUITE_P(Pages, CachedSdPictures, ::testing::Values(kSdPageBleed, kSdPageEngine),
                         [](const auto& info) { return std::string(info.param == kSdPageBleed ? "Bleed" : "Engine"); });

TEST(CachedDrawingPictures, McduFlightPlanPage) {
    using mcdu_heavy_state::McduFlightPlanState;
    auto pictures = drawBothWays<McduFlightPlanState>(
        nullptr, [] { return std::make_unique<McduFlightPlanState>(); },
        [](McduFlightPlanState& s) -> const gfx::Surface& { return s.picture; },
        [](McduFlightPlanState& s) -> const DisplayBase& { return *s.mcdu; });
    expectSamePicture(pictures, "MCDU F-PLN", false);
}

}  // namespace
