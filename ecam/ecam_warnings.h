#pragma once
// The warning engine and the aircraft-systems object derived from it.

class EcamWarnings {
public:
    virtual ~EcamWarnings() = default;
    virtual void update();
    virtual int isPowered();

    // Overhead switches kept by the cockpit snapshot.
    int getSeatBeltsSwitch() const { return seatBelts_; }   // 0 OFF, 1 AUTO, 2 ON
    void setSeatBeltsSwitch(int position) { seatBelts_ = position; }
    int getNoSmokingSwitch() const { return noSmoking_; }
    void setNoSmokingSwitch(int position) { noSmoking_ = position; }
    int getStrobeSwitch() const { return strobe_; }
    void setStrobeSwitch(int position) { strobe_ = position; }
    int isBatteryOn(int battery) const { return battery == 0 || battery == 1 ? battery_[battery] : 0; }
    void toggleBattery(int battery) {
        if (battery == 0 || battery == 1) battery_[battery] = !battery_[battery];
    }
    int getExternalPowerSwitch() const { return externalPower_; }
    void setExternalPowerSwitch(int on) { externalPower_ = on; }
    int getHydPumpSwitch(int system) const { return system >= 0 && system < 3 ? hydPump_[system] : 0; }
    void setHydPumpSwitch(int system, int on) {
        if (system >= 0 && system < 3) hydPump_[system] = on;
    }
    int getYellowElecPumpSwitch() const { return yellowElecPump_; }
    void setYellowElecPumpSwitch(int on) { yellowElecPump_ = on; }
    // Engines, generators, lights and switches off: the aircraft as left cold and dark.
    void setColdAndDark() { coldAndDark_ = true; }
    bool wasSetColdAndDark() const { return coldAndDark_; }
    int getPtuSwitch() const { return ptu_; }
    void setPtuSwitch(int on) { ptu_ = on; }

private:
    int seatBelts_ = 0;
    int noSmoking_ = 0;
    int strobe_ = 0;
    int battery_[2] = {0, 0};
    int externalPower_ = 0;
    int hydPump_[3] = {1, 1, 1};
    int yellowElecPump_ = 0;
    int ptu_ = 1;
    bool coldAndDark_ = false;
};

class AircraftSystems : public EcamWarnings {
public:
    AircraftSystems();
};

// Allocates the aircraft-systems object; null when the allocation fails.
AircraftSystems* createAircraftSystems();
