#pragma once
// Copying a text into a caller's fixed buffer, the way every host read fills one.
#include <cstddef>
#include <string_view>

namespace platform::crt {

// Copies text into buffer of size bytes, cut to size - 1 and always
// terminated; returns the length copied. size must be at least 1.
std::size_t copyTerminated(std::string_view text, char* buffer, std::size_t size);

}  // namespace platform::crt
