#include "display/display_base.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "display/display_key_reader.h"
#include "display/display_sim_readings.h"
#include "display/gdiplus_lifetime.h"
#include "display/layout_keywords.h"
#include "frame/base/data_file_loader.h"
#include "frame/base/shared_data.h"
#include "platform/gfx/stamp_cache.h"
#include "frame/base/sim_vars.h"
#include "platform/crt/trace.h"
#include "platform/gfx/font_family.h"

namespace gfx = platform::gfx;

namespace {

constexpr int kTimeOfDayNight = 4;
constexpr int kTimeOfDayDusk = 2;

// One channel scaled by the brightness, truncated toward zero and held to 0..255.
unsigned scaleChannel(unsigned channel, float brightness) {
    double v = static_cast<double>(channel) * static_cast<double>(brightness);
    if (!(v > 0.0)) return 0;
    if (v >= 255.0) return 255;
    return static_cast<unsigned>(v);
}

gfx::TextHint hintForQuality(int quality) {
    switch (quality) {
    case kFontQualityDefault: return gfx::TextHint::systemDefault;
    case kFontQualitySingleBit: return gfx::TextHint::singleBitGridFit;
    case kFontQualityClearType: return gfx::TextHint::clearTypeGridFit;
    default: return gfx::TextHint::antiAlias;
    }
}

// Copies a context's off-screen frame to its screen; false when it has none.
bool presentOffScreen(DrawContext* context) { return context && context->presentOffScreen(); }

}  // namespace

namespace {
std::atomic<bool> drawingCachesOn{true};
}

void DisplayBase::setDrawingCaches(bool on) {
    drawingCachesOn.store(on);
    platform::gfx::setStampsEnabled(on);
}
bool DisplayBase::drawingCaches() { return drawingCachesOn.load(); }

std::uint64_t DisplayBase::layerKey(const LayerKey& own) const {
    LayerKey key;
    key.add(own.value()).add(drawingGeneration_).add(brightness_).add(imageWidth_).add(imageHeight_);
    key.add(currentContext_).add(static_cast<int>(powerState_));
    if (graphics_) {
        // Where the layer's calls land: the same calls under another transform draw another picture.
        const gfx::Affine m = graphics_->transform();
        key.add(m.m11).add(m.m12).add(m.m21).add(m.m22).add(m.dx).add(m.dy);
        key.add(static_cast<int>(graphics_->smoothing())).add(static_cast<int>(graphics_->textHint()));
    }
    return key.value();
}

DisplayBase::DisplayBase() {
    acquireGdiplus();
    stringFormat_ = std::make_unique<gfx::StringFormat>();
    // Beyond the loader's room the display keeps its built-in layout.
    if (!DataFileLoader::registerConsumer(this))
        platform::crt::traceMessage("[DISPLAY] no room in the data file registry: built-in layout kept");
}

DisplayBase::~DisplayBase() {
    // Before anything goes: a later load or flight reset must not reach this
    // display, and no frame may run while its objects are freed.
    DataFileLoader::unregisterConsumer(this);
    if (renderThread_.running()) {
        platform::crt::traceMessage("[DISPLAY] %s: render thread still running at destruction",
                                    sectionName_.c_str());
    }
    stopRenderThread();
    graphics_ = nullptr;
    for (auto& context : contexts_) context.reset();
    contextCount_ = 0;
    pens_.clear();
    brushes_.clear();
    fonts_.clear();
    stringFormat_.reset();
    penSlots_.clear();
    fontSlots_.clear();
    lines_.clear();
    rects_.clear();
    releaseGdiplus();
}

void DisplayBase::allocateSlots(int penCount, int fontCount) {
    SceneLock lock = sceneLock();
    penSlots_.assign(static_cast<std::size_t>(std::max(penCount, 0)), PenSlot{});
    fontSlots_.assign(static_cast<std::size_t>(std::max(fontCount, 0)), FontSlot{});
    pens_.clear();
    brushes_.clear();
    fonts_.clear();
    pens_.resize(penSlots_.size());
    brushes_.resize(penSlots_.size());
    fonts_.resize(fontSlots_.size());
}

void DisplayBase::setSectionName(std::string_view name) { sectionName_.assign(name.substr(0, kMaxSectionName)); }

gfx::Pen* DisplayBase::pen(int index) const {
    return index >= 0 && index < static_cast<int>(pens_.size()) ? pens_[index].get() : nullptr;
}
gfx::Brush* DisplayBase::brush(int index) const {
    return index >= 0 && index < static_cast<int>(brushes_.size()) ? brushes_[index].get() : nullptr;
}
gfx::Font* DisplayBase::font(int index) const {
    return index >= 0 && index < static_cast<int>(fonts_.size()) ? fonts_[index].get() : nullptr;
}

const DrawContext* DisplayBase::context(int index) const {
    return index >= 0 && index < contextCount_ ? contexts_[index].get() : nullptr;
}

void DisplayBase::drawingBitmapWritten(int x, int y, int width, int height) {
    if (currentContext_ < 0 || currentContext_ >= contextCount_ || !contexts_[currentContext_]) return;
    contexts_[currentContext_]->takeBitmapPixels(x, y, width, height);
}

platform::gfx::Bitmap* DisplayBase::drawingBitmap() const {
    if (!doubleBuffering_ || currentContext_ < 0 || currentContext_ >= contextCount_) return nullptr;
    DrawContext* c = contexts_[currentContext_].get();
    if (!c || !c->doubleBuffered()) return nullptr;
    // A frame drawn through the 24-bit picture: the bitmap is given the
    // frame as drawn so far, as it holds it when frames are drawn into it.
    c->bringBitmapUpToDate();
    return c->offScreenBitmap();
}

void DisplayBase::clearPicture(gfx::Argb colour) {
    if (!graphics_) return;
    if (currentContext_ >= 0 && currentContext_ < contextCount_ && contexts_[currentContext_])
        contexts_[currentContext_]->clearFrame(*graphics_, colour);
    else
        graphics_->clear(colour);
}

// 1
void DisplayBase::clearBackground() { clearPicture(kOpaqueBlack); }

// 2
void DisplayBase::update() {
    SceneLock lock = sceneLock();
    int code = displayTimeOfDay();
    if (code != lastTimeOfDay_) {
        if (targetBrightness_ < 0.0f) {
            if (code == kTimeOfDayNight) targetBrightness_ = nightBrightness_;
            else if (code == kTimeOfDayDusk) targetBrightness_ = (dayBrightness_ + nightBrightness_) * 0.5f;
            else targetBrightness_ = dayBrightness_;
        }
        if (lastTimeOfDay_ == -1 && powerState_ == DisplayPowerState::on) {
            brightness_ = targetBrightness_;
            applyBrightness();
        }
        lastTimeOfDay_ = code;
    }

    if (multiThreading_ && !renderThread_.running()) renderThread_.start(this);
    const bool threaded = multiThreading_ && renderThread_.running();

    if (threaded && imageChangePending_.exchange(false)) markImageChanged();
    if (threaded && doubleBuffering_ && renderThread_.takeFrameDone()) {
        DrawContext* current = currentContext_ >= 0 ? contexts_[currentContext_].get() : nullptr;
        if (presentOffScreen(current)) markImageChanged();
    }
    if (resized_) onResize();
    if (threaded) {
        renderThread_.signal();
    } else {
        // Also the way out when the render thread could not be started: the
        // frame is drawn here, and an off-screen one copied at once.
        draw(true);
        DrawContext* current = currentContext_ >= 0 ? contexts_[currentContext_].get() : nullptr;
        if (current) current->presentDeepBuffer();
        if (doubleBuffering_) presentOffScreen(current);
        markImageChanged();
        resized_ = 0;
    }
}

// 3
void DisplayBase::draw(bool) {
    if (!graphics_) return;
    gfx::Pen* overlayPen = pen(0);
    if (!overlayPen) return;
    for (const OverlayItem& l : lines_) graphics_->drawLine(*overlayPen, {l[0], l[1]}, {l[2], l[3]});
    for (const OverlayItem& r : rects_) graphics_->drawRectangle(*overlayPen, {r[0], r[1], r[2] - r[0], r[3] - r[1]});
}

// 4
void DisplayBase::resetBrightness() {
    SceneLock lock = sceneLock();
    if (powerState_ != DisplayPowerState::on) return;
    brightness_ = 1.0f;
    applyBrightness();
}

// 5
void DisplayBase::loadDisplayConfig(std::string_view profileText) {
    SceneLock lock = sceneLock();
    DisplayKeyReader keys(profileText, sectionName_);
    popupWindowId_ = keys.readInt("PopupWindowId", 0);
    fontQuality_ = keys.readEnum("FontQuality", kFontQualityNames,
                                 kFontQualityAntialiased);
    antiAliasing_ = keys.readBool("AntiAliasing", 1);
    dayBrightness_ = static_cast<float>(keys.readDouble("DayBrightness", 1.0));
    nightBrightness_ = static_cast<float>(keys.readDouble("NightBrightness", 0.4));
    sizeX_ = keys.readFloat("SizeX", 1000.0f);
    sizeY_ = keys.readFloat("SizeY", 1000.0f);
    ignoredRedraws_ = keys.readInt("IgnoredRedraws", 0);
    multiThreading_ = keys.readBool("MultiThreading", 0) ? 1 : 0;
    // The off-screen buffer only serves the render thread.
    doubleBuffering_ = multiThreading_ && keys.readBool("DoubleBuffering", 1) ? 1 : 0;
    lines_ = readOverlayList(keys, "Line");
    rects_ = readOverlayList(keys, "Rect");
    resized_ = 1;
    ++drawingGeneration_;
}

// 6
void DisplayBase::refreshPens() {
    SceneLock lock = sceneLock();
    for (int i = 0; i < penCount(); ++i) applyBrightnessToPen(i, false);
    createPens();
    ++drawingGeneration_;
}

// 7
void DisplayBase::applyBrightnessToPen(int index, bool push) {
    if (index < 0 || index >= penCount()) return;
    SceneLock lock = sceneLock();
    PenSlot& slot = penSlots_[index];
    unsigned red = slot.baseColor & 0xFF;
    unsigned green = (slot.baseColor >> 8) & 0xFF;
    unsigned blue = (slot.baseColor >> 16) & 0xFF;
    const gfx::Argb before = slot.color;
    slot.color = gfx::makeArgb(255, scaleChannel(red, brightness_), scaleChannel(green, brightness_),
                               scaleChannel(blue, brightness_));
    if (!push) return;
    // A pen recoloured to the colour it has (a display that sets its text
    // colours every frame) changes no cached layer.
    if (slot.color != before) ++drawingGeneration_;
    if ((slot.kind == kSlotPen || slot.kind == kSlotPenAndBrush) && pens_[index]) pens_[index]->setColor(slot.color);
    if ((slot.kind == kSlotPenAndBrush || slot.kind == kSlotBrush) && brushes_[index] &&
        brushes_[index]->kind() == gfx::Brush::Kind::solid) {
        static_cast<gfx::SolidBrush*>(brushes_[index].get())->setColor(slot.color);
    }
}

// 8
void DisplayBase::createPens() {
    SceneLock lock = sceneLock();
    ++drawingGeneration_;
    for (int i = 0; i < penCount(); ++i) {
        const PenSlot& slot = penSlots_[i];
        switch (slot.kind) {
        case kSlotPen:
        case kSlotPenAndBrush:
        case kSlotPenAndHatch:
            pens_[i] = std::make_unique<gfx::Pen>(slot.color, slot.width);
            break;
        case kSlotPenDash44:
        case kSlotPenDash22:
            pens_[i] = std::make_unique<gfx::Pen>(slot.color, slot.width);
            if (slot.kind == kSlotPenDash44) pens_[i]->setDashPattern({4, 4});
            else pens_[i]->setDashPattern({2, 2});
            break;
        default:
            break;
        }
        switch (slot.kind) {
        case kSlotPenAndBrush:
        case kSlotBrush:
            brushes_[i] = std::make_unique<gfx::SolidBrush>(slot.color);
            break;
        case kSlotVerticalHatch:
            brushes_[i] = std::make_unique<gfx::HatchBrush>(gfx::HatchStyle::lightVertical, slot.color, 0);
            break;
        case kSlotPenAndHatch:
            brushes_[i] = std::make_unique<gfx::HatchBrush>(gfx::HatchStyle::forwardDiagonal, slot.color, 0);
            break;
        default:
            break;
        }
        if (pens_[i]) pens_[i]->setTag(i);
        if (brushes_[i]) brushes_[i]->setTag(i);
    }
}

// 9
void DisplayBase::createFonts() {
    SceneLock lock = sceneLock();
    ++drawingGeneration_;
    for (int i = 0; i < fontCount(); ++i) {
        const FontSlot& slot = fontSlots_[i];
        fonts_[i].reset();
        // An unknown family is drawn in the generic sans-serif face by the font itself.
        fonts_[i] = std::make_unique<gfx::Font>(gfx::FontFamily(slot.family), static_cast<float>(slot.size),
                                                slot.style, gfx::Unit::pixel);
        fonts_[i]->setTag(i);
    }
}

// 10
void DisplayBase::stepPowerFade() {
    // Steady on or off with the power unchanged (every frame of a flight):
    // nothing changes, and the scene is not taken. The power value and the
    // state are the panel thread's own.
    const bool changes = (isPowered() ? 1 : 0) != lastPowerValue_ || powerState_ == DisplayPowerState::rising ||
                         powerState_ == DisplayPowerState::falling;
    if (!changes && owedFadeSteps_ == 0) return;
    SceneLock lock = sceneLockUnlessDrawing();
    if (!lock.owns_lock()) {
        if (changes) ++owedFadeSteps_;
        return;
    }
    takeOwedFadeSteps();
    if (changes) fadeStep();
}

void DisplayBase::takeOwedFadeSteps() {
    for (; owedFadeSteps_ > 0; --owedFadeSteps_) fadeStep();
}

void DisplayBase::fadeStep() {
    std::int32_t powered = isPowered() ? 1 : 0;
    if (powered != lastPowerValue_) {
        if (powered) {
            // The saved level of the last session once, then the time of day's.
            targetBrightness_ = restoredBrightness_;
            restoredBrightness_ = -1.0f;
            lastTimeOfDay_ = -1;
            powerState_ = DisplayPowerState::rising;
        } else {
            powerState_ = DisplayPowerState::falling;
        }
        lastPowerValue_ = powered;
    }
    switch (powerState_) {
    case DisplayPowerState::rising:
        brightness_ += kFadeStep;
        if (brightness_ > targetBrightness_) {
            brightness_ = targetBrightness_;
            powerState_ = DisplayPowerState::on;
        }
        applyBrightness();
        break;
    case DisplayPowerState::falling:
        brightness_ -= kFadeStep;
        if (brightness_ < 0.0f) {
            brightness_ = 0.0f;
            powerState_ = DisplayPowerState::off;
        }
        applyBrightness();
        break;
    default:
        break;
    }
}

// 12
bool DisplayBase::isPowered() { return SimVars::isDisplayPowered(); }

void DisplayBase::setRenderingHints(bool textAntiAlias) {
    if (!graphics_) return;
    if (antiAliasing_) graphics_->setSmoothing(gfx::Smoothing::antiAlias);
    graphics_->setTextHint(textAntiAlias ? gfx::TextHint::antiAlias : hintForQuality(fontQuality_));
}

std::vector<OverlayItem> DisplayBase::readOverlayList(const DisplayKeyReader& reader, const char* prefix) {
    std::vector<OverlayItem> items;
    char key[128];
    for (int n = 0; n < kMaxOverlayItems; ++n) {
        std::snprintf(key, sizeof key, "%s%d", prefix, n);
        if (!reader.has(key)) break;
        double values[4] = {};   // a list with fewer numbers leaves the rest at 0
        reader.readNumberList(key, values, 4);
        items.push_back({static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]),
                         static_cast<float>(values[3])});
    }
    return items;
}

void DisplayBase::restoreBrightness(SharedData* block, int slot, float saved) {
    SceneLock lock = sceneLock();
    // A saved 0 is refused as well: a state written while power was lost (as
    // earlier versions saved it) must not keep the screen dark for good.
    const bool valid = std::isfinite(saved) && saved > 0.0f;
    if (block && slot >= kSlotPfdBrightness && slot <= kSlotMcduBrightness) block->setFloat(slot, valid ? saved : -1.0f);
    if (!valid) return;
    targetBrightness_ = saved;
    if (powerState_ == DisplayPowerState::on) {
        brightness_ = saved;
        applyBrightness();
    } else {
        restoredBrightness_ = saved;
    }
}

void DisplayBase::publishBrightness(SharedData* block, int slot) const {
    if (!block || slot < kSlotPfdBrightness || slot > kSlotMcduBrightness) return;
    if (powerState_ != DisplayPowerState::on || !(brightness_ >= 0.0f)) return;
    block->setFloat(slot, brightness_);
}

void DisplayBase::stepBrightness(SharedData* block, int slot, float step) {
    SceneLock lock = sceneLock();
    if (powerState() != DisplayPowerState::on) return;
    if (block) {
        const float next = block->getFloat(slot) + step;
        block->setFloat(slot, step < 0.0f && next < 0.0f ? 0.0f : next);
        return;
    }
    setBrightness(std::max(brightness() + step, 0.0f));
    applyBrightness();
}

void DisplayBase::followBrightness(const SharedData& block, int slot) {
    if (powerState_ != DisplayPowerState::on) return;
    const float shared = block.getFloat(slot);
    if (shared == brightness() || !(shared >= 0.0f)) return;
    setBrightness(shared);
    applyBrightness();
}

void DisplayBase::redraw(platform::gauge::GaugeHeader* gauge) {
    SceneLock lock = sceneLockUnlessDrawing();
    if (!lock.owns_lock()) {
        // The frame in progress is the last update's; this one's update and
        // its frame follow at the next draw service (the simulation time of
        // the last update is kept, so that one runs them).
        redrawsLeft_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    takeOwedFadeSteps();
    if (!selectContext(gauge)) return;
    DrawContext& current = *contexts_[currentContext_];
    if (current.clearPending) {
        current.clearToBlack();
        current.clearPending = false;
        current.closed = true;
        markImageChanged();
        return;
    }
    double now = displaySimulationTime();
    if (now == lastUpdateTime_) return;
    lastUpdateTime_ = now;
    update();
}

void DisplayBase::stopRenderThread() { renderThread_.stop(); }

namespace {
thread_local bool tOnRenderThread = false;
}  // namespace

void DisplayBase::waitForScene(SceneLock& lock) {
    const auto start = std::chrono::steady_clock::now();
    lock.lock();
    if (tOnRenderThread) return;
    const auto waited = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    sceneWaitNanoseconds_.fetch_add(static_cast<std::uint64_t>(waited.count()), std::memory_order_relaxed);
}

void DisplayBase::renderFrame(RenderBlock& block) {
    // Only a render thread draws frames here: its own waits are not the simulation thread's.
    tOnRenderThread = true;
    {
        SceneLock lock = sceneLock();
        draw(true);
        if (currentContext_ >= 0 && currentContext_ < contextCount_) {
            contexts_[currentContext_]->presentDeepBuffer();
            if (doubleBuffering_) contexts_[currentContext_]->noteChangedRows();
        }
        finishFrame();
        // Before the scene is given back: no request can come in between,
        // since the panel thread makes them only while it holds the scene.
        block.event.reset();
    }
    renderFrames_.fetch_add(1, std::memory_order_relaxed);
    // Raised once the scene is free again, so that a draw service after it
    // finds the frame finished and not still in its last steps.
    block.frameDone.store(true);
}
