#pragma once
// A serial port by its device name ("\\.\COM3"), in place of the platform's
// communications files. The host's setting file maps each COM number to a
// local terminal device (section "Ports", key "COM<n>", the device's path);
// the port opens exclusive, raw 38400 baud 8N1 with no flow control, and its
// reads and writes wait a bounded time. One thread may read while another
// writes; opening and closing belong to one owner.
#include <cstddef>
#include <string>

namespace platform::serial {

// The host's setting file of the COM ports, in the host's folder.
inline constexpr const char* kPortSettingsFile = "SerialPorts.cfg";
inline constexpr const char* kPortSettingsSection = "Ports";

// The COM number in a device name "\\.\COM<n>" or "COM<n>" (1..255); 0 when it names none.
int comNumberOf(const char* deviceName);
// The local device the host's setting maps the COM number to; empty when none.
std::string devicePathFor(int comNumber);

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens and configures the port; false (and closed) when the device is
    // not mapped, missing, taken by another owner or refuses the settings.
    bool open(const char* deviceName, int readTimeoutMs, int writeTimeoutMs);
    bool isOpen() const { return fd_ >= 0; }
    // Up to count bytes: waits at most the read time-out for the first; 0 when
    // none came, -1 on failure or when the far side has hung up (the port
    // then reads nothing more until it is opened again).
    long read(void* bytes, std::size_t count);
    // All bytes or fewer when the write time-out passes first; -1 on failure.
    long write(const void* bytes, std::size_t count);
    void close();

private:
    int fd_ = -1;
    int readTimeoutMs_ = 0, writeTimeoutMs_ = 0;
};

}  // namespace platform::serial
