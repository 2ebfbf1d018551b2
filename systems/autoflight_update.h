#pragma once
// What the autoflight's per-frame update remembers from one step to the next.

struct AutoflightFrameState {
    bool firstFrameDone = false;
    bool takeoffModesArmed = false;
    bool flightDirectorsInitialised = false;
    int previousAltitude = 0;
    int previousOnGround = 0;
    bool takeoffDataCaptured = false;
    bool takeoffTrimSent = false;
    bool altitudeAlertPlayed = false;
    int previousVerticalDeviation = 0;
    double touchdownTime = 0.0;   // simulation time of the last touchdown, 0 airborne
    bool elevatorReleased = false;
    bool groundHeightWritten = false;
    int trimVariableId = 0;
    int modeVariableIds[7] = {};              // the published modes' named variables
    int publishedModes[7] = {-1, -1, -1, -1, -1, -1, -1};
    // The fix sequenced last whose floor the descent keeps until abeam it: its index, the
    // least distance to it so far (NM) and whether the aircraft has passed it.
    int floorFixIndex = -1;
    double floorFixDistance = 0.0;
    bool floorFixPassed = false;
};

// The pitch-trim indicator's value for a host trim percent: -100..0..100 maps
// to 0..22.86..100, the trim wheel's unequal travel either side of neutral.
double elevatorTrimIndicator(double trimPercent);
