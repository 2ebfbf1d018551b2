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
    // clear, and the tapes' backgrounds their boxes: what they cover wholly
    // need not be refilled first. Only into the
    // picture itself (a 16-bit one's 24-bit picture is prepared apart), and
    // not when every call is drawn as asked.
    const DrawContext* c = context(currentContextIndex());
    coveredTiles_.clear();
    if (drawingCaches() && !(c && c->deepBuffered()) && graphics() && !graphics()->hasClip()) {
        if (horizonDrawn()) findHorizonCover();
        findTapesCover();
    }
    if (coveredTiles_.empty()) return clearPicture(background);
    graphics()->clear(background, coveredTiles_);
}

void PfdDisplayBase::findTapesCover() {
    const PfdLayout& l = layout_;
    gfx::Graphics* g = graphics();
    const gfx::Surface* picture = g->surface();
    const gfx::Affine base = g->transform();
    if (!picture || base.m12 != 0 || base.m21 != 0 || !(base.m11 > 0) || !(base.m22 > 0)) return;
    // The tapes' backgrounds, filled first as drawSpeedTape and drawAltitudeTape fill them.
    auto cover = [&](bool drawn, int ticks, int background, const LayoutBox& box) {
        const gfx::Brush* fill = brush(background);
        if (!drawn || !pen(ticks) || !differsFromBackground(background) || !fill ||
            fill->kind() != gfx::Brush::Kind::solid || (fill->color() >> 24) != 0xFF)
            return;
        // Two pixels in from the box's device edges, in whole tiles.
        constexpr double kMargin = 2;
        constexpr long kTileW = gfx::DrawnTiles::kTileWidth, kTileH = gfx::DrawnTiles::kTileHeight;
        const double x0 = base.m11 * box.x + base.dx + kMargin, x1 = base.m11 * (box.x + box.width) + base.dx - kMargin;
        const double y0 = base.m22 * box.y + base.dy + kMargin, y1 = base.m22 * (box.y + box.height) + base.dy - kMargin;
        if (!(x0 < x1 && y0 < y1) || !std::isfinite(x0 + x1 + y0 + y1)) return;
        const long left = std::max(0L, static_cast<long>(std::ceil((x0 + 0.5) / kTileW))) * kTileW;
        const long right = std::min<long>(picture->width() / kTileW, static_cast<long>(std::floor((x1 + 0.5) / kTileW))) * kTileW;
        const long top = std::max(0L, static_cast<long>(std::ceil((y0 + 0.5) / kTileH))) * kTileH;
        const long bottom = std::min<long>(picture->height() / kTileH, static_cast<long>(std::floor((y1 + 0.5) / kTileH))) * kTileH;
        if (left < right && top < bottom) coveredTiles_.push_back({left, top, right, bottom});
    };
    cover(l.speedMode == 0 && l.speedTape, kPfdPenSpeedTape, kPfdPenSpeedTapeBackground, l.speedTapeBox);
    cover(l.altitudeTape, kPfdPenAltitudeTape, kPfdPenAltitudeTapeBackground, l.altitudeTapeBox);
}

void PfdDisplayBase::findHorizonCover() {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    const gfx::Region* clip = clipRegion(kPfdClipAttitude);
    const gfx::Brush* sky = brush(kPfdPenSky);
    const gfx::Brush* earth = brush(kPfdPenEarth);
    const gfx::Surface* picture = g ? g->surface() : nullptr;
    if (!picture || !clip || !sky || !earth) return;
    for (const gfx::Brush* b : {sky, earth})
        if (b->kind() != gfx::Brush::Kind::solid || (b->color() >> 24) != 0xFF) return;
    if (l.attitudeShape != kAttitudeRectangle && l.attitudeShape != kAttitudeRoundRectangle &&
        l.attitudeShape != kAttitudeNone)
        return;
    // The attitude's transforms as drawAttitude and drawHorizon make them.
    const gfx::Affine base = g->transform();
    if (base.m12 != 0 || base.m21 != 0 || !(base.m11 > 0) || !(base.m22 > 0)) return;
    gfx::Matrix turn;
    turn.setAffine(base);
    turn.translate(l.attitudeCenter.x, l.attitudeCenter.y);
    turn.rotate(-static_cast<float>(SimVars::getBankDegrees()));
    turn.translate(0, static_cast<float>(-SimVars::getPitchDegrees() * pitchScale_));
    gfx::Affine toWorld;
    if (!turn.affine().isFinite() || !turn.affine().invert(toWorld) || !toWorld.isFinite()) return;

    // The clip's box on the device about its centre, less its rounded
    // corners; device coordinates put a pixel's centre on whole numbers, so a
    // pixel [x, x + 1) spans [x - 0.5, x + 0.5] there.
    const float w = l.attitudeBox.width, h = l.attitudeBox.height;
    const float corner = l.attitudeShape == kAttitudeRoundRectangle && l.cornerRatio > 0
                             ? std::min(w, h) / static_cast<float>(l.cornerRatio) / 2
                             : 0.0f;
    const double cx = base.m11 * l.attitudeCenter.x + base.dx, cy = base.m22 * l.attitudeCenter.y + base.dy;
    const double fullW = base.m11 * w / 2, fullH = base.m22 * h / 2;
    const double straightW = fullW - base.m11 * corner, straightH = fullH - base.m22 * corner;
    // An arc's radius where the scale keeps it round; a square corner cut off where it does not.
    const double radius = base.m11 == base.m22 ? base.m11 * corner : 0.0;
    // Two pixels of margin against rounding and the fills' smoothed edges.
    constexpr double kMargin = 2;
    const double m = kMargin / std::min(base.m11, base.m22);  // in world units

    // Wholly within the sky's and earth's outer edges, or nothing at all.
    for (double sx : {-1.0, 1.0})
        for (double sy : {-1.0, 1.0}) {
            const gfx::PointD p = toWorld.apply({cx + sx * fullW, cy + sy * fullH});
            if (!(std::fabs(p.x) <= skyHalfWidth_ - m && std::fabs(p.y) <= skyHeight_ - m)) return;
        }
    // The world's v (down from the horizon, earth below it) at a device point: a x + b y + c.
    const double a = toWorld.m12, b = toWorld.m22, c = toWorld.dy;
    constexpr long kTileW = gfx::DrawnTiles::kTileWidth, kTileH = gfx::DrawnTiles::kTileHeight;
    constexpr double kInfinity = 1e18;
    // The tiles [k * kTileW, ...) of a band whose pixels' x spans lie within [lo, hi].
    auto addTiles = [&](long y0, double lo, double hi) {
        const long first = static_cast<long>(std::ceil((lo + 0.5) / kTileW));
        const long end = static_cast<long>(std::floor((hi + 0.5) / kTileW));
        if (first < end) coveredTiles_.push_back({first * kTileW, y0, end * kTileW, y0 + kTileH});
    };
    const long firstBand = std::max(0L, static_cast<long>(std::floor((cy - fullH) / kTileH)));
    const long endBand = std::min<long>(picture->height() / kTileH, static_cast<long>(std::ceil((cy + fullH) / kTileH)) + 1);
    for (long band = firstBand; band < endBand; ++band) {
        const long y0 = band * kTileH;
        const double ya = y0 - 0.5, yb = y0 + kTileH - 0.5;
        const double farY = std::max(std::fabs(ya - cy), std::fabs(yb - cy));
        if (farY > fullH - kMargin) continue;
        double half = fullW - kMargin;
        if (farY > straightH) {
            // In a rounded corner's rows: within its arc drawn in by the margin.
            const double r = radius - kMargin, over = farY - straightH;
            if (r <= 0 || over > r) continue;
            half = straightW + std::sqrt(r * r - over * over);
        }
        const double lo = std::max(cx - half, -0.5), hi = std::min(cx + half, picture->width() - 0.5);
        if (lo >= hi) continue;
        const double lowest = std::min(b * ya, b * yb) + c, highest = std::max(b * ya, b * yb) + c;
        // The x spans within which a tile's every pixel lies in the earth (v >= m) and in the sky (v <= -m).
        double earthLo = -kInfinity, earthHi = kInfinity, skyLo = -kInfinity, skyHi = kInfinity;
        if (a > 0) {
            earthLo = (m - lowest) / a;
            skyHi = (-m - highest) / a;
        } else if (a < 0) {
            earthHi = (m - lowest) / a;
            skyLo = (-m - highest) / a;
        } else {
            if (lowest < m) earthLo = kInfinity;
            if (highest > -m) skyLo = kInfinity;
        }
        for (auto [from, to] : {std::pair{earthLo, earthHi}, std::pair{skyLo, skyHi}})
            if (std::max(from, lo) < std::min(to, hi)) addTiles(y0, std::max(from, lo), std::min(to, hi));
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
