#pragma once
// One configured engine or system gauge of the engine and system gauge page:
// its figure type, box, range, scale, danger zone, value text, label and
// legend. All numbers are display units, degrees or the gauge's own unit.
#include <array>
#include <cstdint>
#include <string>

#include "display/eicas_slots.h"
#include "display/profile_readers.h"

enum GaugeDisplayType : std::int32_t {
    kGaugeNone = 0,
    kGaugeQuadrant = 1,   // dial: pie, scale and needle
    kGaugeRing = 2,       // dial: ring pie and scale, no needle
    kGaugeBar = 3,
    kGaugeStack = 4,      // bar of blocks
    kGaugeText = 5,       // value only
};

enum DangerSide : std::int32_t { kDangerNone = 0, kDangerBelow = 1, kDangerAbove = 2 };
enum GaugeOrientation : std::int32_t { kHorizontal = 0, kVertical = 1 };

struct GaugeSpec {
    static constexpr std::size_t kTextLength = 49;
    static constexpr float kNoThreshold = -99999.99f;

    std::int32_t displayType = kGaugeNone;
    float x = 0, y = 0, width = 0, height = 0;   // the box
    float min = 0;
    float max = 100;
    float firstTick = 0;
    double precision = 1;
    // Dials: degrees per value unit; bars and stacks: display units per value unit.
    float unitsPerDegree = 0;
    std::int32_t decimals = 0;
    bool displayZero = true;
    bool frame = false;
    float frameWidth = 0, frameHeight = 0;   // the value frame, measured by the value layout
    bool dangerZone = false;
    float dangerThreshold = 0;
    std::int32_t dangerSide = kDangerNone;
    bool extremumTick = false;
    std::array<LayoutPoint, kEicasMaxEngines> centre{};
    float radius = 0;
    float needleStartRadiusRatio = 0;
    float needleEndRadiusRatio = 1;
    float startAngle = 180;
    float endAngle = 180;
    bool reversed = false;
    std::int32_t orientation = kVertical;
    float thickness = 20;
    bool barFrame = true;
    float stackBlockSize = 20;
    float stackBlockInterval = 5;
    bool valueDisplayed = false;
    std::array<LayoutPoint, kEicasMaxEngines> valuePosition{};
    LayoutPoint valueOffset{};
    std::u16string label;
    LayoutPoint labelOffset{};
    std::u16string legend;
    LayoutPoint legendOffset{};
    float tickSize = 0;
    float tickInterval = 0;
    float tickLabelInterval = 0;
    std::int32_t tickLabelDecimals = 0;
    float tickValueDivider = 1;
    float labelValueDivider = 1;
    // A range of zero width gives the scale nothing to divide by: the gauge is not drawn.
    bool emptyRange = false;

    // The value in the danger zone (at or beyond the threshold).
    bool isDanger(double v) const {
        return (dangerSide == kDangerAbove && v >= dangerThreshold) ||
               (dangerSide == kDangerBelow && v <= dangerThreshold);
    }
    // Strictly beyond the threshold, as the scale ticks take it.
    bool isStrictlyDanger(double v) const {
        return (dangerSide == kDangerAbove && v > dangerThreshold) ||
               (dangerSide == kDangerBelow && v < dangerThreshold);
    }
    bool isDial() const { return displayType == kGaugeQuadrant || displayType == kGaugeRing; }
};
