// The PFD's clear leaves to the sky and earth the tiles they cover wholly.
// The aircraft's PFD flown through a table of attitudes, frame after frame,
// into a picture whose clears refill what was drawn, against the same flight
// whose every clear rewrites every pixel: not a pixel may differ, whatever
// the last frame left in the tiles the clear passed over.
#include <gtest/gtest.h>

#include <cstdint>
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

std::vector<Frame> fly(bool wholeClears) {
    AircraftPfdBench b;
    std::vector<Frame> frames;
    auto& tokens = b.host.sim().tokens();
    for (const Attitude& a : kAttitudes) {
        {
            auto lock = b.display->sceneLock();
            tokens.setDouble(token::kPitch, a.pitch);
            tokens.setDouble(token::kBank, a.bank);
        }
        if (wholeClears) b.picture->markDirty();
        b.frame();
        auto lock = b.display->sceneLock();
        Frame f;
        const gfx::Surface& p = *b.picture;
        f.pixels.reserve(static_cast<std::size_t>(p.width()) * p.height());
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) f.pixels.push_back(p.pixel(x, y));
        for (const gfx::PixelBox& box : b.display->tilesLeftToTheHorizon())
            f.tilesLeft += (box.x1 - box.x0) / gfx::DrawnTiles::kTileWidth * ((box.y1 - box.y0) / gfx::DrawnTiles::kTileHeight);
        frames.push_back(std::move(f));
    }
    return frames;
}

TEST(PfdHorizonCover, TheSkyAndEarthCoverWhatTheClearLeftAtEveryAttitude) {
    const std::vector<Frame> tracked = fly(false), whole = fly(true);
    ASSERT_EQ(tracked.size(), whole.size());
    long framesWithTilesLeft = 0;
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        ASSERT_EQ(tracked[i].pixels.size(), whole[i].pixels.size());
        long differing = 0;
        for (std::size_t k = 0; k < whole[i].pixels.size(); ++k) differing += tracked[i].pixels[k] != whole[i].pixels[k];
        EXPECT_EQ(differing, 0) << "pitch " << kAttitudes[i].pitch << ", bank " << kAttitudes[i].bank;
        // The attitude's box is 400 x 480: some hundreds of its tiles lie
        // wholly in the sky or the earth at any attitude of the table.
        EXPECT_GT(tracked[i].tilesLeft, 300) << "pitch " << kAttitudes[i].pitch << ", bank " << kAttitudes[i].bank;
        framesWithTilesLeft += tracked[i].tilesLeft > 0;
    }
    EXPECT_EQ(framesWithTilesLeft, static_cast<long>(tracked.size()));
}

}  // namespace
