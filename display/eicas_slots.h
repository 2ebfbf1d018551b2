#pragma once
// The pen, font and clip-region slots of the generic engine and system gauge
// page, its gauge and information-item names, and the numbers of its own
// display operations as the derived displays count them (after the sixteen of
// the display base).
#include <array>

enum EicasPen : int {
    kEicasPenForeground = 0,
    kEicasPenBackground = 1,
    kEicasPenQuadrantNormal = 2,
    kEicasPenQuadrantDanger = 3,
    kEicasPenQuadrantOff = 4,
    kEicasPenNeedleNormal = 5,
    kEicasPenNeedleDanger = 6,
    kEicasPenTextNormal = 7,
    kEicasPenTextDanger = 8,
    kEicasPenNeedleNormalBrush = 9,
    kEicasPenNeedleDangerBrush = 10,
    kEicasPenPieNormal = 11,
    kEicasPenPieDanger = 12,
    kEicasPenFrameNormal = 13,
    kEicasPenFrameDanger = 14,
    kEicasPenFrameOff = 15,
    kEicasPenBarStackNormal = 16,
    kEicasPenBarStackDanger = 17,
    kEicasPenLabel = 18,
    kEicasPenLegend = 19,
    kEicasPenQuadrantBar = 20,
    kEicasPenThrottleLever = 21,
    kEicasPenThrottleCommand = 22,
    kEicasPenUnused23 = 23,
    kEicasPenFlapHandle = 24,
    kEicasPenFlapPosition = 25,
    kEicasPenCheckList = 26,
    kEicasPenLowAlert = 27,
    kEicasPenMediumAlert = 28,
    kEicasPenHighAlert = 29,
    kEicasPenInfoFirst = 30,          // five items: 30 to 34
    kEicasPenUserMessageFirst = 35,   // ten texts: 35 to 44
    kEicasPenCount = 45,
};

enum EicasFont : int {
    kEicasFontDigit = 0,
    kEicasFontTick = 1,
    kEicasFontLabel = 2,
    kEicasFontLegend = 3,
    kEicasFontAlert = 4,
    kEicasFontInfoFirst = 5,          // five items: 5 to 9
    kEicasFontUserMessageFirst = 10,  // ten texts: 10 to 19
    kEicasFontCount = 20,
};

enum EicasClip : int { kEicasClipAlert = 0, kEicasClipStatus = 1, kEicasClipCount = 2 };

inline constexpr int kEicasEngineGauges = 14;
inline constexpr int kEicasSystemGauges = 9;
inline constexpr int kEicasMaxEngines = 4;
inline constexpr int kEicasInfoItems = 5;
inline constexpr int kEicasUserTexts = 10;
inline constexpr int kEcamListCapacity = 50;

enum EicasEngineGauge : int {
    kGaugeN1 = 0, kGaugeN2, kGaugeEpr, kGaugeCepr, kGaugeTorque, kGaugeEgt, kGaugeItt, kGaugeFf, kGaugeOilQty,
    kGaugeOilPress, kGaugeOilTemp, kGaugeVib, kGaugeHydPress, kGaugeHydQty,
};
enum EicasSystemGauge : int {
    kGaugeLeftFuel = 0, kGaugeRightFuel, kGaugeCenterFuel, kGaugeTotalFuel, kGaugeFlapHandle, kGaugeFlapAngle,
    kGaugeSlatAngle, kGaugeApuRpm, kGaugeApuEgt,
};
enum EicasInfo : int { kEicasInfoTotalFuel = 0, kEicasInfoSat, kEicasInfoTat, kEicasInfoGear, kEicasInfoSpoiler };

// The key prefixes, in gauge order.
inline constexpr std::array<const char*, kEicasEngineGauges> kEicasEngineGaugeNames{
    "N1", "N2", "EPR", "CEPR", "Torque", "EGT", "ITT", "FF", "OilQty", "OilPress", "OilTemp", "Vib", "HydPress",
    "HydQty"};
inline constexpr std::array<const char*, kEicasSystemGauges> kEicasSystemGaugeNames{
    "LeftFuel", "RightFuel", "CenterFuel", "TotalFuel", "FlapHandle", "FlapAngle", "SlatAngle", "ApuRPM", "ApuEGT"};
inline constexpr std::array<const char*, kEicasInfoItems> kEicasInfoNames{"TotalFuel", "SAT", "TAT", "Gear",
                                                                          "Spoiler"};

enum EicasUnits : int { kUnitsUs = 0, kUnitsMetric = 1 };

// The page's own operations by number, in their table order after the
// display base's sixteen (0 to 15). Code calls them by name; the numbers are
// for the derived displays that name overrides by slot.
enum EicasOperationSlot : int {
    kOpDrawEngineGauge = 16,
    kOpDrawSystemGauge,
    kOpLayoutEngineDials,
    kOpLayoutEngineBars,
    kOpLayoutEngineStacks,
    kOpDrawEnginePies,
    kOpDrawEngineScales,
    kOpDrawEngineNeedles,
    kOpDrawEngineBars,
    kOpDrawEngineStacks,
    kOpDrawEngineValues,
    kOpLayoutSystemDial,
    kOpLayoutSystemBar,
    kOpLayoutSystemStack,
    kOpDrawSystemPie,
    kOpDrawSystemScale,
    kOpDrawSystemNeedle,
    kOpDrawSystemBar,
    kOpDrawSystemStack,
    kOpDrawSystemValue,
    kOpDrawPie,
    kOpDrawBarFrame,
    kOpFillBar,
    kOpFillStack,
    kOpDrawValueText,      // 40
    kOpDrawScale,
    kOpDrawScaleArc,
    kOpDrawDoubleArc,
    kOpDrawTick,
    kOpDrawNeedle,
    kOpDrawLabel,
    kOpDrawLegend,
    kOpDrawWarningList,    // 48
    kOpDrawMemoList,
    kOpDrawMessageLine,
    kOpDrawUserTexts,
    kOpDrawStatusTexts,
    kOpDrawInfoTexts,      // 53
};
static_assert(kOpDrawValueText == 40 && kOpDrawWarningList == 48 && kOpDrawInfoTexts == 53);
