/*
 * Turns knob, button and value input for the FCU into autoflight calls and host key events, and
 * derives the window texts and light conditions from the same sources. A click on a knob centre
 * records a push or pull, and the later release carries it out. Knob positions, the altitude step
 * and the headings in transit sit in one file-wide state, which a module load resets. The
 * autoflight object is fetched on every call and may be null. Its modes, such as managed speed or
 * track mode, decide whether an input is taken and where it goes.
 */
#include "panels/fcu_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/number_conversion.h"
#include "frame/base/pc_keyboard.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/fcu_hardware_link.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/panel_services.h"
#include "systems/autoflight_logic.h"

using number_conversion::roundedClampedInt;

namespace fcu_panel {

namespace {

using namespace AutoflightEvents;
using panel::Click;

// One instance serves every caller of this namespace, so a knob pushed through one gauge also
// reads as pushed in the other. The push array is indexed by the numeric value of Knob, so those
// values must stay within 0 to 3.
struct PanelState {
    int push[4] = {};
    int altitudeStep = 0;
    int headingFrame = 0;
    // The heading last sent and the host's target when it was sent: the host takes a new
    // target once a frame, so clicks before it has are counted from the one sent.
    int sentHeading = -1;
    int hostHeadingAtSend = -1;
    double headingSentAt = 0.0;
    // A heading turned on the knob in GA TRK, which flies its own track: kept for the pull
    // that gives HDG on it; -1 none.
    int preselectedHeading = -1;
};
PanelState state;
// A new module load starts with the knobs at rest, not with the last flight's.
const bool registered = registerModuleLoadReset([] { state = PanelState{}; });

// Null when the slot holds no object, so callers test the result before they use it.
AutoflightLogic* logic() { return sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }

void send(unsigned event, int value) { platform::gauge::sendHostKeyEvent(event, value); }

// The go-around's track sets the host's heading target every frame: in the heading reference
// the knob preselects instead. A preselection outlives no other lateral mode.
bool preselects(const AutoflightLogic& af) {
    return af.getLateralMode() == AutoflightLogic::kGoAroundTrack && !af.isTrackMode();
}
// Reading has a side effect: outside the preselecting state the stored heading is dropped, so a
// stale one cannot come back in a later go-around. Callers go through here before they use the
// field directly.
int preselectedHeading(const AutoflightLogic& af) {
    if (!preselects(af)) state.preselectedHeading = -1;
    return state.preselectedHeading;
}

bool showsMach() { return sharedData().getInt(kSlotFcuSpeedShowsMach) != 0; }

// A right click or a held Shift key asks for the large step.
bool largeStep(std::uint32_t flags) { return (flags & kRightClick) != 0 || isShiftKeyDown() != 0; }

// The negated comparison also catches NaN, which compares false with everything and so becomes the
// low limit.
double clampReal(double value, double low, double high) {
    if (!(value >= low)) return low;
    return value > high ? high : value;
}

int& pushOf(Knob knob) { return state.push[static_cast<int>(knob)]; }

// Carries out what the click recorded. The state goes back to rest before the action, so a second
// release without a new click does nothing.
void releaseKnob(Knob knob, AutoflightLogic& af) {
    const int push = pushOf(knob);
    pushOf(knob) = kKnobRest;
    if (push == kKnobRest) return;   // the release of an increase or decrease part
    const bool pulled = push == kKnobPulled;
    switch (knob) {
        case Knob::Speed:
            if (pulled) {
                af.disengageManagedSpeed();
                if (showsMach()) af.selectMachTarget(1);
                else af.selectSpeedTarget(1);
            } else {
                // Managed speed puts the window back to knots, so the next selected speed starts
                // from knots even if Mach was showing before the push.
                sharedData().setInt(kSlotFcuSpeedShowsMach, 0);
                af.engageManagedSpeed();
            }
            break;
        case Knob::Heading: {
            // Read before selectHeadingMode, because once the lateral mode has left the go-around
            // track the lookup would discard the value. The field is cleared for a push as well,
            // which abandons the preselection.
            const int preselected = preselectedHeading(af);
            state.preselectedHeading = -1;
            if (pulled) {
                af.selectHeadingMode();
                if (preselected >= 0) send(kHeadingSet, preselected);
            } else {
                af.engageManagedHeading();
            }
            break;
        }
        case Knob::Altitude:
            if (pulled) af.pullAltitudeKnob();
            else af.pushAltitudeKnob();
            break;
        case Knob::VerticalSpeed:
            if (pulled) af.pullVsKnob();
            else af.pushVsKnob();
            markFcuHardwareDirty(kFcuWindowsDirty);
            break;
    }
}

// Prints into a bounded buffer; a truncated text stays terminated.
template <typename... Args>
void print(char* out, std::size_t size, const char* format, Args... args) {
    if (!out || size == 0) return;
    std::snprintf(out, size, format, args...);
}

}  // namespace

int knobPushState(Knob knob) { return state.push[static_cast<int>(knob)]; }
int altitudeStep() { return state.altitudeStep; }
int headingTurnFrame() { return state.headingFrame; }
void resetPanelState() { state = PanelState{}; }

// Moves a knob by one step from its current target. Any direction that is not negative counts as
// up. The click sounds even where the mode then refuses the turn, as with managed speed, autoland
// or a dashed V/S window.
void turnKnob(Knob knob, int direction, std::uint32_t flags) {
    panel::playClick(Click::Rotary);   // the knobs have no end stops: every step clicks
    AutoflightLogic* af = logic();
    if (!af) return;
    const int sign = direction < 0 ? -1 : 1;
    const bool large = largeStep(flags);
    switch (knob) {
        case Knob::Speed: {
            if (af->isManagedSpeed()) return;
            if (showsMach()) {
                // The host's Mach is limited before the step and the result again after it: 0.95
                // with a large step up gives 1.05, which becomes 0.99. The event takes hundredths,
                // and adding 0.5 before the floor keeps a product such as 78.9999 from being sent
                // as 78.
                double mach = clampReal(SimVars::getAutopilotMach(), 0.60, 0.99) + sign * (large ? 10 : 1) * 0.01;
                mach = clampReal(mach, 0.60, 0.99);
                send(kMachSet, static_cast<int>(std::floor(mach * 100.0 + 0.5)));
            } else {
                // The host's value may be any int: into the window's range before the step.
                int knots = std::clamp(SimVars::getAutopilotSpeed(), 100, 990) + sign * (large ? 10 : 1);
                if (knots <= 100) knots = 100;
                if (knots >= 990) knots = 990;
                send(kAirspeedSet, knots);
            }
            markFcuHardwareDirty(kFcuWindowsDirty);
            break;
        }
        case Knob::Heading: {
            const int step = sign * (large ? 10 : 1);
            if (af->isTrackMode()) {
                // The inner remainder can be negative, because C++ keeps the sign of the dividend;
                // the second +360 and % 360 bring it into 0 to 359. From 5 a large step down gives
                // 355, and from -360 it gives -10 and then 350.
                af->setSelectedTrack(((af->getSelectedTrack() + step + 360) % 360 + 360) % 360);
            } else if (preselects(*af)) {
                // The first turn starts from the host's heading and later ones from the stored
                // preselection. Nothing is sent to the host here; the value waits for the pull in
                // releaseKnob.
                const int from = preselectedHeading(*af) >= 0
                                     ? state.preselectedHeading
                                     : roundedClampedInt(std::trunc(SimVars::getAutopilotHeading()), -360, 720);
                state.preselectedHeading = ((from + step + 360) % 360 + 360) % 360;
            } else {
                const int host = roundedClampedInt(std::trunc(SimVars::getAutopilotHeading()), -360, 720);
                const double now = SimVars::getSimulationTime();
                // Quick clicks add up while the host still reports the old target. With the host
                // at 100, the first click sends 101; a second click that still reads 100 counts
                // from 101 and sends 102. Once the host's value changes, or 1.0 has passed on the
                // simulation clock, counting starts from the host again. The test of now against
                // headingSentAt rejects a clock that has gone backwards.
                const bool pending = state.sentHeading >= 0 && host == state.hostHeadingAtSend &&
                                     now >= state.headingSentAt && now - state.headingSentAt < 1.0;
                const int heading = pending ? state.sentHeading : host;
                state.sentHeading = ((heading + step + 360) % 360 + 360) % 360;
                state.hostHeadingAtSend = host;
                state.headingSentAt = now;
                send(kHeadingSet, state.sentHeading);
            }
            // Adding 8 keeps the remainder positive: one step down from frame 0 gives 7.
            state.headingFrame = (state.headingFrame + sign + 8) % 8;
            markFcuHardwareDirty(kFcuWindowsDirty);
            break;
        }
        case Knob::Altitude: {
            const int step = (state.altitudeStep == 1 || large) ? 1000 : 100;
            if (af->isAutolandEngaged()) return;
            af->setSelectedAltitude(af->getSelectedAltitude() + sign * step);
            // The hardware gets the altitude read back from the autoflight logic, not the sum
            // computed here, so it shows what the setter kept.
            if (FcuHardwareLink* fcu = fcuHardwareLink()) fcu->sendAltitudeWindow(af->getSelectedAltitude());
            break;
        }
        case Knob::VerticalSpeed: {
            if (af->isVsWindowDashed()) return;
            if (af->isFpaMode()) {
                float angle = af->getSelectedFpa() + sign * (large ? 1.0f : 0.1f);
                // The sum is limited to 6 degrees either way before it is stored: 5.5 with a large
                // step up gives 6.0.
                af->setSelectedFpa(static_cast<float>(clampReal(angle, -6.0, 6.0)));
                if (FcuHardwareLink* fcu = fcuHardwareLink()) fcu->sendFlightPathAngleWindow(af->getSelectedFpa());
            } else {
                // Bounded before the step; the selection keeps its own limits.
                constexpr int kHostVerticalSpeedBound = 100000;
                // The step counts from the host's vertical speed, not from the stored selection.
                // The bound keeps the addition from overflowing an int.
                const int fpm =
                    std::clamp(SimVars::getAutopilotVerticalSpeed(), -kHostVerticalSpeedBound, kHostVerticalSpeedBound);
                af->setSelectedVerticalSpeed(fpm + sign * (large ? 1000 : 100));
                if (FcuHardwareLink* fcu = fcuHardwareLink()) fcu->sendVerticalSpeedWindow(af->getSelectedVerticalSpeed());
            }
            break;
        }
    }
}

// A click sets the knob's position and nothing more; releaseKnob acts on it later. Wheel steps
// pass no flags on, so they are large only with Shift held or, for altitude, with the 1000 ft step
// selected.
void knobCentre(Knob knob, std::uint32_t flags) {
    if (flags & kLeftClick) {
        panel::playClick(Click::Button);
        pushOf(knob) = kKnobPushed;
    } else if (flags & kRightClick) {
        panel::playClick(Click::Pull);
        pushOf(knob) = kKnobPulled;
    } else if (flags & kWheelUp) {
        turnKnob(knob, +1, 0);
    } else if (flags & kWheelDown) {
        turnKnob(knob, -1, 0);
    } else if (flags & (kLeftRelease | kRightRelease)) {
        // Either button's release ends the action, since the recorded position and not the button
        // tells a push from a pull. Without the autoflight logic the knob still returns to rest
        // and does not stay stuck.
        AutoflightLogic* af = logic();
        if (af) releaseKnob(knob, *af);
        else pushOf(knob) = kKnobRest;
    }
}

// Swaps the unit of a selected speed. The shared flag, the selected target and the hardware label
// change together, so that window and hardware agree on the unit. In managed speed the press only
// clicks.
void pressSpeedMach() {
    panel::playClick(Click::Button);
    AutoflightLogic* af = logic();
    if (!af || af->isManagedSpeed()) return;
    if (showsMach()) {
        sharedData().setInt(kSlotFcuSpeedShowsMach, 0);
        af->selectSpeedTarget(1);
        if (FcuHardwareLink* fcu = fcuHardwareLink()) fcu->sendSpeedLabel();
    } else {
        sharedData().setInt(kSlotFcuSpeedShowsMach, 1);
        af->selectMachTarget(1);
        if (FcuHardwareLink* fcu = fcuHardwareLink()) fcu->sendMachLabel();
    }
    markFcuHardwareDirty(kFcuWindowsDirty);
}

void pressTrackMode() {
    panel::playClick(Click::Button);
    if (AutoflightLogic* af = logic()) af->toggleTrackMode();
    markFcuHardwareDirty(kFcuWindowsDirty);
}

void pressMetricAltitude() {
    if (AutoflightLogic* af = logic()) af->toggleMetricAltitude();   // clicks itself
}

void selectAltitudeStep(int step) {
    panel::playClick(Click::Switch);
    state.altitudeStep = step != 0 ? 1 : 0;
}

void pressAp1() {
    panel::playClick(Click::Button);
    if (AutoflightLogic* af = logic()) af->pressAp1Button();
    markFcuHardwareDirty(kFcuLampsDirty);
}
void pressAp2() {
    panel::playClick(Click::Button);
    if (AutoflightLogic* af = logic()) af->pressAp2Button();
    markFcuHardwareDirty(kFcuLampsDirty);
}
void pressAutothrust() {
    panel::playClick(Click::Button);
    if (AutoflightLogic* af = logic()) af->pressAutothrustButton(1);
    markFcuHardwareDirty(kFcuLampsDirty);
}
void pressLocalizer() {
    panel::playClick(Click::Button);
    if (AutoflightLogic* af = logic()) af->toggleLocalizerMode();
}
void pressApproach() {
    panel::playClick(Click::Button);
    if (AutoflightLogic* af = logic()) af->toggleApproachMode();
}
void pressExpedite() {
    if (AutoflightLogic* af = logic()) af->toggleExpedite();
}

// The unit of the argument follows the window: with Mach showing, 78 means .78, otherwise the
// value is in knots.
void setSpeedValue(double value) {
    panel::playClick(Click::Rotary);
    AutoflightLogic* af = logic();
    if (!af || af->isManagedSpeed()) return;
    // Mach comes in hundredths, as the host's Mach event takes it.
    if (showsMach()) send(kMachSet, roundedClampedInt(value, 60, 99));
    else send(kAirspeedSet, roundedClampedInt(value, 100, 990));
}

void setHeadingValue(double value) {
    panel::playClick(Click::Rotary);
    AutoflightLogic* af = logic();
    if (!af) return;
    // Limited before the conversion to whole degrees, then wrapped onto the circle: 370 becomes 10
    // and -10 becomes 350. The result takes the same three routes as a knob turn: track,
    // preselection or host event.
    int degrees = roundedClampedInt(value, -3600, 3600);
    degrees = ((degrees % 360) + 360) % 360;
    if (af->isTrackMode()) af->setSelectedTrack(degrees);
    else if (preselects(*af)) state.preselectedHeading = degrees;
    else send(kHeadingSet, degrees);
}

void setAltitudeValue(double value) {
    panel::playClick(Click::Rotary);
    AutoflightLogic* af = logic();
    if (!af || af->isAutolandEngaged()) return;
    af->setSelectedAltitude(roundedClampedInt(value, 0, 41000));
}

void setVerticalSpeedValue(double value) {
    panel::playClick(Click::Rotary);
    AutoflightLogic* af = logic();
    if (!af || af->isVsWindowDashed()) return;
    if (af->isFpaMode()) {
        // In FPA mode the argument is in thousandths of a degree, so 2500 selects 2.5 degrees and
        // the limits are 6 degrees either way.
        af->setSelectedFpa(static_cast<float>(roundedClampedInt(value, -6000, 6000) * 0.001));
    } else {
        af->setSelectedVerticalSpeed(roundedClampedInt(value, -6000, 6000));
    }
}

void speedWindowText(char* out, std::size_t size) {
    // The buffer is emptied first, so the early return without power or autoflight logic leaves a
    // valid empty text. The other window functions do the same.
    print(out, size, "%s", "");
    AutoflightLogic* af = logic();
    if (!af || !panel::isAircraftPowered()) return;
    if (af->isManagedSpeed()) {
        print(out, size, "%s", "---");
    } else if (showsMach()) {
        char mach[32];
        print(mach, sizeof mach, "%3.2f", clampReal(SimVars::getAutopilotMach(), 0.0, 9.99));
        print(out, size, "%s", mach + 1);   // .78 without the leading 0
    } else {
        print(out, size, "%03d", SimVars::getAutopilotSpeed());
    }
}

void headingWindowText(char* out, std::size_t size) {
    print(out, size, "%s", "");
    AutoflightLogic* af = logic();
    if (!af || !panel::isAircraftPowered()) return;
    const int lateral = af->getLateralMode();
    // Dashes take precedence over any number, and a selected track over a preselected heading; the
    // host's heading is what remains.
    if (af->isManagedHeading() || lateral == AutoflightLogic::kLocalizerCapture ||
        lateral == AutoflightLogic::kLocalizer) {
        print(out, size, "%s", "---");
    } else if (af->isTrackMode()) {
        // Three digits with leading zeros, so a track of 5 shows as 005.
        print(out, size, "%03d", af->getSelectedTrack());
    } else if (preselectedHeading(*af) >= 0) {
        print(out, size, "%03d", state.preselectedHeading);
    } else {
        print(out, size, "%03d", roundedClampedInt(std::trunc(SimVars::getAutopilotHeading()), -999, 999));
    }
}

void altitudeWindowText(char* out, std::size_t size) {
    print(out, size, "%s", "");
    AutoflightLogic* af = logic();
    if (!af || !panel::isAircraftPowered()) return;
    print(out, size, "%05d", af->getSelectedAltitude());
}

void verticalSpeedWindowText(char* out, std::size_t size) {
    print(out, size, "%s", "");
    AutoflightLogic* af = logic();
    if (!af || !panel::isAircraftPowered()) return;
    if (af->isVsWindowDashed() || af->getVerticalMode() == AutoflightLogic::kVerticalNone || af->isAutolandEngaged()) {
        print(out, size, "%s", "-----");
    } else if (af->isFpaMode()) {
        print(out, size, " %+.1f", static_cast<double>(af->getSelectedFpa()));
    } else {
        // The last two digits are printed as the literal letters oo after the signed hundreds:
        // 1500 gives +15oo and -700 gives -07oo. The division drops the remainder towards zero, so
        // -150 shows as -01oo.
        print(out, size, "%0+3doo", af->getSelectedVerticalSpeed() / 100);
    }
}

// The glideslope and autoland terms are exactly those that light the APPR button, so for the same
// modes the two lights are never on together.
bool isFcuLocLightOn() {
    AutoflightLogic* af = logic();
    if (!af) return false;
    return (SimVars::isApproachHoldOn() || af->getArmedLateralMode() == AutoflightLogic::kLocalizer) &&
           !SimVars::isGlideslopeHoldOn() && af->getArmedVerticalMode() != AutoflightLogic::kGlideslope &&
           !af->isAutolandEngaged();
}

bool isFcuApprLightOn() {
    AutoflightLogic* af = logic();
    if (!af) return false;
    return af->isAutolandEngaged() || af->getArmedVerticalMode() == AutoflightLogic::kGlideslope ||
           SimVars::isGlideslopeHoldOn();
}

bool isFcuAltitudeDotLit() {
    AutoflightLogic* af = logic();
    if (!af || !af->isVsWindowDashed()) return false;
    // Before the climb the altitude is not managed while the acceleration altitude is above the FCU's.
    Fmgc* f = sharedData().getPointer<Fmgc>(kSlotFmgc);
    // With 3000 selected and an acceleration altitude of 1500 the dot stays lit; with 1500
    // selected the two are equal and it goes out. Without an Fmgc the dashed V/S window alone
    // decides.
    if (f && f->getFlightPhase() < 3 && f->getAccelerationAltitude() >= af->getSelectedAltitude()) return false;
    return true;
}

}  // namespace fcu_panel
