#pragma once
// Static performance data of the aircraft: climb and descent time, distance
// and fuel, cruise true airspeed and fuel flow, the inverse lookups that place
// the top of climb and the descent profile, the reserve fuel flow, the
// maximum altitude for a weight and the idle N1. Weights in kg, altitudes in
// ft, distances in NM, fuel in kg, climb and descent times in seconds.
// The weight-blended working rows are module-wide and used on the panel
// thread only.

// From sea level to the altitude.
float getClimbTime(int altitudeFt, int weightKg);
float getClimbDistance(int altitudeFt, int weightKg);
float getClimbFuel(int altitudeFt, int weightKg);
// Altitude reached after that climb distance; the target once the climb to it is shorter.
float getClimbAltitudeAtDistance(float distanceNm, int targetAltitudeFt, int weightKg);

// Minutes to fly the distance at the cruise speed of the altitude.
float getCruiseTime(int altitudeFt, float distanceNm);
// Cruise fuel flow per engine in kg/h, with a 10 % margin.
float getCruiseFuelFlow(int altitudeFt, int weightKg);

// From the altitude to the end of descent (2000 ft); fuel includes 250 kg
// and distance 15 NM for the approach.
float getDescentTime(int altitudeFt, int weightKg);
float getDescentFuel(int altitudeFt, int weightKg);
float getDescentDistance(int altitudeFt, int weightKg);
// Altitude on the descent profile that distance before its end, at most the cap.
float getDescentAltitudeAtDistance(float distanceNm, int capAltitudeFt, int weightKg);

// Reserve fuel in kg per minute for all engines; -1 for a negative weight.
float getReserveFuelPerMinute(int weightKg);
double getMaxAltitudeForWeight(double weightKg);
int getCeilingFlightLevel();
// Idle N1 in percent at the present barometric altitude.
double getIdleN1ForAltitude();
