#pragma once
// The host's registered interfaces as a gauge sees them: the object the
// panel-service lookup gives, whose third operation gives an interface by
// name, and the traffic interface with its operations at the positions the
// host defines them. The reserved operations hold those positions; nobody
// calls them. Neither has a virtual destructor, which would take positions of
// its own: the host owns the objects.
#include <cstdint>

namespace platform::gauge {

class HostInterfaceObject {
public:
    virtual void reserved1() = 0;
    virtual void reserved2() = 0;
    virtual void* interfaceByName(const char* name) = 0;   // 3rd

protected:
    ~HostInterfaceObject() = default;
};

class TrafficInterface {
public:
    virtual void reserved1() = 0;
    virtual void reserved2() = 0;
    virtual void reserved3() = 0;
    virtual void reserved4() = 0;
    virtual void reserved5() = 0;
    virtual void reserved6() = 0;
    virtual void reserved7() = 0;
    virtual void reserved8() = 0;
    virtual std::int32_t variableId(const char* name) = 0;   // 9th
    virtual std::int32_t unitId(const char* name) = 0;       // 10th
    // The objects within a radius of the user's aircraft (the user's excluded),
    // at most capacity of their ids into ids; returns how many.
    virtual std::int32_t objectsInRadius(double metres, std::int32_t capacity, std::uint32_t* ids) = 0;   // 11th
    virtual void reserved12() = 0;
    // One variable of one object in a unit; 1 when known.
    virtual std::int32_t value(std::uint32_t object, std::int32_t variable, std::int32_t unit, double* out,
                               std::int32_t index) = 0;   // 13th
    virtual void reserved14() = 0;
    virtual void reserved15() = 0;
    virtual std::int32_t derivedAltitudeFlag() = 0;   // 16th

protected:
    ~TrafficInterface() = default;
};

}  // namespace platform::gauge
