#pragma once
// A host folder of its own for a test that runs the module as the main job
// does: the navigation database the build laid out, copied in, so the module
// starts without its missing-database warning and the test writes nothing
// into the build's host folder.
#include <filesystem>
#include <string>

#include "tests/platform/temp_folder.h"

class DatabaseHostFolder {
public:
    DatabaseHostFolder() {
        std::filesystem::create_directories(folder_ / "Lumavesta" / "Nd");
        std::filesystem::copy_file(VELTRA_BINARY_DIR "/fs/Lumavesta/Nd/nd.mdb", folder_ / "Lumavesta" / "Nd" / "nd.mdb");
    }
    std::string path() const { return folder_.path().string(); }

private:
    veltra_test::TempFolder folder_{"veltra-host-"};
};
