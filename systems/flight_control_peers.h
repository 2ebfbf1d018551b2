#pragma once
// What the flaps and speed brake and the fly-by-wire laws need from the
// objects around them: the thrust levers, the autoflight logic, the FMGC's
// speeds, the warning engine and the gated sender of continuous outputs.
// Both models reach those objects only through this interface, so the
// answers can come from the real owners or, in tests, from a fake.
#include <cstdint>

class FlightControlPeers {
public:
    virtual ~FlightControlPeers() = default;

    // Thrust levers: 0 when any engine is in reverse, else the highest FADEC
    // mode (1 idle .. 6 TOGA).
    virtual int thrustLeverMode();
    virtual bool isAlphaFloorOrTogaLock();
    virtual void triggerAlphaFloor();
    virtual void endAlphaFloor();

    // Autoflight.
    virtual void disengageAutopilot();
    virtual bool isAutolandWithAutopilot();

    // FMGC speeds in knots: the stall speed of the present configuration and
    // weight, and the manoeuvring speed (-1 without an engaged FAC).
    virtual double stallSpeed();
    virtual double maneuveringSpeed();
    virtual bool isNextLegHold();

    // Warning engine and flight-control computers.
    virtual bool isAnyFacEngaged();
    virtual bool areAllEnginesStopped();

    // Continuous control outputs (surfaces) go through the gated sender,
    // which drops them for a moment after the pilot's autopilot keys.
    virtual void sendGatedKeyEvent(std::uint32_t event, std::int32_t value);
};

// The module's own answers, from the objects of the shared block and the host variables.
FlightControlPeers& builtInFlightControlPeers();
