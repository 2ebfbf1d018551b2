#pragma once
// The host-variable layer: the host's simulation state read once per frame
// through the module-variable table, with converted and derived values, the
// switches the module keeps beside them, and the links to the host's own
// internals found on the first refresh. Reading goes through the getters,
// writing through host key events (sim_vars_writers.h).
#include <cstddef>
#include <cstdint>

#include "frame/base/bcd_encoding.h"
#include "frame/base/sim_vars_getters.h"
#include "frame/base/sim_vars_writers.h"

namespace SimVars {

// The System gauge's refresh, run on every panel service but pre-install, connect and disconnect.
void simFrameUpdate();
// Looks up every token and aircraft variable, converts them and ends with the derived values.
void readSimVariables();
// Drift, track, flight-path angle, speed trend and prediction, brake and fuel
// temperatures, resume timer, computed EPR.
void updateDerivedValues(int firstRefresh);
// The per-engine scatter factors, drawn from the module's generator seeded
// with `seed`, engine by engine; the first refresh seeds with the current time.
void drawScatterFactors(unsigned seed);

// Module state kept in the layer.
void setEngineModeSelector(int position);   // 0..2
void setSeatBeltSign(int lit);
void setNoSmokingSign(int lit);
void setUserExperience(int level);
void setSpeedPredictionFactor(double factor);
void setSpeedTrendGain(double gain);
void setEprConversionRange(double n1Low, double n1High, double eprLow, double eprHigh);
// The on-ground height of the aircraft's reference point: an airliner's lies
// a few metres up; a value outside 0..50 m (or not a number) is refused and
// the last good one kept.
constexpr double kMaxGroundReferenceHeight = 50.0;
void setGroundReferenceHeight(double metres);
// The host has no APU; the module's own gives the APU speed (%) and EGT (deg C) their source.
void setApuReadings(double n, double egtCelsius);

// The host's internals: null, 0 or nothing while the host has none.
void* getHostMainWindow();
void* getSimInternalData();
// The fields of the host's internals, inside the extent the host version gives
// them (kSimInternalDataSize bytes): a field that would reach past it, or no
// block at all, reads false and leaves `out` alone, and writes nothing.
inline constexpr std::size_t kSimInternalDataSize = 0x15E7;
bool readSimInternal(std::size_t offset, void* out, std::size_t size);
bool writeSimInternal(std::size_t offset, const void* value, std::size_t size);
int getSimYawDamperWord();
void setSimYawDamperWord(int word);
void setSimAutopilotBankLimit(float radians);

// The display family's power test: re-reads the battery master now.
int isDisplayPowered();
// The host's battery master read now, not from the frame's cache (the start-up restores).
int readBatteryMasterNow();
// Either brake above 4000 on the ground faster than 30 kt: the pilot is braking.
int isManualBrakingAbove30Knots();

}  // namespace SimVars
