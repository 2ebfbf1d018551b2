/*
 * Holds received bytes in one buffer, the live ones between start_ and filled_. A caller writes at
 * space() and commits, or feeds, then calls next() until it returns something other than Packet.
 */
#include "hardware/ehid_frame_reader.h"

#include <cstring>

void EhidFrameReader::commit(std::size_t count) {
    filled_ += count < spaceSize() ? count : spaceSize();
}

bool EhidFrameReader::feed(const std::uint8_t* bytes, std::size_t count) {
    compact();
    if (count > spaceSize()) return false;
    if (count) std::memcpy(space(), bytes, count);
    commit(count);
    return true;
}

std::size_t EhidFrameReader::expectedLength() const {
    if (pending() < 4) return 0;
    // Big-endian: bytes 01 2C give 300.
    return static_cast<std::size_t>(buffer_[start_ + 2]) << 8 | buffer_[start_ + 3];
}

EhidFrameReader::Next EhidFrameReader::next(EhidPacket& out) {
    if (pending() < 4) {
        compact();
        return Next::NeedMore;
    }
    const std::size_t length = expectedLength();
    // Nothing is consumed here, so a bad length is reported again on each later call.
    if (length < EhidPacket::kHeaderBytes || length > kMaxPacketBytes) return Next::BadLength;
    if (pending() < length) {
        compact();
        return Next::NeedMore;
    }
    out = EhidPacket(buffer_.data() + start_, length);
    start_ += length;
    if (start_ == filled_) start_ = filled_ = 0;
    return Next::Packet;
}

void EhidFrameReader::compact() {
    // What is left is less than one packet, so a whole packet's room follows it.
    if (start_ == 0) return;
    // The two ranges may overlap, hence memmove.
    std::memmove(buffer_.data(), buffer_.data() + start_, filled_ - start_);
    filled_ -= start_;
    start_ = 0;
}
