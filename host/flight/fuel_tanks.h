#pragma once
// The fuel tanks: contents in pounds in the host's internal block (so what the
// module burns there, the APU's fuel, is seen here), the feed from the tanks
// the selector names, and the level tokens derived from the contents.
#include <array>
#include <cstddef>

#include "host/host_internals.h"
#include "host/token_table.h"

namespace host::flight {

class FuelTanks {
public:
    enum Tank { LeftMain, RightMain, Centre, SecondCentre, kTankCount };
    static constexpr double kPoundsPerGallon = 6.7;
    static constexpr std::array<double, kTankCount> kCapacityGallons{2060.0, 2060.0, 2180.0, 0.0};
    static constexpr std::array<std::size_t, kTankCount> kInternalOffsets{0x854, 0x878, 0x92C, 0x950};

    explicit FuelTanks(HostInternals& internals) : internals_(internals) {}

    double pounds(Tank tank) const;
    void setPounds(Tank tank, double pounds);
    double totalPounds() const;
    // Fills the tanks with this much fuel, wings first.
    void load(double pounds);

    // Whether engine `engine` finds fuel with this selector and crossfeed.
    bool feeds(int engine, int selector, bool crossfeed) const;
    // Burns `pounds` for engine `engine` from the tanks that feed it.
    void burn(int engine, int selector, bool crossfeed, double pounds);
    // Tokens 289-302, 383/384 and the fuel weight.
    void publish(TokenTable& tokens) const;

private:
    // The tanks an engine draws from; the count filled in.
    int sources(int engine, int selector, bool crossfeed, std::array<Tank, 2>& out) const;
    HostInternals& internals_;
};

}  // namespace host::flight
