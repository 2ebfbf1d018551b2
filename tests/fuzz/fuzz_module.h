#pragma once
// The module on the stand-in host with the default panel, as fuzz targets
// that drive it need it. A fuzz program keeps one session for all its inputs
// (a load per input would be far too slow); the normal test suite makes one
// per input so that no host outlives its test.
#include <filesystem>
#include <memory>
#include <string>

#include "frame/base/module_load.h"
#include "frame/wiring/gauge_table.h"
#include "host/panel_description.h"
#include "host/sim_host.h"
#include "platform/crt/trace.h"
#include "tests/fuzz/fuzz_target.h"

namespace veltra_fuzz {

class ModuleSession {
public:
    ModuleSession() {
        std::error_code ec;
        std::filesystem::create_directories(scratchPath("module"), ec);
        host::HostOptions options;
        options.hostFolder = scratchPath("module");
        host_ = std::make_unique<host::SimHost>(options);
        host_->clock().set(36000.0);
        std::string error;
        auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
        loaded_ = panel && host_->load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel);
        if (loaded_) host_->runFrames(2);
    }
    ~ModuleSession() {
        if (loaded_) host_->unload();
    }
    bool loaded() const { return loaded_; }
    host::SimHost& host() { return *host_; }

    // The session an input runs in.
    template <typename Run>
    static void with(Run run) {
#ifdef VELTRA_FUZZ_PROGRAM
        // The loader's line per data file would drown the fuzzer's own output.
        static const bool quiet = (platform::crt::setTraceSink([](const std::string&) {}), true);
        (void)quiet;
        static ModuleSession session;
        if (session.loaded()) run(session);
#else
        ModuleSession session;
        if (session.loaded()) run(session);
#endif
    }

private:
    std::unique_ptr<host::SimHost> host_;
    bool loaded_ = false;
};

}  // namespace veltra_fuzz
