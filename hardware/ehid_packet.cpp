/*
 * Builds, reads and serializes packets whose number fields stay in wire order in memory. The
 * sending constructors swap on the way in and the getters swap back, so serialize() and the
 * receiving constructor copy bytes unchanged.
 */
#include "hardware/ehid_packet.h"

#include <bit>
#include <cstring>

namespace {
// Network order is big-endian whatever the machine.
std::uint16_t toNet16(std::uint16_t v) { return std::endian::native == std::endian::big ? v : __builtin_bswap16(v); }
std::uint32_t toNet32(std::uint32_t v) { return std::endian::native == std::endian::big ? v : __builtin_bswap32(v); }
// Swapping twice restores the value, so one function serves both directions.
std::uint16_t fromNet16(std::uint16_t v) { return toNet16(v); }
std::uint32_t fromNet32(std::uint32_t v) { return toNet32(v); }

std::uint16_t read16(const std::uint8_t* p, std::size_t at, std::size_t size) {
    std::uint16_t v = 0;
    // All or nothing: one byte of two gives 0, where read32 keeps a partial field.
    if (at + 2 <= size) std::memcpy(&v, p + at, 2);
    return v;
}
std::uint32_t read32(const std::uint8_t* p, std::size_t at, std::size_t size) {
    // Bytes beyond what was received count as 0.
    std::uint8_t b[4] = {};
    // A code cut after two bytes, 31 10, keeps its top half: getCode() then gives 0x31100000.
    for (std::size_t i = 0; i < 4 && at + i < size; ++i) b[i] = p[at + i];
    std::uint32_t v;
    std::memcpy(&v, b, 4);
    return v;
}
}  // namespace

EhidPacket::EhidPacket(std::uint16_t messageId, std::uint32_t code)
    : messageId_(toNet16(messageId)), length_(toNet16(kHeaderBytes)), code_(toNet32(code)) {}

EhidPacket::EhidPacket(std::uint16_t messageId, std::uint32_t code, std::uint32_t value)
    : messageId_(toNet16(messageId)), length_(toNet16(kValueBytes)), code_(toNet32(code)), value_(toNet32(value)) {}

EhidPacket::EhidPacket(std::uint16_t messageId, std::uint32_t code, const char* text, std::size_t n)
    : messageId_(toNet16(messageId)), code_(toNet32(code)) {
    if (n > kMaxTextBytes || (n > 0 && !text)) return;   // length 0: nothing a sender will send
    length_ = toNet16(static_cast<std::uint16_t>(kHeaderBytes + n));
    textFlag_ = 1;
    text_.assign(text ? text : "", n);
}

EhidPacket::EhidPacket(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes) return;
    // Id and length as they are; a header cut short leaves its missing fields 0.
    messageId_ = read16(bytes, 0, size);
    length_ = read16(bytes, 2, size);
    if (size > 4) code_ = read32(bytes, 4, size);
    // Size alone picks the form: 9 to 12 bytes fill the value, more become text from byte 8 on;
    // the message id is not consulted.
    if (size > 8 && size <= kValueBytes) value_ = read32(bytes, 8, size);
    if (size > kValueBytes) {
        textFlag_ = 1;
        text_.assign(reinterpret_cast<const char*>(bytes) + kHeaderBytes, size - kHeaderBytes);
    }
}

std::uint16_t EhidPacket::getMessageId() const { return fromNet16(messageId_); }
std::uint16_t EhidPacket::getLength() const { return fromNet16(length_); }
std::uint32_t EhidPacket::getCode() const { return fromNet32(code_); }
std::uint32_t EhidPacket::getValue() const { return fromNet32(value_); }

std::string EhidPacket::serialize() const {
    std::string out(kHeaderBytes, '\0');
    std::memcpy(out.data(), &messageId_, 2);
    std::memcpy(out.data() + 2, &length_, 2);
    std::memcpy(out.data() + 4, &code_, 4);
    if (textFlag_) {
        out += text_;
    } else {
        // The zero-filled resize makes room for the value. A header-only packet also comes out at
        // 12 bytes while its length field says 8, so a sender must cut it to getLength().
        out.resize(kValueBytes);
        std::memcpy(out.data() + 8, &value_, 4);
    }
    return out;
}
