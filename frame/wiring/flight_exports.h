#pragma once
// Functions the configuration program and outside readers (a head-up-display
// program, companion gauges) call to act on the simulated aircraft and read
// its state, and the three records they read.
//
// The records cross the module boundary, so their layouts are fixed: 32-bit
// little-endian integers and floats, 64-bit doubles, packed on 4 bytes (the
// HUD record has doubles at offsets that are not multiples of 8). Each record
// lives for the module load; every call refills it and returns the same
// pointer.
//
// Pointer fields: the extended record hands out nine object pointers from
// offset 32. On a 32-bit build they are 4 bytes each and the record is 68
// bytes; on this 64-bit build they are 8 bytes each and the record is 104
// bytes. Offsets 0 to 31 are the same on both. A reader built for the 32-bit
// layout must not read past offset 31 of this build's record.
#include <cstddef>
#include <cstdint>
#include <functional>

#pragma pack(push, 4)

struct InternalDataRecord {
    std::int32_t apuAvailable;         //  0
    std::int32_t fadecMode;            //  4: 0 reverse, 1 idle, 2 manual, 3 CL, 4 FLX, 5 MCT, 6 TOGA
    std::int32_t tcasMode;             //  8
    std::int32_t baroStandard;         // 12
    std::int32_t transitionAltitude;   // 16: feet
    std::int32_t irsAlignment;         // 20: 0 not aligned, 1 aligning, 2 aligned
    std::int32_t engineModeSelector;   // 24: 0..2
    std::int32_t seatBeltSign;         // 28
    std::int32_t noSmokingSign;        // 32
    std::int32_t gpwsAlerts[4];        // 36: sink rate, too low gear, too low flaps, too low terrain
    std::int32_t cautionCount;         // 52
    std::int32_t warningCount;         // 56
};
static_assert(sizeof(InternalDataRecord) == 60);
static_assert(offsetof(InternalDataRecord, gpwsAlerts) == 36 && offsetof(InternalDataRecord, warningCount) == 56);

struct HudDataRecord {
    std::int32_t powered;                  //   0
    std::int32_t irsAligned;               //   4
    std::int32_t fmaCodes[12];             //   8: the PFD's words 0, 1, 2, 4..11, 3
    std::int32_t flexTemperature;          //  56
    std::int32_t selectedTrack;            //  60
    float selectedFpa;                     //  64: degrees
    std::int32_t decisionHeight;           //  68: feet, -1 none
    std::int32_t minimumDescentAltitude;   //  72: feet, -1 none
    std::int32_t autothrust;               //  76
    std::int32_t radioAltitude;            //  80: feet
    double track;                          //  84: degrees
    float flightPathAngle;                 //  92: radians, 0 on the ground
    std::int32_t autothrustSpeedTarget;    //  96
    std::int32_t selectedAltitude;         // 100
    float baroSetting;                     // 104: 0 when STD, else hPa or inHg
    std::int32_t flapConfiguration;        // 108: 0..5
    float fSpeed;                          // 112: -1 without an engaged FAC
    float sSpeed;                          // 116
    float greenDotSpeed;                   // 120
    float nextConfigMaxSpeed;              // 124
    std::int32_t lowestSelectableSpeed;    // 128
    float stallSpeed;                      // 132
    float stallSpeed85;                    // 136: stall speed x 0.85
    float maxSpeed;                        // 140
    std::int32_t predictedAirspeed;        // 144
    float flightDirectorBars[3];           // 148
    std::int32_t verticalDeviation;        // 160: feet
    std::int32_t lowerSpeedMargin;         // 164: -1 none
    std::int32_t upperSpeedMargin;         // 168: -1 none
    double glideSlopeAngle;                // 172: always -3.0, the nominal glide path in degrees
    std::int32_t lsSwitch;                 // 180
    double runwayLatitude;                 // 184: degrees
    double runwayLongitude;                // 192
    double runwayElevation;                // 200: feet
    double runwayTrueHeading;              // 208: degrees
    double runwayWidth;                    // 216
    double runwayLength;                   // 224: -1.0 without an arrival runway (184-223 then keep their values)
};
static_assert(sizeof(HudDataRecord) == 232);
static_assert(offsetof(HudDataRecord, track) == 84 && offsetof(HudDataRecord, glideSlopeAngle) == 172 &&
              offsetof(HudDataRecord, runwayLatitude) == 184 && offsetof(HudDataRecord, runwayLength) == 224);

struct ExtendedDataRecord {
    std::int32_t v1;                       //  0: knots
    std::int32_t vr;                       //  4
    std::int32_t v2;                       //  8
    std::int32_t reductionAltitude;        // 12: feet
    std::int32_t accelerationAltitude;     // 16: feet
    std::int32_t fmsFlightPhase;           // 20
    std::uint8_t takeoffConfigTested;      // 24: set by every T.O CONFIG test on the ground, never cleared
    std::uint8_t managedNav;               // 25
    std::uint8_t lsSwitch;                 // 26
    std::uint8_t unused;                   // 27: never written
    std::int32_t fpaMode;                  // 28
    // From offset 32: pointer-sized (see the head of this file).
    void* fmgc;
    void* mcduDisplay;                     // null while the MCDU gauge has not made its display
    void* autoflightLogic;
    void* engineControl;
    void* aircraftSystems;
    void* fbwControlLaws;
    void* gpwsCallouts;
    void* sdPageSelector;
    void* aircraftState;
};
static_assert(offsetof(ExtendedDataRecord, takeoffConfigTested) == 24 && offsetof(ExtendedDataRecord, fpaMode) == 28);
static_assert(offsetof(ExtendedDataRecord, fmgc) == 32 && offsetof(ExtendedDataRecord, aircraftState) == 32 + 8 * sizeof(void*));
static_assert(sizeof(ExtendedDataRecord) == 32 + 9 * sizeof(void*));
static_assert(sizeof(void*) != 4 || sizeof(ExtendedDataRecord) == 68);

#pragma pack(pop)

// What the records read from parts of the cockpit that are wired in from
// outside this folder. An empty hook reads as 0 (a null pointer); the FMGC
// save without its writer saves nothing and reports 0.
struct FlightDataSources {
    std::function<int()> tcasMode;
    std::function<void(std::int32_t (&alerts)[4])> gpwsAlerts;   // the latched GPWS alerts
    std::function<void()> resetGpwsAlerts;
    std::function<int()> cautionCount;
    std::function<int()> warningCount;
    std::function<void(std::int32_t (&codes)[12])> fmaCodes;     // in the record's order
    std::function<void(float (&bars)[3])> flightDirectorBars;    // of the PFD's last draw
    std::function<float()> pfdBaroSetting;                       // 0 when STD
    std::function<void*()> mcduDisplay;
    // Writes the FMGC's state sections into the flight file at the path; non-zero on success.
    std::function<int(const char* path)> saveFmgcState;
};
FlightDataSources& flightDataSources();

// Makes the extended record when there is none yet and marks the take-off
// configuration test in it; the record, or null when it cannot be made.
ExtendedDataRecord* setExtendedDataTakeoffConfigFlag();

extern "C" {
// Sets the aircraft cold and dark when it is parked: on the ground, parking
// brake set, below 1 kt. 1 when it was, 0 (and nothing changed) otherwise.
std::int32_t AircraftParked();
// Resets every display and the FMGC's flight data.
void ResetFlight();
// Saves the FMGC's state into the host flight just saved under that name,
// when the FMGC save mode is on. The name is a file name only; the file is
// either left as it was or replaced whole. 1 when saved, else 0.
std::int32_t FlightSaveNotify(const char* flightName);
// Runs a key command by id, without a value; ids outside 0..99 do nothing.
void SendCommand(std::int32_t commandId);
// Clears the latched GPWS alerts; returns 0.
std::int32_t ResetInternalData();
InternalDataRecord* GetInternalData();
HudDataRecord* GetHUDData();
ExtendedDataRecord* GetExtendedData();
}
