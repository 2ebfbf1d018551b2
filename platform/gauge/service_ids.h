/*
 * Names the numbers and bit masks a gauge shares with the host: callback services, element image
 * flags and mouse events.
 */
#pragma once
// Panel service numbers the host passes to gauge callbacks.
#include <cstdint>

namespace platform::gauge {

// Through 13, an even number comes before a stage and the next odd one after it; from 14 on the
// numbers are single events.
enum ServiceId : std::int32_t {
    kServicePreQuery = 0,
    kServicePostQuery = 1,
    kServicePreInstall = 2,
    kServicePostInstall = 3,
    kServicePreInitialize = 4,
    kServicePostInitialize = 5,
    kServicePreUpdate = 6,
    kServicePostUpdate = 7,
    kServicePreGenerate = 8,
    kServicePostGenerate = 9,
    kServicePreDraw = 10,
    kServicePostDraw = 11,
    kServicePreKill = 12,
    kServicePostKill = 13,
    kServiceConnectToWindow = 14,
    kServiceDisconnect = 15,
    kServicePanelOpen = 16,
    kServicePanelClose = 17,
};

// Element image flags the host honours.
constexpr std::uint32_t kImageBright = 0x4;
constexpr std::uint32_t kImageHoldsItself = 0x20;
constexpr std::uint32_t kImage24Bit = 0x2000;
constexpr std::uint32_t kImageHidden = 0x40000000u;
constexpr std::uint32_t kImageOnScreen = 0x80000000u;

// Mouse event flags.
constexpr std::uint32_t kMouseLeftSingle = 0x20000000u;
// This is the same bit as kImageHidden, and the right button shares kImageOnScreen's, so image and
// mouse flags must not be mixed in one word.
constexpr std::uint32_t kMouseMiddleSingle = 0x40000000u;
constexpr std::uint32_t kMouseRightSingle = 0x80000000u;
// Each release bit is its button's press bit shifted right by 12: 0x20000000 becomes 0x00020000.
constexpr std::uint32_t kMouseLeftRelease = 0x00020000u;
constexpr std::uint32_t kMouseRightRelease = 0x00080000u;
constexpr std::uint32_t kMouseWheelUp = 0x00004000u;
constexpr std::uint32_t kMouseWheelDown = 0x00002000u;
constexpr std::uint32_t kMouseDownRepeat = 0x00200000u;
constexpr std::uint32_t kMouseMove = 0x00001000u;

}  // namespace platform::gauge
