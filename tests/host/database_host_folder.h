#pragma once
// A host folder of its own for a test that runs the module as the main job
// does: a copy of the host folder the build laid out (data file, navigation
// database, sounds) without any saved settings, cockpit or FMGC state, so the
// module starts as freshly installed and the test writes nothing into the
// build's host folder.
#include <filesystem>
#include <string>

#include "host/sim_host.h"
#include "tests/platform/temp_folder.h"

class DatabaseHostFolder {
public:
    DatabaseHostFolder() {
        std::filesystem::copy(VELTRA_BINARY_DIR "/fs", folder_.path(), std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(folder_.path() / "Lumavesta/Veltra/FMGC");
        std::filesystem::remove(folder_.path() / "Lumavesta/Veltra/Prefs.cfg");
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
