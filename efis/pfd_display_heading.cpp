// The heading tape in its three-sided frame: "HDG" while the IRS is not
// aligned, the lubber line, the selected-heading index only when selected,
// the track diamond and the ILS course cross, kept next to the heading across north.
#include <array>

#include "efis/pfd_display.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

namespace {

// Pixels per degree: a tape 200 wide showing 50 degrees gives 4. A range of zero gives 0 and
// avoids the division.
float headingScale(const PfdLayout& l) { return l.hsiRange != 0 ? l.hsiTapeBox.width / l.hsiRange : 0.0f; }

}  // namespace

void PfdDisplay::drawHeadingScale() {
    const PfdLayout& l = layout_;
    const LayoutBox& b = l.hsiTapeBox;
    if (resized()) buildHeadingGeometry();
    int framePen = kPfdPenHsi;
    if (irsValid_) {
        const AutoflightLogic* a = autoflight();
        // In track mode the index stands at the selected track, otherwise at the autopilot
        // heading; the same holds for a missing autoflight object.
        const double selected = a && a->isTrackMode() ? a->getSelectedTrack() : SimVars::getAutopilotHeading();
        drawHeadingTape({b.x + b.width / 2, b.y}, selected);
    } else {
        if (gfx::Brush* back = pfdBrush(kPfdPenHsiBackground); back && graphics())
            graphics()->fillRectangle(*back, {b.x, b.y, b.width, b.height});
        drawCentredText(u"HDG", kPfdFontHsi, kRedBrush, {b.x + b.width / 2, b.y + b.height / 2});
        framePen = kRedPen;
    }
    line(framePen, b.x, b.y + b.height, b.x, b.y);
    line(framePen, b.x, b.y, b.x + b.width, b.y);
    line(framePen, b.x + b.width, b.y, b.x + b.width, b.y + b.height);
    // Runs from half a tape height above the top edge down to the length of a big tick, at the
    // middle of the tape.
    if (irsValid_) line(kPfdPenHsiIndex, b.x + b.width / 2, b.y - b.height / 2, b.x + b.width / 2, b.y + l.hsiBigTick);
}

// True means the selected index is to be shown, with the armed pen. When managed or not aligned it
// returns false and hands out the managed pen. The pen argument may be null if just the answer is
// wanted.
bool PfdDisplay::selectHeadingIndexPen(gfx::Pen** pen) {
    const AutoflightLogic* a = autoflight();
    const bool managed = a && a->isManagedHeading();
    if (!managed && irsValid_) {
        if (pen) *pen = pfdPen(kArmed);
        return true;
    }
    if (pen) *pen = pfdPen(kManaged);
    return false;
}

void PfdDisplay::drawTrackSymbol() {
    gfx::Pen* pen = pfdPen(kGreen);
    if (!graphics() || !pen) return;
    const double heading = SimVars::getMagneticHeadingDegrees();
    const double track = pfd_rules::acrossNorth(heading + SimVars::getDriftAngleDegrees(), heading, layout_.hsiRange);
    // The position counts from 0 degrees, not from the current heading, so the transform in force
    // must already have shifted the tape.
    const float x = static_cast<float>(track) * headingScale(layout_);
    const std::array<gfx::PointF, 4> diamond{{{x, 0}, {x + 10, 20}, {x, 40}, {x - 10, 20}}};
    graphics()->drawPolygon(*pen, diamond);
}

void PfdDisplay::drawIlsCourse() {
    const SharedData* block = sharedBlock();
    // A missing shared block counts as the LS switch being off.
    if (!block || block->getInt(kSlotLsSwitch) == 0) return;
    const double heading = SimVars::getMagneticHeadingDegrees();
    // With heading 5, course 355 and range 50, the course becomes -5 and the cross lands 10
    // degrees left of the heading instead of 350 to the right.
    const double course = pfd_rules::acrossNorth(SimVars::getVorCourse(1), heading, layout_.hsiRange);
    const float x = static_cast<float>(course) * headingScale(layout_);
    const float y = 0.75f * layout_.hsiTapeBox.height;
    line(kManaged, x - 20, y, x + 20, y);
    line(kManaged, x, y - 55, x, y + 55);
}
