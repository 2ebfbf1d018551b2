#include "hardware/ehid_client.h"

EhidClient::EhidClient(int port) : port_(port) {}
int EhidClient::sendPacket(const EhidPacket&) { return 0; }
void EhidClient::stop() {}
