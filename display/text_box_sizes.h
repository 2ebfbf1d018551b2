#pragma once
// The boxes texts measure, kept by face, size and text: a display that labels
// the same idents every frame lays each out once, and finds where its box
// falls from the anchor and the format, as the layout rule places it.
#include <string>
#include <string_view>
#include <unordered_map>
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
        std::unordered_map<std::u16string, Size> sizes;
    };
    Size sizeOf(platform::gfx::Graphics& g, const platform::gfx::Font& font, std::u16string_view text);
    std::vector<Group> groups_;
    std::u16string key_;
    std::size_t count_ = 0;
};
