#pragma once
// Texts of elapsed times and clock times.
#include <string>

// "mm'ss" below one hour, else "hh:mm" (hours modulo 24).
std::string formatElapsedTimeText(int seconds);

// "hh:mm" (hours modulo 24).
std::string formatClockTimeText(int seconds);
