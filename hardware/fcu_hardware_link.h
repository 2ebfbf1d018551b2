#pragma once
// The serial link to a hardware flight control unit.

class FcuHardwareLink {
public:
    explicit FcuHardwareLink(int comPort);
    void update();
    void stop();
    // Asks for a push of the lamps (1) or the display windows (2) to the unit.
    void markDirty(int bits) { dirty_ |= bits; }
    int dirtyBits() const { return dirty_; }

private:
    int comPort_;
    int dirty_ = 0;
};

// The bits of markDirty.
inline constexpr int kFcuLampsDirty = 1;
inline constexpr int kFcuWindowsDirty = 2;

// Marks the hardware unit's lamps or windows for the next push; nothing while
// the link is not configured or not created. True when the unit was marked.
bool markFcuHardwareDirty(int bits);

// The "CPFlightCOMPort" value kept by the link code; the link counts as configured when non-zero.
void setFcuComPort(int port);
int getFcuComPort();
