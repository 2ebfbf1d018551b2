#pragma once
// The TCP client to the local cockpit-hardware server.
#include "hardware/ehid_packet.h"

class McduDisplay;

class EhidClient {
public:
    explicit EhidClient(int port);
    // 1 on success, 0 after a short send.
    int sendPacket(const EhidPacket& packet);
    void stop();
    // The MCDU display that key packets and the timer's draws go to; null for none.
    void setMcduDisplay(McduDisplay* display) { mcduDisplay_ = display; }
    McduDisplay* getMcduDisplay() const { return mcduDisplay_; }

private:
    int port_;
    McduDisplay* mcduDisplay_ = nullptr;
};
