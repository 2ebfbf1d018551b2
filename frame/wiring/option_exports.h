#pragma once
// The option functions the configuration program calls in the module. A Set
// applies the value at once and then writes its key, returning the writer's
// result; an option whose owner does not exist (before the first start or
// after the final stop) is still written, and a Get then answers its default.
#include <cstdint>

extern "C" {
std::int32_t GetVersionNumberExt();
std::int32_t SetUnit(std::int32_t unit);
std::int32_t GetUnit();
std::int32_t SetAutoPause(std::int32_t flag);
std::int32_t GetAutoPause();
std::int32_t SetFMGCSaveMode(std::int32_t mode);
std::int32_t GetFMGCSaveMode();
std::int32_t SetUserExperience(std::int32_t level);
std::int32_t GetUserExperience();
std::int32_t SetPanelVolume(std::int32_t volume);
std::int32_t GetPanelVolume();
std::int32_t SetIRSAlignmentTime(std::int32_t seconds);
std::int32_t GetIRSAlignmentTime();
std::int32_t SetPushbackType(std::int32_t type);
std::int32_t GetPushbackType();
std::int32_t SetFsuipcUsage(std::int32_t flag);
std::int32_t GetFsuipcUsage();
std::int32_t SetMCDUKeyModifier(std::int32_t modifier);
std::int32_t GetMCDUKeyModifier();
std::int32_t SetMCDUKeyLocker(std::int32_t locker);
std::int32_t GetMCDUKeyLocker();
}
