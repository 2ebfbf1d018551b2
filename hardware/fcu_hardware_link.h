#pragma once
// The serial link to a hardware flight control unit.

class FcuHardwareLink {
public:
    explicit FcuHardwareLink(int comPort);
    void update();
    void stop();

private:
    int comPort_;
};

// The "CPFlightCOMPort" value kept by the link code; the link counts as configured when non-zero.
void setFcuComPort(int port);
int getFcuComPort();
