#pragma once
// The element tree and mouse areas of the two FCU gauges: the 2D panel and
// the virtual-cockpit copy differ only in a few legend positions and the
// size of the knob areas.
#include "platform/gauge/gauge_header.h"

namespace fcu_elements {

// Bitmap resources of the FCU (see the artwork table).
inline constexpr int kBackground = 5100;
inline constexpr int kNightOverlay = 5101;
inline constexpr int kVsKnob = 5102;
inline constexpr int kAltitudeKnob = 5103;
inline constexpr int kSpeedKnob = 5104;
inline constexpr int kHeadingKnob = 5105;
inline constexpr int kLegendIcon = 5106;
inline constexpr int kManagedDot = 5107;
// The pushbuttons, each with its own legend.
inline constexpr int kAp1Button = 5109, kAp2Button = 5110, kAutothrustButton = 5111, kLocButton = 5112,
                     kApprButton = 5113, kExpedButton = 5114, kSpeedMachButton = 5115, kTrackModeButton = 5116,
                     kMetricButton = 5117, kStep100Button = 5118, kStep1000Button = 5119;
inline constexpr int kWidth = 1150;
inline constexpr int kHeight = 160;

// Window and legend text elements, in drawing order.
enum Text : int {
    kVsWindow, kAltitudeWindow, kHeadingWindow, kSpeedWindow, kAltitudeLegend, kLateralLegend, kSpeedLegend,
    kHdgVsLegend, kTrkFpaLegend, kVerticalLegend, kHeadingLegend, kTextCount
};

class ElementTree {
public:
    explicit ElementTree(bool virtualCockpit);
    ElementTree(const ElementTree&) = delete;
    ElementTree& operator=(const ElementTree&) = delete;
    platform::gauge::ElementHeader* const* list() const { return root_; }

private:
    static constexpr int kCount = 32;
    platform::gauge::ElementHeader elements_[kCount];
    platform::gauge::ElementHeader* children_[kCount][2] = {};
    platform::gauge::ElementHeader* root_[2] = {};
};

const platform::gauge::MouseRect* mouseRects(bool virtualCockpit);

}  // namespace fcu_elements
