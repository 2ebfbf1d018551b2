#pragma once
// Bounded copies into the fixed wide-text fields of the flight-management
// records: the text is cut to the field's capacity and always terminated.
#include <cstddef>
#include <string_view>

template <std::size_t N>
void copyWideField(char16_t (&field)[N], std::u16string_view text) {
    std::size_t n = 0;
    for (; n + 1 < N && n < text.size() && text[n] != 0; ++n) field[n] = text[n];
    field[n] = 0;
}

// Single-byte text (the database's and the files' Windows-1252) into a wide field.
template <std::size_t N>
void copyNarrowToWideField(char16_t (&field)[N], std::string_view text) {
    std::size_t n = 0;
    for (; n + 1 < N && n < text.size() && text[n] != 0; ++n) field[n] = static_cast<unsigned char>(text[n]);
    field[n] = 0;
}

template <std::size_t N>
std::u16string_view wideFieldView(const char16_t (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n] != 0) ++n;
    return std::u16string_view(field, n);
}
