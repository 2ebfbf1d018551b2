#pragma once
// The handlers that key commands, host key events and the named-variable
// bridge reach in panels and displays that are wired in from outside this
// folder (FCU, baro, EFIS, MCDU, ECAM pages, RMP, overhead selectors...).
// Every hook starts empty and then does nothing (queries answer false), so a
// missing panel makes its commands no-ops instead of failing.
#include <cstdint>
#include <functional>

#include "mcdu/mcdu_gauge.h"

// Host mouse-event flags, as the panels' mouse areas receive them.
inline constexpr std::uint32_t kMouseLeftClick = 0x20000000;
inline constexpr std::uint32_t kMouseRightClick = 0x80000000;
inline constexpr std::uint32_t kMouseLeftRelease = 0x00020000;
inline constexpr std::uint32_t kMouseRightRelease = 0x00080000;

enum class FcuKnob : int { Speed, Heading, Altitude, VerticalSpeed };
enum class FcuButton : int {
    Ap1, Ap2, Expedite, Localizer, Approach, SpeedMach, HdgVsTrkFpa, MetricAltitude, AltitudeStep100,
    AltitudeStep1000, LandingSystem,
};
enum class EfisButton : int { Airport, Ndb, VorDme, Waypoint, Constraint };

struct CommandTargets {
    // Warnings and ECAM.
    std::function<void(int)> setTakeoffConfigButton;
    std::function<void()> toggleFloodLight;
    std::function<void()> clearEcamAlerts;
    std::function<void()> recallEcamAlerts;
    std::function<void(int page)> pressEcamPageButton;
    std::function<void()> cancelMasterWarning;
    std::function<void()> cancelMasterCaution;
    std::function<void()> toggleGearLever;
    std::function<void(int down)> setGearLever;
    std::function<void()> disarmAutobrakeOnBraking;
    std::function<bool()> isStrobeEventFromSync;
    std::function<bool()> isBatteryEventFromSync;
    std::function<void()> noteFlightControlInput;

    // Displays: brightness of the PFD, ND, E/WD and SD, each where it exists.
    std::function<void()> increaseBrightness;
    std::function<void()> decreaseBrightness;
    std::function<void()> resetBrightness;

    // MCDU keys, when the MCDU display exists.
    std::function<void(McduKey)> pressMcduKey;

    // FCU: knob turns take a left click (one unit) or a right click (large
    // step); knob centres take a click and then its release.
    std::function<void(FcuKnob, bool increase, std::uint32_t mouseFlags)> turnFcuKnob;
    std::function<void(FcuKnob, std::uint32_t mouseFlags)> clickFcuKnobCentre;
    std::function<void(FcuButton)> pressFcuButton;
    std::function<void(int knots)> setFcuSpeedValue;
    std::function<void(int degrees)> setFcuHeadingValue;
    std::function<void(int feet)> setFcuAltitudeValue;
    std::function<void(int feetPerMinute)> setFcuVerticalSpeedValue;

    // Baro panel.
    std::function<void()> toggleBaroUnit;
    std::function<void()> setBaroUnitInHg;
    std::function<void()> setBaroUnitHpa;
    std::function<void(std::uint32_t mouseFlags)> clickBaroKnob;   // right click STD, left click QNH
    std::function<void()> increaseBaroPressure;
    std::function<void()> decreaseBaroPressure;
    std::function<void()> syncBaroToFcuHardware;

    // EFIS control panel.
    std::function<void()> incrementEfisMode;
    std::function<void()> decrementEfisMode;
    std::function<void()> incrementEfisRange;
    std::function<void()> decrementEfisRange;
    std::function<void(int)> selectEfisMode;
    std::function<void(int)> selectEfisRange;
    std::function<void(int)> selectEfisLeftNav;
    std::function<void(int)> selectEfisRightNav;
    std::function<void(EfisButton)> pressEfisButton;

    // Radio management, overhead and pedestal selectors.
    std::function<void()> pressLeftRmpTransfer;
    std::function<void()> onSimToggle66239;
    std::function<void()> onSimToggle66379;
    std::function<bool()> isLandingLightSwitchOn;
    std::function<void(int on)> setLandingLightSwitch;
    std::function<void(int)> setLeftEngineStarter;
    std::function<void(int)> setRightEngineStarter;
    std::function<void(int)> setIgnitionSwitch;
    std::function<void(int)> setPackFlow;
    std::function<void(int)> setTcasMode;
    std::function<void(int)> setTcasAdvisory;
    std::function<void(int)> setFloodLightLevel;
    std::function<void(int)> setCockpitTemperature;
    std::function<void(int)> setForwardCabinTemperature;
    std::function<void(int)> setAftCabinTemperature;
    std::function<void(int)> setCrossBleed;
    std::function<void(int)> setLeftIrMode;
    std::function<void(int)> setCenterIrMode;
    std::function<void(int)> setRightIrMode;
    std::function<void(int)> setAdirsSystem;
};

CommandTargets& commandTargets();
// Back to the module's own targets (tests that filled hooks of their own).
void resetCommandTargets();

// Calls a hook when it is filled.
template <typename F, typename... Args>
void callTarget(const std::function<F>& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}
// Asks a query hook; an empty one answers false.
inline bool askTarget(const std::function<bool()>& hook) { return hook ? hook() : false; }
