// The navigation display's weather-radar feed of every pre-update service:
// the host values (module variable 773 and the five compiled expressions)
// and the radar settings sent to the host's stand-in radar library, then the
// display's panel events.
#include <benchmark/benchmark.h>

#include <memory>

#include "efis/nd_display.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/weather_radar_link.h"
#include "host/parked_aircraft.h"
#include "panels/weather_radar_opening.h"
#include "tests/display/test_display.h"

namespace {

WeatherRadarDevice* openStandIn(WeatherRadarLink& link, void* instance) {
    return openWeatherRadar(link, instance, VELTRA_BINARY_DIR "/fs/Lumavesta/Veltra/rxpWxSim.dll");
}

class BenchRadarNd : public NdDisplay {
public:
    ~BenchRadarNd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    SharedData shared{};
};

void BM_NdFeedWeatherRadar(benchmark::State& state) {
    resetModuleLoad();
    display_test::Readings::install();
    display_test::HostForDisplays host;
    host::parkAircraft(host.sim());
    host.sim().clock().set(1000.0);
    SimVars::simFrameUpdate();
    const NdDisplay::RadarHooks saved = NdDisplay::setRadarHooks({openStandIn, [] { return 2; }});
    Fmgc fmgc;
    auto display = std::make_unique<BenchRadarNd>();
    display->shared.setPointer(kSlotFmgc, &fmgc);
    display->shared.setFloat(kSlotNdRange, 40.0f);
    if (!display->radarDevice()) state.SkipWithError("the stand-in radar library did not open");
    for (auto _ : state) display->feedWeatherRadar();
    state.SetItemsProcessed(state.iterations());
    display.reset();
    NdDisplay::setRadarHooks(saved);
    display_test::Readings::remove();
    resetModuleLoad();
}
BENCHMARK(BM_NdFeedWeatherRadar)->Unit(benchmark::kMicrosecond);

}  // namespace
