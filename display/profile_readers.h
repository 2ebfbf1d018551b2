#pragma once
// Typed readers of the display layouts and tuning values in profile text.
// Each reads the key's value (cut to 98 characters) and takes the key as
// missing when it is absent or reads "<UNDEFINDED>" exactly; a missing key
// gives the reader's default. Nothing is reported.
//
// Fields of points, boxes, colours and number lists are split the same way:
// empty fields are skipped (so "10--5" holds two numbers). A number that does
// not parse, and "inf" or "nan", read as 0.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "display/layout_keywords.h"
#include "platform/win/profile_source.h"

using platform::win::ProfileSource;

struct LayoutPoint {
    float x = 0;
    float y = 0;
};

struct LayoutBox {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// "%d": 0 when the text is no number.
int ReadInt(const ProfileSource& profile, const char* section, const char* key, int defaultValue);

// The first byte of the value (0 for an empty one); the low byte of the default.
char ReadChar(const ProfileSource& profile, const char* section, const char* key, int defaultValue);

float ReadFloat(const ProfileSource& profile, const char* section, const char* key, float defaultValue);
double ReadDouble(const ProfileSource& profile, const char* section, const char* key, double defaultValue);

// 1 for "YES", "TRUE", "1", "ON", 0 for "NO", "FALSE", "0", "OFF", in any
// letter case; any other text gives the default.
int ReadBool(const ProfileSource& profile, const char* section, const char* key, int defaultValue);

// The value with every "_" shown as a blank; the default comes back unchanged.
std::string ReadString(const ProfileSource& profile, const char* section, const char* key, const char* defaultText);

// The value as wide display text ("_" a blank, byte 0xB0 the degree sign);
// the default comes back unchanged.
std::u16string ReadWideText(const ProfileSource& profile, const char* section, const char* key,
                            std::u16string_view defaultText);

// The index of the first of the first count names that equals the value in
// any letter case; the default for a word not among them. count is held to
// the table's size.
int ReadEnum(const ProfileSource& profile, const char* section, const char* key, int count,
             std::span<const char* const> names, int defaultValue);

// The anchor code of an anchor word in any letter case; the default for a
// word not in the table.
int ReadAnchor(const ProfileSource& profile, const char* section, const char* key, int defaultCode);

// "x,y"; a missing key reads the default text the same way. A field the text
// lacks is 0.
LayoutPoint ReadPoint(const ProfileSource& profile, const char* section, const char* key, const char* defaultText);

// "x1,y1,x2,y2" as x1, y1, width x2 - x1, height y2 - y1; a missing key reads
// the default text. A missing x1 or y1 is 0; a missing x2 or y2 is taken
// equal to x1 or y1, giving an empty box rather than a negative size.
LayoutBox ReadBox(const ProfileSource& profile, const char* section, const char* key, const char* defaultText);

// Numbers separated by "-" into values, at most capacity of them; returns how
// many were stored. A missing key sets all capacity values to 0 and gives 0.
int ReadNumberList(const ProfileSource& profile, const char* section, const char* key, double* values, int capacity);

// A colour name (kColorNames, any letter case), "TRANSPARENT" (0 with the flag
// set when a flag is given) or "red,green,blue" decimal numbers, the low byte
// of each, a missing one 0.
ColorRef ParseColor(const char* text, int* transparent = nullptr);

// The flag is cleared first, so only "TRANSPARENT" leaves it at 1; a missing
// key reads the default text.
ColorRef ReadColor(const ProfileSource& profile, const char* section, const char* key, const char* defaultText,
                   int* transparent);

// As ReadColor without the flag; a missing key gives the default value.
ColorRef ReadColorValue(const ProfileSource& profile, const char* section, const char* key, ColorRef defaultValue);
