#pragma once
// The system beep. There is no speaker to drive here: each beep is recorded
// (frequency and length) so that callers and tests can see it was sounded.
#include <vector>

namespace platform::win {

struct BeepRecord {
    unsigned frequencyHz;
    unsigned durationMs;
};

void beep(unsigned frequencyHz, unsigned durationMs);

// Beeps sounded since the last clear, oldest first.
std::vector<BeepRecord> recordedBeeps();
void clearRecordedBeeps();

}  // namespace platform::win
