#pragma once
// The cockpit clock's own chronometer and the navigation chronometer whose
// elapsed time the displays read from the shared block (slots 31 and 32).
#include <cstddef>

namespace clock_panel {

// 0 reset, 1 running, 2 stopped.
int getClockChronoState();
void pressClockChrono();
// The clock chronometer's elapsed seconds (kept while stopped, 0 when reset).
double clockChronoElapsed();
// The chronometer window: seconds for the first minute, whole minutes after, modulo 100, "%02d".
void clockChronoText(char* out, std::size_t size);
void clockTimeText(char* out, std::size_t size);       // local "%02d:%02d"
void clockUtcHourText(char* out, std::size_t size);
void clockUtcMinuteText(char* out, std::size_t size);
// The chronometer hand: whole elapsed seconds modulo 60.
int clockChronoHand();

int getNavChronoState();
void pressNavChrono();
// Before each draw of the Chrono gauge: slot 31 follows while running; power loss resets.
void updateNavChrono();

}  // namespace clock_panel
