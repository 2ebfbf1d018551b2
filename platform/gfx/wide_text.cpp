/*
 * Turns UTF-16 text into code points and code points into UTF-8, and picks replacement code points
 * for symbol-font codes. wideSpan gives a view that borrows the caller's buffer, decodeUtf16 can
 * take it from there, and appendUtf8 writes code points out as bytes; the forms that return a
 * string wrap the ones that fill the caller's. Only mapSymbolCode keeps state between calls, a
 * mutex-guarded record of the codes already traced.
 */
#include "platform/gfx/wide_text.h"

#include "platform/crt/trace.h"

#include <bitset>
#include <mutex>

namespace platform::gfx {

std::u16string_view wideSpan(const char16_t* text, int length) {
  if (text == nullptr) return {};
  if (length == -1) return std::u16string_view(text);
  if (length < 0) return {};
  // A length longer than the text stops at its terminating 0 instead of
  // reading past the buffer.
  std::size_t n = 0;
  while (n < static_cast<std::size_t>(length) && text[n] != 0) ++n;
  return std::u16string_view(text, n);
}

std::u32string decodeUtf16(std::u16string_view text) {
  std::u32string out;
  decodeUtf16(text, out);
  return out;
}

void decodeUtf16(std::u16string_view text, std::u32string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits above its base: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. The extra step of i then skips the low half.
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out.push_back(0xFFFD);
    } else {
      out.push_back(u);
    }
  }
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  appendUtf8(text, out);
  return out;
}

void appendUtf8(std::u32string_view text, std::string& out) {
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // 0x20AC splits into 4, 6 and 6 bits and becomes E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

char32_t mapSymbolCode(char32_t code) {
  // 0xF0E0 and 0xE0 both end up as 0x2192.
  char32_t c = (code >= 0xF000 && code <= 0xF0FF) ? code - 0xF000 : code;
  switch (c) {
    case 0xDF: return 0x2190;
    case 0xE0: return 0x2192;
    case 0xE1: return 0x2191;
    case 0xE2: return 0x2193;
    default: break;
  }
  // The range also keeps the index inside the bitset. A code is marked only while tracing is on,
  // so one met earlier is still reported once tracing starts.
  if (code >= 0x20 && code <= 0xFF && platform::crt::traceLevel() > 0) {
    static std::mutex mutex;
    static std::bitset<256> traced;
    std::lock_guard lock(mutex);
    if (!traced[code]) {
      traced[code] = true;
      platform::crt::traceMessage("[GFX] symbol code %u has no symbol glyph; drawn as its own character",
                                  static_cast<unsigned>(code));
    }
  }
  return code;
}

}  // namespace platform::gfx
