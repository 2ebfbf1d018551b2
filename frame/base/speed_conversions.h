#pragma once
// Airspeed, Mach and true airspeed conversions, and the distance of a climb
// or descent at a path angle.

// The Mach value as an indicated airspeed at the current IAS/Mach ratio
// (658.5 kt per Mach below 60 kt or at Mach 0).
double machToIndicatedAirspeed(double currentIas, double currentMach, double mach);

// Knots as Mach at the current Mach/IAS ratio (1/658.5 Mach per knot below 60 kt).
double indicatedAirspeedToMach(double currentIas, double currentMach, double knots);

// IAS times the true-to-indicated ratio of the altitude table (1.0 below 10000 ft).
double trueAirspeedAtAltitude(double altitudeFt, double ias);

// Mach times the knots per Mach of the altitude table; below 10000 ft, where
// the table has no value, the speed of sound of the standard atmosphere
// (661.5 kt at sea level) blended into the table's first value.
double machToTrueAirspeedAtAltitude(double altitudeFt, double mach);

// Horizontal NM over which the altitude changes from -> to at the path angle (radians).
float pathDistanceForAltitudeChange(int altitudeFrom, int altitudeTo, float pathAngle);
