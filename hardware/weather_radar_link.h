#pragma once
// The bridge to the outside weather-radar library "rxpWxSim.dll": the
// library's 11 entry points (one set per module load), the connection with
// the devices opened through it, and one opened radar device.
//
// The library speaks this C interface (values that may carry an address are
// pointer-sized, so that the address of a double or of a picture record
// survives a 64-bit build):
//   int      rxpWxOpen(void* instance, intptr_t a, intptr_t b);     connection, -1 = failure
//   void     rxpWxClose(int connection);
//   unsigned rxpWxVersion(void);
//   void     rxpWxCmd(void);                                        resolved, never called
//   int      rxpWxOpenDevice(int connection, int kind, int number); device, -1 = failure
//   void     rxpWxCloseDevice(int device);
//   int32_t  rxpWxMsg(int device, int code, intptr_t v1, intptr_t v2);
//   void     rxpWxGDICreate(void);                                  resolved, never called
//   void     rxpWxGDIDelete(void* area);                            the device's 20-byte area
//   void     rxpWxGDIDraw(void);                                    resolved, never called
//   void     rxpWxDraw(int device, const WeatherRadarPicture* picture);
//
// Threads: a device's messages and its drawing take the device's lock, so the
// panel thread's feed and a render thread's picture never call the library at
// once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Where the library draws: a rectangle of 16-bit pixels inside a locked
// bitmap. 16 bytes on a 64-bit build (the address widens to 8), 12 on a
// 32-bit one; fields back to back.
struct WeatherRadarPicture {
    std::uintptr_t firstPixel = 0;   // address of the rectangle's top-left pixel
    std::uint16_t width = 0;         // pixels
    std::uint16_t height = 0;        // rows
    std::int32_t stride = 0;         // bytes from one row to the next
};
static_assert(offsetof(WeatherRadarPicture, width) == sizeof(std::uintptr_t));
static_assert(offsetof(WeatherRadarPicture, height) == sizeof(std::uintptr_t) + 2);
static_assert(offsetof(WeatherRadarPicture, stride) == sizeof(std::uintptr_t) + 4);
static_assert(sizeof(WeatherRadarPicture) == sizeof(std::uintptr_t) + 8);
static_assert(sizeof(void*) != 8 || sizeof(WeatherRadarPicture) == 16);

// The library's entry points; null where the library lacks one.
struct WeatherRadarEntryPoints {
    int (*open)(void* instance, std::intptr_t a, std::intptr_t b) = nullptr;
    void (*close)(int connection) = nullptr;
    unsigned (*version)() = nullptr;
    void (*command)() = nullptr;
    int (*openDevice)(int connection, int kind, int number) = nullptr;
    void (*closeDevice)(int device) = nullptr;
    std::int32_t (*message)(int device, int code, std::intptr_t v1, std::intptr_t v2) = nullptr;
    void (*gdiCreate)() = nullptr;
    void (*gdiDelete)(void* area) = nullptr;
    void (*gdiDraw)() = nullptr;
    void (*draw)(int device, const WeatherRadarPicture* picture) = nullptr;
};

// Loads the library from an absolute path (never by bare name or relative
// path) unless it is loaded already, then looks up its 11 entry points.
// False when no library is loaded.
bool loadWeatherRadarLibrary(const char* absolutePath);
// The entry points of the loaded library (all null without one).
const WeatherRadarEntryPoints& weatherRadarEntryPoints();

class WeatherRadarDevice {
public:
    static constexpr std::size_t kAreaSize = 20;
    explicit WeatherRadarDevice(int handle) : handle_(handle == 0 ? -1 : handle) {}

    bool isOpen() const { return handle_ != -1; }
    int handle() const { return handle_; }
    // Each message returns the library's answer, 0 for a closed device or a library without messages.
    std::int32_t sendMessage(int code, std::intptr_t value1, std::intptr_t value2);
    std::int32_t sendInt(int code, std::int32_t value) { return sendMessage(code, value, 0); }
    std::int32_t sendDouble(int code, double value);
    // Lets the library draw into the picture when its change counter differs
    // from *counter (always without a counter); true when it drew.
    bool drawIfChanged(const WeatherRadarPicture* picture, std::int32_t* counter = nullptr);

private:
    friend class WeatherRadarLink;
    void closeHandle();
    int handle_;
    std::array<std::uint8_t, kAreaSize> area_{};
    std::mutex lock_;
};

class WeatherRadarLink {
public:
    // The newest library version this link speaks.
    static constexpr std::uint32_t kNewestVersion = 0x01010000;
    static constexpr int kConnected = 0, kVersionRefused = -1, kNoConnection = -2;
    // The two further arguments the module passes to rxpWxOpen.
    static constexpr std::intptr_t kOpenArgument1 = 1, kOpenArgument2 = 0;

    WeatherRadarLink() = default;
    ~WeatherRadarLink();
    WeatherRadarLink(const WeatherRadarLink&) = delete;
    WeatherRadarLink& operator=(const WeatherRadarLink&) = delete;

    // 0 once connected (also when it already was); -1 for a library newer than
    // this link speaks, before any connection; -2 without a library or a connection.
    int open(void* instance, std::intptr_t a, std::intptr_t b, const char* absolutePath);
    // The device (the one already open when the library gives the same handle), or null.
    WeatherRadarDevice* openDevice(int kind, int number);
    // Closes and frees one of this link's devices; others and null are ignored.
    void closeDevice(WeatherRadarDevice* device);
    // Closes every device, then the connection, and unloads the library.
    void close();

    int connection() const { return connection_; }
    std::size_t deviceCount() const { return devices_.size(); }

private:
    int connection_ = -1;
    std::vector<std::unique_ptr<WeatherRadarDevice>> devices_;
};
