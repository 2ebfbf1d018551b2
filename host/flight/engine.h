#pragma once
// One turbofan of the stand-in aircraft: spool speeds with their lag, the
// starter and light-off, combustion, fuel flow, EGT and oil, reverser, thrust.
namespace host::flight {

struct EngineConditions {
    double throttle = 0.0;        // 0..16384 forward, down to -8192 in reverse
    bool starterEngaged = false;
    bool fuelAvailable = true;    // the selected tanks hold fuel and the fuel valve is open
    double altitudeFt = 0.0;
    double mach = 0.0;
    double densityRatio = 1.0;
    double ambientC = 15.0;
};

class Engine {
public:
    static constexpr double kMaxN1 = 102.0;
    static constexpr double kLightOffN2 = 20.0;
    static constexpr double kStarterN2 = 25.0;
    static constexpr double kMaxReverser = 0.9;
    static constexpr double kFlameOutDelay = 10.0;   // seconds without fuel

    // Static thrust at full N1 at sea level, N; calibrated with the thrust
    // exponent and the lapses against the performance tables (host/README.md).
    static constexpr double kMaxStaticThrust = 132000.0;
    static constexpr double kThrustExponent = 2.7;
    static constexpr double kDensityLapse = 0.42;
    // The lapse with Mach, a cubic in M: 0.86 of the static thrust at M 0.2,
    // 0.56 at M 0.45, then level and rising a little toward the cruise Mach.
    static constexpr double kMachLapseLinear = -0.0378;
    static constexpr double kMachLapseSquare = 4.8348;
    static constexpr double kMachLapseCube = 5.7287;
    static constexpr double kMachLapseTopMach = 0.72;

    static double idleN1(double altitudeFt) { return 23.5 + altitudeFt / 1500.0; }
    // The share of the static thrust left at a Mach number.
    static double machLapse(double mach);
    // Forward thrust of a burning engine, N: a power of N1, falling with the
    // air density and with Mach.
    static double grossThrust(double n1, double densityRatio, double mach);
    // The N1 that gives a thrust, kMaxN1 at most.
    static double n1ForThrust(double thrust, double densityRatio, double mach);
    // Fuel flow of a burning engine, pounds per hour.
    static double fuelFlow(double thrust, double mach);

    void step(double dt, const EngineConditions& conditions);

    // The end of a start: light-off when the core turns fast enough and fuel is there.
    bool lightOff(bool fuelAvailable);
    // Fuel shut off, or the flame lost (a flame-out): the spools run down, windmilling in flight.
    void cutOff();
    // Placed running at idle, or stopped and cold.
    void setRunning(double altitudeFt, double ambientC, double n1 = 0.0);   // n1 below idle: idle
    void setStopped(double ambientC);

    bool burning() const { return burning_; }
    bool starting() const { return starting_; }
    double n1() const { return n1_; }
    double n2() const { return n2_; }
    double thrust() const { return thrust_; }             // N, negative in reverse
    double fuelFlowLbPerHour() const { return fuelFlow_; }
    double egtC() const { return egt_; }
    double oilTempC() const { return oilTemp_; }
    double oilPressurePsi() const { return n2_ * 0.85; }
    double reverser() const { return reverser_; }
    double epr() const { return 1.0 + 0.6 * (n1_ / 100.0) * (n1_ / 100.0); }

private:
    bool burning_ = false;
    bool starting_ = false;
    double n1_ = 0.0, n2_ = 0.0;
    double lightOffN2_ = 0.0;
    double thrust_ = 0.0;
    double fuelFlow_ = 0.0;
    double egt_ = 15.0, oilTemp_ = 15.0;
    double reverser_ = 0.0;
    double starvedFor_ = 0.0;
};

}  // namespace host::flight
