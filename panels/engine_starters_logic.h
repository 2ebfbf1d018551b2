#pragma once
// The engine starters panel: the engine mode selector (2 = start), the two
// engine master switches, and the start sequencing the spine runs on every
// panel service: bleed air from the APU or through an open cross-bleed from a
// running engine, one engine at a time.
#include <cstdint>

inline constexpr std::uint32_t kEventEngineMaster1 = 65987;   // engine 2: 65992
inline constexpr std::uint32_t kEventStarter = 66300;         // + engine
inline constexpr std::uint32_t kEventEndOfStart = 65983;      // + 5 x engine

void updateEngineStart();

namespace engine_starters {

int getIgnitionSwitch();          // 0..2
int getMasterSwitch(int engine);  // 0/1; engines 0 and 1
// The start-running flag of each engine that the engine and warning display shows.
int getEngineStartFlag(int engine);
void setEngineStartFlag(int engine, int on);

void stepSelector(int direction);
void setMaster(int engine, int on);
// Named-variable setters: the selector moves one step toward the target per call.
void setIgnitionSwitch(int target);
void setLeftEngineStarter(int on);
void setRightEngineStarter(int on);
void publishEngineStarterVariables();
// Each master := the host's combustion flag (the thrust levers' first frame).
void syncEngineMastersFromHost();
// Cold and dark: masters off.
void resetEngineStarters();
void runStartSequence();

}  // namespace engine_starters
