// Bytes from the hardware server: packets built from any bytes, and the
// stream cut into packets whatever its slicing. A framed packet goes out
// again as the bytes it came from.
#include <algorithm>
#include <cstdlib>

#include "hardware/ehid_frame_reader.h"
#include "hardware/ehid_packet.h"
#include "tests/fuzz/fuzz_target.h"

VELTRA_FUZZ_TARGET(ehid_stream) {
    const EhidPacket whole(data, size);
    (void)whole.serialize();
    if (size == 0) return 0;
    // The first byte sets the slice size of the reads.
    const std::size_t slice = 1 + data[0] % 64;
    EhidFrameReader reader;
    std::size_t at = 1, packetStart = 1;
    while (at < size) {
        const std::size_t n = std::min(slice, size - at);
        if (!reader.feed(data + at, n)) std::abort();   // a whole packet's room always follows
        at += n;
        EhidPacket packet;
        for (;;) {
            const EhidFrameReader::Next next = reader.next(packet);
            if (next == EhidFrameReader::Next::BadLength) return 0;   // the connection would close
            if (next == EhidFrameReader::Next::NeedMore) break;
            const std::size_t length = packet.getLength();
            if (length < EhidPacket::kHeaderBytes || length > EhidFrameReader::kMaxPacketBytes) std::abort();
            if (packet.serialize().compare(0, length, reinterpret_cast<const char*>(data + packetStart), length) != 0) {
                std::abort();
            }
            packetStart += length;
        }
    }
    return 0;
}
