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

#include "platform/gauge/shared_block.h"

using SharedWord = std::intptr_t;

// The slots and the block's name are shared with the host.
using namespace platform::gauge::shared_block;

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
