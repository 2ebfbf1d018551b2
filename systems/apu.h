#pragma once
// The auxiliary power unit the host aircraft lacks: master switch, start,
// spool-up to exactly 100 % and spool-down, exhaust gas temperature and its
// limit, generator load, fuel valve, generator and bleed pushbuttons, its fuel
// burn from the host's tanks and its start, run and shut-down sounds.
// Panel thread only.

class Apu {
public:
    // The random factor (0.9 to 1.1) and EGT target of this module load, drawn once.
    static double getRandomFactor();
    static double getEgtTarget();

    void setMasterSwitch(int on);
    int isMasterSwitchOn() const { return masterSwitch_; }
    // The START pushbutton; ignored while a shutdown runs.
    void requestStart();
    void shutDown();
    void setGeneratorSwitch(int on) { generatorSwitch_ = on; }
    // Only with electrical power: off always, on only while N is exactly 100.
    void setBleedSwitch(int on);

    // Once per new simulation time.
    void update();
    // On every panel service: the running sound follows N.
    void updateSound();

    int isAvailable() const { return n_ == 100.0 ? 1 : 0; }
    double getN() const { return n_; }
    double getEgt() const { return egt_; }
    double getEgtLimit() const { return egtLimit_; }
    double getGeneratorLoad() const { return generatorLoad_; }
    int isFuelValveOpen() const { return fuelValve_; }
    int isGeneratorOn() const { return generatorSwitch_; }
    int isBleedOn() const { return bleedSwitch_; }
    int isStarting() const { return starting_; }
    // Whether the last update found a fuel supply for the selected tank.
    bool hasFuelSupply() const { return fuelSupply_; }

private:
    void firstUpdate();
    void burnFuel();

    int masterSwitch_ = 0;
    double n_ = 0.0;
    double egt_ = 0.0;
    double egtLimit_ = 0.0;
    double generatorLoad_ = 0.0;
    int startRequest_ = 0;
    int shutdown_ = 0;
    int starting_ = 0;
    int stopping_ = 0;
    int fuelValve_ = 0;
    int generatorSwitch_ = 1;
    int bleedSwitch_ = 0;
    bool fuelSupply_ = true;
};
