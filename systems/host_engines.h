#pragma once
// The host's engines as the module's systems count them.

// The host's engine count, kept to the four engines the variable layer knows.
int hostEngineCount();
// Whether any engine of that count has combustion.
bool anyEngineCombustion();
// Whether any engine's simulated generator voltage is above 13 V: its generator is on line.
bool anyEngineGeneratorOnLine();
