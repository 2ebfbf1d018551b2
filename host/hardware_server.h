#pragma once
// The host's stand-in for the local cockpit-hardware server: it listens on
// 127.0.0.1, takes the module's connection, and plays the hardware MCDU (a
// 24 x 14 character screen kept from the escape-coded text it is sent), the
// RMP (thirteen lamps, two windows, two light levels) and the ECAM control
// panel (its light). It sends the hardware's key, knob and switch packets.
// Everything runs on the host's thread; `poll` takes what has arrived.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

class HardwareServer {
public:
    static constexpr int kColumns = 24, kRows = 14;

    HardwareServer();
    ~HardwareServer();
    HardwareServer(const HardwareServer&) = delete;
    HardwareServer& operator=(const HardwareServer&) = delete;

    bool listening() const { return listener_ >= 0; }
    int port() const { return port_; }
    bool connected() const { return peer_ >= 0; }

    // Takes a waiting connection and every byte that has arrived.
    void poll();
    // One value packet (message id 1) to the module.
    bool send(std::uint32_t code, std::uint32_t value);

    // The screen row as shown, trailing blanks cut.
    std::string screenRow(int row) const;
    // An RMP lamp by its offset from the RMP base (0x82301 ...): -1 never sent.
    int lamp(std::uint32_t offset) const;
    // An RMP window as shown: its text to the first NUL, trailing blanks cut (a dark window is empty).
    std::string window(bool left) const;
    int lightLevel(std::uint32_t offset) const;
    int ecamLight() const { return ecamLight_; }
    int acPower() const { return acPower_; }
    int greetings() const { return greetings_; }
    int packets() const { return packets_; }
    int refused() const { return refused_; }

private:
    void take(const std::string& packet);
    void applyScreen(const std::string& text);

    int listener_ = -1, peer_ = -1, port_ = 0;
    std::string pending_;
    char screen_[kRows][kColumns];
    int column_ = 0, row_ = 0;
    std::map<std::uint32_t, int> values_;
    std::string leftWindow_, rightWindow_;
    int ecamLight_ = -1, acPower_ = -1;
    int greetings_ = 0, packets_ = 0, refused_ = 0;
};

}  // namespace host
