#include "display/text_box_sizes.h"

namespace gfx = platform::gfx;

namespace {

// Past this many texts the sizes start again: labels come and go with the map.
constexpr std::size_t kMostSizes = 4096;

float placed(float anchor, float extent, gfx::StringAlignment alignment) {
    switch (alignment) {
    case gfx::StringAlignment::center: return anchor - extent / 2;
    case gfx::StringAlignment::far: return anchor - extent;
    default: return anchor;
    }
}

}  // namespace

gfx::RectF TextBoxSizes::boxAt(gfx::Graphics& g, const gfx::Font& font, std::u16string_view text, gfx::PointF at,
                               const gfx::StringFormat* format) {
    const Size s = sizeOf(g, font, text);
    const gfx::StringAlignment along = format ? format->alignment() : gfx::StringAlignment::near;
    const gfx::StringAlignment across = format ? format->lineAlignment() : gfx::StringAlignment::near;
    return {placed(at.x, s.width, along), placed(at.y, s.height, across), s.width, s.height};
}

TextBoxSizes::Size TextBoxSizes::sizeOf(gfx::Graphics& g, const gfx::Font& font, std::u16string_view text) {
    if (text.empty()) return {};
    Group* group = nullptr;
    for (Group& candidate : groups_)
        if (candidate.face == font.faceId() && candidate.size == font.size() && candidate.symbols == font.usesSymbolMap())
            group = &candidate;
    if (!group) {
        groups_.push_back({font.faceId(), font.size(), font.usesSymbolMap(), {}});
        group = &groups_.back();
    }
    key_.assign(text);
    if (auto found = group->sizes.find(key_); found != group->sizes.end()) return found->second;
    gfx::RectF box{};
    if (g.measureString(text.data(), static_cast<int>(text.size()), font, {0, 0}, nullptr, box) != gfx::Status::ok)
        return {};
    if (count_ >= kMostSizes) {
        groups_.clear();
        count_ = 0;
        return {box.width, box.height};
    }
    ++count_;
    const Size s{box.width, box.height};
    group->sizes.emplace(key_, s);
    return s;
}

std::size_t TextBoxSizes::size() const { return count_; }
