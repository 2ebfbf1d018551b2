#pragma once
// A host folder of its own for a test that runs the module as the main job
// does: a copy of the host folder the build laid out (data file, navigation
// database, sounds), or of another installed one, without any saved
// settings, cockpit or FMGC state, so the module starts as freshly installed
// and the test writes nothing into the build's host folder.
#include <filesystem>
#include <string>
#include <system_error>

#include "host/sim_host.h"
#include "tests/platform/temp_folder.h"

class DatabaseHostFolder {
public:
    explicit DatabaseHostFolder(const std::string& installed = VELTRA_BINARY_DIR "/fs") {
        std::error_code ec;   // a missing or partial install gives a folder without what is missing
        std::filesystem::copy(installed, folder_.path(), std::filesystem::copy_options::recursive, ec);
        std::filesystem::remove_all(folder_.path() / "Lumavesta/Veltra/FMGC", ec);
        std::filesystem::remove(folder_.path() / "Lumavesta/Veltra/Prefs.cfg", ec);
    }
    std::string path() const { return folder_.path().string(); }
    host::HostOptions options() const {
        host::HostOptions options;
        options.hostFolder = path();
        return options;
    }

private:
    veltra_test::TempFolder folder_{"veltra-host-"};
};
