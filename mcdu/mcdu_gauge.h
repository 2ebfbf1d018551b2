#pragma once
// The MCDU gauge's display and the actions of its keys, for the gauge's mouse
// areas, the key commands and the hardware links.
#include <cstdint>

class McduDisplay;

// The MCDU's page keys, in the order of the key commands.
enum class McduKey : int {
    Init, Dir, Perf, Prog, Data, Fpln, RadNav, FuelPred, Menu, NextPage, UpArrow, DownArrow,
};
// A page key pressed; nothing while no MCDU gauge is connected.
void pressMcduKey(McduKey key);

// The bitmaps of the gauge.
inline constexpr std::int32_t kMcduBackgroundBitmap = 9840;
inline constexpr std::int32_t kMcduScreenBitmap = 9872;
inline constexpr std::int32_t kMcduNightBitmap = 9856;
inline constexpr std::int32_t kMcduNightBitmap2 = 9857;
inline constexpr std::int32_t kMcduHideBitmap = 6688;

// The one display of all MCDU gauges; null while no MCDU gauge is connected.
McduDisplay* mcduDisplay();
int mcduDisplayReferences();

void pressMcduLineSelectKey(int field);
// The brightness rocker on the shared block's MCDU slot (0 to 1.8).
void dimMcdu();
void brightenMcdu();
void onMcduScreenMouse(std::uint32_t mouseFlags);
void onMcduHideButton(std::uint32_t mouseFlags);
int isMcduHideButtonDown();
