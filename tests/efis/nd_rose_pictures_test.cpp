// The aircraft's ND in ROSE VOR (bench/nd_heavy_state.h: both VOR needles
// and the course pointer) at headings that turn the whole rose, its ticks,
// its labels and its needles off the pixel grid: the picture drawn as shipped
// is the one every call drawn as asked gives, within the bounds of the other
// cached pictures, and the rose's labels are there in both.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/nd_heavy_state.h"
#include "display/display_base.h"
#include "platform/gfx/surface.h"

namespace {

namespace gfx = platform::gfx;
using nd_heavy_state::AircraftNdBench;

struct RosePicture {
    std::vector<gfx::Argb> pixels;
    std::vector<bool> labelRing;   // the pixels about the labels' radius
};

// The ND in ROSE VOR at a true heading, standing still, after a few frames.
RosePicture rose(double trueHeading, bool caches) {
    DisplayBase::setDrawingCaches(caches);
    AircraftNdBench nd(NdDisplay::kEfisRoseVor);
    nd.flying = false;
    {
        auto lock = nd.display->sceneLock();
        nd.setFlight(nd.flightStart, trueHeading);
    }
    for (int i = 0; i < 3; ++i) nd.frame();
    RosePicture p;
    const gfx::Surface& s = *nd.picture;
    const NdModeLayout& m = nd.display->layout().modes[nd.display->mode()];
    const double scale = static_cast<double>(nd_heavy_state::kSide) / nd.display->sizeX();
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            p.pixels.push_back(s.pixel(x, y));
            const double r = std::hypot(x / scale - m.centre.x, y / scale - m.centre.y);
            p.labelRing.push_back(std::abs(r - m.labelRadius) < 0.1 * m.radius);
        }
    DisplayBase::setDrawingCaches(true);
    return p;
}

class NdRosePictures : public ::testing::TestWithParam<double> {};

TEST_P(NdRosePictures, TheTurnedRoseIsThePictureOfEveryCallDrawnAsAsked) {
    const RosePicture reference = rose(GetParam(), false), shipped = rose(GetParam(), true);
    ASSERT_EQ(reference.pixels.size(), shipped.pixels.size());
    std::size_t differing = 0, lit = 0, ring = 0, ringLit = 0, ringDiffering = 0;
    for (std::size_t i = 0; i < reference.pixels.size(); ++i) {
        const gfx::Argb a = reference.pixels[i], b = shipped.pixels[i];
        bool differs = false;
        for (int shift : {16, 8, 0})
            differs = differs || std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 16;
        lit += (a & 0xFFFFFF) != 0;
        differing += differs;
        if (!reference.labelRing[i]) continue;
        ++ring;
        ringLit += (a & 0xFFFFFF) != 0;
        ringDiffering += differs;
    }
    EXPECT_GT(lit, reference.pixels.size() / 50) << "a rose on both";
    EXPECT_LE(differing, reference.pixels.size() / 200) << differing << " pixels differ";
    // The labels' ring on its own, held to the same share: the turned labels are most of what is lit there.
    EXPECT_GT(ringLit, ring / 100) << "the rose's labels";
    EXPECT_LE(ringDiffering, ring / 200) << ringDiffering << " of the labels' ring's " << ring << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Headings, NdRosePictures, ::testing::Values(0.0, 47.3, 143.61, 222.05, 301.9));

}  // namespace
