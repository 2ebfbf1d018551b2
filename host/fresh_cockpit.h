#pragma once
// A scenario flies the cockpit as freshly installed: the module's settings
// file and its FMGC folder (the saved cockpit, the FMGC's state, company
// routes, winds) are set aside beside themselves for the run and put back
// when it ends, so a run neither starts from the last one's state nor leaves
// its own behind. A run cut off before it could put them back leaves them
// set aside; the next one puts them back first, so nothing saved is lost.
#include <filesystem>
#include <string>
#include <vector>

namespace host {

class FreshCockpit {
public:
    explicit FreshCockpit(const std::string& hostFolder);
    FreshCockpit(const FreshCockpit&) = delete;
    FreshCockpit& operator=(const FreshCockpit&) = delete;
    ~FreshCockpit();

    // What could not be set aside (a file or folder kept from renaming), empty when all went well.
    const std::string& problem() const { return problem_; }

    // The name an entry is set aside under.
    static std::filesystem::path asideOf(const std::filesystem::path& entry);

private:
    std::vector<std::filesystem::path> entries_;
    std::string problem_;
};

}  // namespace host
