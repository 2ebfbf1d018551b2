#include "platform/crt/crt_rand.h"

#include <atomic>

namespace platform::crt {

namespace {
// The runtime starts as if seeded with 1.
std::atomic<unsigned> state{1};
}  // namespace

int rand() {
    unsigned s = state.load(std::memory_order_relaxed) * 214013u + 2531011u;
    state.store(s, std::memory_order_relaxed);
    return static_cast<int>((s >> 16) & 0x7FFF);
}

void srand(unsigned seed) { state.store(seed, std::memory_order_relaxed); }

}  // namespace platform::crt
