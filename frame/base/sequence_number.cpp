/*
 * Numbers come from one atomic counter, so concurrent callers get distinct values until it wraps
 * or is reset.
 */
#include "frame/base/sequence_number.h"

#include <atomic>
#include <climits>

namespace {
std::atomic<int> counter{1};
}

void resetSequenceNumber() { counter.store(1); }

int nextSequenceNumber() {
    int value = counter.load();
    while (!counter.compare_exchange_weak(value, value == INT_MAX ? 1 : value + 1)) {
    }
    return value;
}
