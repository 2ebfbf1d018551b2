#pragma once
// UTF-16 code units to code points (pairs joined, lone surrogates replaced),
// the symbol-font map and UTF-8 output for the recording.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::gfx {

// The code units of `text` up to `length` (never past a terminating 0), or up
// to the first 0 when length is -1. Other negative lengths give an empty view.
// `text` may be null.
std::u16string_view wideSpan(const char16_t* text, int length);

std::u32string decodeUtf16(std::u16string_view text);
std::string encodeUtf8(std::u32string_view text);
// The same into strings the caller keeps: decoded replaces `out`, encoded is appended.
void decodeUtf16(std::u16string_view text, std::u32string& out);
void appendUtf8(std::u32string_view text, std::string& out);

// The symbol font's arrows come from the substitute's arrow glyphs; other
// single-byte codes fall back to the same code point (and are traced once).
char32_t mapSymbolCode(char32_t code);

}  // namespace platform::gfx
