#pragma once
// Writes to the host: each sends host key events with the encoded value as
// the event's argument; the host's variables follow on a later refresh.
#include <cstdint>

namespace SimVars {

// Host key events the writers send.
inline constexpr std::uint32_t kEventNav1Set = 65708;
inline constexpr std::uint32_t kEventNav2Set = 65709;
inline constexpr std::uint32_t kEventAdf1Set = 66122;
inline constexpr std::uint32_t kEventAdf1SetHigh = 66123;   // above 1000.0 kHz
inline constexpr std::uint32_t kEventAdf2Set = 66556;
inline constexpr std::uint32_t kEventTransponderSet = 65715;
inline constexpr std::uint32_t kEventVor1CourseSet = 65716;
inline constexpr std::uint32_t kEventVor2CourseSet = 65717;
inline constexpr std::uint32_t kEventAutobrakeUp = 66298;
inline constexpr std::uint32_t kEventAutobrakeDown = 66299;

void setNav1Frequency(double mhz);
void setNav2Frequency(double mhz);
void setAdf1Frequency(double khz);
void setAdf2Frequency(double khz);
// Four digits; any other text sends nothing.
void setTransponderCode(const char* code);
// Receiver 1 or 2; other receivers send nothing.
void setVorCourse(int receiver, int degrees);
// Steps the host's autobrake from its current setting to `level`, one event a
// step; a repeat of the last request sends nothing.
void setAutobrakeSetting(int level);

}  // namespace SimVars
