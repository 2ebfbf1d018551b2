#pragma once
// A cached layer of a display: a part of its picture that changes only with
// the layout, the mode, the range, the brightness or the like (dial scales,
// scale marks, valves, page frames and labels). It is drawn once into a
// transparent surface of the picture's size, cut down to the rectangle its
// ink covers, and then blended over the picture in its place in the
// display's drawing order, each frame, until its key changes. Source-over
// blending is associative, so a layer drawn apart and blended gives the
// picture that drawing its calls straight would, up to the rounding of a
// pixel's last bit.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/gfx/draw_record.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/surface.h"

// A key built from the values a layer's picture depends on.
class LayerKey {
public:
    LayerKey& add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFFu;
            hash_ *= 0x100000001B3ull;
        }
        return *this;
    }
    LayerKey& add(int value) { return add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    LayerKey& add(bool value) { return add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    LayerKey& add(float value);
    LayerKey& add(double value);
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

class LayerCache {
public:
    LayerCache() = default;
    ~LayerCache() { releaseScratch(); }
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Whether the layer holds a picture drawn with this key for a picture of this size.
    bool holds(std::uint64_t key, int width, int height) const {
        return valid_ && key == key_ && width == width_ && height == height_;
    }
    // Whether the layer kept the texts drawn into it, for a target that
    // records its texts (a layer drawn for one that does not kept none).
    bool keepsTexts() const { return textsKept_; }
    // Starts drawing the layer anew: a cleared, transparent surface of the
    // target's size, whose graphics has the target's effective transform,
    // smoothing and text hint. Null when no layer can be made (the caller
    // then draws straight). For a target that records its texts, the texts
    // drawn into the layer are kept with it, and recorded on the target at
    // each blend, as if they were drawn there.
    platform::gfx::Graphics* begin(const platform::gfx::Graphics& like, std::uint64_t key);
    // Ends the drawing: keeps only the rectangle the ink covers, and the
    // state of the display's shared string format that the drawing left.
    void end(const platform::gfx::StringFormat* format);
    // Blends the layer over the target, and puts the string format back in
    // the state the drawing of the layer left it in.
    void composite(platform::gfx::Graphics& target, platform::gfx::StringFormat* format) const;
    void invalidate() { valid_ = false; }
    // The bytes the kept layer holds.
    std::size_t keptBytes() const;

private:
    void releaseScratch();
    // The picture-sized surface the layer is drawn into: one taken from the
    // module's pool (left transparent again after each use), or one of its
    // own while every pooled one is taken.
    platform::gfx::Surface* scratch_ = nullptr;
    std::unique_ptr<platform::gfx::Surface> ownScratch_;
    struct PooledScratch* pooledScratch_ = nullptr;
    std::unique_ptr<platform::gfx::Graphics> graphics_;
    std::unique_ptr<platform::gfx::Surface> kept_;   // null when the layer drew nothing
    std::shared_ptr<platform::gfx::Recorder> textLog_;   // while a layer for a recording target is drawn
    std::vector<platform::gfx::DrawRecord> texts_;
    bool textsKept_ = false;
    int keptX_ = 0, keptY_ = 0;
    std::uint64_t key_ = 0;
    bool valid_ = false;
    int width_ = 0, height_ = 0;
    bool formatKept_ = false;
    platform::gfx::StringAlignment alignment_ = platform::gfx::StringAlignment::near;
    platform::gfx::StringAlignment lineAlignment_ = platform::gfx::StringAlignment::near;
};

// Layers found by their key alone, for a part drawn at many places or in a
// few looks (a valve open or shut at each of its places): a bounded set, the
// layer used longest ago making room for a new one.
class KeyedLayers {
public:
    static constexpr std::size_t kMaxLayers = 64;
    // The layer for this key, made empty when new.
    LayerCache& find(std::uint64_t key);

private:
    struct Entry {
        std::unique_ptr<LayerCache> layer;
        std::uint64_t lastUse = 0;
    };
    std::map<std::uint64_t, Entry> layers_;
    std::uint64_t uses_ = 0;
};
