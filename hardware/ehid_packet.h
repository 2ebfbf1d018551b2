#pragma once
// One message of the EHID protocol: id, length, code, and a value or a text.
#include <cstdint>

class EhidPacket {
public:
    // A header-only packet (length 8).
    EhidPacket(std::uint32_t messageId, std::uint32_t code) : messageId_(messageId), code_(code) {}

    std::uint32_t messageId() const { return messageId_; }
    std::uint32_t code() const { return code_; }
    std::uint32_t length() const { return length_; }

private:
    std::uint32_t messageId_;
    std::uint32_t code_;
    std::uint32_t length_ = 8;
};
