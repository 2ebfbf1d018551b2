#pragma once
// The host's engines as the module's systems count them.

// The host's engine count, kept to the four engines the variable layer knows.
int hostEngineCount();
// Whether any engine of that count has combustion.
bool anyEngineCombustion();
