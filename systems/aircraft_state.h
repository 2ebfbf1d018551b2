#pragma once
// The aircraft-state chain: what the host does not model, stacked on one
// object. The cabin pressure model gives the base answers from the host; the
// cabin air systems add pressurisation, zone and generator-drive temperatures,
// the PTU's pushbutton and direction and ground power; the aircraft state adds
// the three hydraulic systems GREEN (0), BLUE (1) and YELLOW (2).

class CabinPressureModel {
public:
    virtual ~CabinPressureModel() = default;
    virtual void update() = 0;
    // Two reserved operations nothing calls.
    virtual int reservedOperation1() { return 0; }
    virtual int reservedOperation2() { return 0; }
    virtual double getCabinAltitude();
    virtual double getCabinRate();
    virtual double getDifferentialPressure();
    // The host's own hydraulic quantity (percent) and pressure (psi) of a system index.
    virtual double getHydraulicQuantity(int system);
    virtual double getHydraulicPressure(int system);
};

class CabinAirSystems : public CabinPressureModel {
public:
    enum PtuDirection : int { kPtuNone = 0, kPtuYellowDrivesGreen = 1, kPtuGreenDrivesYellow = 2 };
    static constexpr double kZoneStartTemperature = 24.0;

    CabinAirSystems();
    void update() override;

    double getCabinAltitude() override { return cabinAltitude_; }
    double getCabinRate() override { return cabinRate_; }
    double getDifferentialPressure() override { return differentialPressure_; }

    virtual int getPtuDirection() const { return ptuDirection_; }
    virtual void setPtuSwitch(int on) { ptuSwitch_ = on; }
    virtual int isGpuConnected() const { return groundPowerAvailable_; }
    virtual void setGpuConnected(int available) { groundPowerAvailable_ = available; }
    // Two settings the host needs from the cockpit, read from the settings at construction.
    virtual int getIrsAlignmentTime() const { return irsAlignmentTime_; }
    virtual void setIrsAlignmentTime(int time) { irsAlignmentTime_ = time; }
    virtual int getPushbackType() const { return pushbackType_; }
    virtual void setPushbackType(int type) { pushbackType_ = type; }
    // Zone targets in whole degrees C, from the overhead temperature selectors.
    virtual void setCockpitTargetTemperature(int celsius) { cockpitTarget_ = static_cast<float>(celsius); }
    virtual void setFwdCabinTargetTemperature(int celsius) { fwdCabinTarget_ = static_cast<float>(celsius); }
    virtual void setAftCabinTargetTemperature(int celsius) { aftCabinTarget_ = static_cast<float>(celsius); }
    virtual float getCockpitTemperature() const { return cockpit_; }
    virtual float getFwdCabinTemperature() const { return fwdCabin_; }
    virtual float getAftCabinTemperature() const { return aftCabin_; }
    // The generator drive temperature of an engine 0..3; other indexes read 0.
    virtual double getIdgTemperature(int engine) const;

    int getPtuSwitch() const { return ptuSwitch_; }

protected:
    int ptuDirection_ = kPtuNone;

private:
    void updatePressurisation();
    void updateGroundPower();
    void updateZoneTemperatures();
    void updateIdgTemperatures();

    int ptuSwitch_ = 0;
    double ptuThreshold_ = 500.0;
    int groundPowerAvailable_ = 0;
    int irsAlignmentTime_;
    int pushbackType_;
    float cockpit_ = kZoneStartTemperature, cockpitTarget_ = kZoneStartTemperature;
    float fwdCabin_ = kZoneStartTemperature, fwdCabinTarget_ = kZoneStartTemperature;
    float aftCabin_ = kZoneStartTemperature, aftCabinTarget_ = kZoneStartTemperature;
    double differentialPressure_ = 0.0;
    double cabinAltitude_ = 0.0;
    double cabinRate_ = 0.0;
    double idgTemperature_[4] = {0.0, 0.0, 0.0, 0.0};

    friend class AircraftState;
};

class AircraftState : public CabinAirSystems {
public:
    enum HydraulicSystem : int { kGreen = 0, kBlue = 1, kYellow = 2 };
    static constexpr double kMaxPressure = 3000.0;

    void update() override;

    // Modelled values per system; other indexes read 0.
    double getHydraulicQuantity(int system) override;
    // The modelled pressure, truncated to a multiple of 10 psi.
    double getHydraulicPressure(int system) override;
    virtual double getReservoirCapacity(int system) const;
    // No brake temperature is modelled: both sides read 0.
    int getBrakeTemperature(int side) const;

private:
    static bool valid(int system) { return system >= 0 && system < 3; }
    void updateGreen();
    void updateBlue();
    void updateYellow();
    void updatePtuDirection();

    double quantity_[3] = {0.0, 0.0, 0.0};
    double pressure_[3] = {0.0, 0.0, 0.0};
    double capacity_[3] = {14.5, 6.5, 12.5};
};

// Allocates the aircraft-state object; null when the allocation fails.
AircraftState* createAircraftState();
