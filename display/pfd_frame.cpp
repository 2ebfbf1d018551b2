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
#include "frame/base/sim_vars.h"
#include "display/draw_context.h"
#include "platform/gfx/drawn_tiles.h"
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
    const gfx::Argb background = penSlot(kPfdPenBackground).color;
    // The sky and earth paint most of the attitude opaquely right after the
    // clear: what they cover wholly need not be refilled first. Only into the
    // picture itself (a 16-bit one's 24-bit picture is prepared apart), and
    // not when every call is drawn as asked.
    const DrawContext* c = context(currentContextIndex());
    coveredTiles_.clear();
    if (drawingCaches() && !(c && c->deepBuffered()) && horizonDrawn()) findHorizonCover();
    if (coveredTiles_.empty()) return clearPicture(background);
    graphics()->clear(background, coveredTiles_);
}

void PfdDisplayBase::findHorizonCover() {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    const gfx::Region* clip = clipRegion(kPfdClipAttitude);
    const gfx::Brush* sky = brush(kPfdPenSky);
    const gfx::Brush* earth = brush(kPfdPenEarth);
    const gfx::Surface* picture = g ? g->surface() : nullptr;
    if (!picture || !clip || !sky || !earth || g->hasClip()) return;
    for (const gfx::Brush* b : {sky, earth})
        if (b->kind() != gfx::Brush::Kind::solid || (b->color() >> 24) != 0xFF) return;
    if (l.attitudeShape != kAttitudeRectangle && l.attitudeShape != kAttitudeRoundRectangle &&
        l.attitudeShape != kAttitudeNone)
        return;
    // The attitude's transforms as drawAttitude and drawHorizon make them.
    const gfx::Affine base = g->transform();
    if (base.m12 != 0 || base.m21 != 0 || !(base.m11 > 0) || !(base.m22 > 0)) return;
    gfx::Matrix m;
    m.setAffine(base);
    m.translate(l.attitudeCenter.x, l.attitudeCenter.y);
    m.rotate(-static_cast<float>(SimVars::getBankDegrees()));
    m.translate(0, static_cast<float>(-SimVars::getPitchDegrees() * pitchScale_));
    gfx::Affine toWorld;
    if (!m.affine().isFinite() || !m.affine().invert(toWorld) || !toWorld.isFinite()) return;

    // The clip's box on the device, its rounded corners left out: device
    // coordinates put a pixel's centre on whole numbers.
    const float w = l.attitudeBox.width, h = l.attitudeBox.height;
    const float corner = l.attitudeShape == kAttitudeRoundRectangle && l.cornerRatio > 0
                             ? std::min(w, h) / static_cast<float>(l.cornerRatio) / 2
                             : 0.0f;
    const double cx = base.m11 * l.attitudeCenter.x + base.dx, cy = base.m22 * l.attitudeCenter.y + base.dy;
    const double halfW = base.m11 * (w / 2 - corner), halfH = base.m22 * (h / 2 - corner);
    // Two pixels of margin against rounding and the fills' smoothed edges.
    constexpr double kMargin = 2;
    const double marginWorld = kMargin / std::min(base.m11, base.m22);
    const long left = std::max(0L, static_cast<long>(std::ceil(cx - base.m11 * w / 2 + 0.5 + kMargin)));
    const long right = std::min<long>(picture->width(), static_cast<long>(std::floor(cx + base.m11 * w / 2 - 0.5 - kMargin)) + 1);
    const long top = std::max(0L, static_cast<long>(std::ceil(cy - base.m22 * h / 2 + 0.5 + kMargin)));
    const long bottom = std::min<long>(picture->height(), static_cast<long>(std::floor(cy + base.m22 * h / 2 - 0.5 - kMargin)) + 1);
    if (left >= right || top >= bottom) return;
    // A pixel [x, x + 1) x [y, y + 1) spans device [x - 0.5, x + 0.5].
    auto insideClip = [&](double x, double y) {
        const double dx = std::fabs(x - cx), dy = std::fabs(y - cy);
        return dx <= halfW - kMargin || dy <= halfH - kMargin ||
               std::hypot(dx - halfW, dy - halfH) <= base.m11 * corner - kMargin;
    };
    // Which of the sky (-1) and the earth (1) covers a device point wholly, 0 where neither does.
    auto coveredBy = [&](double x, double y) {
        const gfx::PointD p = toWorld.apply({x, y});
        if (std::fabs(p.x) > skyHalfWidth_ - marginWorld || std::fabs(p.y) > skyHeight_ - marginWorld) return 0;
        return p.y <= -marginWorld ? -1 : p.y >= marginWorld ? 1 : 0;
    };
    constexpr long kTileW = gfx::DrawnTiles::kTileWidth, kTileH = gfx::DrawnTiles::kTileHeight;
    for (long y0 = (top + kTileH - 1) / kTileH * kTileH; y0 + kTileH <= bottom; y0 += kTileH) {
        long run = -1;
        const long first = (left + kTileW - 1) / kTileW * kTileW;
        for (long x0 = first;; x0 += kTileW) {
            bool covered = x0 + kTileW <= right;
            if (covered) {
                const double xs[2] = {x0 - 0.5, x0 + kTileW - 0.5}, ys[2] = {y0 - 0.5, y0 + kTileH - 0.5};
                int side = 0;
                for (double x : xs)
                    for (double y : ys) {
                        const int by = coveredBy(x, y);
                        if (!insideClip(x, y) || by == 0 || (side != 0 && by != side)) covered = false;
                        side = by;
                    }
            }
            if (covered && run < 0) run = x0;
            if (!covered && run >= 0) {
                coveredTiles_.push_back({run, y0, x0, y0 + kTileH});
                run = -1;
            }
            if (x0 + kTileW > right) break;
        }
    }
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
