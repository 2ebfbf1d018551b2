#pragma once
// Where a scenario's output files (logs, snapshots) go: inside its output
// folder and nowhere else, whatever the script names.
#include <string>

namespace host {

// `name` inside `folder`, or "" when the name would leave it: an absolute
// path, a ".." component, or no file name at all.
std::string scenarioOutputPath(const std::string& folder, const std::string& name);

}  // namespace host
