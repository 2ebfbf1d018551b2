/*
 * Finds a text's box by measuring it once without a format and shifting the result to the anchor.
 * boxAt asks sizeOf, which turns the font into a group number, hashes group and text, and probes
 * table_; a miss goes to measureString and is then stored. Entries refer to groups_ and texts_ by
 * index and offset, so the three containers must be cleared together.
 */
#include "display/text_box_sizes.h"

#include <algorithm>

namespace gfx = platform::gfx;

namespace {

// Past this many texts the sizes start again: labels come and go with the map.
constexpr std::size_t kMostSizes = 4096;
// Must be a power of two, because slots are taken with the table size less one as a mask.
constexpr std::size_t kFirstTableSize = 256;

// An extent of 40 at anchor 100 starts at 80 when centred, at 60 when far and at 100 when near.
float placed(float anchor, float extent, gfx::StringAlignment alignment) {
    switch (alignment) {
    case gfx::StringAlignment::center: return anchor - extent / 2;
    case gfx::StringAlignment::far: return anchor - extent;
    default: return anchor;
    }
}

std::uint64_t hashOf(int group, std::u16string_view text) {
    std::uint64_t h = 14695981039346656037ull ^ static_cast<std::uint64_t>(group);
    for (char16_t c : text) h = (h ^ c) * 1099511628211ull;
    // FNV's low bits mix poorly for short texts; the slot is taken from them.
    return h ^ (h >> 29);
}

}  // namespace

gfx::RectF TextBoxSizes::boxAt(gfx::Graphics& g, const gfx::Font& font, std::u16string_view text, gfx::PointF at,
                               const gfx::StringFormat* format) {
    const Size s = sizeOf(g, font, text);
    const gfx::StringAlignment along = format ? format->alignment() : gfx::StringAlignment::near;
    const gfx::StringAlignment across = format ? format->lineAlignment() : gfx::StringAlignment::near;
    return {placed(at.x, s.width, along), placed(at.y, s.height, across), s.width, s.height};
}

int TextBoxSizes::groupOf(const gfx::Font& font) {
    const int face = font.faceId();
    const float size = font.size();
    const bool symbols = font.usesSymbolMap();
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].face == face && groups_[i].size == size && groups_[i].symbols == symbols)
            return static_cast<int>(i);
    groups_.push_back({face, size, symbols});
    return static_cast<int>(groups_.size() - 1);
}

void TextBoxSizes::clear() {
    groups_.clear();
    table_.clear();
    texts_.clear();
    count_ = 0;
}

void TextBoxSizes::grow() {
    std::vector<Entry> old(std::max(kFirstTableSize, 2 * table_.size()));
    old.swap(table_);
    const std::size_t mask = table_.size() - 1;
    for (const Entry& e : old) {
        if (e.group < 0) continue;
        // Slots depend on the table's length, so each entry is placed anew; the stored hash saves
        // reading its text again.
        std::size_t slot = e.hash & mask;
        while (table_[slot].group >= 0) slot = (slot + 1) & mask;
        table_[slot] = e;
    }
}

TextBoxSizes::Size TextBoxSizes::sizeOf(gfx::Graphics& g, const gfx::Font& font, std::u16string_view text) {
    if (text.empty()) return {};
    const int group = groupOf(font);
    const std::uint64_t hash = hashOf(group, text);
    if (table_.empty()) grow();
    const std::size_t mask = table_.size() - 1;
    std::size_t slot = hash & mask;
    // The probe ends because at least half the slots are free, and it stops on the one a new entry
    // will take.
    for (; table_[slot].group >= 0; slot = (slot + 1) & mask) {
        const Entry& e = table_[slot];
        if (e.hash == hash && e.group == group && e.length == text.size() &&
            std::u16string_view(texts_).substr(e.offset, e.length) == text)
            return e.size;
    }
    gfx::RectF box{};
    if (g.measureString(text.data(), static_cast<int>(text.size()), font, {0, 0}, nullptr, box) != gfx::Status::ok)
        return {};
    const Size s{box.width, box.height};
    if (count_ >= kMostSizes) {
        // This empties groups_ and table_ too, so group and slot no longer hold and the new size
        // is returned unstored.
        clear();
        return s;
    }
    ++count_;
    table_[slot] = {hash, static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size()), group, s};
    texts_.append(text);
    // Growing after the insert leaves free slots for the next probe: the 129th entry takes the
    // table from 256 slots to 512.
    if (2 * count_ > table_.size()) grow();
    return s;
}

std::size_t TextBoxSizes::size() const { return count_; }
