#pragma once
// The stand-in host's radio receivers over the world's navigation aids: NAV1
// and NAV2 (VOR or ILS localizer, with DME), the HSI deviations and flags
// from NAV1 with its glideslope, the ADF and the marker beacons. Nothing is
// written until a world is loaded, so a script may set these tokens itself.
#include "host/flight/flight_state.h"
#include "host/flight/world_data.h"
#include "host/token_table.h"

namespace host::flight {

class Radios {
public:
    static constexpr double kVorFullScaleDeg = 10.0;        // two dots
    static constexpr double kLocalizerFullScaleDeg = 2.5;
    static constexpr double kGlideslopeFullScaleDeg = 0.8;
    static constexpr double kLocalizerRangeNm = 25.0;
    static constexpr double kLocalizerSectorDeg = 35.0;
    static constexpr double kGlideslopeRangeNm = 15.0;

    // Also forgets the stations found so far, as after a jump to another place.
    void setWorld(const WorldData* world) {
        world_ = world;
        for (Tuned& t : tuned_) t = Tuned{};
    }
    const WorldData* world() const { return world_; }
    void step(const FlightState& s, TokenTable& tokens);

    // Frequency decoders of the host's BCD tokens.
    static int navFrequency(std::int32_t bcd);   // 10 kHz units, 0 when not a NAV frequency
    static int adfFrequency(std::int32_t low, std::int32_t extended);   // whole kHz

    // Stations are searched again when the frequency changes and every few seconds.
    static constexpr int kSearchEverySteps = 36;

private:
    struct Receiver {
        int signal, ident, codes, dme, bearing, course;
    };
    struct Tuned {
        int frequency = -1;
        int age = 0;
        const Navaid* station = nullptr;
        const Navaid* dme = nullptr;
        const Navaid* glideslope = nullptr;
    };
    Tuned& search(int slot, int frequency, const std::vector<NavaidType>& types, const FlightState& s);
    void navReceiver(const FlightState& s, TokenTable& t, int slot, int frequencyToken, const Receiver& r, bool drivesHsi);
    void adf(const FlightState& s, TokenTable& t);
    void markers(const FlightState& s, TokenTable& t);

    const WorldData* world_ = nullptr;
    Tuned tuned_[3];   // NAV1, NAV2, ADF
};

}  // namespace host::flight
