#pragma once
// The boxes texts measure, kept by face, size and text: a display that labels
// the same idents every frame lays each out once, and finds where its box
// falls from the anchor and the format, as the layout rule places it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/graphics.h"

class TextBoxSizes {
public:
    // The box the text is drawn in at the anchor with the format (null: near,
    // near); an empty box at the anchor when it cannot be measured.
    platform::gfx::RectF boxAt(platform::gfx::Graphics& g, const platform::gfx::Font& font, std::u16string_view text,
                               platform::gfx::PointF at, const platform::gfx::StringFormat* format);
    std::size_t size() const;

private:
    struct Size {
        float width = 0, height = 0;
    };
    struct Group {
        int face = -1;
        float size = 0;
        bool symbols = false;
    };
    // One kept text: looked up by its hash, then by its text in texts_ (a
    // lookup builds no string and follows no list).
    struct Entry {
        std::uint64_t hash = 0;
        std::uint32_t offset = 0, length = 0;
        int group = -1;  // -1: free
        Size size;
    };
    Size sizeOf(platform::gfx::Graphics& g, const platform::gfx::Font& font, std::u16string_view text);
    int groupOf(const platform::gfx::Font& font);
    void clear();
    void grow();
    std::vector<Group> groups_;
    std::vector<Entry> table_;  // open addressing, a power of two long, at most half full
    std::u16string texts_;
    std::size_t count_ = 0;
};
