#pragma once
// The link to the outside weather-radar library: it loads the library from its
// configured path, checks the library's version and opens its radar devices.
// The library speaks a small C interface:
//   unsigned WxLibraryVersion(void);
//   int      WxConnect(void* instance, int client, int options);   0 when connected
//   void*    WxOpenDevice(int type, int parameter);
//   int      WxDeviceIsOpen(void* device);
//   void     WxCloseDevice(void* device);
#include <cstdint>

class WeatherRadarDevice {
public:
    explicit WeatherRadarDevice(void* handle, int (*isOpen)(void*)) : handle_(handle), isOpen_(isOpen) {}
    bool isOpen() const { return handle_ && isOpen_ && isOpen_(handle_) != 0; }
    void* handle() const { return handle_; }

private:
    void* handle_;
    int (*isOpen_)(void*);
};

class WeatherRadarLink {
public:
    static constexpr std::uint32_t kNewestVersion = 0x01010000;
    static constexpr int kConnected = 0, kVersionRefused = -1, kNoConnection = -2;
    static constexpr int kClient = 1, kOptions = 0;   // what the module tells the library it is

    WeatherRadarLink() = default;
    ~WeatherRadarLink();
    WeatherRadarLink(const WeatherRadarLink&) = delete;
    WeatherRadarLink& operator=(const WeatherRadarLink&) = delete;

    // 0 once connected; -1 for a library newer than this link speaks; -2 when
    // the library is missing, incomplete or refuses the connection.
    int open(void* instance, int client, int options, const char* path);
    // A device of the open library, or null; the caller closes it with closeDevice.
    WeatherRadarDevice* openDevice(int type, int parameter);
    void closeDevice(WeatherRadarDevice* device);
    bool isConnected() const { return connected_; }

private:
    void close();
    void* library_ = nullptr;
    bool connected_ = false;
    void* (*openDevice_)(int, int) = nullptr;
    int (*deviceIsOpen_)(void*) = nullptr;
    void (*closeDevice_)(void*) = nullptr;
};
