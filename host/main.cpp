// veltra-sim: the stand-in simulator's command-line program. It loads the
// module's shared library onto a panel, runs a scenario script and reports
// what the module did.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"

namespace {
void usage() {
    std::fprintf(stderr,
                 "usage: veltra-sim --scenario FILE [--module LIB] [--host-folder DIR] [--out DIR]\n"
                 "  --module       the module's shared library (default: the one built with this program)\n"
                 "  --host-folder  the simulator folder the module reads its files from (default: fs beside the module)\n"
                 "  --out          where snapshots and logs go (default: out)\n");
}
}  // namespace

int main(int argc, char** argv) {
    std::string modulePath = VELTRA_MODULE_PATH;
    std::string scenarioPath, hostFolder, outFolder = "out";
    for (int i = 1; i < argc; ++i) {
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        bool ok = true;
        if (std::strcmp(argv[i], "--module") == 0) ok = value(modulePath);
        else if (std::strcmp(argv[i], "--scenario") == 0) ok = value(scenarioPath);
        else if (std::strcmp(argv[i], "--host-folder") == 0) ok = value(hostFolder);
        else if (std::strcmp(argv[i], "--out") == 0) ok = value(outFolder);
        else ok = false;
        if (!ok) {
            usage();
            return 2;
        }
    }
    if (scenarioPath.empty()) {
        usage();
        return 2;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    if (hostFolder.empty()) hostFolder = (fs::path(modulePath).parent_path() / "fs").string();
    fs::create_directories(hostFolder, ec);
    fs::create_directories(outFolder, ec);
    if (fs::path(modulePath).is_relative()) modulePath = fs::absolute(modulePath, ec).string();

    host::HostOptions options;
    options.hostFolder = hostFolder;
    // The aircraft outlives the host, whose unload still delivers key events to it.
    host::flight::FlightSimulation aircraft;
    host::SimHost simulator(options);
    aircraft.attach(simulator);
    std::string base = fs::path(scenarioPath).parent_path().string();
    host::ScenarioRunner runner(
        simulator, [&] { return host::ModuleBinding::openLibrary(modulePath); }, base, std::cout);
    runner.setFlight(&aircraft);
    runner.setOutputFolder(outFolder);
    std::cout << "veltra-sim: scenario " << scenarioPath << ", module " << modulePath << "\n";
    bool ok = runner.runFile(scenarioPath);
    simulator.unload();
    if (!ok) {
        std::cerr << "veltra-sim: " << runner.error() << "\n";
        return 1;
    }
    if (runner.failedExpectations() > 0) {
        std::cerr << "veltra-sim: " << runner.failedExpectations() << " expectations failed\n";
        return 1;
    }
    std::cout << "veltra-sim: scenario done\n";
    return 0;
}
