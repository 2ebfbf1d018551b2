// The generic primary flight display's frame: construction, the per-frame
// update from the shared block, the fixed draw order, brightness steps and
// the resize that lays out the attitude geometry and the clip regions.
#include <algorithm>
#include <cmath>

#include "display/aligned_text.h"
#include "display/marker_shapes.h"
#include "display/pfd_display_base.h"
#include "frame/base/module_context.h"
#include "frame/base/shared_data.h"
#include "platform/gfx/path.h"

namespace gfx = platform::gfx;

namespace {

constexpr float kSkyHalfWidthRatio = 1.8f;
constexpr float kSkyHeightDegrees = 130.0f;
constexpr double kCos30 = 0.86602540378443865;

}  // namespace

PfdDisplayBase::PfdDisplayBase() {
    allocateSlots(kPfdPenCount, kPfdFontCount);
    setSectionName("PFD");
    // The built-in layout, kept by a display configured after the data file was loaded.
    loadDisplayConfig("");
}

PfdDisplayBase::~PfdDisplayBase() { stopRenderThread(); }

SharedData* PfdDisplayBase::sharedBlock() const { return getSharedData(); }

const gfx::Region* PfdDisplayBase::clipRegion(int index) const {
    return index >= 0 && index < kPfdClipCount ? clips_[index].get() : nullptr;
}

bool PfdDisplayBase::differsFromBackground(int slot) const {
    return penSlot(slot).color != penSlot(kPfdPenBackground).color;
}

void PfdDisplayBase::setClip(int region) {
    if (graphics() && clips_[region]) graphics()->setClip(*clips_[region]);
}

void PfdDisplayBase::drawApIndex(const gfx::Pen& pen, int shape, gfx::PointF point, float angle) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    switch (shape) {
    case kMarkTriangle:
    case kMarkApShapeSmall:
    case kMarkApShapeBig:
    case kMarkApShapeSmallMirrored:
    case kMarkApShapeBigMirrored:
    case kMarkDoubleTriangle:
    case kMarkDoubleTriangleMirrored: drawMarkerShape(*g, pen, shape, point, layout_.apIndexSize, angle); break;
    default: break;
    }
}

void PfdDisplayBase::drawTextAt(const std::u16string& text, int fontSlot, int brushSlot, LayoutPoint at,
                                int anchor) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(fontSlot);
    gfx::Brush* b = brush(brushSlot);
    if (!g || !f || !b || !stringFormat()) return;
    drawAnchoredText(*g, text.c_str(), static_cast<int>(text.size()), *f, {at.x, at.y}, anchor, *stringFormat(), *b);
}

void PfdDisplayBase::clearBackground() {
    clearPicture(penSlot(kPfdPenBackground).color);
}

void PfdDisplayBase::update() {
    SceneLock lock = sceneLock();
    if (SharedData* block = sharedBlock()) {
        followBrightness(*block, kSlotPfdBrightness);
        baroFormat_ = block->getInt(kSlotBaroUnit) == 1 ? kBaroMb : kBaroInHg;
        baroStandard_ = block->getInt(kSlotBaroStandard);
        speedUnitMach_ = block->getInt(kSlotFcuSpeedShowsMach);
    }
    DisplayBase::update();
}

void PfdDisplayBase::draw(bool clear) {
    if (!graphics()) return;
    if (clear) clearBackground();
    if (stringFormat()) stringFormat()->setLineAlignment(gfx::StringAlignment::center);
    drawAttitude();
    drawRadioAltitude();
    drawSpeedGroup();
    drawAltitudeGroup();
    drawFma();
    drawIlsScales();
    drawVerticalSpeed();
    drawHeadingScale();
    drawMarkerBeacons();
    drawInfoItems();
    drawUserMessages();
    DisplayBase::draw(true);
}

void PfdDisplayBase::applyBrightness() {
    publishBrightness(sharedBlock(), kSlotPfdBrightness);
    refreshPens();
}

void PfdDisplayBase::increaseBrightness() { stepBrightness(sharedBlock(), kSlotPfdBrightness, kBrightnessStep); }

void PfdDisplayBase::decreaseBrightness() { stepBrightness(sharedBlock(), kSlotPfdBrightness, -kBrightnessStep); }

void PfdDisplayBase::onResize() {
    SceneLock lock = sceneLock();
    PfdLayout& l = layout_;
    if (gfx::Graphics* g = graphics(); g && sizeX() > 0 && sizeY() > 0) {
        g->resetTransform();
        g->scale(static_cast<float>(imageWidth()) / sizeX(), static_cast<float>(imageHeight()) / sizeY());
    }
    for (auto& clip : clips_) clip.reset();

    const float r = l.bankRadius;
    if (l.attitudeShape == kAttitudeRectangle || l.attitudeShape == kAttitudeRoundRectangle) {
        l.attitudeCenter = {l.attitudeBox.x + l.attitudeBox.width / 2, l.attitudeBox.y + l.attitudeBox.height / 2};
    } else {
        l.attitudeBox = {l.attitudeCenter.x - r, l.attitudeCenter.y - r, 2 * r, 2 * r};
    }
    if (l.speedTape)
        clips_[kPfdClipSpeedTape] = std::make_unique<gfx::Region>(
            gfx::RectF{0, l.speedTapeBox.y, sizeX(), l.speedTapeBox.height});
    if (l.altitudeTape)
        clips_[kPfdClipAltitudeTape] = std::make_unique<gfx::Region>(
            gfx::RectF{0, l.altitudeTapeBox.y, sizeX(), l.altitudeTapeBox.height});
    if (l.hsiShape == kHsiTape)
        clips_[kPfdClipHeadingTape] = std::make_unique<gfx::Region>(
            gfx::RectF{l.hsiTapeBox.x, 0, l.hsiTapeBox.width, sizeY()});
    buildAttitudeClip();
    createFonts();
    skyHalfWidth_ = kSkyHalfWidthRatio * r;
    pitchScale_ = l.pitchRange != 0.0f ? r / l.pitchRange : 0.0f;
    skyHeight_ = kSkyHeightDegrees * pitchScale_;
}

void PfdDisplayBase::buildAttitudeClip() {
    const PfdLayout& l = layout_;
    const float w = l.attitudeBox.width, h = l.attitudeBox.height, r = l.bankRadius;
    const gfx::RectF box{-w / 2, -h / 2, w, h};
    switch (l.attitudeShape) {
    case kAttitudeRoundRectangle: {
        if (l.cornerRatio <= 0) {
            clips_[kPfdClipAttitude] = std::make_unique<gfx::Region>(box);
            break;
        }
        const float d = std::min(w, h) / static_cast<float>(l.cornerRatio);
        gfx::Path path;
        path.addArc({-w / 2, -h / 2, d, d}, 180, 90);
        path.addArc({w / 2 - d, -h / 2, d, d}, 270, 90);
        path.addArc({w / 2 - d, h / 2 - d, d, d}, 0, 90);
        path.addArc({-w / 2, h / 2 - d, d, d}, 90, 90);
        path.closeFigure();
        clips_[kPfdClipAttitude] = std::make_unique<gfx::Region>(path);
        break;
    }
    case kAttitudeCircle:
    case kAttitudeOval: {
        gfx::Path circle;
        circle.addEllipse({-r, -r, 2 * r, 2 * r});
        clips_[kPfdClipAttitude] = std::make_unique<gfx::Region>(circle);
        if (l.attitudeShape == kAttitudeOval) {
            const float half = static_cast<float>(r * kCos30);
            clips_[kPfdClipAttitude]->intersect(gfx::RectF{-half, -sizeY(), 2 * half, 2 * sizeY()});
        }
        break;
    }
    default:
        // RECTANGLE, and NONE with its square box.
        clips_[kPfdClipAttitude] = std::make_unique<gfx::Region>(box);
        break;
    }
}
