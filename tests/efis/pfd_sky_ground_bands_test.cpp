// The aircraft PFD draws its sky and earth only as far into the sky and
// ground bands as the bands leave pixels to them: the picture must be the
// one the whole sky and earth under the bands give, pixel for pixel, level
// and banked to where the bands no longer reach across, pitched far up and
// down, the ground band rising with the radio altitude over the horizon.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bench/pfd_heavy_state.h"
#include "platform/gauge/host_tokens.h"

namespace {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using pfd_heavy_state::AircraftPfdBench;
using pfd_heavy_state::BenchAircraftPfd;

// The sky and earth drawn whole, as the display base draws them.
class WholeHorizonPfd : public BenchAircraftPfd {
public:
    void drawHorizon() override { PfdDisplayBase::drawHorizon(); }
};

struct Moment {
    double pitch, bank, radioAltitudeFt;
};

const Moment kMoments[] = {{0, 0, 2500},   {-2.5, 3, 220}, {1.5, -3, 40},  {-8, 6.5, 300}, {4, -7.5, 150},
                           {-15, 12, 800}, {20, 1, 100},  {-60, 2, 450}, {75, -4, 10},  {0.5, 0.2, 0},
                           {-5, 25, 2500}, {3, -40, 900}, {0, 90, 1000}};

std::vector<gfx::Argb> picture(AircraftPfdBench& b) {
    auto lock = b.display->sceneLock();
    std::vector<gfx::Argb> pixels;
    const gfx::Surface& p = *b.picture;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) pixels.push_back(p.pixel(x, y) & 0xFFFFFFu);
    return pixels;
}

// The pictures of every moment, flown one after another.
std::vector<std::vector<gfx::Argb>> fly(std::unique_ptr<BenchAircraftPfd> made) {
    AircraftPfdBench b(gfx::PixelFormat::rgb24, "", std::move(made));
    std::vector<std::vector<gfx::Argb>> pictures;
    for (const Moment& m : kMoments) {
        {
            auto lock = b.display->sceneLock();
            auto& t = b.host.sim().tokens();
            t.setDouble(token::kPitch, m.pitch);
            t.setDouble(token::kBank, m.bank);
            t.setDouble(token::kHeightAboveGround, m.radioAltitudeFt / 3.2808 + b.groundReference);
        }
        b.frame();
        pictures.push_back(picture(b));
    }
    return pictures;
}

TEST(PfdSkyGroundBands, TheSkyAndEarthLeftUnderTheBandsChangeNoPixel) {
    const auto trimmed = fly(nullptr);
    const auto whole = fly(std::make_unique<WholeHorizonPfd>());
    ASSERT_EQ(trimmed.size(), whole.size());
    for (std::size_t k = 0; k < trimmed.size(); ++k) {
        const Moment& m = kMoments[k];
        ASSERT_EQ(trimmed[k].size(), whole[k].size());
        long differing = 0, sky = 0;
        for (std::size_t i = 0; i < trimmed[k].size(); ++i) {
            differing += trimmed[k][i] != whole[k][i];
            sky += whole[k][i] != 0;
        }
        EXPECT_GT(sky, 100000) << "pitch " << m.pitch;
        EXPECT_EQ(differing, 0) << "pitch " << m.pitch << " bank " << m.bank << " at " << m.radioAltitudeFt << " ft";
    }
}

}  // namespace
