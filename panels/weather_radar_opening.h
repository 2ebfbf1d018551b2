#pragma once
// The radar gauge's open routine for the navigation display: the outside
// library from its place in the host's folder ("Lumavesta\Veltra\rxpWxSim.dll",
// taken as an absolute path, never searched for), then radar device 500/6.
// Each failure writes its debugger line.
#include <string>

class WeatherRadarDevice;
class WeatherRadarLink;

// The library's absolute local path under the host's folder.
std::string weatherRadarLibraryPath();
// The open radar device, or null.
WeatherRadarDevice* openWeatherRadar(WeatherRadarLink& link, void* instance, const char* libraryPath);
WeatherRadarDevice* openWeatherRadar(WeatherRadarLink& link, void* instance);
