/*
 * Copies what fits and terminates it: "ABCDE" into 4 bytes becomes "ABC" and returns 3.
 */
#include "platform/crt/bounded_copy.h"

#include <cstring>

namespace platform::crt {

std::size_t copyTerminated(std::string_view text, char* buffer, std::size_t size) {
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

}  // namespace platform::crt
