/*
 * Fixes the numbers by which drawing code picks pens, fonts, modes and information items. Blocks
 * of consecutive slots are addressed as a first slot plus an index, so a block's start and length
 * and the start of the next depend on one another. Modes and items also index name tables, which
 * must keep the same order.
 */
#pragma once
// The navigation display's pen and font slots, its display modes and its
// information items, as the "ND" layout section names them.
#include <array>

// The values index kNdModeWords and the layout's modes, so they must run from 0 without gaps.
enum NdMode : int { kNdArc = 0, kNdRose = 1, kNdPlan = 2 };
inline constexpr int kNdModes = 3;
inline constexpr std::array<const char*, kNdModes> kNdModeWords{"Arc", "Rose", "Plan"};

// The last block sets the pen and font counts: ten user messages starting at pen 68 and font 35
// end at 77 and 44.
inline constexpr int kNdPenCount = 78;
inline constexpr int kNdFontCount = 45;
inline constexpr int kNdInfoItems = 21;
inline constexpr int kNdUserMessages = 10;

enum NdPen : int {
    kNdPenForeground = 0,
    kNdPenBackground = 1,
    kNdPenApArm = 2,
    kNdPenApEngage = 3,
    kNdPenHeadingForeground = 4,
    kNdPenHeadingFont = 5,
    kNdPenHeadingWindow = 6,
    kNdPenHeadingWindowFont = 7,
    kNdPenRangeFont = 8,
    kNdPenRangeBackground = 9,
    kNdPenHeadingIndex = 10,
    kNdPenHeadingIndexes = 11,
    kNdPenRing = 12,
    kNdPenRingInvalid = 13,
    kNdPenVor1 = 14,
    kNdPenObi = 15,
    kNdPenCdi = 16,
    kNdPenVor2 = 17,
    kNdPenAdf = 18,
    kNdPenFromTo = 19,
    kNdPenGps = 20,
    kNdPenApArmLine = 21,
    kNdPenApEngageLine = 22,
    kNdPenTrackForeground = 23,
    kNdPenTrackBackground = 24,
    kNdPenAircraft = 25,
    kNdPenWind = 26,
    kNdPenWindFont = 27,
    kNdPenWaypoint = 28,
    kNdPenNextWaypoint = 29,
    kNdPenActiveRoute = 30,
    kNdPenInactiveRoute = 31,
    kNdPenNoPlanMessage = 38,
    kNdPenNavaid = 39,
    kNdPenAltitudeArc = 40,
    kNdPenIlsScale = 41,
    kNdPenIlsBackground = 42,
    kNdPenIlsIndicator = 43,
    kNdPenTcasNormal = 44,
    kNdPenTcasNear = 45,
    kNdPenTcasDanger = 46,
    // Item i draws with pen 47 + i; 21 items end at 67, just before the user messages.
    kNdPenInfoFirst = 47,
    kNdPenUserMessageFirst = 68,
};

// Font slots; the per-mode ones add the mode.
inline constexpr int kNdFontHeading = 0;          // + mode
// There is room for modes 0 and 1 alone: adding 2 for the plan mode would reach slot 5, the first
// heading window font.
inline constexpr int kNdFontHeadingSmall = 3;     // + mode
inline constexpr int kNdFontHeadingWindow = 5;    // + mode
inline constexpr int kNdFontRange = 7;            // + mode
inline constexpr int kNdFontWind = 10;
inline constexpr int kNdFontPlan = 11;
inline constexpr int kNdFontTcas = 12;
inline constexpr int kNdFontTcasSymbol = 13;
inline constexpr int kNdFontInfoFirst = 14;
inline constexpr int kNdFontUserMessageFirst = 35;

// Code adds 1 or 2 to an identifier item to reach its bearing or distance, so these groups must
// stay together in this order.
enum NdInfo : int {
    kNdInfoGs, kNdInfoTas, kNdInfoTat, kNdInfoSat, kNdInfoClock,
    kNdInfoVor1Id, kNdInfoVor1Bearing, kNdInfoVor1Distance,
    kNdInfoVor2Id, kNdInfoVor2Bearing, kNdInfoVor2Distance,
    kNdInfoAdfId, kNdInfoAdfBearing, kNdInfoAdf2Id, kNdInfoAdf2Bearing,
    kNdInfoWaypointId, kNdInfoWaypointBearing, kNdInfoWaypointDistance, kNdInfoWaypointEta,
    kNdInfoCourse, kNdInfoApHeading,
};

inline constexpr std::array<const char*, kNdInfoItems> kNdInfoNames{
    "GS",         "TAS",         "TAT",          "SAT",        "Clock",          "VOR1Id",
    "VOR1Bearing", "VOR1Distance", "VOR2Id",     "VOR2Bearing", "VOR2Distance",  "ADFId",
    "ADFBearing", "ADF2Id",      "ADF2Bearing",  "WaypointId", "WaypointBearing", "WaypointDistance",
    "WaypointETA", "Course",     "APHeading"};
