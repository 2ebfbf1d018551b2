#pragma once
// The module on the stand-in host with the default panel, as fuzz targets
// that drive it need it. A fuzz program keeps one session for all its inputs
// (a load per input would be far too slow) and gives each input the host's
// token values of the start; the normal test suite makes one per input so
// that no host outlives its test.
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "frame/base/module_load.h"
#include "frame/wiring/gauge_table.h"
#include "host/panel_description.h"
#include "host/popup_windows.h"
#include "host/scenario_input.h"
#include "host/sim_host.h"
#include "platform/crt/trace.h"
#include "tests/fuzz/fuzz_target.h"

namespace veltra_fuzz {

// What a target's host folder holds before the module loads: its own folder
// (so one target's settings never reach another's), the settings file, the
// host's registry of hardware and whether the offset memory is installed.
struct SessionSetup {
    SessionSetup(std::string folderName = "module", std::string prefsText = {}, std::string registryText = {},
                 bool withOffsetMemory = false)
        : folder(std::move(folderName)), prefs(std::move(prefsText)), registry(std::move(registryText)),
          offsetMemory(withOffsetMemory) {}
    std::string folder;
    std::string prefs;
    std::string registry;
    bool offsetMemory;
};

class ModuleSession {
public:
    explicit ModuleSession(const SessionSetup& setup = {}) {
        std::error_code ec;
        const std::string root = scratchPath(setup.folder);
        std::filesystem::create_directories(root + "/Lumavesta/Veltra/FMGC/T610", ec);
        if (!setup.prefs.empty()) writeScratch(root + "/Lumavesta/Veltra/Prefs.cfg", setup.prefs);
        if (!setup.registry.empty()) writeScratch(root + "/Registry.cfg", setup.registry);
        host::HostOptions options;
        options.hostFolder = root;
        options.offsetMemoryPresent = setup.offsetMemory;
        host_ = std::make_unique<host::SimHost>(options);
        host_->clock().set(36000.0);
        std::string error;
        auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
        loaded_ = panel && host_->load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel);
        // Without a navigation database the module warns and pauses at its
        // start; the warning is closed, as the pilot does, so that frames run.
        if (loaded_ && host_->popups().active()) host::clickPopupButton(*host_, "CLOSE");
        if (loaded_) host_->runFrames(2);
#ifdef VELTRA_FUZZ_PROGRAM
        // The gauges run every frame; the windows, most of a frame's cost, are
        // drawn only after an input of every eighth size (see with()): a
        // program tries many inputs a second, an input that finds a fault in
        // the drawing finds it again when it runs alone, and a mutation that
        // keeps the size keeps the drawing.
        if (loaded_) host_->setDrawInterval(std::numeric_limits<int>::max());
        if (loaded_) startTokens_ = host_->tokens();
#endif
    }
    ~ModuleSession() {
        if (loaded_) host_->unload();
    }
    bool loaded() const { return loaded_; }
    host::SimHost& host() { return *host_; }

    // The session an input runs in.
    template <typename Run>
    static void with(Run run) {
        with(SessionSetup{}, run);
    }
    template <typename Run>
    static void with(const SessionSetup& setup, Run run) {
#ifdef VELTRA_FUZZ_PROGRAM
        // The loader's line per data file would drown the fuzzer's own output.
        static const bool quiet = (platform::crt::setTraceSink([](const std::string&) {}), true);
        (void)quiet;
        static ModuleSession session(setup);   // one target per program
        if (!session.loaded()) return;
        // Each input starts from the host's values of the start, not from
        // those the inputs before it left; what one of a drawn size leaves is drawn.
        session.host().tokens().restore(session.startTokens_);
        run(session);
        if (programInputSize() % kDrawnSizes == 0) session.host().drawIfStale();
#else
        ModuleSession session(setup);
        if (session.loaded()) run(session);
#endif
    }
#ifdef VELTRA_FUZZ_PROGRAM
    static constexpr std::size_t kDrawnSizes = 8;
#endif
    // The module path of a file in this session's FMGC folder.
    static std::string fmgcFile(const std::string& name) { return "Lumavesta\\Veltra\\FMGC\\T610\\" + name; }

private:
    std::unique_ptr<host::SimHost> host_;
    bool loaded_ = false;
    host::TokenTable startTokens_;
};

}  // namespace veltra_fuzz
