#pragma once
// The warning engine and the aircraft-systems object derived from it.

#include "display/ecam_message.h"

class EcamWarnings {
public:
    EcamWarnings();
    virtual ~EcamWarnings() = default;
    virtual void update();
    // Electrical power on the aircraft: APU generator, an engine generator,
    // the battery master or external power.
    virtual int isPowered();
    virtual int isFacEngaged() = 0;

    // Every engine of the host's engine count turns / none turns; with no
    // engines both hold. Recomputed by every update.
    void updateEngineRunFlags();
    int areAllEnginesRunning() const { return allEnginesRunning_; }
    int areAllEnginesStopped() const { return allEnginesStopped_; }

    // The IRS alignment memo: minutes left, shown as "IRS IN ALIGN %d MIN"
    // up to 7 and "IRS IN ALIGN > 7 MIN" above.
    void setIrsAlignMinutes(int minutes);
    const EcamMessage& getIrsAlignMemo() const { return irsAlignMemo_; }
    EcamMessage& getIrsAlignMemo() { return irsAlignMemo_; }   // the E/WD list marks it listed or cleared

    // Overhead switches kept by the cockpit snapshot.
    static constexpr int kCabinSignPositions = 3;
    static constexpr int kStrobePositions = 3;   // OFF, AUTO, ON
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
    // The overhead bleed controls the engine start reads: the cross-bleed
    // selector (0 shut, 1 auto, 2 open) and each engine's bleed pushbutton.
    int getCrossBleedSelector() const { return crossBleed_; }
    void setCrossBleedSelector(int position) { crossBleed_ = position < 0 ? 0 : (position > 2 ? 2 : position); }
    int getEngineBleedSwitch(int engine) const { return engine == 0 || engine == 1 ? engineBleed_[engine] : 0; }
    void setEngineBleedSwitch(int engine, int on) {
        if (engine == 0 || engine == 1) engineBleed_[engine] = on != 0 ? 1 : 0;
    }
    int getHotAirSwitch() const { return hotAir_; }
    void setHotAirSwitch(int on) { hotAir_ = on; }

private:
    int allEnginesRunning_ = 0;
    int allEnginesStopped_ = 0;
    EcamMessage irsAlignMemo_;
    int seatBelts_ = 0;
    int noSmoking_ = 0;
    int strobe_ = 0;
    int battery_[2] = {0, 0};
    int externalPower_ = 0;
    int hydPump_[3] = {1, 1, 1};
    int yellowElecPump_ = 0;
    int ptu_ = 1;
    int hotAir_ = 1;
    int crossBleed_ = 1;
    int engineBleed_[2] = {1, 1};
    bool coldAndDark_ = false;
};

class AircraftSystems : public EcamWarnings {
public:
    AircraftSystems();

    // The flight augmentation computer pushbuttons (index 0 FAC 1, 1 FAC 2); 1 = on.
    // Other indexes read off and store nothing.
    int isFacOn(int index) const { return index == 0 || index == 1 ? fac_[index] : 0; }
    void setFac(int index, int on) {
        if (index == 0 || index == 1) fac_[index] = on;
    }
    // FAC 1 or FAC 2 on.
    int isFacEngaged() override { return fac_[0] != 0 || fac_[1] != 0 ? 1 : 0; }

private:
    int fac_[2] = {1, 1};
};

// Allocates the aircraft-systems object; null when the allocation fails.
AircraftSystems* createAircraftSystems();
