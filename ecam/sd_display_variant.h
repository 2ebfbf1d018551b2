#pragma once
// The system display the gauge shows: the permanent data strip and the frames
// of the ENGINE, cruise, WHEEL, DOOR, FUEL and F/CTL pages, which decide what
// each of those pages shows and in which order it calls the shared parts,
// and the flight-control computers of the F/CTL page. It adds no data.
#include "ecam/sd_display.h"

class SdDisplayVariant : public SdDisplay {
public:
    ~SdDisplayVariant() override;

    void drawPermanentData() override;
    void drawEnginePage() override;
    void drawCruisePage() override;
    void drawWheelPage() override;
    void drawDoorPage() override;
    void drawFuelPage() override;
    void drawFlightControlsPage() override;
    virtual void drawFlightControlComputers();
};
