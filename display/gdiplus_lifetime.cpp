#include "display/gdiplus_lifetime.h"

#include <mutex>

#include "platform/gfx/lifetime.h"

namespace {
// Displays are made and destroyed on the panel thread, but tests and tools may
// do so elsewhere, so the count takes a lock anyway.
std::mutex gLock;
int gUsers = 0;
platform::gfx::StartupToken gToken = 0;
}  // namespace

void acquireGdiplus() {
    std::lock_guard lock(gLock);
    if (gUsers == 0) gToken = platform::gfx::startup();
    ++gUsers;
}

void releaseGdiplus() {
    std::lock_guard lock(gLock);
    // An unmatched release must not stop the layer under the displays that hold it.
    if (gUsers <= 0) return;
    if (--gUsers == 0) {
        platform::gfx::shutdown(gToken);
        gToken = 0;
    }
}

int gdiplusUsers() {
    std::lock_guard lock(gLock);
    return gUsers;
}
