// The weather-radar library bridge: loading, the version gate, the
// connection, its devices and their messages.
#include "hardware/weather_radar_link.h"

#include <algorithm>
#include <cstring>

#include "platform/win/shared_library.h"

namespace {

// One library per module load, shared by every link.
struct RadarLibrary {
    void* handle = nullptr;
    WeatherRadarEntryPoints entry;
    int connections = 0;   // links with an open connection
};
RadarLibrary library;

// Deduces the function type from the slot itself, so the cast cannot disagree with the declaration
// in WeatherRadarEntryPoints.
template <typename F>
void resolve(F& slot, const char* name) {
    slot = reinterpret_cast<F>(platform::win::findSharedSymbol(library.handle, name));
}

void unloadLibrary() {
    // Clears the table along with the handle, so the null tests before each library call hold once
    // the code behind the pointers is gone.
    library.entry = WeatherRadarEntryPoints{};
    platform::win::closeSharedLibrary(library.handle);
    library.handle = nullptr;
}

}  // namespace

bool loadWeatherRadarLibrary(const char* absolutePath) {
    // With a library already loaded the path is ignored, and the lookups below run again on the
    // same handle.
    if (!library.handle) library.handle = platform::win::openSharedLibrary(absolutePath);
    if (!library.handle) return false;
    WeatherRadarEntryPoints& e = library.entry;
    resolve(e.open, "rxpWxOpen");
    resolve(e.close, "rxpWxClose");
    resolve(e.version, "rxpWxVersion");
    resolve(e.command, "rxpWxCmd");
    resolve(e.openDevice, "rxpWxOpenDevice");
    resolve(e.closeDevice, "rxpWxCloseDevice");
    resolve(e.message, "rxpWxMsg");
    resolve(e.gdiCreate, "rxpWxGDICreate");
    resolve(e.gdiDelete, "rxpWxGDIDelete");
    resolve(e.gdiDraw, "rxpWxGDIDraw");
    resolve(e.draw, "rxpWxDraw");
    return true;
}

const WeatherRadarEntryPoints& weatherRadarEntryPoints() { return library.entry; }

std::int32_t WeatherRadarDevice::sendMessage(int code, std::intptr_t value1, std::intptr_t value2) {
    std::lock_guard<std::mutex> guard(lock_);
    if (handle_ == -1 || !library.entry.message) return 0;
    return library.entry.message(handle_, code, value1, value2);
}

std::int32_t WeatherRadarDevice::sendDouble(int code, double value) {
    // The library reads the double through its address while the call runs.
    const double copy = value;
    return sendMessage(code, reinterpret_cast<std::intptr_t>(&copy), 0);
}

bool WeatherRadarDevice::drawIfChanged(const WeatherRadarPicture* picture, std::int32_t* counter) {
    std::lock_guard<std::mutex> guard(lock_);
    if (handle_ == -1 || !picture) return false;
    const WeatherRadarEntryPoints& e = library.entry;
    // Calls the entry point directly because sendMessage takes the same non-recursive lock, which
    // this method already holds. Message 2 answers the change counter.
    const std::int32_t now = e.message ? e.message(handle_, 2, 0, 0) : 0;
    // With 5 stored and 5 answered nothing is drawn; an answer of 6 draws and stores 6. The caller
    // owns the counter.
    const bool draw = !counter || *counter != now;
    if (draw && e.draw) e.draw(handle_, picture);
    if (counter) *counter = now;
    return draw;
}

void WeatherRadarDevice::closeHandle() {
    std::lock_guard<std::mutex> guard(lock_);
    const WeatherRadarEntryPoints& e = library.entry;
    if (handle_ != -1 && e.closeDevice) e.closeDevice(handle_);
    // Set under the lock, so later messages return 0 and a second call does not close the device
    // again.
    handle_ = -1;
    if (e.gdiDelete) e.gdiDelete(area_.data());
}

// Closing in the destructor body, before the device list is destroyed, gives the devices back
// while the entry points are still loaded.
WeatherRadarLink::~WeatherRadarLink() { close(); }

int WeatherRadarLink::open(void* instance, std::intptr_t a, std::intptr_t b, const char* absolutePath) {
    if (connection_ != -1) return kConnected;
    if (!loadWeatherRadarLibrary(absolutePath)) return kNoConnection;
    const WeatherRadarEntryPoints& e = library.entry;
    // The version first: no code of a library too new runs beyond its version answer.
    if (e.version && e.version() > kNewestVersion) {
        // Nothing of a refused library is kept loaded.
        if (library.connections == 0) unloadLibrary();
        return kVersionRefused;
    }
    connection_ = e.open ? e.open(instance, a, b) : -1;
    if (connection_ != -1) {
        ++library.connections;
        return kConnected;
    }
    // A failed attempt unloads the library only when no other link is connected through it.
    if (library.connections == 0) unloadLibrary();
    return kNoConnection;
}

WeatherRadarDevice* WeatherRadarLink::openDevice(int kind, int number) {
    const WeatherRadarEntryPoints& e = library.entry;
    if (connection_ == -1 || !e.openDevice) return nullptr;
    const int handle = e.openDevice(connection_, kind, number);
    if (handle == -1) return nullptr;
    // A repeated handle returns the existing object, so within this link one handle has one object
    // and one lock.
    for (const auto& d : devices_) {
        if (d->handle_ == handle) return d.get();
    }
    devices_.push_back(std::make_unique<WeatherRadarDevice>(handle));
    return devices_.back().get();
}

void WeatherRadarLink::closeDevice(WeatherRadarDevice* device) {
    // The pointer is looked up by address before it is used, so one that belongs to another link
    // is never dereferenced.
    auto it = std::find_if(devices_.begin(), devices_.end(), [device](const auto& d) { return d.get() == device; });
    if (!device || it == devices_.end()) return;
    device->closeHandle();
    devices_.erase(it);
}

void WeatherRadarLink::close() {
    // Devices go first because they were opened through the connection closed below.
    for (auto& d : devices_) d->closeHandle();
    devices_.clear();
    if (connection_ != -1) {
        if (library.entry.close) library.entry.close(connection_);
        // Counted down only for a link that was connected, matching the increment in open(), so a
        // repeated close() changes nothing. With two links connected, the first close takes the
        // count from 2 to 1 and the library stays loaded.
        if (--library.connections == 0) unloadLibrary();
    }
    connection_ = -1;
}
