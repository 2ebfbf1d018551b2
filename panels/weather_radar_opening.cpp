// The weather radar's library and device, opened for the navigation display.
#include "panels/weather_radar_opening.h"

#include "hardware/weather_radar_link.h"
#include "platform/crt/trace.h"
#include "platform/win/host_path.h"

namespace {
constexpr int kRadarDeviceKind = 500, kRadarDeviceNumber = 6;
// Relative to the host's folder; weatherRadarLibraryPath turns it into a full path.
constexpr const char* kLibraryPath = "Lumavesta\\Veltra\\rxpWxSim.dll";
}  // namespace

std::string weatherRadarLibraryPath() { return platform::win::hostPath(kLibraryPath); }

WeatherRadarDevice* openWeatherRadar(WeatherRadarLink& link, void* instance, const char* libraryPath) {
    // A null path is passed on as an empty string, so the link does not receive a null pointer.
    const int result = link.open(instance, WeatherRadarLink::kOpenArgument1, WeatherRadarLink::kOpenArgument2,
                                 libraryPath ? libraryPath : "");
    if (result == WeatherRadarLink::kNoConnection) {
        platform::crt::noticeMessage("[Veltra] Failed to open the weather radar interface");
        return nullptr;
    }
    // Any result other than kNoConnection and kConnected ends here and is reported as a version
    // refusal.
    if (result != WeatherRadarLink::kConnected) {
        // The link refuses a library newer than it speaks.
        platform::crt::noticeMessage("[Veltra] Failed Opening: weather radar library newer version");
        return nullptr;
    }
    WeatherRadarDevice* device = link.openDevice(kRadarDeviceKind, kRadarDeviceNumber);
    if (device && device->isOpen()) return device;
    // A device that was created but did not open goes back to the link, so a caller who gets null
    // has no device to release.
    link.closeDevice(device);
    platform::crt::noticeMessage("[Veltra] Failed Opening the weather radar device");
    return nullptr;
}

WeatherRadarDevice* openWeatherRadar(WeatherRadarLink& link, void* instance) {
    // The string is held in a local because the pointer from c_str() must stay valid throughout
    // the call.
    const std::string path = weatherRadarLibraryPath();
    return openWeatherRadar(link, instance, path.c_str());
}
