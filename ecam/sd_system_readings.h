#pragma once
// What the APU, ELEC, HYD, CAB PRESS, BLEED and COND pages read of the
// aircraft, one record per page, taken once per draw. The display fills them
// from the live objects of the shared block; a test gives its own.

// The auxiliary power unit.
struct SdApuReadings {
    bool available = false;
    bool generatorOn = false;
    double generatorLoad = 0;   // percent
    bool bleedOn = false;
    bool fuelValveOpen = false;
    double n = 0;               // percent
    double egt = 0;             // degrees C
    double egtLimit = 0;        // degrees C
};

// The electrical network's sources.
struct SdElecReadings {
    bool engineTurning[2] = {false, false};
    bool generatorSwitch[2] = {false, false};
    bool apuGeneratorOn = false;   // available and switched on
    double apuGeneratorLoad = 0;
    bool externalPower = false;
    double batteryVoltage[2] = {0, 0};
    double idgTemperature[2] = {0, 0};   // degrees C
};

// The cabin pressurisation.
struct SdPressReadings {
    bool hasLandingElevation = false;
    double landingElevation = 0;        // feet
    double differentialPressure = 0;    // psi
    double cabinRate = 0;               // feet per minute
    double cabinAltitude = 0;           // feet
    bool onGround = true;
    int fadecMode = 0;                  // 4 FLX and above
    int packSwitch[2] = {0, 0};
};

// The three hydraulic systems GREEN, BLUE and YELLOW.
struct SdHydReadings {
    double quantity[3] = {0, 0, 0};   // reservoir contents
    double capacity[3] = {0, 0, 0};
    double pressure[3] = {0, 0, 0};   // psi
    int pumpSwitch[3] = {0, 0, 0};
    int ptuSwitch = 0;
    int ptuDirection = 0;             // 1 yellow drives green, 2 green drives yellow
    int yellowElecPumpSwitch = 0;
    double yellowElecPressure = 0;    // psi, the host's own
    int engineCount = 0;
    double engineN2[2] = {0, 0};
};

// The bleed-air system's valves and the engines' spool speeds.
struct SdBleedReadings {
    bool apuBleedOn = false;
    int crossBleedSelector = 1;           // 0 shut, 1 auto, 2 open
    int engineBleedSwitch[2] = {0, 0};
    bool groundAirConnected = false;
    bool wingAntiIce = false;
    double hpValveState[2] = {0, 0};      // 1 open
    double engineN2[2] = {0, 0};
};

// The air conditioning of the three cabin zones.
struct SdCondReadings {
    bool hotAir = false;
    double zoneTemperature[3] = {24, 24, 24};   // cockpit, forward, aft cabin; degrees C
};

// What the update copied for the page shown, under the scene lock, so that a
// draw on the render thread never reads the live objects.
struct SdSystemReadings {
    SdApuReadings apu;
    SdElecReadings elec;
    SdHydReadings hyd;
    SdPressReadings press;
    SdBleedReadings bleed;
    SdCondReadings cond;
};
