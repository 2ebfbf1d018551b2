// The annunciator's text table and its mode-code rule: plain mappings are
// tables; the conditions on altitude, expedite, FPA and the levers are code.
#include "efis/fma_codes.h"

#include <cstdlib>

namespace {

struct FmaTextRow {
    const char16_t* text;
    const char16_t* second;
};

// Blanks in the monitoring texts are kept: they place the word under "CAT 3".
constexpr std::array<FmaTextRow, kFmaCodeCount> kTexts{{
    {u"", u""},
    {u"SPEED", u""}, {u"MACH", u""}, {u"THR CLB", u""}, {u"THR IDLE", u""},
    {u"THR LVR", u""}, {u"MAN", u"FLX"}, {u"MAN", u"MCT"}, {u"THR MCT", u""}, {u"MAN", u"TOGA"},
    {u"A.FLOOR", u""}, {u"TOGA LK", u""},
    {u"LVR ASYM", u""}, {u"THR LK", u""}, {u"LVR CLB", u""},
    {u"LAND", u""}, {u"FLARE", u""}, {u"ROLL OUT", u""},
    {u"RWY", u""}, {u"RWY TRK", u""}, {u"GA TRK", u""}, {u"HDG", u""}, {u"TRK", u""}, {u"LOC*", u""},
    {u"LOC", u""}, {u"NAV", u""},
    {u"ALT", u""}, {u"ALT*", u""}, {u"ALT CRZ", u""}, {u"ALT CST", u""}, {u"VS", u""}, {u"FPA", u""},
    {u"SRS", u""}, {u"EXP CLB", u""}, {u"EXP DES", u""}, {u"OP CLB", u""}, {u"OP DES", u""}, {u"CLB", u""},
    {u"DES", u""}, {u"G/S*", u""}, {u"G/S", u""},
    {u"CAT 1", u""}, {u"CAT 3", u""}, {u"   SINGLE", u""}, {u"     DUAL", u""},
    {u"DH", u""}, {u"MDA", u""},
    {u"AP1", u""}, {u"AP2", u""}, {u"AP1+2", u""},
}};

// A mode number to its code; numbers not in the table give 0.
struct ModeRow {
    int mode;
    int code;
};

template <std::size_t N>
int lookup(const std::array<ModeRow, N>& table, int mode) {
    for (const ModeRow& row : table)
        if (row.mode == mode) return row.code;
    return kFmaNone;
}

// Autoflight mode numbers (vertical, lateral, speed) and lever detents.
enum : int { kAltMode = 3, kVsMode = 5 };
enum : int { kAthrActive = 2 };
enum : int { kDetentManual = 2, kDetentClimb = 3, kDetentMct = 5, kAlphaFloorM = 7, kTogaLockM = 8 };

constexpr std::array<ModeRow, 4> kSpeedCodes{{{1, kFmaSpeed}, {2, kFmaMach}, {3, kFmaThrClb}, {4, kFmaThrIdle}}};
// By lever detent (or 7 alpha floor, 8 TOGA lock); MCT and the manual range are decided in code.
constexpr std::array<ModeRow, 4> kAthrCodes{{{4, kFmaManFlx}, {6, kFmaManToga}, {7, kFmaAlphaFloor}, {8, kFmaTogaLk}}};
constexpr std::array<ModeRow, 4> kVerticalPlain{{{1, kFmaGs}, {2, kFmaGsCapture}, {4, kFmaAltCapture}, {10, kFmaSrs}}};
// Climb and descent modes with and without expedite.
struct ExpediteRow {
    int mode, plain, expedite;
};
constexpr std::array<ExpediteRow, 4> kVerticalExpedite{
    {{6, kFmaClb, kFmaExpClb}, {7, kFmaDes, kFmaExpDes}, {8, kFmaOpClb, kFmaExpClb}, {9, kFmaOpDes, kFmaExpDes}}};
constexpr std::array<ModeRow, 4> kArmedVerticalCodes{{{1, kFmaGs}, {3, kFmaAlt}, {6, kFmaClb}, {7, kFmaDes}}};
constexpr std::array<ModeRow, 8> kLateralCodes{{{1, kFmaRwy}, {2, kFmaRwyTrk}, {3, kFmaHdg}, {4, kFmaTrk}, {5, kFmaNav},
                                                {6, kFmaLocCapture}, {7, kFmaLoc}, {8, kFmaGaTrk}}};
constexpr std::array<ModeRow, 4> kArmedLateralCodes{{{3, kFmaHdg}, {4, kFmaTrk}, {5, kFmaNav}, {7, kFmaLoc}}};
constexpr std::array<ModeRow, 3> kAutolandCodes{{{1, kFmaLand}, {2, kFmaFlare}, {3, kFmaRollOut}}};

constexpr int kCruiseBand = 50;   // ft: ALT CRZ within this of the cruise altitude

int speedCode(const FmaInputs& in) {
    if (in.allEnginesStopped || in.athrState != kAthrActive || in.fadecMode != kDetentClimb || in.alphaFloor ||
        in.togaLock || in.speedMode == 0)
        return kFmaNone;
    if (in.speedMode == 1 && in.managedTargetMach && in.managedSpeed) return kFmaMach;
    return lookup(kSpeedCodes, in.speedMode);
}

int athrMessageCode(const FmaInputs& in) {
    const int engines = in.engineCount < 0 ? 0 : (in.engineCount > FmaInputs::kEngines ? FmaInputs::kEngines : in.engineCount);
    for (int e = 0; e < engines; ++e)
        if (in.engineFadecMode[e] != in.fadecMode) return kFmaLvrAsym;
    if (in.thrustLock) return kFmaThrLk;
    if (in.athrState != 0 && in.allEnginesRunning && in.fadecMode != kDetentClimb && !in.alphaFloor && !in.togaLock &&
        in.baroAltitude > in.reductionAltitude)
        return kFmaLvrClb;
    return kFmaNone;
}

int athrCode(const FmaInputs& in) {
    const int m = in.alphaFloor ? kAlphaFloorM : (in.togaLock ? kTogaLockM : in.fadecMode);
    const bool active = in.athrState == kAthrActive;
    if (active && m == kDetentClimb && in.speedMode != 0) return kFmaNone;   // the speed code shows
    // The manual range without an active A/THR shows nothing, never the last lever text.
    if (m == kDetentManual) return active ? kFmaThrLvr : kFmaNone;
    if (m == kDetentMct) return in.allEnginesRunning ? kFmaManMct : kFmaThrMct;
    return lookup(kAthrCodes, m);
}

int verticalCode(const FmaInputs& in) {
    if (in.verticalMode == kAltMode) {
        if (std::abs(in.baroAltitude - in.cruiseAltitude) < kCruiseBand) return kFmaAltCrz;
        return in.constraintAltitude > 0 ? kFmaAltCst : kFmaAlt;
    }
    if (in.verticalMode == kVsMode) return in.fpaMode ? kFmaFpa : kFmaVs;
    for (const ExpediteRow& row : kVerticalExpedite)
        if (row.mode == in.verticalMode) return in.expedite ? row.expedite : row.plain;
    return lookup(kVerticalPlain, in.verticalMode);
}

}  // namespace

const char16_t* fmaText(int code) { return code >= 0 && code < kFmaCodeCount ? kTexts[code].text : u""; }

const char16_t* fmaSecondLine(int code) { return code >= 0 && code < kFmaCodeCount ? kTexts[code].second : u""; }

FmaModeCodes computeFmaCodes(const FmaInputs& in, const FmaModeCodes& previous) {
    FmaModeCodes c = previous;
    c.speed = speedCode(in);
    c.athrMessage = athrMessageCode(in);
    c.athr = athrCode(in);
    if (in.autolandStage != 0) {
        c.autoland = lookup(kAutolandCodes, in.autolandStage);
        return c;
    }
    c.vertical = verticalCode(in);
    c.armedVertical = lookup(kArmedVerticalCodes, in.armedVerticalMode);
    c.lateral = lookup(kLateralCodes, in.lateralMode);
    c.armedLateral = lookup(kArmedLateralCodes, in.armedLateralMode);
    c.autoland = kFmaNone;
    return c;
}
