/*
 * Compares texts byte by byte after folding A-Z; differing lengths settle the answer first.
 */
#include "platform/crt/ascii_case.h"

namespace platform::crt {

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace platform::crt
