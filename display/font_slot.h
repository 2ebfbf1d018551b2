#pragma once
// One font slot of a display: em size in pixels of layout space, style index
// (0 regular, 1 bold, 2 italic, 3 bold italic, 4 underline) and family name.
#include <cstddef>
#include <cstdint>
#include <string>

struct FontSlot {
    static constexpr std::size_t kMaxFamilyLength = 99;

    std::int32_t size = 0;
    std::int32_t style = 0;
    std::u16string family;

    // Long names are cut so the family stays within its 100-character field.
    void setFamily(std::u16string_view name) { family.assign(name.substr(0, kMaxFamilyLength)); }
};
