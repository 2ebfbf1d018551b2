#pragma once
// Element callbacks and small routines that many panel gauges share.
#include <cstdint>

#include "platform/gauge/gauge_header.h"

// The lit frame offset of two-frame elements: 1 while the panel lighting is on.
double getLightingFrame(platform::gauge::ElementHeader* element);
// The frame offset of three-frame elements: 2 on the second lighting level, 1 lit, 0 unlit.
double getThreeStateLightingFrame(platform::gauge::ElementHeader* element);
// Sets the bright flag when the value is exactly 1.0 and clears it otherwise; asks the host to redraw.
void setElementFlagIfOne(platform::gauge::ElementHeader* element, double value);
// Amber window text: its colour by the time of day, and one trailing blank.
void styleAmberTextElement(platform::gauge::ElementHeader* textElement);
// The ADF frequency in tenths of kHz from the host's two BCD words.
int adfFrequencyFromBcd(std::uint32_t frequency, std::uint32_t extended);
