// The host's GPS flight plan as any loaded host plan may give it: idents of
// any bytes, positions and altitudes of any number the block can carry,
// imported as the MCDU's DATA INDEX import does, then flown and drawn on the
// navigation display.
#include <cstring>
#include <limits>

#include "fm/fmgc.h"
#include "fm/sim_flight_plan_import.h"
#include "frame/base/shared_data.h"
#include "host/gps_plan.h"
#include "tests/fuzz/fuzz_module.h"

namespace {

// A number the host's block can carry (its fixed-point fields hold any
// finite value, on the globe or far off it).
double numberOf(const std::uint8_t* bytes) {
    std::int32_t bits;
    std::memcpy(&bits, bytes, sizeof bits);
    switch (bits & 7) {
        case 0: return std::numeric_limits<double>::max() * ((bits & 8) ? 1.0 : -1.0);
        case 1: return std::numeric_limits<double>::denorm_min();
        case 2: return bits * 1e290;
        default: return bits / 1.0e7;   // degrees, mostly on the globe
    }
}

// One plan object for every session: a fuzz program keeps its host, the
// test suite makes one per input and the block is registered with each.
host::GpsPlan& gpsPlan() {
    static host::GpsPlan plan;
    return plan;
}

}  // namespace

VELTRA_FUZZ_TARGET(gps_import) {
    constexpr std::size_t kRecord = 7 + 3 * 4;
    if (size > kRecord * 64) return 0;
    veltra_fuzz::ModuleSession::with(veltra_fuzz::SessionSetup{"gps_import"}, [&](veltra_fuzz::ModuleSession& session) {
        host::SimHost& sim = session.host();
#ifdef VELTRA_FUZZ_PROGRAM
        static const bool attached = (gpsPlan().attach(sim), true);
        (void)attached;
#else
        gpsPlan().attach(sim);
#endif
        host::GpsPlan& gps = gpsPlan();
        gps.clear();
        for (std::size_t at = 0; at + kRecord <= size; at += kRecord) {
            host::GpsPlan::Waypoint w;
            w.ident.assign(reinterpret_cast<const char*>(data + at), 7);
            w.latitudeDeg = numberOf(data + at + 7);
            w.longitudeDeg = numberOf(data + at + 11);
            w.altitudeM = numberOf(data + at + 15);
            gps.add(w);
        }
        sim.runFrame();
        if (Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc)) importSimFlightPlan(fmgc->getTemporaryFlightPlan());
        sim.runFrames(2);
        gps.clear();
    });
    return 0;
}
