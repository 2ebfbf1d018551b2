#pragma once
// The host's module-variable record: a token id the module asks for, and the
// value the host writes back on each lookup.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::gauge {

#pragma pack(push, 4)
struct HostTokenVar {
    std::int32_t id = 0;          // host token id
    void* pointer = nullptr;      // block address for by-name lookups
    std::int32_t type = 0;        // host type code (1 int, 2 double, 3 text); the module reads it only to
                                  // follow a text pointer, never one the host did not give as text
    std::uint8_t value[8] = {};   // current value: a double, an int in the low 32 bits, or a text pointer
    std::uint8_t previous[8] = {};

    double asDouble() const { double d; std::memcpy(&d, value, sizeof d); return d; }
    std::int32_t asInt() const { std::int32_t i; std::memcpy(&i, value, sizeof i); return i; }
    const char* asText() const { const char* t; std::memcpy(&t, value, sizeof t); return t; }
    void setDouble(double d) { std::memcpy(previous, value, 8); std::memcpy(value, &d, sizeof d); type = 2; }
    void setInt(std::int32_t i) {
        std::memcpy(previous, value, 8);
        std::int64_t wide = static_cast<std::uint32_t>(i);
        std::memcpy(value, &wide, sizeof wide);
        type = 1;
    }
    void setText(const char* t) { std::memcpy(previous, value, 8); std::memset(value, 0, 8); std::memcpy(value, &t, sizeof t); type = 3; }
};
#pragma pack(pop)

// 28 bytes on a 32-bit build, 32 on a 64-bit build (the pointer widens by 4).
static_assert(sizeof(void*) != 8 || sizeof(HostTokenVar) == 32);
static_assert(sizeof(void*) != 4 || sizeof(HostTokenVar) == 28);
static_assert(offsetof(HostTokenVar, pointer) == 4);

}  // namespace platform::gauge
