/*
 * Keeps an ECAM line's text in a fixed buffer: at most 99 characters are copied and the rest is
 * filled with zeros, so the text stays terminated and nothing of a longer earlier one remains.
 */
#include "display/ecam_message.h"

#include <algorithm>

EcamMessage::EcamMessage(std::u16string_view text, int level) : level_(level) { setText(text); }

EcamMessage::EcamMessage(std::string_view text, int level) : level_(level) { setText(text); }

std::size_t EcamMessage::textLength() const {
    return static_cast<std::size_t>(std::find(text_, text_ + kTextCapacity, u'\0') - text_);
}

void EcamMessage::setText(std::u16string_view text) {
    const std::size_t n = std::min(text.size(), kTextCapacity - 1);
    std::copy_n(text.data(), n, text_);
    std::fill(text_ + n, text_ + kTextCapacity, u'\0');
}

void EcamMessage::setText(std::string_view text) {
    const std::size_t n = std::min(text.size(), kTextCapacity - 1);
    // Going through unsigned char makes byte 0xB0 U+00B0; sign extension would give U+FFB0.
    for (std::size_t i = 0; i < n; ++i) text_[i] = static_cast<unsigned char>(text[i]);
    std::fill(text_ + n, text_ + kTextCapacity, u'\0');
}
