#pragma once
// The host-owned blocks the module reads and writes at fixed offsets, and the
// host's string the module asks for by number. The module reaches them at
// these offsets; the stand-in host lays its own blocks out with the same ones.
#include <cstddef>
#include <cstdint>

namespace platform::gauge::host_block {

// The "GLOBAL.DLL" linkage block: single bytes.
inline constexpr std::size_t kGlobalPauseByte = 0x268;
inline constexpr std::size_t kGlobalSoundOnByte = 0xB24;
inline constexpr std::size_t kGlobalTimeOfDayByte = 0x115E;

// The "SIM1.DLL" linkage block: the function that returns the simulation internals.
inline constexpr std::size_t kSim1InternalsFunction = 0x18;

// The simulation internals.
inline constexpr std::size_t kInternalsFirstRecord = 0;        // pointer to the first record
inline constexpr std::size_t kExperienceWord = 0xA38;          // 32-bit
inline constexpr std::size_t kYawDamperWord = 0x108E;          // 32-bit
inline constexpr std::size_t kPushbackSteeringFlag = 0x15D7;   // byte
inline constexpr std::size_t kPushbackHeading = 0x15DF;        // double, radians
// The first record: pointer to the second, whose float is the autopilot's bank limit in radians.
inline constexpr std::size_t kFirstRecordSecondPointer = 0x4852;
inline constexpr std::size_t kSecondRecordBankLimit = 0x50;

// The language library's string that names the saved-flights folder.
inline constexpr std::uint32_t kSavedFlightsString = 0x9000;

}  // namespace platform::gauge::host_block
