// The hardware FCU link's per-frame update on the panel thread: a frame with
// nothing to do, a frame that pushes every lamp and window (the frame after a
// power-up or a mode change) to a unit on a pseudo-terminal, and a frame that
// runs a burst of the unit's tokens.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "hardware/fcu_hardware_link.h"
#include "host/fcu_peer.h"
#include "platform/serial/serial_port.h"
#include "tests/platform/win_host_folder.h"

namespace {

double benchTime = 100.0;
FcuCockpitState cockpit;
int commandsRun = 0;

void installCockpit() {
    cockpit = FcuCockpitState{};
    cockpit.avionicsPowered = true;
    cockpit.autopilotState = 1;
    cockpit.autothrustState = 2;
    cockpit.flightDirector = true;
    cockpit.autopilotSpeed = 250;
    cockpit.autopilotHeading = 270.0;
    cockpit.selectedAltitude = 12000;
    cockpit.verticalMode = 3;
    cockpit.selectedVerticalSpeed = -1500;
    setFcuLinkHooks({[] { return benchTime; }, [](FcuCockpitState& s) { s = cockpit; },
                     [](int, const double*) { ++commandsRun; }, [](const char*, int) { return true; }});
}

struct ReadyLink {
    veltra_test::TempHostFolder folder;
    host::FcuPeer peer;
    FcuHardwareLink link{4};
    ReadyLink() {
        folder.put(platform::serial::kPortSettingsFile, "[Ports]\r\nCOM4=" + peer.devicePath() + "\r\n");
        installCockpit();
        link.update();   // "Q001"
        benchTime += 3.0;
        link.update();   // ready: the reader starts, the first push goes out
        peer.poll();
        peer.clearTokens();
    }
};

void BM_FcuUpdateIdle(benchmark::State& state) {
    ReadyLink r;
    for (auto _ : state) r.link.update();
}
BENCHMARK(BM_FcuUpdateIdle);

void BM_FcuUpdateFullPush(benchmark::State& state) {
    ReadyLink r;
    for (auto _ : state) {
        r.link.markDirty(kFcuLampsDirty | kFcuWindowsDirty);
        r.link.update();
        state.PauseTiming();
        r.peer.poll();   // the unit takes the tokens, so no write waits for room
        r.peer.clearTokens();
        state.ResumeTiming();
    }
    state.counters["tokens"] = 18;
}
BENCHMARK(BM_FcuUpdateFullPush);

void BM_FcuUpdateRunsAnInputBurst(benchmark::State& state) {
    ReadyLink r;
    std::string burst;
    for (const char* t : {"K032", "V020250", "V030270", "V0412000", "V05-1500", "M003", "S004", "B001", "K019", "K060"}) {
        burst += t;
        burst += '\0';
    }
    for (auto _ : state) {
        state.PauseTiming();
        r.peer.sendBytes(burst);
        while (r.link.queuedTokens() < 10) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
        r.link.update();
        state.PauseTiming();
        r.peer.poll();
        r.peer.clearTokens();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(commandsRun);
}
BENCHMARK(BM_FcuUpdateRunsAnInputBurst);

}  // namespace
