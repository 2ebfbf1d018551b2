#pragma once
// The module's shared block as the host finds it: its name and type code, and
// what each of its words holds. The module publishes the block; the stand-in
// host, its scenarios and the tests read it by these names.
#include <cstdint>

namespace platform::gauge::shared_block {

inline constexpr const char* kSharedBlockName = "MIRO_SHARED_DATA";
inline constexpr std::int32_t kSharedBlockTypeCode = 0x24;

// Value words (display brightness, EFIS and ND selections, lighting, module
// words) and one pointer word per main object.
enum SharedSlot : int {
    kSlotPfdBrightness = 0,
    kSlotNdBrightness = 1,
    kSlotEwdBrightness = 2,
    kSlotSdBrightness = 3,
    kSlotMcduBrightness = 4,
    kSlotBaroUnit = 5,
    kSlotBaroStandard = 6,
    kSlotFcuSpeedShowsMach = 7,
    kSlotNdMode = 13,
    kSlotNdRange = 14,
    kSlotLeftNavaidVor = 15,
    kSlotNdRoseWithoutMap = 16,
    kSlotRightNavaidVor = 17,
    kSlotLeftNavaidAdf = 18,
    kSlotNdMapDrawn = 19,
    kSlotNdModeChanged = 20,
    kSlotPlanCentreLeg = 21,
    kSlotAthrFollowsModule = 22,
    kSlotPanelLighting = 23,
    kSlotPanelLighting2 = 24,
    kSlotEfisConstraint = 25,
    kSlotEfisWaypoint = 26,
    kSlotEfisVord = 27,
    kSlotEfisNdb = 28,
    kSlotEfisAirport = 29,
    kSlotLsSwitch = 30,
    kSlotChronoSeconds = 31,
    kSlotChronoState = 32,
    kSlotAthrEngaged = 33,
    kSlotRightNavaidAdf = 34,
    kSlotFmgc = 48,
    kSlotFlapsSpeedbrake = 49,
    kSlotAutoflightLogic = 50,
    kSlotFbwControlLaws = 51,
    kSlotAircraftSystems = 52,
    kSlotGpwsCallouts = 53,
    kSlotSdPageSelector = 54,
    kSlotFuelSystem = 55,
    kSlotApu = 56,
    kSlotNavDatabase = 57,
    kSlotNavMapCache = 58,
    kSlotCockpitNoise = 59,
    kSlotAircraftState = 60,
    kSlotSwitchToggleSync = 61,
    kSlotFcuHardwareLink = 62,
    kSlotEhidClient = 63,
    kSlotSoundManager = 64,
    kSlotInitRefCount = 65,
    kSlotKeyboardReady = 66,
    kSlotHardwareStopped = 67,
    kSlotFmgcTraceLevel = 68,
};

constexpr int kSharedDataSlots = 69;

// The words that hold the main objects the module creates at its start.
inline constexpr int kFirstObjectSlot = kSlotFmgc;
inline constexpr int kLastObjectSlot = kSlotSwitchToggleSync;

}  // namespace platform::gauge::shared_block
