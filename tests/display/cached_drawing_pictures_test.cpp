// The displays drawn through their cached layers and, on a 16-bit picture,
// through a 24-bit one, against the same displays drawn call by call straight
// into the picture, in the same heavy states the benchmarks time: the PFD in
// an ILS approach with every annunciation, the ND in ARC with a 100-leg
// route, 200 map items and 30 traffic, the E/WD in the climb with full lists,
// the SD's BLEED and ENGINE pages, the MCDU's F-PLN page. Each picture is the
// one its panel gauge gives (24-bit for the PFD and the MCDU, 16-bit for the
// others). Each display is drawn both ways on the simulation thread and on
// its render thread ("MultiThreading", with its off-screen buffer), and the
// render thread's picture is held against the simulation thread's of the same
// moment. At most 0.5 % of the pixels may differ by more than a small
// tolerance, and the caches must have been used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/ewd_heavy_state.h"
#include "bench/mcdu_heavy_state.h"
#include "bench/nd_heavy_state.h"
#include "bench/pfd_heavy_state.h"
#include "bench/sd_heavy_state.h"
#include "display/display_base.h"
#include "frame/base/sim_vars.h"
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

// A heavy state of one display, whichever display it is: its frame, its picture and the display.
struct Shown {
    std::shared_ptr<void> state;
    std::function<void()> frame;
    gfx::Surface* picture = nullptr;
    DisplayBase* display = nullptr;
};

template <class State>
Shown shown(std::unique_ptr<State> s, gfx::Surface& (*picture)(State&), DisplayBase& (*display)(State&)) {
    Shown r;
    State* raw = s.get();
    r.frame = [raw] { raw->frame(); };
    r.picture = &picture(*raw);
    r.display = &display(*raw);
    r.state = std::shared_ptr<State>(std::move(s));
    return r;
}

constexpr const char* kOnItsRenderThread = "MultiThreading=YES\r\n";
constexpr int kFramesCompared = 3;

// One display state drawn with the caches on or off: its picture after
// kFramesCompared more frames; on its render thread (each frame finished
// before the next one asks) after one more update, which copies the last
// frame onto the picture, so that both show the frame of the same moment.
Picture drawOneWay(const std::function<Shown(const std::string&)>& make, bool caches, bool renderThread) {
    DisplayBase::setDrawingCaches(caches);
    Shown s = make(renderThread ? kOnItsRenderThread : "");
    Picture p;
    for (int i = 0; i < kFramesCompared; ++i) s.frame();
    if (renderThread) {
        EXPECT_TRUE(s.display->renderThreadRunning());
        EXPECT_TRUE(s.display->renderFrameDone());
        s.frame();   // the last frame finished copied onto the picture
    }
    {
        auto lock = s.display->sceneLock();
        p = take(*s.picture, *s.display);
    }
    DisplayBase::setDrawingCaches(true);
    return p;
}

// reference: drawn call by call, or (straight false) drawn the same way on another thread.
void expectSamePicture(const Picture& reference, const Picture& cached, const std::string& what, bool layers,
                       bool straight = true) {
    ASSERT_EQ(reference.pixels.size(), cached.pixels.size()) << what;
    const Comparison c = compare(reference, cached);
    const double share = static_cast<double>(c.differing) / static_cast<double>(reference.pixels.size());
    EXPECT_LE(share, kMostDifferingShare) << what << ": " << c.differing << " pixels differ";
    // A picture with something on it, not two blank ones.
    EXPECT_GT(c.lit, static_cast<int>(reference.pixels.size() / 50)) << what;
    if (straight) {
        EXPECT_EQ(reference.layerReuses, 0u) << what << ": the reference drew through a cache";
    }
    if (layers) {
        EXPECT_GT(cached.layerReuses, 0u) << what << ": no cached layer was used";
    }
}

struct HeavyStateCase {
    const char* name;
    std::function<Shown(const std::string& extraKeys)> make;
    bool sixteenBit;   // drawn through a 24-bit picture when cached
    bool layers;       // draws cached layers in this state
};

template <class State>
gfx::Surface& pictureOf(State& s) {
    return *s.picture;
}
template <class State>
gfx::Surface& ownPictureOf(State& s) {
    return s.picture;
}
template <class State>
DisplayBase& displayOf(State& s) {
    return *s.display;
}

DisplayBase& mcduOf(mcdu_heavy_state::McduFlightPlanState& s) { return *s.mcdu; }

const std::vector<HeavyStateCase>& heavyStates() {
    using pfd_heavy_state::AircraftPfdBench;
    using nd_heavy_state::AircraftNdBench;
    using ewd_heavy_state::EwdBench;
    using sd_heavy_state::SdPageState;
    using mcdu_heavy_state::McduFlightPlanState;
    static const std::vector<HeavyStateCase> cases{
        {"PfdInAnIlsApproach",
         [](const std::string& keys) {
             return shown(std::make_unique<AircraftPfdBench>(gfx::PixelFormat::rgb24, keys), pictureOf<AircraftPfdBench>,
                          displayOf<AircraftPfdBench>);
         },
         false, true},
        {"NdInArcWithTheRouteMapItemsAndTraffic",
         [](const std::string& keys) {
             auto s = std::make_unique<AircraftNdBench>(NdDisplay::kEfisArc, gfx::PixelFormat::rgb565, keys);
             s->flying = false;   // the moving map has its own picture test
             nd_heavy_state::loadMap(*s);
             return shown(std::move(s), pictureOf<AircraftNdBench>, displayOf<AircraftNdBench>);
         },
         true, false},
        {"EwdInTheClimbWithFullLists",
         [](const std::string& keys) {
             return shown(std::make_unique<EwdBench>(gfx::PixelFormat::rgb565, keys), pictureOf<EwdBench>,
                          displayOf<EwdBench>);
         },
         true, true},
        {"SdBleedPage",
         [](const std::string& keys) {
             return shown(std::make_unique<SdPageState>(kSdPageBleed, gfx::PixelFormat::rgb565, keys),
                          ownPictureOf<SdPageState>, displayOf<SdPageState>);
         },
         true, false},
        {"SdEnginePage",
         [](const std::string& keys) {
             return shown(std::make_unique<SdPageState>(kSdPageEngine, gfx::PixelFormat::rgb565, keys),
                          ownPictureOf<SdPageState>, displayOf<SdPageState>);
         },
         true, false},
        {"McduFlightPlanPage",
         [](const std::string& keys) {
             return shown(std::make_unique<McduFlightPlanState>(keys), ownPictureOf<McduFlightPlanState>,
                          mcduOf);
         },
         false, false},
    };
    return cases;
}

class CachedDrawingPicturesOnBothThreads : public ::testing::TestWithParam<std::size_t> {};

// The cached drawing against the call-by-call drawing on each thread, and the
// render thread's picture against the simulation thread's.
TEST_P(CachedDrawingPicturesOnBothThreads, MatchCallByCallOnBothThreads) {
    const HeavyStateCase& c = heavyStates()[GetParam()];
    const Picture calls = drawOneWay(c.make, false, false);
    const Picture cached = drawOneWay(c.make, true, false);
    const Picture threadCalls = drawOneWay(c.make, false, true);
    const Picture threadCached = drawOneWay(c.make, true, true);
    EXPECT_FALSE(calls.deepBuffered || threadCalls.deepBuffered) << c.name;
    EXPECT_EQ(cached.deepBuffered, c.sixteenBit) << c.name;
    EXPECT_EQ(threadCached.deepBuffered, c.sixteenBit) << c.name;
    expectSamePicture(calls, cached, std::string(c.name) + " on the simulation thread", c.layers);
    expectSamePicture(threadCalls, threadCached, std::string(c.name) + " on its render thread", c.layers);
    expectSamePicture(cached, threadCached, std::string(c.name) + ": render thread against simulation thread", c.layers,
                      false);
}

INSTANTIATE_TEST_SUITE_P(HeavyStates, CachedDrawingPicturesOnBothThreads, ::testing::Range<std::size_t>(0, 6),
                         [](const auto& info) { return std::string(heavyStates()[info.param].name); });

// A clear refills only what the frame before drew. Each display in its heavy
// state, into a 24-bit picture cleared every frame, against the same display
// whose every clear is made to rewrite every pixel: frame after frame, not a
// pixel may differ, the moving ND's map included.
class ClearingWhatWasDrawn : public ::testing::TestWithParam<std::size_t> {};

struct ClearCase {
    const char* name;
    std::function<Shown()> make;
};

const std::vector<ClearCase>& clearCases() {
    using pfd_heavy_state::AircraftPfdBench;
    using nd_heavy_state::AircraftNdBench;
    using ewd_heavy_state::EwdBench;
    using sd_heavy_state::SdPageState;
    using mcdu_heavy_state::McduFlightPlanState;
    auto nd = [](int selector) {
        return [selector] {
            auto s = std::make_unique<AircraftNdBench>(selector, gfx::PixelFormat::rgb24);
            nd_heavy_state::loadMap(*s);
            return shown(std::move(s), pictureOf<AircraftNdBench>, displayOf<AircraftNdBench>);
        };
    };
    static const std::vector<ClearCase> cases{
        {"PfdInAnIlsApproach",
         [] {
             return shown(std::make_unique<AircraftPfdBench>(gfx::PixelFormat::rgb24), pictureOf<AircraftPfdBench>,
                          displayOf<AircraftPfdBench>);
         }},
        {"NdFlyingInArcWithTheMapLoad", nd(NdDisplay::kEfisArc)},
        {"NdFlyingInRoseNavWithTheMapLoad", nd(NdDisplay::kEfisRoseNav)},
        {"NdInPlanWithTheMapLoad", nd(NdDisplay::kEfisPlan)},
        {"EwdInTheClimbWithFullLists",
         [] {
             return shown(std::make_unique<EwdBench>(gfx::PixelFormat::rgb24), pictureOf<EwdBench>, displayOf<EwdBench>);
         }},
        {"SdBleedPage",
         [] {
             return shown(std::make_unique<SdPageState>(kSdPageBleed, gfx::PixelFormat::rgb24), ownPictureOf<SdPageState>,
                          displayOf<SdPageState>);
         }},
        {"McduFlightPlanPage",
         [] { return shown(std::make_unique<McduFlightPlanState>(), ownPictureOf<McduFlightPlanState>, mcduOf); }},
    };
    return cases;
}

TEST_P(ClearingWhatWasDrawn, GivesThePicturesOfClearingEveryPixel) {
    const ClearCase& c = clearCases()[GetParam()];
    constexpr int kFrames = 12;
    auto fly = [&](bool wholeClears) {
        Shown s = c.make();
        // The engines' scatter is seeded with the time of the first refresh: the
        // same for both flights, which may start in different seconds.
        SimVars::drawScatterFactors(1234);
        gfx::Surface* picture = s.picture;
        std::vector<Picture> frames;
        for (int i = -2; i < kFrames; ++i) {   // two frames to come up first
            if (wholeClears) picture->markDirty();
            s.frame();
            auto lock = s.display->sceneLock();
            if (i >= 0) frames.push_back(take(*picture, *s.display));
        }
        return frames;
    };
    const std::vector<Picture> tracked = fly(false), whole = fly(true);
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(tracked[i].pixels.size(), whole[i].pixels.size());
        long differing = 0, lit = 0;
        for (std::size_t k = 0; k < whole[i].pixels.size(); ++k) {
            differing += tracked[i].pixels[k] != whole[i].pixels[k];
            lit += (whole[i].pixels[k] & 0xFFFFFFu) != 0;
        }
        EXPECT_EQ(differing, 0) << c.name << " frame " << i;
        EXPECT_GT(lit, static_cast<long>(whole[i].pixels.size() / 50)) << c.name << " frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(HeavyStates, ClearingWhatWasDrawn, ::testing::Range<std::size_t>(0, 7),
                         [](const auto& info) { return std::string(clearCases()[info.param].name); });

// The 16-bit pictures of a moving flight against the 24-bit ones of the same
// frames, frame after frame: the ND flying in ARC with its map load and the
// E/WD's engines wandering in the climb. A 16-bit
// picture keeps five or six bits a channel (within 8 of the 24-bit value),
// and is drawn through a 24-bit one that rounds once instead of at every
// blend: at most 0.5 % of the pixels may differ by more than the tolerance.
class SixteenAndTwentyFourBitFrames : public ::testing::TestWithParam<std::size_t> {};

struct FormatCase {
    const char* name;
    std::function<Shown(gfx::PixelFormat)> make;
};

const std::vector<FormatCase>& formatCases() {
    using nd_heavy_state::AircraftNdBench;
    using ewd_heavy_state::EwdBench;
    static const std::vector<FormatCase> cases{
        {"NdFlyingInArcWithTheMapLoad",
         [](gfx::PixelFormat format) {
             auto s = std::make_unique<AircraftNdBench>(NdDisplay::kEfisArc, format);
             nd_heavy_state::loadMap(*s);
             return shown(std::move(s), pictureOf<AircraftNdBench>, displayOf<AircraftNdBench>);
         }},
        {"EwdInTheClimbWithItsEnginesWandering",
         [](gfx::PixelFormat format) {
             return shown(std::make_unique<EwdBench>(format), pictureOf<EwdBench>, displayOf<EwdBench>);
         }},
    };
    return cases;
}

TEST_P(SixteenAndTwentyFourBitFrames, AgreeWithinTheDrawingsTolerance) {
    const FormatCase& c = formatCases()[GetParam()];
    constexpr int kFrames = 8;
    auto fly = [&](gfx::PixelFormat format) {
        Shown s = c.make(format);
        SimVars::drawScatterFactors(1234);
        std::vector<Picture> frames;
        for (int i = 0; i < kFrames; ++i) {
            s.frame();
            auto lock = s.display->sceneLock();
            frames.push_back(take(*s.picture, *s.display));
        }
        return frames;
    };
    const std::vector<Picture> sixteen = fly(gfx::PixelFormat::rgb565), twentyFour = fly(gfx::PixelFormat::rgb24);
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_TRUE(sixteen[i].deepBuffered) << c.name << ": the 16-bit picture is drawn through a 24-bit one";
        expectSamePicture(twentyFour[i], sixteen[i], std::string(c.name) + " frame " + std::to_string(i), false, false);
    }
    // The frames moved: the last is not the first again.
    EXPECT_NE(twentyFour.front().pixels, twentyFour.back().pixels) << c.name;
}

INSTANTIATE_TEST_SUITE_P(MovingStates, SixteenAndTwentyFourBitFrames, ::testing::Range<std::size_t>(0, 2),
                         [](const auto& info) { return std::string(formatCases()[info.param].name); });

// The cached scales drawn again when what they hold changes: the pilot's
// brightness wheel after the layers were made.
TEST(CachedDrawingPictures, EwdAfterTheBrightnessIsTurnedDown) {
    using ewd_heavy_state::EwdBench;
    auto dimmed = [](bool caches) {
        DisplayBase::setDrawingCaches(caches);
        EwdBench s(gfx::PixelFormat::rgb565);
        s.frame();
        s.display->shared.setFloat(kSlotEwdBrightness, 0.55f);
        s.frame();
        s.frame();
        Picture p = take(*s.picture, *s.display);
        DisplayBase::setDrawingCaches(true);
        return p;
    };
    const Picture calls = dimmed(false), cached = dimmed(true);
    expectSamePicture(calls, cached, "E/WD dimmed", true);
    // The dimmed picture is another one than the bright one.
    EwdBench bright(gfx::PixelFormat::rgb565);
    bright.frame();
    bright.frame();
    bright.frame();
    const Picture full = take(*bright.picture, *bright.display);
    EXPECT_GT(compare(full, cached).differing, 1000);
}

}  // namespace
