#pragma once
// The aircraft-state chain: the air systems and cabin models stacked on one object.

class AircraftState {
public:
    virtual ~AircraftState() = default;
    virtual void update();
};

// Allocates the aircraft-state object; null when the allocation fails.
AircraftState* createAircraftState();
