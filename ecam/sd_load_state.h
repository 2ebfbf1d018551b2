#pragma once
// What the system display keeps for a whole module load rather than per
// display object: whether the saved brightness was taken, the page and the
// autobrake setting the last update saw, and the permanent data strip's
// places, fixed on its first draw. Each load (and each test, through
// resetModuleLoad) starts from these values.

struct SdLoadState {
    bool savedBrightnessTaken = false;
    int previousPage = 0;
    int previousAutobrake = 1;   // off
    bool stripPlaced = false;
    float upperRow = 0, lowerRow = 0, grossWeightX = 0;
};

SdLoadState& sdLoadState();
