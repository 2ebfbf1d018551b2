#pragma once
// The fuel system: the six pump pushbuttons turned into the host's engine
// tank selection once a second, the gravity-feed mark, the random loss of a
// gravity-fed side above a ceiling, and the fuel used per engine.
// Panel thread only.
#include <cstdint>

class FuelSystem {
public:
    // Host tank selectors.
    enum Selector : int { kOff = 0, kLeft = 2, kRight = 3, kCentre = 6, kSecondCentre = 7, kBoth = 16 };
    static constexpr std::uint32_t kSelectorEvent = 65962;
    static constexpr std::uint32_t kSecondSelectorEvent = 66523;
    static constexpr std::uint32_t kCrossfeedOpenEvent = 66595;

    FuelSystem();

    void setLeftPump1(int on);
    void setRightPump1(int on);
    void setCenterPump1(int on);
    void setLeftPump2(int on);
    void setRightPump2(int on);
    void setCenterPump2(int on);
    int isLeftPump1On() const { return leftPump1_; }
    int isRightPump1On() const { return rightPump1_; }
    int isCenterPump1On() const { return centerPump1_; }
    int isLeftPump2On() const { return leftPump2_; }
    int isRightPump2On() const { return rightPump2_; }
    int isCenterPump2On() const { return centerPump2_; }

    // Pounds used by an engine 0..3 (other indexes read 0).
    double getFuelUsed(int engine) const;
    void resetFuelUsed();
    // A main or centre tank above 0 lb without both its pumps on.
    int isAnyPumpOffWithFuel() const;

    // Chooses the feeding tank from the pumps and sends it; with notify the FUEL page shows.
    void selectTanks(int notify);
    void sendTankSelector(int selector);

    int getSelector() const { return selector_; }
    int isCentreFeeding() const { return centreFeeding_; }
    int isGravityFeeding() const { return gravityFeeding_; }
    int isLeftFeedLost() const { return leftFeedLost_; }
    int isRightFeedLost() const { return rightFeedLost_; }

private:
    friend void updateFuelSystem(FuelSystem* fuel);
    void setPump(int& pump, int on);
    int centreSelector() const;

    int selector_ = kOff;
    double fuelUsed_[4] = {0.0, 0.0, 0.0, 0.0};
    double lastFuelUsedTime_;
    bool fuelClockSeeded_ = false;   // the first update only notes the clock
    int leftPump1_ = 1, rightPump1_ = 1, centerPump1_ = 1, leftPump2_ = 1, rightPump2_ = 1, centerPump2_ = 1;
    int centreFeeding_ = 1;
    int gravityFeeding_ = 0;
    int leftFeedLost_ = 0, rightFeedLost_ = 0;
};

// Allocates and constructs the fuel system; null when the allocation fails.
FuelSystem* createFuelSystem();

// Once per new simulation time: the selection every second, the feed loss, the fuel used.
void updateFuelSystem(FuelSystem* fuel);

// The ceiling above which a gravity-fed side can lose its feed; drawn on the first update of the load.
double getGravityCeiling();
