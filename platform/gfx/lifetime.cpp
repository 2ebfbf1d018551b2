#include "platform/gfx/lifetime.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <mutex>

namespace platform::gfx {
namespace {

std::mutex gMutex;
int gCount = 0;
// Read on every call of every object, so it is an atomic rather than behind the lock.
std::atomic<std::uint64_t> gEpoch{0};  // the running period, 0 when stopped
std::uint64_t gLastEpoch = 0; // last epoch handed out
bool gFontconfigReady = false;

}  // namespace

StartupToken startup() {
  std::lock_guard lock(gMutex);
  if (gCount == 0) {
    if (!gFontconfigReady) gFontconfigReady = FcInit() == FcTrue;
    gEpoch.store(++gLastEpoch);
  }
  ++gCount;
  return static_cast<StartupToken>(gEpoch.load());
}

void shutdown(StartupToken token) {
  std::lock_guard lock(gMutex);
  // A token from an earlier period, or a shutdown without start-up, is ignored
  // so an unbalanced caller cannot stop the layer under everybody else.
  if (gCount == 0 || token != static_cast<StartupToken>(gEpoch.load())) return;
  if (--gCount == 0) gEpoch.store(0);
}

bool isStarted() {
  std::lock_guard lock(gMutex);
  return gCount > 0;
}

std::uint64_t currentEpoch() { return gEpoch.load(); }

}  // namespace platform::gfx
