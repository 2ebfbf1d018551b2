#pragma once
// The offset memory an outside-program link of the host offers: numbered
// bytes that add-ons and outside clients share. The host gives the table as
// the "OffsetServices" export of its "FSUIPC" module, only while the link is
// installed; the table starts with its size and grows at the end only.
#include <cstdint>

namespace platform::fsuipc {

inline constexpr const char* kFsuipcModuleName = "FSUIPC";
inline constexpr const char* kOffsetServicesSymbol = "OffsetServices";

struct OffsetServices {
    std::uint32_t size = sizeof(OffsetServices);
    // 1 when a client may use the memory now.
    std::int32_t (*connect)() = nullptr;
    void (*disconnect)() = nullptr;
    // Copies between the memory and the caller; 1 done, 0 refused (out of range, not connected).
    std::int32_t (*readBytes)(std::uint32_t offset, std::uint32_t count, void* out) = nullptr;
    std::int32_t (*writeBytes)(std::uint32_t offset, std::uint32_t count, const void* bytes) = nullptr;
};

}  // namespace platform::fsuipc
