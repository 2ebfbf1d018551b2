#pragma once
// The MCDU's part of the FMGC data file: the company-route name and flight
// number ("MCDU" section), the thrust reduction, acceleration and transition
// altitudes with their generated marks (in "FMGC", after the FMGC's keys),
// and the entered marks the restored FMGC data give the INIT and PERF pages.
// The MCDU owns these fields; it hands them to these functions when it saves
// and restores its state.
#include <functional>
#include <string>

class Fmgc;

struct McduStateFields {
    std::u16string companyRoute;
    bool companyRouteEntered = false;
    std::u16string flightNumber;
    bool flightNumberEntered = false;
    // INIT A.
    std::u16string fromTo;
    bool fromToEntered = false;
    double irsReferenceLatitude = 0.0, irsReferenceLongitude = 0.0;
    bool alignIrsOffered = false;
    // Entered marks of the INIT and PERF fields.
    bool v1Entered = false, vrEntered = false, v2Entered = false;
    bool transitionAltitudeEntered = false;
    bool flexTempEntered = false;
    bool mdaEntered = false, dhEntered = false;
    bool blockFuelEntered = false;
    // The INIT B block-fuel line shows "BLOCK" and takes the block-fuel entry.
    bool blockFuelLineShown = false;
    bool reductionAltitudeGenerated = true;
    bool accelerationAltitudeGenerated = true;
    // The display is to be switched fully on (power on, fade 1.0).
    bool displayFullyOn = false;
};

inline constexpr const char* kMcduSection = "MCDU";

// Adds the MCDU's keys to the file (the FMGC's own keys stay); false when nothing could be written.
bool saveMcduState(const char* path, const McduStateFields& fields, const Fmgc& fmgc);
// Reads them back into the fields and the FMGC; returns the IRS alignment state.
int restoreMcduState(const char* path, McduStateFields* fields, Fmgc& fmgc);

// The MCDU display's own state writer, set while the display exists: it calls
// saveMcduState with its fields. Without it nothing is written and there was
// nothing to write: true; false when the writer's save failed.
void setMcduStateWriter(std::function<bool(const char* path)> writer);
bool writeMcduStateThroughMcdu(const char* path);
