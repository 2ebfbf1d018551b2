#pragma once
// A cabin zone's temperature as the system pages print it: rounded to the
// nearest whole degree and printed whole ("-10", "100"), never cut to its
// first characters. "XX" for a value the zone model cannot give.
#include <string>

std::u16string zoneTemperatureText(double celsius);
