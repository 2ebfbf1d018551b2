// The aircraft PFD's pitch ladder leaves out the rungs the attitude area
// clips away whole: every figure whose place lies inside the area is still
// drawn, pitched far up and down and banked both ways, and the figures far
// beyond it are not laid out at all. Read from the texts the picture logs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/pfd_heavy_state.h"
#include "display/pfd_slots.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gfx/recorder.h"

namespace {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using pfd_heavy_state::AircraftPfdBench;

struct Attitude {
    double pitch, bank;
};

// Level, in the approach, pitched to the ladder's ends, and banked far.
const Attitude kAttitudes[] = {{0, 0},   {-2.5, 3},  {15, -20}, {-22, 35}, {48, 10},
                               {-60, -5}, {85, 0},   {-88, 60}, {30, -89}, {7.5, 150}};

std::u16string figure(int degrees) {
    const std::string n = std::to_string(degrees);
    return std::u16string(n.begin(), n.end());
}

TEST(PfdPitchLadder, DrawsEveryFigureInsideTheAttitudeAreaAndLeavesOutTheFarOnes) {
    AircraftPfdBench b;
    auto recorder = std::make_shared<gfx::Recorder>();
    recorder->setTextsOnly(true);
    // The same display drawn into a picture that logs its texts.
    b.picture = std::make_unique<gfx::Surface>(pfd_heavy_state::kSide, pfd_heavy_state::kSide, gfx::PixelFormat::rgb24,
                                               "PFD.ladder", gfx::CanvasMode::both, recorder);
    b.gauge.show(*b.picture);
    b.picture->setLayoutSize(b.display->sizeX(), b.display->sizeY());
    b.display->onPanelOpen(&b.gauge.header);
    b.display->processPanelEvents();
    b.frame();
    const PfdLayout& l = b.display->layout();
    const double scale = b.display->pitchScale();
    const double cx = l.attitudeCenter.x, cy = l.attitudeCenter.y;
    const double halfW = l.attitudeBox.width / 2, halfH = l.attitudeBox.height / 2;
    auto& tokens = b.host.sim().tokens();
    int inside = 0, far = 0;
    for (const Attitude& a : kAttitudes) {
        {
            auto lock = b.display->sceneLock();
            tokens.setDouble(token::kPitch, a.pitch);
            tokens.setDouble(token::kBank, a.bank);
        }
        recorder->clear();
        b.frame();
        ASSERT_TRUE(b.display->attitudeValid());
        // The ladder's figures: the texts in the attitude font, with the middles of their boxes.
        struct Shown {
            std::u16string text;
            double x, y;
        };
        std::vector<Shown> drawn;
        for (const auto& r : recorder->records().find(gfx::RecordOp::string))
            if (r.font.tag == kPfdFontAttitude)
                drawn.push_back({r.text.text, (r.deviceBox.minX + r.deviceBox.maxX) / 2,
                                 (r.deviceBox.minY + r.deviceBox.maxY) / 2});
        auto drawnNear = [&](const std::u16string& text, double x, double y, double within) {
            for (const Shown& d : drawn)
                if (d.text == text && std::hypot(d.x - x, d.y - y) < within) return true;
            return false;
        };
        const double turn = a.bank * M_PI / 180;  // as the sphere turns on the screen
        const double corner = std::hypot(halfW, halfH);
        for (int rung = -90; rung <= 90; rung += 10) {
            if (rung == 0 || (rung > 30 && rung < 50)) continue;  // the ladder has no rung from 30 to 50 up
            // The rung moved by the pitch (the host's, positive nose down), then banked about the centre.
            const double y = -(rung + a.pitch) * scale;
            const std::u16string text = figure(std::abs(rung));
            for (double side : {-1.0, 1.0}) {
                const double x = side * l.digitOffset;
                const double dx = x * std::cos(turn) - y * std::sin(turn);
                const double dy = x * std::sin(turn) + y * std::cos(turn);
                if (std::fabs(dx) < halfW - 4 && std::fabs(dy) < halfH - 4) {
                    EXPECT_TRUE(drawnNear(text, cx + dx, cy + dy, 40))
                        << "pitch " << a.pitch << " bank " << a.bank << ": the figure of rung " << rung
                        << " inside the attitude area is not drawn";
                    ++inside;
                }
                if (std::fabs(y) > corner + 100) {
                    EXPECT_FALSE(drawnNear(text, cx + dx, cy + dy, 40))
                        << "pitch " << a.pitch << " bank " << a.bank << ": the figure of rung " << rung
                        << " far outside the attitude area is laid out";
                    ++far;
                }
            }
        }
    }
    // The table reaches both kinds.
    EXPECT_GT(inside, 20);
    EXPECT_GT(far, 20);
}

}  // namespace
