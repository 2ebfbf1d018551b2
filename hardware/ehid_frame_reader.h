#pragma once
// Cuts the byte stream from the hardware server into packets by their length
// fields. Bytes arrive in any slices; a packet spread over several reads is
// kept until it is whole. A length below a header's 8 bytes or above
// kMaxPacketBytes cannot be framed: the stream is then lost and the reader says so.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hardware/ehid_packet.h"

class EhidFrameReader {
public:
    // Received packets are keys and knobs; the largest the server may send is a screen's worth.
    static constexpr std::size_t kMaxPacketBytes = 4096;

    enum class Next { Packet, NeedMore, BadLength };

    // Room for the next read: at least one whole packet always fits.
    std::uint8_t* space() { return buffer_.data() + filled_; }
    std::size_t spaceSize() const { return buffer_.size() - filled_; }
    // `count` bytes were written at space().
    void commit(std::size_t count);
    // Copies bytes in (for callers with their own buffer); false when they do not fit.
    bool feed(const std::uint8_t* bytes, std::size_t count);

    // The next whole packet into `out`, or why there is none.
    Next next(EhidPacket& out);
    // The length field of the packet in hand (0 while fewer than 4 bytes are in), and the bytes held.
    std::size_t expectedLength() const;
    std::size_t pending() const { return filled_ - start_; }

private:
    void compact();
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(2 * kMaxPacketBytes);
    std::size_t start_ = 0, filled_ = 0;
};
