#pragma once
// The registry, kept as a profile file in the host's folder: one section per
// key ("HKEY_CURRENT_USER\SOFTWARE\..."), one line per value. Key paths and
// value names match without regard to case, as in the registry.
#include <cstddef>
#include <optional>
#include <string>

namespace platform::win {

inline constexpr const char* kRegistryFileName = "Registry.cfg";

enum class RegistryRoot { CurrentUser, LocalMachine };

// The value's text, or none when the key or the value does not exist.
std::optional<std::string> readRegistryString(RegistryRoot root, const char* keyPath, const char* valueName);

// Into a caller buffer of size bytes, cut to size - 1 and terminated; the
// length copied, or -1 (buffer emptied) when the value does not exist.
long readRegistryString(RegistryRoot root, const char* keyPath, const char* valueName, char* buffer,
                        std::size_t size);

// The value read as a decimal integer; none when missing or not a number.
std::optional<long> readRegistryInt(RegistryRoot root, const char* keyPath, const char* valueName);

// Sets a value, creating the key; used by installers and tests.
bool writeRegistryString(RegistryRoot root, const char* keyPath, const char* valueName, const char* value);

}  // namespace platform::win
