#pragma once
// The system display's pages, pen slots, fonts and boxes, by the names the
// pages use.

// The page the system display draws; 0 (or any number outside 1-16) draws no
// page, only the permanent data strip.
enum SdPage : int {
    kSdPageNone = 0,
    kSdPageEngine = 1,
    kSdPageBleed = 2,
    kSdPagePress = 3,
    kSdPageElec = 4,
    kSdPageHyd = 5,
    kSdPageFuel = 6,
    kSdPageApu = 7,
    kSdPageCond = 8,
    kSdPageDoor = 9,
    kSdPageWheel = 10,
    kSdPageFlightControls = 11,
    kSdPageCruise = 12,
    kSdPageStatus = 13,
    kSdPageElecAc = 14,
    kSdPageElecDc = 15,
    kSdPageCircuitBreakers = 16,
};

// Pen slots 13-17 and 30-39 stay unconfigured.
enum SdPen : int {
    kSdPenForeground = 0,
    kSdPenBackground = 1,
    kSdPenQuadrantNormal = 2,
    kSdPenQuadrantDanger = 3,
    kSdPenQuadrantOff = 4,
    kSdPenNeedleNormal = 5,
    kSdPenNeedleDanger = 6,
    kSdPenTextNormal = 7,
    kSdPenTextDanger = 8,
    kSdPenNeedleNormalBrush = 9,
    kSdPenNeedleDangerBrush = 10,
    kSdPenPieNormal = 11,
    kSdPenPieDanger = 12,
    kSdPenLabel = 18,
    kSdPenLegend = 19,
    kSdPenQuadrantBar = 20,
    kSdPenBlue = 21,
    kSdPenGreen = 22,
    kSdPenOrange = 23,   // the display's amber
    kSdPenRed = 24,
    kSdPenRedLine = 25,
    kSdPenGreyBrush = 26,
    kSdPenGrey = 27,
    kSdPenGreenHatch = 28,
    kSdPenRedHatch = 29,
    kSdPenCount = 40,
};

// Fonts 6-15 stay unconfigured; the two title fonts are made on first use
// and carry the tags after the table.
enum SdFont : int {
    kSdFontDigit = 0,
    kSdFontTick = 1,
    kSdFontLabel = 2,
    kSdFontLegend = 3,
    kSdFontMain = 4,
    kSdFontBig = 5,
    kSdFontCount = 16,
    kSdFontTitle = kSdFontCount,
    kSdFontSubtitle = kSdFontCount + 1,
};

// The WHEEL page's boxes.
enum SdBox : int {
    kSdBoxNoseGear = 0,
    kSdBoxLeftGear,
    kSdBoxRightGear,
    kSdBoxNoseBrake,
    kSdBoxLeftBrake,
    kSdBoxRightBrake,
    kSdBoxCount,
};

// The valve symbol's bar: across the flow or along it.
enum SdValveOrientation : int { kSdValveHorizontal = 0, kSdValveVertical = 1 };
