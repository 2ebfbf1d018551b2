#pragma once
// The warning engine and the aircraft-systems object derived from it.

class EcamWarnings {
public:
    virtual ~EcamWarnings() = default;
    virtual void update();
    virtual int isPowered();
};

class AircraftSystems : public EcamWarnings {
public:
    AircraftSystems();
};

// Allocates the aircraft-systems object; null when the allocation fails.
AircraftSystems* createAircraftSystems();
