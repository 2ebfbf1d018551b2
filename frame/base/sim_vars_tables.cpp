/*
 * Turns the token lists into id arrays, writes those ids into the records as the layer is built,
 * and holds the one layer object that all access goes through. Its load-time reset assigns a fresh
 * Layer over the old one, which gives the records their ids again and returns cached values and
 * switches to their defaults.
 */
#include "frame/base/sim_vars_tables.h"

#include <cmath>
#include <limits>

#include "frame/base/module_load.h"

namespace SimVars::detail {

namespace {

constexpr std::int32_t kScalarIds[] = {
#define SIMVARS_ID(name, id) id,
    SIMVARS_SCALAR_TOKENS(SIMVARS_ID)
#undef SIMVARS_ID
};

constexpr ht::EngineFamily kFamilies[] = {
#define SIMVARS_FAMILY(name, family) family,
    SIMVARS_ENGINE_TOKENS(SIMVARS_FAMILY)
#undef SIMVARS_FAMILY
};

// Tank level and capacity tokens, in the order of the Tank enumeration.
constexpr std::int32_t kTankLevelIds[kTanks] = {
    ht::kTankLeftMainLevel,  ht::kTankLeftAuxLevel,  ht::kTankLeftTipLevel, ht::kTankRightMainLevel,
    ht::kTankRightAuxLevel, ht::kTankRightTipLevel, ht::kTankCenterLevel,  ht::kTankCenter2Level};

// The constructor indexes both arrays by enumerator, so a length mismatch would read past an array
// or leave ids unused; it stops the build instead.
static_assert(sizeof kScalarIds / sizeof kScalarIds[0] == static_cast<int>(Tok::Count));
static_assert(sizeof kFamilies / sizeof kFamilies[0] == static_cast<int>(Eng::Count));

bool registered = registerModuleLoadReset([] { layer() = Layer{}; });

}  // namespace

Tables::Tables() {
    for (int i = 0; i < static_cast<int>(Tok::Count); ++i) scalar[i].id = kScalarIds[i];
    for (int f = 0; f < static_cast<int>(Eng::Count); ++f) {
        for (int e = 0; e < kEngines; ++e) engine[f][e].id = ht::engine(kFamilies[f], e);
    }
    for (int t = 0; t < kTanks; ++t) {
        tankLevel[t].id = kTankLevelIds[t];
        tankCapacity[t].id = kTankLevelIds[t] + 1;   // each capacity follows its level
    }
}

// Built on the first call, so code that runs during another file's static initialization still
// finds a constructed layer.
Layer& layer() {
    static Layer instance;
    return instance;
}

// With size 4, "ABCDE" is stored as "ABC". A size of 0 or less writes nothing, not even the
// terminator.
void copyHostText(char* buffer, int size, const char* text) {
    if (size <= 0) return;
    int n = 0;
    if (text) {
        while (n < size - 1 && text[n] != '\0') {
            buffer[n] = text[n];
            ++n;
        }
    }
    buffer[n] = '\0';
}

const char* hostText(const HostTokenVar& record) {
    constexpr std::int32_t kHostTextType = 3;
    return record.type == kHostTextType ? record.asText() : nullptr;
}

}  // namespace SimVars::detail
