#pragma once
// Paths as the module writes them ("Lumavesta\\Veltra\\Prefs.cfg"): backslashes,
// relative to the host's folder, matched without regard to letter case the way
// the host's file system does. Mapped here onto local paths.
#include <string>
#include <string_view>

namespace platform::win {

// The local path for a module path. A relative path is taken from the host's
// folder (platform::gauge::hostFolder()); an absolute one ("/...") is kept.
// Each existing component is matched without regard to case; components that
// do not exist yet keep the spelling given, so a new file is created as named.
std::string hostPath(std::string_view modulePath);

// Whether a name is a file name alone: not empty, not "." or "..", without a
// slash, backslash or drive colon, so it cannot lead out of the folder it is
// looked up in.
bool isPlainFileName(std::string_view name);

// The folder part of a local path ("." when it has none).
std::string parentFolder(std::string_view localPath);

}  // namespace platform::win
