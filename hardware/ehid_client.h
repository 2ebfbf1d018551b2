#pragma once
// The TCP client to the local cockpit-hardware server.
#include "hardware/ehid_packet.h"

class EhidClient {
public:
    explicit EhidClient(int port);
    // 1 on success, 0 after a short send.
    int sendPacket(const EhidPacket& packet);
    void stop();

private:
    int port_;
};
