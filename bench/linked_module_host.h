#pragma once
// A stand-in host running the module linked into the benchmark itself, for the
// benchmarks that time its frames. The host runs in a host folder of the
// benchmark program's own, prepared as an installed cockpit has it: a copy of
// the build's host folder (data file, navigation database, sounds), or of the
// folder VELTRA_BENCH_HOST_FOLDER names, without saved settings or FMGC
// state, so the figures do not depend on the working folder nor on what an
// earlier run saved. A panel or module that cannot be loaded skips the
// benchmark with the reason; a module that pauses the simulator at its start
// (its "database was not found" window) fails it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_guard.h"
#include "frame/base/data_file_cipher.h"
#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "frame/wiring/gauge_table.h"
#include "host/sim_host.h"
#include "platform/gauge/panel_services.h"
#include "tests/host/database_host_folder.h"

namespace bench_host {

inline std::string installedHostFolder() {
    const char* named = std::getenv("VELTRA_BENCH_HOST_FOLDER");
    return named && *named ? named : VELTRA_BINARY_DIR "/fs";
}

// The options of a host in the benchmark program's prepared host folder (made on first use).
inline host::HostOptions hostOptions() {
    static const std::unique_ptr<DatabaseHostFolder> folder = std::make_unique<DatabaseHostFolder>(installedHostFolder());
    return folder->options();
}

// A prepared host folder of its own whose data file is enciphered from this
// profile text (the cockpit's own with some keys changed, say).
inline std::unique_ptr<DatabaseHostFolder> hostFolderWithDataFile(const std::string& profileText) {
    auto folder = std::make_unique<DatabaseHostFolder>(installedHostFolder());
    const std::vector<std::uint8_t> bytes = encipherDataFile(profileText, kDefaultDataFileKey);
    std::ofstream out(folder->path() + "/Lumavesta/Veltra/Data/T610KTR.bin", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return folder;
}

inline bool loadLinkedModule(benchmark::State& state, host::SimHost& sim,
                             const std::optional<host::PanelDescription>& panel, const std::string& panelError) {
    if (!panel) {
        state.SkipWithError(panelError.c_str());
        return false;
    }
    if (!sim.load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel)) {
        state.SkipWithError(sim.error().c_str());
        return false;
    }
    if (sim.clock().paused()) {
        bench_guard::fail(state, "the module paused the simulator at its start (host folder " +
                                     std::string(sim.hostFolder()) + ", copied from " + installedHostFolder() +
                                     "): is the navigation database installed there?");
        return false;
    }
    // The module seeds its sensors' scatter, and with it every later random
    // draw, from the wall clock's second at its first refresh: seeded alike,
    // every run flies the same flight and times the same pictures.
    SimVars::drawScatterFactors(1234);
    return true;
}

}  // namespace bench_host
