#pragma once
// The spine of the module: start on the first connect of a forwarding gauge,
// one simulation step per change of the host's simulation time, stop when the
// last forwarding gauge disconnects.
#include <cstdint>

#include "platform/gauge/gauge_header.h"

class FuelSystem;

// The spine's part of every forwarding gauge's callback, with the host's
// arguments; installed as the gauges' service handler (frame/base/gauge_service.h).
void runGaugeService(platform::gauge::GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra);

void initModule();
void createSoundManager();
void createMainObjects();
void shutdownModule();

// The host key-event hook.
std::int32_t onHostKeyEvent(std::uint32_t event, std::int32_t value, void* userData);

// The 5-second FMGC tick: the two prediction passes, only while airborne.
void updateFmgcPredictions();

// The host's panel window that shows the MCDU for the hardware.
constexpr std::int32_t kMcduHardwareWindow = 9992;
