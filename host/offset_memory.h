#pragma once
// The host's offset memory for outside programs (the link an online-ATC
// client's transponder uses): 64 KiB of numbered bytes, offered to the module
// as the "OffsetServices" table of the "FSUIPC" module only once installed
// (absent by default). It logs every write the module makes; a test or a
// scenario plays the outside client by setting bytes itself.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/fsuipc/fsuipc_services.h"

namespace host {

class OffsetMemory {
public:
    static constexpr std::uint32_t kBytes = 0x10000;

    OffsetMemory();
    ~OffsetMemory();
    OffsetMemory(const OffsetMemory&) = delete;
    OffsetMemory& operator=(const OffsetMemory&) = delete;

    void install(bool present) { installed_ = present; }
    bool installed() const { return installed_; }
    // Connections refused from now on (the link failing).
    void refuseConnections(bool refuse) { refusing_ = refuse; }
    int connections() const { return connections_; }
    bool connected() const { return connected_; }

    std::uint8_t byte(std::uint32_t offset) const { return offset < kBytes ? memory_[offset] : 0; }
    void setByte(std::uint32_t offset, std::uint8_t value) {
        if (offset < kBytes) memory_[offset] = value;
    }
    // The module's writes in order: offset and the first byte written.
    const std::vector<std::pair<std::uint32_t, std::uint8_t>>& writes() const { return writes_; }

    // The table for the module, or null while not installed.
    const platform::fsuipc::OffsetServices* services() const;

private:
    static std::int32_t connectService();
    static void disconnectService();
    static std::int32_t readService(std::uint32_t offset, std::uint32_t count, void* out);
    static std::int32_t writeService(std::uint32_t offset, std::uint32_t count, const void* bytes);

    std::vector<std::uint8_t> memory_;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> writes_;
    bool installed_ = false, refusing_ = false, connected_ = false;
    int connections_ = 0;
    platform::fsuipc::OffsetServices table_;
};

}  // namespace host
