#pragma once
// The user's special folders, kept under the host's user folder
// (platform::gauge::userFolder()). Each is created when missing and returned
// as an absolute local path, which module paths may extend with backslashes.
#include <string>

namespace platform::win {

inline constexpr const char* kApplicationDataFolderName = "Application Data";
inline constexpr const char* kDocumentsFolderName = "My Documents";

// Empty when the folder cannot be made.
std::string applicationDataFolder();
std::string documentsFolder();

}  // namespace platform::win
