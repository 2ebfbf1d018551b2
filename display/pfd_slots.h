/*
 * Gives names to the indices by which the drawing code asks for pens, brushes, fonts and clip
 * regions, and to the integer keyword values stored in PfdLayout. The slot enumerations are
 * unscoped, so their values pass directly as int and allow arithmetic, which the blocks of
 * information items and user messages rely on: a block names only its first slot and the item
 * number is added. Inserting an item therefore affects the pen slots, the font slots, the item
 * enumeration and the name table together.
 */
#pragma once
// The pen, font and clip-region slots of the generic primary flight display,
// and its keyword values. Slots 96 and 97 are the marker-beacon background
// and outer-marker colours: in the original numbering they shared slots 69
// and 70 with two information items, whose colours, read later, replaced them.
#include <array>

// The numbers run without gaps from 0 to 97. One slot serves both as pen and as brush: the heading
// tape draws its ticks with pen(kPfdPenHsi) and its labels with brush(kPfdPenHsi).
enum PfdPen : int {
    kPfdPenForeground = 0,
    kPfdPenBackground = 1,
    kPfdPenApArm = 2,
    kPfdPenApEngage = 3,
    kPfdPenEarth = 4,
    kPfdPenSky = 5,
    kPfdPenAttitude = 6,
    kPfdPenAircraftSymbol = 7,
    kPfdPenAircraftSymbolFill = 8,
    kPfdPenAttitudeFrame = 9,
    kPfdPenFlightDirector = 10,
    kPfdPenFlightDirectorBackground = 11,
    kPfdPenRadioAltitudeText = 12,
    kPfdPenRadioAltitudeBackground = 13,
    kPfdPenBankIndicatorFill = 14,
    kPfdPenSpeedTape = 15,
    kPfdPenSpeedTapeBackground = 16,
    kPfdPenMinSpeed = 17,
    kPfdPenMinSpeedBlocks = 18,
    kPfdPenMaxSpeed = 19,
    kPfdPenMaxSpeedBlocks = 20,
    kPfdPenRefSpeed = 21,
    kPfdPenSpeedWindow = 22,
    kPfdPenSpeedWindowBackground = 23,
    kPfdPenSpeedWindowText = 24,
    kPfdPenSpeedIndicator = 25,
    kPfdPenSpeedIndex = 26,
    kPfdPenSpeedIndexFill = 27,
    kPfdPenAltitudeTape = 28,
    kPfdPenAltitudeTapeBackground = 29,
    kPfdPenAltitudeGround = 30,
    kPfdPenAltitudeGroundHatch = 31,
    kPfdPenAltitudeWindow = 32,
    kPfdPenAltitudeWindowBackground = 33,
    kPfdPenAltitudeWindowText = 34,
    kPfdPenFma = 35,
    kPfdPenFmaBackground = 36,
    kPfdPenFmaText = 37,
    kPfdPenIlsScale = 38,
    kPfdPenIlsIndicator = 39,
    kPfdPenVsBackground = 40,
    kPfdPenVs = 41,
    kPfdPenVsIndicator = 42,
    kPfdPenVsHighIndicator = 43,
    // The block ends right before kPfdPenMarkerMiddle: 44 + 27 = 71. One more item would run into
    // that slot unless the later slots move up.
    kPfdPenInfoFirst = 44,          // 27 items: 44 to 70
    kPfdPenMarkerMiddle = 71,
    kPfdPenMarkerInner = 72,
    kPfdPenHsiBackground = 73,
    kPfdPenHsi = 74,
    kPfdPenHsiIndex = 75,
    kPfdPenHsiText = 76,
    kPfdPenVor1Needle = 77,
    kPfdPenVor2Needle = 78,
    kPfdPenAdfNeedle = 79,
    kPfdPenObiNeedle = 80,
    kPfdPenCdiNeedle = 81,
    kPfdPenObiFromToFill = 82,
    kPfdPenGpsNeedle = 83,
    kPfdPenHeadingLine = 84,
    kPfdPenHeadingLineEngaged = 85,
    // 86 + 10 = 96, so this block too is directly followed by another slot.
    kPfdPenUserMessageFirst = 86,   // ten messages: 86 to 95
    kPfdPenMarkerBackground = 96,
    kPfdPenMarkerOuter = 97,
    // One past the highest slot, not a slot itself; it must grow with any slot added at the end.
    kPfdPenCount = 98,
};

// The speed and altitude windows have two fonts each, one for the fixed digits and one for the
// rolling drum, whose measured cell sets the width of the drum column.
enum PfdFont : int {
    kPfdFontAttitude = 0,
    kPfdFontRadioAltitude = 1,
    kPfdFontSpeedTape = 2,
    kPfdFontSpeedWindow = 3,
    kPfdFontSpeedWindowRolling = 4,
    kPfdFontAltitudeTape = 5,
    kPfdFontAltitudeWindow = 6,
    kPfdFontAltitudeWindowRolling = 7,
    kPfdFontFma = 8,
    kPfdFontVs = 9,
    // As with the pens there is no room to spare: 10 + 27 = 37 is the marker font.
    kPfdFontInfoFirst = 10,          // 27 items: 10 to 36
    kPfdFontMarker = 37,
    kPfdFontHsi = 38,
    kPfdFontHsiSmall = 39,
    kPfdFontUserMessageFirst = 40,   // ten messages: 40 to 49
    kPfdFontCount = 50,
};

// The two window regions are built by buildWindowOutline from the window's own polygon, so text
// drawn under them is cut at the pointer and drum outline.
enum PfdClip : int {
    kPfdClipAttitude = 0,
    kPfdClipPitchLadder = 1,
    kPfdClipSpeedTape = 2,
    kPfdClipSpeedWindow = 3,
    kPfdClipAltitudeTape = 4,
    kPfdClipAltitudeWindow = 5,
    kPfdClipVerticalSpeed = 6,
    kPfdClipHeadingTape = 7,
    kPfdClipCount = 8,
};

inline constexpr int kPfdInfoItems = 27;
inline constexpr int kPfdUserMessages = 10;

// Values count up from 0 to kInfoCourse = 26, which matches kPfdInfoItems. The order is binding:
// infoPenSlot adds the value to the first slot, so kInfoBaro = 12 gives pen slot 56, and
// kPfdInfoNames lists its names in the same sequence.
enum PfdInfo : int {
    kInfoAp = 0, kInfoFd, kInfoAthr, kInfoYawDamper, kInfoApSpeed, kInfoApAltitude, kInfoApHeading, kInfoApVs,
    kInfoMach, kInfoGs, kInfoTas, kInfoDh, kInfoBaro, kInfoVs, kInfoClock, kInfoVor1Id, kInfoVor1Bearing,
    kInfoVor1Distance, kInfoVor2Id, kInfoVor2Bearing, kInfoVor2Distance, kInfoAdfId, kInfoAdfBearing,
    kInfoWaypointId, kInfoWaypointBearing, kInfoWaypointDistance, kInfoCourse,
};

// The pen slot of an information item.
constexpr int infoPenSlot(PfdInfo item) { return kPfdPenInfoFirst + static_cast<int>(item); }


// The item names of the "Info%s..." keys, in item order.
inline constexpr std::array<const char*, kPfdInfoItems> kPfdInfoNames{
    "AP",          "FD",          "ATHR",         "YawDamper",   "APSpeed",      "APAltitude",      "APHeading",
    "APVS",        "Mach",        "GS",           "TAS",         "DH",           "Baro",            "VS",
    "Clock",       "VOR1Id",      "VOR1Bearing",  "VOR1Distance", "VOR2Id",      "VOR2Bearing",     "VOR2Distance",
    "ADFId",       "ADFBearing",  "WaypointId",   "WaypointBearing", "WaypointDistance", "Course"};

enum AttitudeShape : int { kAttitudeNone = 0, kAttitudeRectangle, kAttitudeRoundRectangle, kAttitudeCircle, kAttitudeOval };
enum AttitudeFrame : int { kFrameNone = 0, kFrameFull, kFrameTop };
enum AttitudeBar : int { kBarNone = 0, kBarVShape, kBarBarShape };
enum DigitLocation : int { kDigitsNone = 0, kDigitsLeft, kDigitsRight, kDigitsBoth };
// kLimitScale combines the other two shapes: the limit bars draw the line for kLimitLine and
// kLimitScale, and the blocks for kLimitDots and kLimitScale.
enum SpeedLimitShape : int { kLimitNone = 0, kLimitLine, kLimitDots, kLimitScale };
enum GroundAspect : int { kGroundNone = 0, kGroundHatch, kGroundBar, kGroundDoubleBar };
enum AltitudeLabels : int { kLabelsFull = 0, kLabelsHundreds, kLabelsThousands, kLabelsHundredth, kLabelsThousandth };
// For the ILS scales, kShowOnSignal asks for a valid glide slope and a valid localizer at the same
// time.
enum DisplayCondition : int { kShowNever = 0, kShowOnSignal, kShowAlways };
enum VsShape : int { kVsScale = 0, kVsNeedle, kVsArc };
enum HsiShape : int { kHsiTape = 0, kHsiDisc };
enum BaroFormat : int { kBaroNone = 0, kBaroInHg, kBaroMb };
enum HeadingLineStyle : int { kHeadingLineNone = 0, kHeadingLineDashed, kHeadingLineFull };
