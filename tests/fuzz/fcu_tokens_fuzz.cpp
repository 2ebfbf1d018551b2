// Bytes from the hardware FCU: the stream cut into tokens whatever its
// slicing, and each token read into its action, ready or not. A token never
// holds a NUL or outgrows the buffer, and an action stays within what the
// cockpit's commands take.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hardware/fcu_token.h"
#include "hardware/fcu_token_reader.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void check(const FcuTokenAction& a) {
    if (a.command < -1 || a.command > 99) std::abort();
    if (a.repeat < 1 || a.repeat > 9) std::abort();
    if (a.hasArgument && (!std::isfinite(a.argument) || a.command < 94)) std::abort();
    if (a.pendingRow) {
        const int limit = a.command == 94 ? fcu_limits::kEfisModes : a.command == 95 ? fcu_limits::kEfisRanges : 0;
        if (a.argument < 0 || a.argument >= limit) std::abort();
    }
    if (a.command == 98 && (a.argument < fcu_limits::kAltitudeLow || a.argument > fcu_limits::kAltitudeHigh)) std::abort();
    if (a.command == 99 && (a.argument < fcu_limits::kVerticalLow || a.argument > fcu_limits::kVerticalHigh)) std::abort();
}

}  // namespace

VELTRA_FUZZ_TARGET(fcu_tokens) {
    if (size == 0) return 0;
    // The first byte sets the size of the reads (1..20).
    const std::size_t slice = 1 + data[0] % FcuTokenReader::kReadBytes;
    FcuTokenReader reader;
    std::size_t at = 1;
    while (at < size) {
        const std::size_t n = std::min(slice, size - at);
        std::memcpy(reader.readSpace(), data + at, n);
        reader.commit(n);
        at += n;
        while (auto token = reader.next()) {
            if (token->find('\0') != std::string::npos || token->size() >= FcuTokenReader::kBufferBytes) std::abort();
            check(parseFcuToken(*token, false));
            check(parseFcuToken(*token, true));
        }
        if (reader.tailBytes() > static_cast<int>(FcuTokenReader::kBufferBytes)) std::abort();
    }
    // The whole input as one token too, NULs and all.
    check(parseFcuToken(veltra_fuzz::text(data, size), true));
    return 0;
}
