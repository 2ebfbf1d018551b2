// The weather radar's library and device, opened for the navigation display.
#include "panels/weather_radar_opening.h"

#include <string>

#include "frame/base/settings_store.h"
#include "hardware/weather_radar_link.h"
#include "platform/crt/trace.h"

namespace {
constexpr int kRadarDeviceType = 500, kRadarDeviceParameter = 6;
}  // namespace

const char* configuredWeatherRadarLibrary() {
    static std::string path;
    path.clear();
    if (!SettingsStore::readText("Common", "WeatherRadarLibrary", &path)) path.clear();
    return path.c_str();
}

WeatherRadarDevice* openWeatherRadar(WeatherRadarLink& link, void* instance, const char* libraryPath) {
    const int result =
        link.open(instance, WeatherRadarLink::kClient, WeatherRadarLink::kOptions, libraryPath ? libraryPath : "");
    if (result == WeatherRadarLink::kNoConnection) {
        platform::crt::noticeMessage("[Veltra] Failed to open the weather radar interface");
        return nullptr;
    }
    if (result != WeatherRadarLink::kConnected) {
        platform::crt::noticeMessage("[Veltra] Failed Opening: weather radar library older version");
        return nullptr;
    }
    WeatherRadarDevice* device = link.openDevice(kRadarDeviceType, kRadarDeviceParameter);
    if (device && device->isOpen()) return device;
    link.closeDevice(device);
    platform::crt::noticeMessage("[Veltra] Failed Opening the weather radar device");
    return nullptr;
}

WeatherRadarDevice* openWeatherRadar(WeatherRadarLink& link, void* instance) {
    return openWeatherRadar(link, instance, configuredWeatherRadarLibrary());
}
