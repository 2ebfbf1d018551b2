// veltra-sim: the stand-in simulator's command-line program. It loads the
// module's shared library onto a panel, runs a scenario script and reports
// what the module did.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "host/flight/flight_simulation.h"
#include "host/fresh_cockpit.h"
#include "host/gauge_renderer.h"
#include "host/leak_suppressions.h"
#include "platform/crt/c_locale.h"
#include "host/scenario.h"
#include "host/sim_host.h"


// The leak checker of sanitizer builds reads these.
extern "C" const char* __lsan_default_suppressions() { return kLeakSuppressions; }

namespace {
void usage() {
    std::fprintf(stderr,
                 "usage: veltra-sim --scenario FILE [--module LIB] [--host-folder DIR] [--artwork DIR] [--out DIR]\n"
                 "                  [--snapshot FILE.png] [--scale S] [--keep-saved-state]\n"
                 "  --module       the module's shared library (default: the one built with this program)\n"
                 "  --host-folder  the simulator folder the module reads its files from (default: fs beside the module)\n"
                 "  --artwork      the gauges' bitmaps (default: artwork beside the module)\n"
                 "  --out          where snapshots and logs go (default: out)\n"
                 "  --snapshot     after the scenario, a picture of every window of the panel (in --out)\n"
                 "  --scale        the snapshot's scale (default 1)\n"
                 "  --keep-saved-state  fly on from the cockpit and FMGC state the module saved last, instead of\n"
                 "                 the cockpit as installed (the saved state is set aside for the run and put back)\n");
}
}  // namespace

// Returns 2 for a command line it cannot use, 1 when the scenario breaks off or an expectation
// fails, and 0 otherwise. The declaration order of the objects below matters, because they are
// destroyed in reverse.
int main(int argc, char** argv) {
    std::string modulePath = VELTRA_MODULE_PATH;
    std::string scenarioPath, hostFolder, artworkFolder, outFolder = "out", snapshotFile, scaleText = "1";
    bool keepSavedState = false;
    for (int i = 1; i < argc; ++i) {
        // Takes the next argument as the option's value and moves the loop past it. It does not
        // look at the text, so "--out --scale" names a folder "--scale"; an option at the very end
        // has no value and fails.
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
        else if (std::strcmp(argv[i], "--artwork") == 0) ok = value(artworkFolder);
        else if (std::strcmp(argv[i], "--snapshot") == 0) ok = value(snapshotFile);
        else if (std::strcmp(argv[i], "--scale") == 0) ok = value(scaleText);
        else if (std::strcmp(argv[i], "--keep-saved-state") == 0) keepSavedState = true;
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
    // Passed to the filesystem calls below so that a failure there sets this code instead of
    // throwing.
    std::error_code ec;
    // Both defaults follow the module's folder: "build/mod.so" gives "build/fs" and
    // "build/artwork". They are worked out after the loop so that --module counts wherever it
    // stands on the command line.
    if (hostFolder.empty()) hostFolder = (fs::path(modulePath).parent_path() / "fs").string();
    if (artworkFolder.empty()) artworkFolder = (fs::path(modulePath).parent_path() / "artwork").string();
    // Checked even when no snapshot was asked for, so a bad scale ends the program before folders
    // are made or a cockpit is set aside. Both limits are accepted.
    auto scale = platform::crt::parseStrictDecimal(scaleText);
    if (!scale || *scale < 0.05 || *scale > 8.0) {
        std::fprintf(stderr, "veltra-sim: --scale takes a number from 0.05 to 8\n");
        return 2;
    }
    fs::create_directories(hostFolder, ec);
    fs::create_directories(outFolder, ec);
    // The module is given whole paths: a relative host folder would not name its data file.
    if (fs::path(hostFolder).is_relative()) hostFolder = fs::absolute(hostFolder, ec).string();
    // A bare file name without a slash would make dlopen search the system's library paths; an
    // absolute path names the file itself.
    if (fs::path(modulePath).is_relative()) modulePath = fs::absolute(modulePath, ec).string();
    // The module builds its file names on the host folder with backslashes, which only an absolute folder takes.
    if (fs::path(hostFolder).is_relative()) hostFolder = fs::absolute(hostFolder, ec).string();

    // Put back after the module has unloaded and saved: declared before the host.
    std::optional<host::FreshCockpit> freshCockpit;
    // The optional stays empty with --keep-saved-state, so nothing is set aside or put back. A
    // problem is only reported here, and the run goes on.
    if (!keepSavedState) {
        freshCockpit.emplace(hostFolder);
        if (!freshCockpit->problem().empty()) std::cerr << "veltra-sim: " << freshCockpit->problem() << "\n";
    }
    host::HostOptions options;
    options.hostFolder = hostFolder;
    // The aircraft outlives the host, whose unload still delivers key events to it.
    host::flight::FlightSimulation aircraft;
    // Declared before the host, like the aircraft, so they are still alive while the host is
    // destroyed.
    host::GpsPlan gps;
    host::Traffic traffic;
    host::SimHost simulator(options);
    aircraft.attach(simulator);
    gps.attach(simulator);
    traffic.attach(simulator);
    // The scenario's own folder, handed to the runner as its base; it is empty when the scenario
    // was given as a bare file name.
    std::string base = fs::path(scenarioPath).parent_path().string();
    // The runner gets a function that opens the library, not an open binding, so the module is
    // loaded only when the runner calls for it. The path is captured by reference and has to
    // outlive the runner.
    host::ScenarioRunner runner(
        simulator, [&] { return host::ModuleBinding::openLibrary(modulePath); }, base, std::cout);
    runner.setFlight(&aircraft);
    runner.setGps(&gps);
    runner.setTraffic(&traffic);
    runner.setOutputFolder(outFolder);
    runner.setArtworkFolder(artworkFolder);
    std::cout << "veltra-sim: scenario " << scenarioPath << ", module " << modulePath << "\n";
    bool ok = runner.runFile(scenarioPath);
    // Taken before the unload below, since the picture needs the module loaded. A snapshot that
    // cannot be written is reported but leaves the exit code as it is.
    if (ok && !snapshotFile.empty()) {
        // "out" and "a.png" give "out/a.png"; an absolute snapshot path replaces the output folder
        // altogether.
        std::string path = (fs::path(outFolder) / snapshotFile).string();
        host::ArtworkStore artwork(artworkFolder);
        if (simulator.loaded() && host::writeContactSheet(simulator, artwork, path, *scale)) {
            std::cout << "veltra-sim: snapshot " << path << "\n";
        } else {
            std::cerr << "veltra-sim: no snapshot written (is the module still loaded at the end?)\n";
        }
    }
    // Unloaded on success and failure alike, while the aircraft, the other attached objects and
    // the runner still exist.
    simulator.unload();
    if (!ok) {
        std::cerr << "veltra-sim: " << runner.error() << "\n";
        return 1;
    }
    // Counted apart from the result of the run: a scenario can reach its end and still fail here.
    if (runner.failedExpectations() > 0) {
        std::cerr << "veltra-sim: " << runner.failedExpectations() << " expectations failed\n";
        return 1;
    }
    std::cout << "veltra-sim: scenario done\n";
    return 0;
}
