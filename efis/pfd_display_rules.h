#pragma once
// The primary flight display's small decisions, each a pure function of its
// readings, so that the drawing code and the checks share one rule.
#include <string>

namespace pfd_rules {

inline constexpr float kBarNotDrawn = -99999.99f;

// Whether navigation data may be shown: set once aligned (or with the easy
// user experience), cleared when not aligned or the display is off, kept while aligning.
int irsValid(int previous, int alignmentState, int userExperience, bool displayOff);

// The radio altitude readout: empty above the limit; whole feet up to 10,
// then multiples of 5 up to 50 and of 10 above.
std::u16string radioAltitudeText(int feet, int limit);
// The height at and below which the readout takes the alert style.
int radioAltitudeAlertHeight(int decisionHeight);

// The SRS pitch command (degrees, host sign: positive nose down) held between
// the SRS minimum and maximum pitch.
double srsPitchCommand(double command, int pitchMin, int pitchMax);

// One frame of a flight-director bar towards its target: 5 units, or the target once within 5.
float slewBar(float shown, float target);

// Whether the speed trend arrow shows.
bool speedTrendShown(int trend, double displayedSpeed, double speedMin);

// The vertical speed needle's offset in units of the scale unit k: 0.002 k per
// ft/min up to 2000, then 0.001 k per ft/min, limited at 4000.
double vsNeedleOffset(double fpm, double unit);

// Whether a vertical speed shows in the normal colour: between the low limit
// (-1200 below 1000 ft radio altitude, -2000 below 2500 ft, else -high) and high.
bool vsNormalRange(double fpm, double radioAltitude, double high);

// The altitude window's value, or -1 when it shows "---".
int altitudeWindowValue(int feet, int step);

// A heading-tape value moved across north to stay next to the heading.
double acrossNorth(double value, double heading, double visibleRange);

// The signed difference b - a in degrees, -180..180.
double headingDifference(double a, double b);

}  // namespace pfd_rules
