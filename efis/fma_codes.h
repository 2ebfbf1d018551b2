#pragma once
// The flight mode annunciator's texts by code, and the per-frame rule that
// turns the autoflight and thrust-lever state into the mode codes.
#include <array>

enum FmaCode : int {
    kFmaNone = 0,
    kFmaSpeed = 1, kFmaMach = 2, kFmaThrClb = 3, kFmaThrIdle = 4,
    kFmaThrLvr = 5, kFmaManFlx = 6, kFmaManMct = 7, kFmaThrMct = 8, kFmaManToga = 9, kFmaAlphaFloor = 10,
    kFmaTogaLk = 11,
    kFmaLvrAsym = 12, kFmaThrLk = 13, kFmaLvrClb = 14,
    kFmaLand = 15, kFmaFlare = 16, kFmaRollOut = 17,
    kFmaRwy = 18, kFmaRwyTrk = 19, kFmaGaTrk = 20, kFmaHdg = 21, kFmaTrk = 22, kFmaLocCapture = 23, kFmaLoc = 24,
    kFmaNav = 25,
    kFmaAlt = 26, kFmaAltCapture = 27, kFmaAltCrz = 28, kFmaAltCst = 29, kFmaVs = 30, kFmaFpa = 31, kFmaSrs = 32,
    kFmaExpClb = 33, kFmaExpDes = 34, kFmaOpClb = 35, kFmaOpDes = 36, kFmaClb = 37, kFmaDes = 38,
    kFmaGsCapture = 39, kFmaGs = 40,
    kFmaCat1 = 41, kFmaCat3 = 42, kFmaSingle = 43, kFmaDual = 44,
    kFmaDh = 45, kFmaMda = 46,
    kFmaAp1 = 47, kFmaAp2 = 48, kFmaAp1And2 = 49,
    kFmaCodeCount = 50,
};

// The code's text (the first line of a two-line A/THR text), "" for 0 and
// for numbers outside the table.
const char16_t* fmaText(int code);
// The second line of the "MAN" texts ("FLX", "MCT", "TOGA"), else "".
const char16_t* fmaSecondLine(int code);

// What the mode codes are made from, read once per frame.
struct FmaInputs {
    static constexpr int kEngines = 4;
    // Autoflight.
    int athrState = 0;              // 0 off, 1 armed, 2 active
    int speedMode = 0;              // 1 SPEED, 2 MACH, 3 THR CLB, 4 THR IDLE
    int managedSpeed = 0;
    int verticalMode = 0, armedVerticalMode = 0;
    int lateralMode = 0, armedLateralMode = 0;
    int expedite = 0, fpaMode = 0;
    int constraintAltitude = -1;
    int autolandStage = 0;
    // Thrust levers.
    int fadecMode = 0;              // highest detent, 0 with any lever in reverse
    int engineCount = 2;
    std::array<int, kEngines> engineFadecMode{};
    int alphaFloor = 0, togaLock = 0, thrustLock = 0;
    // Engines.
    int allEnginesRunning = 0, allEnginesStopped = 0;
    // Flight management and the host.
    int managedTargetMach = 0;
    int baroAltitude = 0;           // whole feet
    int reductionAltitude = 0, cruiseAltitude = 0;
    // What the strip shows besides the codes.
    int autopilotState = 0;         // 0 off, 1 AP1, 2 AP2, 3 both
    int flightDirectorOn = 0, fdResetInProgress = 0;
    int selectedVerticalSpeed = 0;
    float selectedFpa = 0;
    int flexTemperature = 0;
};

// The eight mode codes the annunciator's update keeps.
struct FmaModeCodes {
    int speed = 0, athr = 0, athrMessage = 0, autoland = 0;
    int vertical = 0, armedVertical = 0, lateral = 0, armedLateral = 0;
    bool operator==(const FmaModeCodes&) const = default;
};

// One frame of the update: the new codes from the inputs and the previous
// codes (an autoland keeps the vertical and lateral codes as they were).
FmaModeCodes computeFmaCodes(const FmaInputs& in, const FmaModeCodes& previous);
