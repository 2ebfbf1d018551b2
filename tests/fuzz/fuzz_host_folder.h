#pragma once
// A host folder of the fuzz program's own, named to the module through the
// panel-service table, with the navigation database's place in it.
#include <filesystem>
#include <string>

#include "platform/gauge/panel_services.h"
#include "tests/fuzz/fuzz_target.h"

namespace veltra_fuzz {

class FuzzHostFolder {
public:
    FuzzHostFolder() {
        root() = scratchPath("host");
        std::error_code ec;
        std::filesystem::create_directories(root() + "/Lumavesta/Nd", ec);
        services_.hostFolder = [] { return root().c_str(); };
        services_.userFolder = [] { return root().c_str(); };
        ImportTable.panels = {platform::gauge::kPanelServicesImportId, &services_};
    }
    static std::string& root() {
        static std::string path;
        return path;
    }
    std::string databasePath() const { return root() + "/Lumavesta/Nd/nd.mdb"; }

private:
    platform::gauge::PanelServices services_{};
};

}  // namespace veltra_fuzz
