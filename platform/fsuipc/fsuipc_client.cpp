/*
 * Packs offset reads and writes into the caller's buffer and later runs them against the host's
 * service table. open sets up the one link that all functions share, append adds records to it,
 * and process walks them in order. There is no lock, so calls must not overlap.
 */
#include "platform/fsuipc/fsuipc_client.h"

#include <cstring>

#include "platform/fsuipc/fsuipc_services.h"
#include "platform/gauge/host_table.h"

namespace platform::fsuipc {

namespace {

// One request in the caller's buffer; a write's bytes follow it.
struct Request {
    std::uint32_t offset;
    std::uint32_t count;
    void* destination;   // null for a write
};

struct Link {
    std::uint8_t* buffer = nullptr;
    std::size_t size = 0;
    std::size_t used = 0;
    bool open = false;
};
Link link;

template <typename F>
F service(F OffsetServices::*member) {
    return gauge::tableEntry(gauge::findHostTable<OffsetServices>(kFsuipcModuleName, kOffsetServicesSymbol), member);
}

bool append(const Request& request, const void* bytes) {
    if (!link.open || request.count == 0) return false;
    const std::size_t extra = bytes ? request.count : 0;
    // Comparing count with the buffer size first keeps the sum from wrapping. It also limits a
    // read's count, though a read stores only its Request.
    if (request.count > link.size || link.size - link.used < sizeof(Request) + extra) return false;
    std::memcpy(link.buffer + link.used, &request, sizeof request);
    if (bytes) std::memcpy(link.buffer + link.used + sizeof request, bytes, extra);
    link.used += sizeof request + extra;
    return true;
}

}  // namespace

bool open(std::uint8_t* buffer, std::size_t size) {
    close();
    // The smallest useful buffer holds one Request and a single byte to write.
    if (!buffer || size < sizeof(Request) + 1) return false;
    auto connect = service(&OffsetServices::connect);
    // connect comes last, so a missing read or write entry never leaves the host connected.
    if (!connect || !service(&OffsetServices::readBytes) || !service(&OffsetServices::writeBytes) || connect() != 1) {
        return false;
    }
    link = Link{buffer, size, 0, true};
    return true;
}

void close() {
    // Requests still queued are dropped without being run.
    if (link.open) {
        if (auto disconnect = service(&OffsetServices::disconnect)) disconnect();
    }
    link = Link{};
}

bool isOpen() { return link.open; }

bool queueRead(std::uint32_t offset, std::uint32_t count, void* destination) {
    if (!destination) return false;
    return append(Request{offset, count, destination}, nullptr);
}

bool queueWrite(std::uint32_t offset, std::uint32_t count, const void* bytes) {
    if (!bytes) return false;
    return append(Request{offset, count, nullptr}, bytes);
}

bool process() {
    if (!link.open) return false;
    auto read = service(&OffsetServices::readBytes);
    auto write = service(&OffsetServices::writeBytes);
    bool ok = read && write;
    std::size_t at = 0;
    while (ok && at < link.used) {
        Request r;
        // A write's bytes can leave the next record unaligned, so it is copied out instead of read
        // in place.
        std::memcpy(&r, link.buffer + at, sizeof r);
        at += sizeof r;
        if (r.destination) {
            ok = read(r.offset, r.count, r.destination) == 1;
        } else {
            ok = write(r.offset, r.count, link.buffer + at) == 1;
            at += r.count;
        }
    }
    // The queue is emptied after a failure too: earlier requests have taken effect, later ones are
    // dropped.
    link.used = 0;
    return ok;
}

}  // namespace platform::fsuipc
