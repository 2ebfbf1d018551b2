// The PFD's clear leaves to the sky and earth, and to the tapes'
// backgrounds, the tiles they cover wholly.
// The aircraft's PFD flown through a table of attitudes, frame after frame,
// into a picture whose clears refill what was drawn, against the same flight
// whose every clear rewrites every pixel: not a pixel may differ, whatever
// the last frame left in the tiles the clear passed over (here, magenta
// written all about the attitude before every frame).
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/pfd_heavy_state.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gfx/drawn_tiles.h"

namespace {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using pfd_heavy_state::AircraftPfdBench;

struct Attitude {
    double pitch, bank;
};

// Level, banked both ways and beyond a quarter turn, pitched far up and down,
// upside down, and back: each frame leaves the next one a different picture.
const Attitude kAttitudes[] = {{-2.5, 3},  {0, 0},      {0.04, -0.03}, {10, -45},  {-15, 80},  {25, -120}, {-40, 179.5},
                               {60, 30},   {-85, -10},  {89, 5},       {5, 90},    {0, -90},   {-3, 12.5}, {2, -7},
                               {1.5, 0.5}, {-12, 33.3}, {18, -66},     {-0.5, 1}};

struct Frame {
    std::vector<gfx::Argb> pixels;
    long tilesLeft = 0;
};

std::vector<Frame> fly(bool wholeClears, const std::string& keys) {
    AircraftPfdBench b(gfx::PixelFormat::rgb24, keys);
    std::vector<Frame> frames;
    auto& tokens = b.host.sim().tokens();
    for (const Attitude& a : kAttitudes) {
        {
            auto lock = b.display->sceneLock();
            tokens.setDouble(token::kPitch, a.pitch);
            tokens.setDouble(token::kBank, a.bank);
        }
        if (wholeClears) {
            b.picture->markDirty();
        } else {
            // What a last frame could have left anywhere about the attitude and
            // the tapes: the clear must refill it unless it is covered.
            gfx::Surface& p = *b.picture;
            const PfdLayout& l = b.display->layout();
            for (const LayoutBox& box : {l.attitudeBox, l.speedTapeBox, l.altitudeTapeBox}) {
                const long x0 = static_cast<long>(box.x) - 8, y0 = static_cast<long>(box.y) - 8;
                const long x1 = static_cast<long>(box.x + box.width) + 8, y1 = static_cast<long>(box.y + box.height) + 8;
                for (long y = y0; y < y1; ++y) {
                    auto* row = reinterpret_cast<std::uint32_t*>(p.data() + y * p.stride());
                    std::fill(row + x0, row + x1, 0xFFFF00FFu);
                }
                // Told as a drawing call tells it: the tiles drawn on, the back end's pixels changed.
                cairo_surface_mark_dirty_rectangle(p.cairoSurface(), static_cast<int>(x0), static_cast<int>(y0),
                                                   static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
                p.noteDrawn(x0, y0, x1, y1);
            }
        }
        b.frame();
        auto lock = b.display->sceneLock();
        Frame f;
        const gfx::Surface& p = *b.picture;
        f.pixels.reserve(static_cast<std::size_t>(p.width()) * p.height());
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) f.pixels.push_back(p.pixel(x, y));
        for (const gfx::PixelBox& box : b.display->tilesLeftToCover())
            f.tilesLeft += (box.x1 - box.x0) / gfx::DrawnTiles::kTileWidth * ((box.y1 - box.y0) / gfx::DrawnTiles::kTileHeight);
        frames.push_back(std::move(f));
    }
    return frames;
}

// The cockpit's rectangle, and the attitude with corners rounded by a quarter of its width.
class PfdHorizonCover : public ::testing::TestWithParam<const char*> {};

TEST_P(PfdHorizonCover, TheSkyAndEarthCoverWhatTheClearLeftAtEveryAttitude) {
    const std::vector<Frame> tracked = fly(false, GetParam()), whole = fly(true, GetParam());
    ASSERT_EQ(tracked.size(), whole.size());
    long framesWithTilesLeft = 0;
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        ASSERT_EQ(tracked[i].pixels.size(), whole[i].pixels.size());
        long differing = 0;
        for (std::size_t k = 0; k < whole[i].pixels.size(); ++k) differing += tracked[i].pixels[k] != whole[i].pixels[k];
        EXPECT_EQ(differing, 0) << GetParam() << "pitch " << kAttitudes[i].pitch << ", bank " << kAttitudes[i].bank;
        // The attitude's box is 400 x 480: some hundreds of its tiles lie
        // wholly in the sky or the earth at any attitude of the table; the
        // tapes, 130 and 100 wide, add some 180 more.
        EXPECT_GT(tracked[i].tilesLeft, 450) << "pitch " << kAttitudes[i].pitch << ", bank " << kAttitudes[i].bank;
        framesWithTilesLeft += tracked[i].tilesLeft > 0;
    }
    EXPECT_EQ(framesWithTilesLeft, static_cast<long>(tracked.size()));
}

INSTANTIATE_TEST_SUITE_P(AttitudeShapes, PfdHorizonCover,
                         ::testing::Values("", "AttitudeShape=ROUND_RECTANGLE\r\nAttitudeCornerRatio=2\r\n"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Rectangle" : "RoundedCorners"); });

}  // namespace
