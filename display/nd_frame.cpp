// The navigation display's frame: construction, the per-frame update from
// the shared block (brightness, mode with PLAN refused when not available,
// range, needles, rings), the fixed draw order, brightness steps and resize.
#include <algorithm>

#include "display/aligned_text.h"
#include "display/marker_shapes.h"
#include "display/nd_display_base.h"
#include "display/nd_state.h"
#include "frame/base/module_context.h"
#include "frame/base/shared_data.h"
#include "platform/gfx/path.h"

namespace gfx = platform::gfx;

// The traffic list and the leg positions are created before the body runs, since the body and
// later calls use them without a null test.
NdDisplayBase::NdDisplayBase()
    : traffic_(std::make_unique<TrafficList>()),
      legPositions_(std::make_unique<std::array<gfx::PointF, kMaxGpsWaypoints>>()) {
    // Slots and section name come before the configuration: readPens and readFonts write into the
    // slots, and the key reader is opened on the section name.
    allocateSlots(kNdPenCount, kNdFontCount);
    setSectionName("ND");
    traffic_->setRange(range_);
    // The built-in layout, kept by a display configured after the data file was loaded.
    readingBuiltInLayout_ = true;
    loadDisplayConfig("");
    readingBuiltInLayout_ = false;
}

// The destructor body runs before the members are destroyed, so the render thread is stopped while
// the objects it may draw from still exist.
NdDisplayBase::~NdDisplayBase() { stopRenderThread(); }

SharedData* NdDisplayBase::sharedBlock() const { return getSharedData(); }

// Valid legs are 0 to 499; any other index gives a default point instead of reading outside the
// array.
gfx::PointF NdDisplayBase::legScreenPosition(int leg) const {
    return leg >= 0 && leg < kMaxGpsWaypoints ? (*legPositions_)[leg] : gfx::PointF{};
}

void NdDisplayBase::clearBackground() {
    clearPicture(penSlot(kNdPenBackground).color);
}

void NdDisplayBase::update() {
    SceneLock lock = sceneLock();
    if (SharedData* block = sharedBlock()) {
        NdModuleState& state = ndModuleState();
        followBrightness(*block, kSlotNdBrightness);
        const int wanted = block->getInt(kSlotNdMode);
        if (wanted != state.lastMode) {
            // PLAN when the layout forbids it and numbers outside the mode table are refused.
            // Writing the old mode back to the block keeps the refused request from returning on
            // the next update.
            if ((wanted == kNdPlan && !layout_.planModeAvailable) || wanted < 0 || wanted >= kNdModes) {
                // Refused: the selection goes back to the mode shown.
                mode_ = state.lastMode;
                block->setInt(kSlotNdMode, state.lastMode);
            } else {
                mode_ = wanted;
                // Must come before the resized() test below, so that a mode change also applies
                // the range again.
                setResized();
                state.lastMode = wanted;
            }
        }
        const float sharedRange = block->getFloat(kSlotNdRange);
        if (resized() || sharedRange != state.lastRange) {
            applyRange();
            // Traffic is never searched beyond its own limit: with a limit of 40, a range of 80
            // gives 40 and a range of 20 stays 20.
            traffic_->setRange(std::min(range_, layout_.tcasRangeMax));
            state.lastRange = sharedRange;
        }
        // Copied on every update, so a selection made in the block replaces the value the layout
        // set.
        vor1Visible_ = block->getInt(kSlotLeftNavaidVor);
        vor2Visible_ = block->getInt(kSlotRightNavaidVor);
        adfVisible_ = block->getInt(kSlotLeftNavaidAdf);
        courseVisible_ = block->getInt(kSlotNdRoseWithoutMap);
        layout_.flightPlanVisible = block->getInt(kSlotNdMapDrawn);
        ringsShown_ = block->getInt(kSlotNdModeChanged);
    }
    DisplayBase::update();
}

void NdDisplayBase::applyRange() {
    if (SharedData* block = sharedBlock()) range_ = block->getFloat(kSlotNdRange);
}

// The order is the stacking order, with later parts painted over earlier ones. The string format
// is shared with the anchored texts, so centring is set again for each frame.
void NdDisplayBase::draw(bool clear) {
    if (!graphics()) return;
    if (clear) clearBackground();
    if (stringFormat()) stringFormat()->setAlignment(gfx::StringAlignment::center);
    drawCompass(true);
    drawWind();
    drawIlsScales();
    drawInfoTexts();
    renderInfoTexts();
    drawUserMessages();
    DisplayBase::draw(true);
}

void NdDisplayBase::applyBrightness() {
    publishBrightness(sharedBlock(), kSlotNdBrightness);
    refreshPens();
}

void NdDisplayBase::increaseBrightness() { stepBrightness(sharedBlock(), kSlotNdBrightness, kBrightnessStep); }

void NdDisplayBase::decreaseBrightness() { stepBrightness(sharedBlock(), kSlotNdBrightness, -kBrightnessStep); }

void NdDisplayBase::onResize() {
    SceneLock lock = sceneLock();
    if (gfx::Graphics* g = graphics(); g && sizeX() > 0 && sizeY() > 0) {
        // scale() multiplies the current transform, so without the reset each resize would add to
        // the last. An image 500 wide for a layout 1000 wide gives a factor of 0.5.
        g->resetTransform();
        g->scale(static_cast<float>(imageWidth()) / sizeX(), static_cast<float>(imageHeight()) / sizeY());
    }
    createFonts();
    // The clip circle is centred on the origin, so it fits only while the origin lies at the
    // compass centre. It uses the current mode's radius and is out of date once the mode changes.
    const float r = modeLayout().radius;
    gfx::Path circle;
    circle.addEllipse({-r, -r, 2 * r, 2 * r});
    circularClip_ = std::make_unique<gfx::Region>(circle);
    if (layout_.tcasDisplay) traffic_->setRange(std::min(range_, layout_.tcasRangeMax));
}

void NdDisplayBase::drawText(const std::u16string& text, int fontSlot, int brushSlot, gfx::PointF at) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(fontSlot);
    gfx::Brush* b = brush(brushSlot);
    if (!g || !f || !b) return;
    g->drawString(text.c_str(), static_cast<int>(text.size()), *f, at, stringFormat(), *b);
}

void NdDisplayBase::drawTextAnchored(const std::u16string& text, int fontSlot, int brushSlot, LayoutPoint at,
                                     int anchor) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(fontSlot);
    gfx::Brush* b = brush(brushSlot);
    // Unlike drawText, this dereferences the string format, so a missing one also means that
    // nothing is drawn.
    if (!g || !f || !b || !stringFormat()) return;
    drawAnchoredText(*g, text.c_str(), static_cast<int>(text.size()), *f, {at.x, at.y}, anchor, *stringFormat(), *b);
}

void NdDisplayBase::drawMarker(int shape, gfx::Pen* pen, gfx::PointF at, float s) {
    gfx::Graphics* g = graphics();
    if (!g || !pen) return;
    switch (shape) {
    // s is half the side: at (100, 100) with s = 10 the square starts at (90, 90) and is 20 wide.
    case kMarkSquare: g->drawRectangle(*pen, {at.x - s, at.y - s, 2 * s, 2 * s}); break;
    case kMarkCircle: drawCircle(*g, *pen, at, s); break;
    case kMarkDiamond: drawDiamond(*g, *pen, at, s); break;
    case kMarkStar: drawStar(*g, *pen, at, s); break;
    default: break;
    }
}
