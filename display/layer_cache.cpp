#include "display/layer_cache.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/gfx/matrix.h"
#include "platform/gfx/recorder.h"

namespace gfx = platform::gfx;

LayerKey& LayerKey::add(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return add(static_cast<std::uint64_t>(bits));
}

LayerKey& LayerKey::add(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return add(bits);
}

namespace {
// Kept layers start on a multiple of this many device pixels, so that a hatch
// brush, anchored to the device grid in 8 x 8 cells, lines up with the picture's.
constexpr int kLayerAlignment = 8;
}  // namespace

// Transparent picture-sized surfaces that layers are drawn into, shared by
// every thread that draws layers (the panel thread, each render thread), so
// that drawing a layer again does not make and clear a new one each time.
// A pool and not one per thread: a thread-local object with a destructor
// would keep the module's library loaded after the host unloads it.
struct PooledScratch {
    std::unique_ptr<gfx::Surface> surface;
    bool inUse = false;
};

namespace {
struct ScratchPool {
    std::mutex lock;
    std::vector<std::unique_ptr<PooledScratch>> entries;
};
// Enough for every thread that draws at once; beyond it a layer makes its own.
constexpr std::size_t kMaxPooledScratches = 8;

ScratchPool& scratchPool() {
    static ScratchPool pool;
    return pool;
}

// A free pooled surface, one of this size if any; null when all are taken.
PooledScratch* takePooledScratch(int width, int height) {
    ScratchPool& pool = scratchPool();
    std::lock_guard guard(pool.lock);
    PooledScratch* chosen = nullptr;
    for (auto& entry : pool.entries) {
        if (entry->inUse) continue;
        if (entry->surface && entry->surface->width() == width && entry->surface->height() == height) {
            chosen = entry.get();
            break;
        }
        if (!chosen) chosen = entry.get();
    }
    if (!chosen) {
        if (pool.entries.size() >= kMaxPooledScratches) return nullptr;
        chosen = pool.entries.emplace_back(std::make_unique<PooledScratch>()).get();
    }
    chosen->inUse = true;
    return chosen;
}

void givePooledScratchBack(PooledScratch* scratch) {
    std::lock_guard guard(scratchPool().lock);
    scratch->inUse = false;
}
}  // namespace

gfx::Graphics* LayerCache::begin(const gfx::Graphics& like, std::uint64_t key) {
    valid_ = false;
    kept_.reset();
    texts_.clear();
    textsKept_ = false;
    textLog_.reset();
    releaseScratch();
    const gfx::Surface* target = like.surface();
    if (!target) return nullptr;
    const int w = target->width(), h = target->height();
    if (target->records()) {
        // A surface of its own that logs the layer's texts; its pixels are drawn as a pooled one's.
        textLog_ = std::make_shared<gfx::Recorder>();
        textLog_->setTextsOnly(true);
        ownScratch_ = std::make_unique<gfx::Surface>(w, h, gfx::PixelFormat::argb32, "layer", gfx::CanvasMode::both,
                                                     textLog_);
        if (!ownScratch_->valid() || !ownScratch_->hasPixels()) {
            ownScratch_.reset();
            textLog_.reset();
            return nullptr;
        }
        scratch_ = ownScratch_.get();
    } else if (PooledScratch* pooled = takePooledScratch(w, h)) {
        if (!pooled->surface || pooled->surface->width() != w || pooled->surface->height() != h)
            pooled->surface = std::make_unique<gfx::Surface>(w, h, gfx::PixelFormat::argb32, "layer");
        if (pooled->surface->valid() && pooled->surface->hasPixels()) {
            pooledScratch_ = pooled;
            scratch_ = pooled->surface.get();
        } else {
            pooled->surface.reset();
            givePooledScratchBack(pooled);
        }
    }
    if (!scratch_) {
        ownScratch_ = std::make_unique<gfx::Surface>(w, h, gfx::PixelFormat::argb32, "layer");
        if (!ownScratch_->valid() || !ownScratch_->hasPixels()) {
            ownScratch_.reset();
            return nullptr;
        }
        scratch_ = ownScratch_.get();
    }
    // Transparent to begin with. A new graphics each time, so that the
    // drawing starts from the target's state and what it leaves goes with it.
    graphics_ = std::make_unique<gfx::Graphics>(*scratch_);
    gfx::Matrix m;
    m.setAffine(like.transform());
    graphics_->setTransform(m);
    graphics_->setSmoothing(like.smoothing());
    graphics_->setTextHint(like.textHint());
    key_ = key;
    width_ = w;
    height_ = h;
    return graphics_.get();
}

void LayerCache::releaseScratch() {
    if (pooledScratch_) givePooledScratchBack(pooledScratch_);
    pooledScratch_ = nullptr;
    scratch_ = nullptr;
    ownScratch_.reset();
}

void LayerCache::end(const gfx::StringFormat* format) {
    graphics_.reset();
    if (textLog_) {
        for (const gfx::DrawRecord& r : textLog_->find(gfx::RecordOp::string)) texts_.push_back(r);
        textLog_.reset();
        textsKept_ = true;
    }
    if (!scratch_) return;
    if (cairo_surface_t* cs = scratch_->cairoSurface()) cairo_surface_flush(cs);
    // The rectangle of every pixel with some alpha: premultiplied pixels are
    // all zero where nothing was drawn.
    const int w = scratch_->width(), h = scratch_->height(), stride = scratch_->stride();
    const std::uint8_t* data = scratch_->data();
    int left = w, right = 0, top = h, bottom = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        int first = 0;
        while (first < w && row[first] == 0) ++first;
        if (first == w) continue;
        int last = w - 1;
        while (last > first && row[last] == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    bool keptAll = true;
    if (right > left && bottom > top) {
        left -= left % kLayerAlignment;
        top -= top % kLayerAlignment;
        kept_ = std::make_unique<gfx::Surface>(right - left, bottom - top, gfx::PixelFormat::argb32, "layer");
        if (kept_->valid() && kept_->hasPixels()) {
            for (int y = top; y < bottom; ++y)
                std::memcpy(kept_->data() + static_cast<std::size_t>(y - top) * kept_->stride(),
                            data + static_cast<std::size_t>(y) * stride + 4 * static_cast<std::size_t>(left),
                            4 * static_cast<std::size_t>(right - left));
            kept_->markDirty();
            keptX_ = left;
            keptY_ = top;
        } else {
            // No room for the layer: nothing is kept and the part is drawn again next time.
            kept_.reset();
            keptAll = false;
        }
        // The scratch surface transparent again for the next layer.
        for (int y = top; y < bottom; ++y)
            std::memset(scratch_->data() + static_cast<std::size_t>(y) * stride + 4 * static_cast<std::size_t>(left), 0,
                        4 * static_cast<std::size_t>(right - left));
        scratch_->markDirty();
    }
    releaseScratch();
    if (!keptAll) return;
    formatKept_ = format != nullptr;
    if (format) {
        alignment_ = format->alignment();
        lineAlignment_ = format->lineAlignment();
    }
    valid_ = true;
}

void LayerCache::composite(gfx::Graphics& target, gfx::StringFormat* format) const {
    if (!valid_) return;
    if (kept_) target.drawLayerAt(*kept_, keptX_, keptY_);
    if (const gfx::Surface* s = target.surface(); s && s->records() && !texts_.empty())
        for (const gfx::DrawRecord& r : texts_) s->recorder()->append(r);
    if (format && formatKept_) {
        format->setAlignment(alignment_);
        format->setLineAlignment(lineAlignment_);
    }
}

std::size_t LayerCache::keptBytes() const {
    return kept_ ? static_cast<std::size_t>(kept_->stride()) * kept_->height() : 0;
}

LayerCache& KeyedLayers::find(std::uint64_t key) {
    ++uses_;
    auto it = layers_.find(key);
    if (it == layers_.end()) {
        if (layers_.size() >= kMaxLayers) {
            auto oldest = layers_.begin();
            for (auto i = layers_.begin(); i != layers_.end(); ++i)
                if (i->second.lastUse < oldest->second.lastUse) oldest = i;
            layers_.erase(oldest);
        }
        it = layers_.emplace(key, Entry{std::make_unique<LayerCache>(), 0}).first;
    }
    it->second.lastUse = uses_;
    return *it->second.layer;
}
