#pragma once
// Which page the system display shows. Every frame a fixed list of event
// rules is tried, each showing its page for a few seconds after its event
// (a door open, a flight-control input, a fuel switch, an engine start, an
// APU start); the last rule that applies wins, and with none the default page
// of the flight situation is shown. A page the pilot picks on the ECAM
// control panel holds until its key is pressed again; an event suspends it
// for the event's window, after which it comes back.
#include <limits>

class SdDisplay;

// What the rules read of the aircraft in one frame.
struct SdSelectorReadings {
    double now = 0.0;                 // host simulation seconds
    bool exitOpen = false;            // the main or the second exit
    int flightPhase = 0;
    int engineModeSelector = 0;       // 0 NORM
    bool apuStarting = false;
    bool onGround = true;
    bool allEnginesStopped = true;
    int altitude = 0;                 // barometric, feet
    int transitionAltitude = 18000;   // feet
};

class SdPageSelector {
public:
    // A time stamp no window reaches.
    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    static constexpr double kWheelWindow = 14.0;
    static constexpr double kEventWindow = 5.0;        // F/CTL, FUEL, APU
    static constexpr double kEngineStartWindow = 10.0;

    virtual ~SdPageSelector() = default;

    // The frame's selection; nothing while there is no system display.
    void update();
    // The pilot's page: shown at once, automatic selection suspended.
    void selectManualPage(int page);
    // Back to automatic selection from the next frame on.
    void clearManualPage();
    // The page the system display shows; 0 without one.
    int getCurrentPage() const;
    // 1 while the pilot's page is in force (its key is lit).
    int isManualSelection() const { return manualSelection_; }
    int getManualPage() const { return manualPage_; }

    // Events: each opens its page's window and suspends the pilot's page.
    // A flight-control input counts on the ground and in the approach phases only.
    void noteFlightControlInput();
    void noteFuelEvent();
    void noteApuEvent();
    void noteEngineStart(int starting);

    // The page of the flight situation, or the pilot's page when one is stored.
    int getDefaultPage(const SdSelectorReadings& r);

protected:
    // The aircraft and the display as the selector sees them; a test may give its own.
    virtual SdSelectorReadings readings() const;
    virtual SdDisplay* display() const;

private:
    void noteEvent(double& stamp);

    double wheelTime_ = 0.0;
    double flightControlTime_ = 0.0;
    double fuelTime_ = 0.0;
    double engineStartTime_ = kNever;
    double apuTime_ = kNever;
    int manualSelection_ = 0;
    int manualPage_ = 0;
};
