#pragma once
// The module's one block of shared state, published to the host as
// "MIRO_SHARED_DATA": display brightness, EFIS and ND selections, lighting,
// a few module words and one pointer per main object.
//
// Words are pointer-sized so that pointer slots hold real pointers on a 64-bit
// build; value slots keep a 32-bit int or float in the low half. On a 32-bit
// build the block is exactly 69 x 32 bits.
#include <cstdint>
#include <cstring>

using SharedWord = std::intptr_t;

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

struct SharedData {
    SharedWord words[kSharedDataSlots];

    int getInt(int slot) const { return static_cast<std::int32_t>(words[slot]); }
    void setInt(int slot, int value) { words[slot] = static_cast<SharedWord>(value); }

    float getFloat(int slot) const {
        std::uint32_t bits = static_cast<std::uint32_t>(words[slot]);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    void setFloat(int slot, float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        words[slot] = static_cast<SharedWord>(bits);
    }

    template <typename T>
    T* getPointer(int slot) const { return reinterpret_cast<T*>(words[slot]); }
    template <typename T>
    void setPointer(int slot, T* object) { words[slot] = reinterpret_cast<SharedWord>(object); }
};

static_assert(sizeof(void*) != 4 || sizeof(SharedData) == 69 * 4);
static_assert(sizeof(SharedData) == kSharedDataSlots * sizeof(void*));

// The block itself, in static storage for the whole module load.
SharedData& sharedData();

class ThrustLevers;
// The engine-control object's word, kept beside the block rather than in it.
ThrustLevers*& engineControlObject();
