/*
 * Keeps the fuel of four tanks as pounds in the host's internals, and decides which of them an
 * engine draws from. Reads and writes go through pounds() and setPounds(), which keep quantities
 * between empty and full. The selector and crossfeed choose the tanks in sources(), which both
 * feeds() and burn() use, so the check for fuel and the burning of it agree on the tanks.
 * publish() then turns the pounds into the host's level and capacity tokens.
 */
#include "host/flight/fuel_tanks.h"

#include <algorithm>
#include <cmath>

#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host::flight {

namespace {
constexpr int kSelectorOff = 0, kSelectorLeft = 2, kSelectorRight = 3, kSelectorCentre = 6, kSelectorSecondCentre = 7,
              kSelectorBoth = 16;
constexpr double kLevelScale = platform::gauge::token::kTankLevelFull;
}  // namespace

// A negative or non-finite stored value counts as empty, so it cannot spoil totals or levels.
double FuelTanks::pounds(Tank tank) const {
    double value = internals_.readInternal<double>(kInternalOffsets[tank]);
    return std::isfinite(value) ? std::max(0.0, value) : 0.0;
}

// Anything above capacity is dropped without notice; load() relies on this and reads the tank back
// to learn what fitted.
void FuelTanks::setPounds(Tank tank, double pounds) {
    double capacity = kCapacityGallons[tank] * kPoundsPerGallon;
    internals_.writeInternal<double>(kInternalOffsets[tank], std::clamp(pounds, 0.0, capacity));
}

double FuelTanks::totalPounds() const {
    double total = 0.0;
    for (int t = 0; t < kTankCount; ++t) total += pounds(static_cast<Tank>(t));
    return total;
}

// Fills the mains equally first, then the centre, then the second centre. With mains of 10000 lb
// each, 25000 lb would put 10000 in each and send 5000 on. The left main's capacity limits both
// sides, and fuel beyond the last tank is lost.
void FuelTanks::load(double total) {
    double left = std::max(0.0, total);
    for (Tank t : {LeftMain, RightMain}) setPounds(t, 0.0);
    double wing = std::min(left / 2.0, kCapacityGallons[LeftMain] * kPoundsPerGallon);
    setPounds(LeftMain, wing);
    setPounds(RightMain, wing);
    left -= 2.0 * wing;
    setPounds(Centre, left);
    left -= pounds(Centre);
    setPounds(SecondCentre, left);
}

// Returns how many entries of out are valid. Crossfeed matters only with the selector on both;
// without it even engines draw from the left main and odd ones from the right. An unknown selector
// feeds nothing, like off.
int FuelTanks::sources(int engine, int selector, bool crossfeed, std::array<Tank, 2>& out) const {
    switch (selector) {
        case kSelectorLeft: out[0] = LeftMain; return 1;
        case kSelectorRight: out[0] = RightMain; return 1;
        case kSelectorCentre: out[0] = Centre; return 1;
        case kSelectorSecondCentre: out[0] = SecondCentre; return 1;
        case kSelectorBoth:
            if (crossfeed) {
                out[0] = LeftMain;
                out[1] = RightMain;
                return 2;
            }
            out[0] = engine % 2 == 0 ? LeftMain : RightMain;
            return 1;
        case kSelectorOff:
        default: return 0;
    }
}

bool FuelTanks::feeds(int engine, int selector, bool crossfeed) const {
    std::array<Tank, 2> from{};
    int n = sources(engine, selector, crossfeed, from);
    for (int i = 0; i < n; ++i) {
        if (pounds(from[i]) > 0.0) return true;
    }
    return false;
}

void FuelTanks::burn(int engine, int selector, bool crossfeed, double amount) {
    std::array<Tank, 2> from{};
    int n = sources(engine, selector, crossfeed, from);
    int withFuel = 0;
    // Counted before anything is drawn, so the split stays fixed: 10 lb takes 5 from each of two
    // tanks, or all 10 from one if the other is empty.
    for (int i = 0; i < n; ++i) withFuel += pounds(from[i]) > 0.0;
    if (withFuel == 0 || amount <= 0.0) return;
    for (int i = 0; i < n; ++i) {
        if (pounds(from[i]) > 0.0) setPounds(from[i], pounds(from[i]) - amount / withFuel);
    }
}

void FuelTanks::publish(TokenTable& tokens) const {
    auto level = [&](Tank t) {
        double capacity = kCapacityGallons[t] * kPoundsPerGallon;
        // Levels are a share of capacity, so a half-full tank gives half of kLevelScale; the test
        // avoids dividing by a zero capacity.
        return capacity > 0.0 ? pounds(t) / capacity * kLevelScale : 0.0;
    };
    tokens.setDouble(token::kTankCenterLevel, level(Centre));
    tokens.setDouble(token::kTankCenterCapacity, kCapacityGallons[Centre]);
    tokens.setDouble(token::kTankLeftMainLevel, level(LeftMain));
    tokens.setDouble(token::kTankLeftMainCapacity, kCapacityGallons[LeftMain]);
    tokens.setDouble(token::kTankRightMainLevel, level(RightMain));
    tokens.setDouble(token::kTankRightMainCapacity, kCapacityGallons[RightMain]);
    // Tanks this class does not model are published with no level and no capacity.
    for (int id : {token::kTankLeftAuxLevel, token::kTankLeftAuxCapacity, token::kTankLeftTipLevel, token::kTankLeftTipCapacity,
                   token::kTankRightAuxLevel, token::kTankRightAuxCapacity, token::kTankRightTipLevel,
                   token::kTankRightTipCapacity}) {
        tokens.setDouble(id, 0.0);
    }
    tokens.setDouble(token::kTankCenter2Level, level(SecondCentre));
    tokens.setDouble(token::kTankCenter2Capacity, kCapacityGallons[SecondCentre]);
    tokens.setDouble(token::kFuelWeightPerGallon, kPoundsPerGallon);
}

}  // namespace host::flight
