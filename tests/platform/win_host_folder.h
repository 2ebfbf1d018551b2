#pragma once
// A fresh host folder for one test: a temporary folder that the panel-service
// table names as the host's folder (and a "user" folder inside it as the
// user's), removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/gauge/panel_services.h"
#include "tests/platform/temp_folder.h"

namespace veltra_test {

class TempHostFolder {
public:
    TempHostFolder() {
        root_ = folder_.path().string();
        user_ = root_ + "/user";
        std::filesystem::create_directories(user_);
        current() = this;
        services_.hostFolder = [] { return current()->root_.c_str(); };
        services_.userFolder = [] { return current()->user_.c_str(); };
        saved_ = ImportTable.panels;
        install();
    }
    ~TempHostFolder() {
        ImportTable.panels = saved_;
        current() = nullptr;
    }
    TempHostFolder(const TempHostFolder&) = delete;
    TempHostFolder& operator=(const TempHostFolder&) = delete;

    // Names this folder in the panel-service table again, after a host that took the table over has gone.
    void install() { ImportTable.panels = {platform::gauge::kPanelServicesImportId, &services_}; }

    const std::string& root() const { return root_; }
    const std::string& user() const { return user_; }
    std::string local(const std::string& relative) const { return root_ + "/" + relative; }

    // Writes a file below the host folder (relative path with "/").
    void put(const std::string& relative, const std::string& content) const {
        std::filesystem::path p = local(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    std::string get(const std::string& relative) const {
        std::ifstream in(local(relative), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    static TempHostFolder*& current() {
        static TempHostFolder* c = nullptr;
        return c;
    }
    TempFolder folder_{"veltra-host-"};
    std::string root_, user_;
    platform::gauge::PanelServices services_{};
    platform::gauge::ImportEntry saved_{};
};

}  // namespace veltra_test
