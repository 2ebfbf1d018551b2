/*
 * Implements the service table over a block of bytes. The table's functions take no object, so
 * they reach the memory through one file-wide pointer, set by the constructor. Reads and writes
 * need a connection made first.
 */
#include "host/offset_memory.h"

#include <cstring>

namespace host {

namespace {
// The memory the table's functions reach: the last one created.
OffsetMemory* current = nullptr;
}  // namespace

OffsetMemory::OffsetMemory() : memory_(kBytes, 0) {
    table_.connect = connectService;
    table_.disconnect = disconnectService;
    table_.readBytes = readService;
    table_.writeBytes = writeService;
    current = this;
}

// An older object must not clear the pointer once a newer one has taken it over.
OffsetMemory::~OffsetMemory() {
    if (current == this) current = nullptr;
}

const platform::fsuipc::OffsetServices* OffsetMemory::services() const { return installed_ ? &table_ : nullptr; }

std::int32_t OffsetMemory::connectService() {
    if (!current || !current->installed_ || current->refusing_) return 0;
    current->connected_ = true;
    ++current->connections_;
    return 1;
}

void OffsetMemory::disconnectService() {
    if (current) current->connected_ = false;
}

std::int32_t OffsetMemory::readService(std::uint32_t offset, std::uint32_t count, void* out) {
    // The offset is tested first, so the subtraction cannot wrap: at 0xFFFE a count of 2 fits and
    // 3 is refused.
    if (!current || !current->connected_ || !out || offset >= kBytes || count > kBytes - offset) return 0;
    std::memcpy(out, current->memory_.data() + offset, count);
    return 1;
}

std::int32_t OffsetMemory::writeService(std::uint32_t offset, std::uint32_t count, const void* bytes) {
    // An empty write is refused as well, because the log takes the first byte.
    if (!current || !current->connected_ || !bytes || count == 0 || offset >= kBytes || count > kBytes - offset) {
        return 0;
    }
    std::memcpy(current->memory_.data() + offset, bytes, count);
    current->writes_.emplace_back(offset, static_cast<const std::uint8_t*>(bytes)[0]);
    return 1;
}

}  // namespace host
