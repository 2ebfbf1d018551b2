// The outside weather-radar library, loaded from its configured path.
#include "hardware/weather_radar_link.h"

#include <new>

#include "platform/win/shared_library.h"

namespace {
template <typename F>
F symbol(void* library, const char* name) {
    return reinterpret_cast<F>(platform::win::findSharedSymbol(library, name));
}
}  // namespace

WeatherRadarLink::~WeatherRadarLink() { close(); }

void WeatherRadarLink::close() {
    if (library_) platform::win::closeSharedLibrary(library_);
    library_ = nullptr;
    connected_ = false;
    openDevice_ = nullptr;
    deviceIsOpen_ = nullptr;
    closeDevice_ = nullptr;
}

int WeatherRadarLink::open(void* instance, int client, int options, const char* path) {
    close();
    library_ = platform::win::openSharedLibrary(path);
    if (!library_) return kNoConnection;
    auto version = symbol<unsigned (*)()>(library_, "WxLibraryVersion");
    auto connect = symbol<int (*)(void*, int, int)>(library_, "WxConnect");
    openDevice_ = symbol<void* (*)(int, int)>(library_, "WxOpenDevice");
    deviceIsOpen_ = symbol<int (*)(void*)>(library_, "WxDeviceIsOpen");
    closeDevice_ = symbol<void (*)(void*)>(library_, "WxCloseDevice");
    if (!version || !connect || !openDevice_ || !deviceIsOpen_ || !closeDevice_) {
        close();
        return kNoConnection;
    }
    if (version() > kNewestVersion) {
        close();
        return kVersionRefused;
    }
    if (connect(instance, client, options) != 0) {
        close();
        return kNoConnection;
    }
    connected_ = true;
    return kConnected;
}

WeatherRadarDevice* WeatherRadarLink::openDevice(int type, int parameter) {
    if (!connected_) return nullptr;
    void* handle = openDevice_(type, parameter);
    if (!handle) return nullptr;
    return new (std::nothrow) WeatherRadarDevice(handle, deviceIsOpen_);
}

void WeatherRadarLink::closeDevice(WeatherRadarDevice* device) {
    if (!device) return;
    if (connected_ && device->handle()) closeDevice_(device->handle());
    delete device;
}
