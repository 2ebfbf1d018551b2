#pragma once
// The aircraft-state chain: the cabin pressure model, the cabin air systems
// and the aircraft state stacked on one object.

class CabinPressureModel {
public:
    virtual ~CabinPressureModel() = default;
    virtual void update() = 0;
};

class CabinAirSystems : public CabinPressureModel {
public:
    CabinAirSystems();
    void update() override;

    // Two settings the host needs from the cockpit, read from the settings at construction.
    void setIrsAlignmentTime(int seconds) { irsAlignmentTime_ = seconds; }
    int getIrsAlignmentTime() const { return irsAlignmentTime_; }
    void setPushbackType(int type) { pushbackType_ = type; }
    int getPushbackType() const { return pushbackType_; }

private:
    int irsAlignmentTime_;
    int pushbackType_;
};

class AircraftState : public CabinAirSystems {
public:
    void update() override;

    // Ground power at the aircraft.
    void setGpuConnected(int connected) { gpuConnected_ = connected != 0; }
    int isGpuConnected() const { return gpuConnected_ ? 1 : 0; }

private:
    bool gpuConnected_ = false;
};

// Allocates the aircraft-state object; null when the allocation fails.
AircraftState* createAircraftState();
