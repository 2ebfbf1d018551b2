#pragma once
// The host's stand-in for the hardware flight control unit: the master side
// of a pseudo-terminal whose terminal side the module opens as its COM port
// (the host's port setting file maps the COM number to it). It keeps what
// the module has told it (power, lamps, windows, every token in order) and
// sends the unit's tokens. Everything runs on the host's thread; `poll`
// takes what has arrived.
#include <map>
#include <string>
#include <vector>

namespace host {

class FcuPeer {
public:
    FcuPeer();
    ~FcuPeer();
    FcuPeer(const FcuPeer&) = delete;
    FcuPeer& operator=(const FcuPeer&) = delete;

    bool isOpen() const { return master_ >= 0; }
    // The terminal side's device path, for the port setting file.
    const std::string& devicePath() const { return device_; }

    // Takes every byte that has arrived and files each whole token.
    void poll();
    // One token with its NUL, as the unit sends it.
    bool send(const std::string& token);
    // Raw bytes, for tokens cut in pieces or without their NUL.
    bool sendBytes(const std::string& bytes);
    // The unit goes away as a terminal whose far side hangs up: the module's
    // side of the line reads a hang-up from then on.
    void hangUp();

    // Powered: "Q001" seen since the last "K999".
    bool powered() const { return powered_; }
    // A lamp by its three-digit number ("L0132" lights 132); second panel lamps
    // ("L2149") are kept as 1000 + number. -1 never sent.
    int lamp(int number) const;
    // A window by its two digits ("02" speed ... "13"): the text after them, "" never sent;
    // a window switched to dashes ("X10nn") shows "---".
    std::string window(const std::string& id) const;
    const std::vector<std::string>& tokens() const { return tokens_; }
    // Every byte as it came, NULs included (the first 64 KiB).
    const std::string& bytes() const { return bytes_; }
    void clearTokens() {
        tokens_.clear();
        bytes_.clear();
    }

private:
    void take(const std::string& token);

    int master_ = -1, slave_ = -1;
    std::string device_;
    std::string pending_;
    bool powered_ = false;
    std::map<int, int> lamps_;
    std::map<std::string, std::string> windows_;
    std::map<std::string, bool> dashed_;
    std::vector<std::string> tokens_;
    std::string bytes_;
};

}  // namespace host
