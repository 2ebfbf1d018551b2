#include "platform/win/beep.h"

#include <mutex>

namespace platform::win {

namespace {
std::mutex beepMutex;
std::vector<BeepRecord>& beepLog() {
    static std::vector<BeepRecord> log;
    return log;
}
// Nobody clears the log in a long run; keep it from growing without end.
constexpr std::size_t kMaxRecordedBeeps = 256;
}  // namespace

void beep(unsigned frequencyHz, unsigned durationMs) {
    std::lock_guard lock(beepMutex);
    auto& log = beepLog();
    if (log.size() >= kMaxRecordedBeeps) log.erase(log.begin());
    log.push_back({frequencyHz, durationMs});
}

std::vector<BeepRecord> recordedBeeps() {
    std::lock_guard lock(beepMutex);
    return beepLog();
}

void clearRecordedBeeps() {
    std::lock_guard lock(beepMutex);
    beepLog().clear();
}

}  // namespace platform::win
