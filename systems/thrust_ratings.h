#pragma once
// Engine thrust ratings as N1 limits in percent, by outside air temperature
// (degrees C) and pressure altitude (ft): climb, maximum continuous, take-off
// and go-around, and the flexible take-off rating for an assumed temperature.

double getClimbN1Limit(double temperatureC, int altitudeFt);
double getMctN1Limit(double temperatureC, int altitudeFt);
// The take-off table covers up to 9200 ft; above it the maximum continuous rating applies.
double getTogaN1Limit(double temperatureC, int altitudeFt);
// A flexible temperature below 0 means none entered: the maximum continuous rating.
double getFlexN1Limit(double temperatureC, int altitudeFt, int flexTemperatureC);
