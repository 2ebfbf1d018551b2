#pragma once
// The base of every glass screen of the cockpit. It owns what all screens
// share: the pens, brushes and fonts built from the layout's pen and font
// slots, the brightness and the power fade, the base layout keys and their
// overlays, one drawing context per device context the host hands over, the
// optional render thread with its off-screen buffers, and the order in which
// a screen is updated and drawn when the host asks its gauge to draw.
//
// Threads: every service runs on the host's panel thread; with
// "MultiThreading" only draw and finishFrame run on the render thread. The
// two meet under the scene lock: the render thread holds it for a whole
// frame, and the panel thread holds it while it changes anything a frame
// reads (pens, brushes, fonts, brightness, contexts, transform and clips).
// The host services below and the base operations take the lock themselves
// (it is recursive); a derived loadDisplayConfig, which the data-file loader
// calls directly, takes sceneLock() before it touches its slots.
//
// The simulation thread does not wait for a frame being drawn: the host's
// per-frame services (the power fade, the panel update, the draw service)
// and the per-frame feeds of the displays take sceneLockUnlessDrawing(), and
// what finds a frame in progress is kept and done at the display's next
// update, before its next frame. A draw service that finds a frame in
// progress is left like a skipped redraw: the update and the request of a
// frame run at the next draw service, so a frame is never drawn from a
// half-updated state, and the host shows the newest finished frame. Rarer
// services (panel open and close, brightness keys, reloads) wait.
//
// A concrete display calls stopRenderThread() first thing in its destructor,
// so that no frame runs in a half-destroyed display.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/display_power_state.h"
#include "display/draw_context.h"
#include "display/font_slot.h"
#include "display/layer_cache.h"
#include "display/pen_slot.h"
#include "display/render_thread.h"
#include "frame/base/data_file_consumer.h"
#include "platform/gauge/gauge_header.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/font.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/string_format.h"

class DisplayKeyReader;
struct SharedData;

// One overlay line or rectangle: x1, y1, x2, y2 in layout units.
using OverlayItem = std::array<float, 4>;

enum FontQuality : std::int32_t {
    kFontQualityDefault = 0,
    kFontQualitySingleBit = 1,
    kFontQualityAntialiased = 2,
    kFontQualityClearType = 3,
};

class DisplayBase : public DataFileConsumer {
public:
    static constexpr int kMaxContexts = 50;
    static constexpr int kMaxStackedDeviceContexts = 50;
    static constexpr std::size_t kMaxSectionName = 99;
    // Overlay keys are probed from index 0 up to the first missing one, at most this many.
    static constexpr int kMaxOverlayItems = 200;
    static constexpr float kFadeStep = 0.05f;
    static constexpr std::uint32_t kImageChangedMask = 0x7FFFFFFFu;
    static constexpr platform::gfx::Argb kOpaqueBlack = 0xFF000000u;

    using SceneLock = std::unique_lock<std::recursive_mutex>;

    DisplayBase();
    ~DisplayBase() override;
    DisplayBase(const DisplayBase&) = delete;
    DisplayBase& operator=(const DisplayBase&) = delete;

    // The display's operations, in their table order. resetBrightness and
    // loadDisplayConfig are the data-file loader's too.
    virtual void clearBackground();
    virtual void update();
    virtual void draw(bool clear);
    void resetBrightness() override;
    void loadDisplayConfig(std::string_view profileText) override;
    virtual void refreshPens();
    virtual void applyBrightnessToPen(int index, bool push);
    virtual void createPens();
    virtual void createFonts();
    virtual void stepPowerFade();
    virtual bool selectContext(platform::gauge::GaugeHeader* gauge);
    virtual bool isPowered();
    virtual void onResize() = 0;
    virtual void applyBrightness() = 0;

    // Host services forwarded by the gauge shell.
    void redraw(platform::gauge::GaugeHeader* gauge);
    void processPanelEvents();
    void onPanelOpen(platform::gauge::GaugeHeader* gauge);
    void onPanelClose(platform::gauge::GaugeHeader* gauge);
    void markNextContext2d();

    // The device-context stack of panel-open events waiting for their turn.
    // A push beyond its room is dropped with a trace line (false).
    bool pushHdc(platform::gfx::DeviceContext dc);
    platform::gfx::DeviceContext popHdc();
    int stackedHdcCount() const { return stackCount_; }

    // End of a drawn frame: the layout is current again and, unless the frame
    // went to an off-screen buffer, the host is told to take the picture.
    void finishFrame();

    int getPopupWindowId() const { return popupWindowId_; }
    void setRenderingHints(bool textAntiAlias);

    // The numbered keys prefix + "0", prefix + "1", ... up to the first
    // missing one, each a list of four numbers separated by "-".
    static std::vector<OverlayItem> readOverlayList(const DisplayKeyReader& reader, const char* prefix);

    // Stops and joins the render thread; safe to call at any time but under the scene lock.
    void stopRenderThread();
    bool renderThreadRunning() const { return renderThread_.running(); }
    // Whether the render thread finished a frame the panel thread has not copied yet.
    bool renderFrameDone() const { return renderThread_.frameDone(); }
    // One frame of the render thread: draw, finishFrame, the frame-done flag
    // and the reset of the event, all under the scene lock. A request the
    // panel thread makes before the frame takes the lock is absorbed by it
    // (the frame draws the newest state); one made after it is kept, since
    // the reset happens before the lock is given back.
    void renderFrame(RenderBlock& block);
    SceneLock sceneLock() {
        SceneLock lock(sceneMutex_, std::try_to_lock);
        if (!lock.owns_lock()) waitForScene(lock);
        return lock;
    }
    // The panel thread's hold of the scene for its per-frame work: taken at
    // once, or, while the render thread draws a frame, not taken at all
    // (owns_lock() false). The caller then keeps its work for the display's
    // next update instead of waiting for the frame: a frame drawn is the
    // state of one update, never a half-changed one, and the simulation
    // thread does not wait for a whole draw. Without a render thread it is
    // sceneLock().
    SceneLock sceneLockUnlessDrawing() {
        SceneLock lock(sceneMutex_, std::try_to_lock);
        if (!lock.owns_lock() && !renderThread_.running()) waitForScene(lock);
        return lock;
    }
    // How many host draw services found the render thread drawing and were
    // left for the next one (the display's update runs there).
    std::uint64_t redrawsLeftToNextFrame() const { return redrawsLeft_.load(std::memory_order_relaxed); }
    // How many frames the render thread has drawn.
    std::uint64_t renderFramesDrawn() const { return renderFrames_.load(std::memory_order_relaxed); }
    // How long, in all, threads other than the display's render thread waited
    // for the scene lock while another thread held it: the simulation
    // thread's wait on a frame being drawn.
    std::uint64_t sceneLockWaitNanoseconds() const { return sceneWaitNanoseconds_.load(std::memory_order_relaxed); }

    // Whether displays draw their unchanging parts through cached layers and
    // a 16-bit picture through a 24-bit one converted once per frame, and the
    // masks of repeated small shapes and texts (on by
    // default). Off, every call goes straight to the picture as the layout
    // names it: the reference the picture comparison is made against.
    static void setDrawingCaches(bool on);
    static bool drawingCaches();

    // Readings for the shells and for checks.
    float brightness() const { return brightness_; }
    float targetBrightness() const { return targetBrightness_; }
    DisplayPowerState powerState() const { return powerState_; }
    float dayBrightness() const { return dayBrightness_; }
    float nightBrightness() const { return nightBrightness_; }
    float sizeX() const { return sizeX_; }
    float sizeY() const { return sizeY_; }
    int ignoredRedraws() const { return ignoredRedraws_; }
    bool multiThreading() const { return multiThreading_ != 0; }
    bool doubleBuffering() const { return doubleBuffering_ != 0; }
    bool antiAliasing() const { return antiAliasing_ != 0; }
    int fontQuality() const { return fontQuality_; }
    const std::vector<OverlayItem>& overlayLines() const { return lines_; }
    const std::vector<OverlayItem>& overlayRects() const { return rects_; }
    const std::string& sectionName() const { return sectionName_; }
    int penCount() const { return static_cast<int>(penSlots_.size()); }
    int fontCount() const { return static_cast<int>(fontSlots_.size()); }
    const PenSlot& penSlot(int index) const { return penSlots_.at(index); }
    const FontSlot& fontSlot(int index) const { return fontSlots_.at(index); }
    int contextCount() const { return contextCount_; }
    const DrawContext* context(int index) const;
    int currentContextIndex() const { return currentContext_; }
    bool resized() const { return resized_ != 0; }
    // How many times a cached layer was blended without being drawn again.
    std::uint64_t layerReuses() const { return layerReuses_; }

protected:
    // Called by the derived constructor: sets the slot counts and makes the
    // slot tables and the empty pen, brush and font tables.
    void allocateSlots(int penCount, int fontCount);
    void setSectionName(std::string_view name);

    PenSlot& penSlotAt(int index) { return penSlots_.at(index); }
    FontSlot& fontSlotAt(int index) { return fontSlots_.at(index); }
    // The slot's objects, null where its kind has none (or the index is outside).
    platform::gfx::Pen* pen(int index) const;
    platform::gfx::Brush* brush(int index) const;
    platform::gfx::Font* font(int index) const;
    platform::gfx::StringFormat* stringFormat() const { return stringFormat_.get(); }
    // The surface drawing goes to: the current context's on-screen graphics,
    // or its off-screen one when double buffering; null before a context.
    platform::gfx::Graphics* graphics() const { return graphics_; }
    // The frame's clear of the picture to an opaque colour (a display's
    // clearBackground): through the current context, which knows when its
    // 24-bit picture holds that colour already.
    void clearPicture(platform::gfx::Argb colour);
    // The off-screen bitmap the current context's frames go to, holding the
    // frame as drawn so far; null when they go straight on screen.
    platform::gfx::Bitmap* drawingBitmap() const;
    // After writing pixels of drawingBitmap() directly: they join the frame
    // in its place in the drawing order (a frame drawn through a 24-bit
    // picture takes them in there).
    void drawingBitmapWritten(int x, int y, int width, int height);
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    void setBrightness(float value) { brightness_ = value; }
    // The level a power fade-up under way ends at (until the next power-up chooses its own).
    void setTargetBrightness(float value) { targetBrightness_ = value; }
    void setResized() {
        resized_ = 1;
        ++drawingGeneration_;
    }

    // Draws one part of the picture through a cached layer (see LayerCache):
    // `draw` runs only when the layer's key changes, into the layer, which
    // is then blended over the picture here, in its place in the drawing
    // order. The key holds what the part depends on beyond what every
    // layer's key holds anyway: the layout, pens, fonts and brightness, the
    // picture's size and the context drawn. `draw` must draw only through
    // graphics() and leave the display's state as it found it, but for the
    // shared string format's alignments, which the layer keeps. A picture
    // that records every call is drawn straight, so that its log shows
    // every call; one that records its texts alone has the layer's texts
    // recorded at each blend.
    template <class Draw>
    void drawThroughLayer(LayerCache& cache, const LayerKey& key, Draw&& draw) {
        if (!graphics_) return;
        const platform::gfx::Surface* target = graphics_->surface();
        if (!drawingCaches() || !target || target->recordsEveryCall()) {
            draw();
            return;
        }
        const std::uint64_t full = layerKey(key);
        if (!cache.holds(full, target->width(), target->height()) || (target->records() && !cache.keepsTexts())) {
            platform::gfx::Graphics* layer = cache.begin(*graphics_, full);
            if (!layer) {
                draw();
                return;
            }
            platform::gfx::Graphics* picture = graphics_;
            graphics_ = layer;
            draw();
            graphics_ = picture;
            cache.end(stringFormat_.get());
        } else {
            ++layerReuses_;
        }
        cache.composite(*graphics_, stringFormat_.get());
    }
    // The same for a part drawn at many places or in a few looks: its layer
    // is found by the key alone among the display's keyed layers.
    template <class Draw>
    void drawThroughKeyedLayer(const LayerKey& key, Draw&& draw) {
        drawThroughLayer(keyedLayers_.find(key.value()), key, std::forward<Draw>(draw));
    }
    // Power on at full fade at once (a restored state that must not fade in
    // or be taken for an unpowered screen); the power test itself is untouched.
    void switchFullyOn() {
        powerState_ = DisplayPowerState::on;
        brightness_ = 1.0f;
    }

    // The brightness the pilot left at the last session (its slot of the
    // shared block gets it too), taken once per module load: the display shows
    // it now when on, else its next power-up fades up to it in place of the
    // time of day's. 0 or below: none saved, the slot is marked so (-1) and
    // the time of day chooses.
    void restoreBrightness(SharedData* block, int slot, float saved);
    // Writes the brightness into its slot of the shared block while the display
    // is on. The slot holds the pilot's level, which the settings save: a fade
    // on the way up or down (to 0 at every power loss) is not published, nor a
    // brightness below 0 (the step that starts a power-up before the target is chosen).
    void publishBrightness(SharedData* block, int slot) const;
    // One step of the pilot's brightness wheel while the display is on: into the
    // shared block's slot when there is a block (the display follows the slot
    // at its next frame; a step down stops at 0), else into the display itself.
    void stepBrightness(SharedData* block, int slot, float step);
    // Takes the brightness the shared block's slot holds when it differs from
    // the display's, while the display is on (a fade is not overridden).
    void followBrightness(const SharedData& block, int slot);

private:
    struct ImageElementRef {
        platform::gauge::ElementHeader* element = nullptr;
        platform::gfx::DeviceContext dc = nullptr;
    };
    ImageElementRef findImage(platform::gauge::GaugeHeader* gauge) const;
    // Appends a context for dc; -1 when the table is full.
    int addContext(platform::gfx::DeviceContext dc, bool virtualCockpit);
    void markImageChanged();
    // The key every layer's picture depends on, with the part's own.
    std::uint64_t layerKey(const LayerKey& own) const;
    bool userLooksAtVirtualCockpit() const;
    bool twoDimensionalWindowVisible() const;

    std::int32_t antiAliasing_ = 1;
    std::int32_t fontQuality_ = kFontQualityAntialiased;
    std::vector<PenSlot> penSlots_;
    std::vector<std::unique_ptr<platform::gfx::Pen>> pens_;
    std::vector<std::unique_ptr<platform::gfx::Font>> fonts_;
    std::vector<std::unique_ptr<platform::gfx::Brush>> brushes_;
    std::array<std::unique_ptr<DrawContext>, kMaxContexts> contexts_;
    platform::gfx::Graphics* graphics_ = nullptr;
    std::unique_ptr<platform::gfx::StringFormat> stringFormat_;
    std::string sectionName_;
    platform::gauge::ElementHeader* imageElement_ = nullptr;
    platform::gauge::GaugeHeader* gauge_ = nullptr;
    platform::gfx::DeviceContext currentDc_ = nullptr;
    std::int32_t imageWidth_ = 0;
    std::int32_t imageHeight_ = 0;
    std::int32_t lastWidth_ = 0;
    std::int32_t lastHeight_ = 0;
    std::int32_t contextCount_ = 0;
    double lastUpdateTime_ = 0.0;
    std::int32_t skipCounter_ = 0;
    std::int32_t currentContext_ = -1;
    platform::gfx::DeviceContext pendingDc_ = nullptr;
    std::int32_t openPending_ = 0;
    std::int32_t closePending_ = 0;
    std::int32_t nextContextIs2d_ = 0;
    std::array<platform::gfx::DeviceContext, kMaxStackedDeviceContexts> stack_{};
    std::int32_t stackCount_ = 0;
    std::int32_t resized_ = 0;
    float brightness_ = 0.0f;
    float targetBrightness_ = -1.0f;
    float restoredBrightness_ = -1.0f;   // the saved level the next power-up fades to; -1 none
    DisplayPowerState powerState_ = DisplayPowerState::off;
    std::int32_t lastPowerValue_ = 0;
    std::int32_t lastTimeOfDay_ = -1;
    std::vector<FontSlot> fontSlots_;
    std::int32_t popupWindowId_ = 0;
    float dayBrightness_ = 1.0f;
    float nightBrightness_ = 0.4f;
    float sizeX_ = 1000.0f;
    float sizeY_ = 1000.0f;
    std::int32_t ignoredRedraws_ = 0;
    std::uint8_t multiThreading_ = 0;
    std::uint8_t doubleBuffering_ = 0;
    RenderThread renderThread_;
    std::vector<OverlayItem> lines_;
    std::vector<OverlayItem> rects_;

    // Counts the changes of what every cached layer depends on: layout, pens,
    // fonts, brightness, resize.
    std::uint64_t drawingGeneration_ = 0;
    std::uint64_t layerReuses_ = 0;
    KeyedLayers keyedLayers_;

    std::recursive_mutex sceneMutex_;
    std::atomic<std::uint64_t> sceneWaitNanoseconds_{0};
    std::atomic<std::uint64_t> redrawsLeft_{0};
    std::atomic<std::uint64_t> renderFrames_{0};
    // Power-fade steps of simulation times that came while a frame was drawn,
    // taken at the next service that holds the scene (panel thread only).
    int owedFadeSteps_ = 0;
    void fadeStep();
    void takeOwedFadeSteps();
    void waitForScene(SceneLock& lock);
    // A frame the render thread finished straight into the host's picture;
    // the panel thread tells the host at its next update.
    std::atomic<bool> imageChangePending_{false};
};
