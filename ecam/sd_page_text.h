#pragma once
// The number texts the system pages print, each formatted with a bound. A
// value the host cannot give (not finite, or beyond an int) reads "XX"
// rather than being cast.
#include <optional>
#include <string>

// The value cut toward zero, or nothing when it is not finite or beyond an int.
std::optional<int> sdWholeNumber(double value);
// "%d" of the value cut toward zero; "XX" for a value sdWholeNumber refuses.
std::u16string sdWholeText(double value);
// One printf conversion of a double ("%.1f", "%.2f"), bounded; "XX" when not finite.
std::u16string sdFormattedText(const char* format, double value);
// A narrow text widened character by character (ASCII and the degree sign).
std::u16string sdWide(const char* text);
