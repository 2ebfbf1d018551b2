#pragma once
// Opening the weather radar for the navigation display: the outside library
// from the path the "WeatherRadarLibrary" setting gives (absolute paths only),
// then its radar device. Each failure writes its trace line.
class WeatherRadarDevice;
class WeatherRadarLink;

// The library's path from the settings; empty when none is configured.
const char* configuredWeatherRadarLibrary();
// The open radar device, or null.
WeatherRadarDevice* openWeatherRadar(WeatherRadarLink& link, void* instance, const char* libraryPath);
WeatherRadarDevice* openWeatherRadar(WeatherRadarLink& link, void* instance);
