// The flight director: roll or yaw bar and pitch bar in HDG-V/S, sliding 5
// units a frame towards their targets; in TRK-FPA the flight-path vector and
// the flight-path director take their place. A bar not drawn on a frame
// reads as not drawn in the HUD values of that frame.
#include <algorithm>
#include <array>
#include <cmath>

#include "efis/pfd_display.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;
using pfd_rules::kBarNotDrawn;

namespace {

constexpr int kVerticalSrs = 10;
constexpr int kLateralRunway = 1, kLateralRunwayTrack = 2;
constexpr int kAutolandFlare = 2;

}  // namespace

// Works out the targets, slides the shown positions towards them, draws what the flags allow and
// publishes the result. There is no early return, so the stores at the end also run when the bars
// are hidden and no old position lingers.
void PfdDisplay::drawFlightDirector() {
    float roll = kBarNotDrawn, pitch = kBarNotDrawn, yaw = kBarNotDrawn;
    const PfdLayout& l = layout_;
    const AutoflightLogic* a = autoflight();
    const double bank = SimVars::getBankDegrees();
    const double pitchDeg = SimVars::getPitchDegrees();
    const int wholeBank = static_cast<int>(bank);
    // The bank is cut to whole degrees: 45.9 still shows the bars, 46 hides them. Pitch is
    // negative nose up, so the limits are 15 degrees nose down and 25 nose up.
    const bool hidden = !SimVars::isFlightDirectorOn() || std::abs(wholeBank) > 45 || pitchDeg > 15 || pitchDeg < -25;
    gfx::Graphics* g = graphics();
    if (!hidden && g) {
        const float p = pitchScale(), v = l.fdHeight, w = l.fdWidth;
        // Units per degree for the roll and yaw bars: an attitude box 600 high gives 6.
        const float kb = 0.01f * l.attitudeBox.height;
        const int vertical = a ? a->getVerticalMode() : 0;
        const int lateral = a ? a->getLateralMode() : 0;
        const int stage = a ? a->getAutolandStage() : 0;
        const bool runwayGuidance = a && a->hasRunwayModeSource();
        const double runwayError = a ? a->getRunwayTrackError() : 0.0;
        double command = SimVars::getFlightDirectorPitchDegrees();
        if (vertical == kVerticalSrs && a) command = pfd_rules::srsPitchCommand(command, a->getSrsPitchMin(), a->getSrsPitchMax());
        // The command has the sign of the pitch: command -10 at pitch -4 with 8 units a degree
        // gives -48, a bar 48 units above the centre.
        const float y = std::clamp(static_cast<float>((command - pitchDeg) * p), -v, v);
        const double bankCommand = SimVars::getFlightDirectorBankDegrees();
        float x = 0;
        // On the ground and in the flare the bars depend on the modes; otherwise in the air both
        // are on.
        if (SimVars::isOnGround() || stage == kAutolandFlare) {
            pitchFlag_ = vertical == kVerticalSrs || stage == 1 || stage == 2;
            if (lateral == kLateralRunway && runwayGuidance) {
                // When runway guidance brings the bar up, it starts at its target instead of
                // sliding in from an old position.
                if (!rollFlag_) jumpBars_ = true;
                rollFlag_ = true;
                x = static_cast<float>((runwayError + bank) * kb);
                // A top of 0 is also the mark by which the drawing below chooses the yaw bar over
                // the roll bar.
                rollTop_ = 0;
            } else if (a && a->isAutolandEngaged()) {
                rollFlag_ = true;
                // The bar centres when the command is the negative of the bank. Command 10 at bank
                // -4 with 6 units a degree gives -36, to the left.
                x = static_cast<float>(-(bankCommand + bank) * kb);
                rollTop_ = 0;
            } else {
                rollFlag_ = false;
            }
        } else {
            rollFlag_ = pitchFlag_ = true;
            rollTop_ = -v;
            x = lateral == kLateralRunwayTrack && runwayGuidance ? static_cast<float>((runwayError + bank) * kb)
                                                                 : static_cast<float>(-(bankCommand + bank) * kb);
        }
        x = std::clamp(x, -w, w);
        // After a resize the old positions belong to another scale, so the bars take their targets
        // at once.
        if (resized() || jumpBars_) {
            shownRoll_ = x;
            shownPitch_ = y;
            jumpBars_ = false;
        } else {
            // Runs even while a bar is switched off, so its position keeps following the target.
            shownRoll_ = pfd_rules::slewBar(shownRoll_, x);
            shownPitch_ = pfd_rules::slewBar(shownPitch_, y);
        }
        // The red flag replaces the bars, and the published values stay at not drawn.
        if (!irsValid_) {
            const float r = l.bankRadius;
            drawCentredText(u"FD", kPfdFontHsi, kRedBrush, {-0.55f * r, -0.55f * r});
        } else if (!(a && a->isTrackMode())) {
            if (rollFlag_) {
                if (rollTop_ != 0) {
                    line(kPfdPenFlightDirector, shownRoll_, rollTop_, shownRoll_, v);
                    roll = shownRoll_;
                } else if (gfx::Pen* green = pfdPen(kGreen)) {
                    const float s = shownRoll_;
                    // The yaw bar lies wholly below the centre, with its point up: for a v of 120
                    // the tip is at 30, the shoulders at 40 and the foot at 120.
                    const std::array<gfx::PointF, 5> bar{{{s, v / 4}, {s + 8, v / 3}, {s + 8, v}, {s - 8, v}, {s - 8, v / 3}}};
                    g->drawPolygon(*green, bar);
                    yaw = shownRoll_;
                }
            }
            if (pitchFlag_) {
                line(kPfdPenFlightDirector, -w, shownPitch_, w, shownPitch_);
                pitch = shownPitch_;
            }
        }
    }
    rollOutput_.store(roll);
    pitchOutput_.store(pitch);
    yawOutput_.store(yaw);
}

void PfdDisplay::drawFlightPathVector() {
    const float p = pitchScale(), r = layout_.bankRadius, h = r / 30.0f;
    const double fpa = SimVars::isOnGround() ? 0.0 : SimVars::getFlightPathAngleRadians() * 180.0 / M_PI;
    // Pitch is negative nose up and the path angle positive upwards. Level flight at pitch -5 with
    // 8 units a degree puts the symbol 40 units below the centre. The limit r applies downwards
    // alone.
    const float y = std::min(static_cast<float>(-(SimVars::getPitchDegrees() + fpa) * p), r);
    const float x = static_cast<float>(SimVars::getDriftAngleDegrees() * h);
    // Stored before the pen is checked, so drawFlightPathDirector() has this frame's position even
    // if the symbol cannot be drawn.
    fpvX_.store(x);
    fpvY_.store(y);
    gfx::Graphics* g = graphics();
    gfx::Pen* pen = pfdPen(kPfdPenFlightDirector);
    if (!g || !pen) return;
    g->drawEllipse(*pen, {x - 20, y - 20, 40, 40});
    line(kPfdPenFlightDirector, x - 20, y, x - 60, y);
    line(kPfdPenFlightDirector, x + 20, y, x + 60, y);
    line(kPfdPenFlightDirector, x, y - 20, x, y - 40);
}

void PfdDisplay::drawFlightPathDirector() {
    gfx::Graphics* g = graphics();
    if (!g || !SimVars::isFlightDirectorOn() || SimVars::isOnGround()) return;
    const float p = pitchScale(), r = layout_.bankRadius, h = r / 30.0f;
    const gfx::GraphicsContainer c = g->beginContainer();
    // Turned about the attitude centre before the shift, so the offset below follows the turned
    // axes. The angle is 0 when the command is the negative of the bank.
    g->rotate(static_cast<float>(-(SimVars::getFlightDirectorBankDegrees() + SimVars::getBankDegrees())));
    // The pitch error is added to the vector's own height, so with no error the director sits
    // level with the vector. This needs drawFlightPathVector() to have run first.
    const float y = std::min(
        static_cast<float>((SimVars::getFlightDirectorPitchDegrees() - SimVars::getPitchDegrees()) * p) + fpvY_.load(), r);
    const float x = static_cast<float>(SimVars::getDriftAngleDegrees() * h);
    g->translate(x, y);
    line(kPfdPenFlightDirector, -90, 0, -45, 0);
    line(kPfdPenFlightDirector, 45, 0, 90, 0);
    if (gfx::Brush* fill = pfdBrush(kPfdPenFlightDirectorBackground)) {
        // The triangles have their tips at 60 units, facing inwards, and their bases at the outer
        // ends of the wings.
        const std::array<gfx::PointF, 3> left{{{-60, 0}, {-90, -10}, {-90, 10}}};
        const std::array<gfx::PointF, 3> right{{{60, 0}, {90, -10}, {90, 10}}};
        g->fillPolygon(*fill, left);
        g->fillPolygon(*fill, right);
    }
    g->endContainer(c);
}
