/*
 * Keeps a small state for each side and turns key presses and knob steps into host key events
 * picked by that side's mode. Radio frequencies are not stored here: the window texts read them
 * back from SimVars, except for the ADF standby. A transfer in a VOR or ILS mode stamps
 * courseWindowStart, which for a while turns the knob into a course setter and the standby window
 * into a course readout; a mode change clears the stamp. Texts and lamps go dark without power,
 * while the keys and the knob act regardless of it.
 */
#include "panels/rmp_panel.h"

#include <cstdio>

#include "frame/base/bcd_encoding.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_elements.h"
#include "frame/base/sim_vars.h"
#include "hardware/hardware_presence.h"
#include "hardware/rmp_hardware.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/panel_services.h"

namespace rmp_panel {

namespace {

// The mode has no default, so whoever creates a Panel has to give one. The standby of 2000 tenths
// is 200.0 kHz.
struct Panel {
    int mode;
    int navOn = 0;
    double courseWindowStart = 0.0;
    int adfStandby = 2000;
};
struct Panels {
    // The two sides start on different radios; the other fields take their defaults from Panel.
    Panel side[2] = {{kVhf1}, {kVhf2}};
};
Panels panels;
TuningNotice tuningNotice = nullptr;
void tell(Tuned tuned) {
    if (tuningNotice) tuningNotice(tuned);
}
// Only the panel state is reset on a module load; an installed tuning notice stays in place.
const bool registered = registerModuleLoadReset([] { panels = Panels{}; });

// A value other than kRight falls to the left panel, so the index stays within the array.
Panel& of(Side side) { return panels.side[side == kRight ? 1 : 0]; }
void send(std::uint32_t event, std::int32_t value = 0) { platform::gauge::sendHostKeyEvent(event, value); }
double now() { return SimVars::getSimulationTime(); }

// The receiver a navigation mode tunes: NAV2 for the right VOR, NAV1 otherwise.
int receiverOf(int mode) { return mode == kVorRight ? 2 : 1; }
bool isNavMode(int mode) { return mode == kVorLeft || mode == kVorRight || mode == kIls; }

void setMode(Side side, int mode) {
    of(side).mode = mode;
    // Zero counts as closed in isCourseWindowOpen, so a course window opened in the old mode
    // cannot capture the knob in the new one.
    of(side).courseWindowStart = 0.0;
}

// Host events of the knob per radio: coarse down, coarse up, fine down, fine up.
constexpr std::uint32_t kCom1Knob[4] = {65636, 65637, 65638, 65639};
// The ids are not one unbroken run here (66438 is followed by 66440), so an id cannot be computed
// from the first one.
constexpr std::uint32_t kCom2Knob[4] = {66436, 66437, 66438, 66440};
constexpr std::uint32_t kNav1Knob[4] = {65640, 65641, 65642, 65643};
constexpr std::uint32_t kNav2Knob[4] = {65644, 65645, 65646, 65647};

// The range 1000 to 16999 holds 16000 values, so one correction by 16000 wraps it: 995 becomes
// 16995 and 17050 becomes 1050. One is enough because a knob step is at most 100.
int wrapAdf(int tenths) {
    if (tenths < kAdfStandbyLow) return tenths + 16000;
    if (tenths > kAdfStandbyHigh) return tenths - 16000;
    return tenths;
}

// A null text is written as an empty one, and a text that is too long is cut to fit with its NUL.
void copy(char* out, std::size_t size, const char* text) {
    if (size == 0) return;
    std::snprintf(out, size, "%s", text ? text : "");
}

}  // namespace

int getMode(Side side) { return of(side).mode; }
int isNavOn(Side side) { return of(side).navOn; }
int getAdfStandby(Side side) { return of(side).adfStandby; }
bool isCourseWindowOpen(Side side) {
    const Panel& p = of(side);
    return p.courseWindowStart > 0.0 && now() < p.courseWindowStart + kCourseWindowSeconds;
}
bool isPowered() { return panel::isAircraftPowered() && SimVars::isAvionicsMasterOn(); }
void setAdfStandby(Side side, int tenths) {
    if (tenths >= kAdfStandbyLow && tenths <= kAdfStandbyHigh) of(side).adfStandby = tenths;
}

void selectVhf1(Side side) {
    panel::playClick(panel::Click::Button);
    setMode(side, kVhf1);
}
void selectVhf2(Side side) {
    panel::playClick(panel::Click::Button);
    setMode(side, kVhf2);
}
// The click sounds even when the NAV key is off and the left panel therefore keeps its mode.
void selectVor(Side side) {
    panel::playClick(panel::Click::Button);
    // The right panel's own VOR (NAV2) needs no NAV key.
    if (side == kRight) setMode(side, kVorRight);
    else if (of(side).navOn) setMode(side, kVorLeft);
}
void selectIls(Side side) {
    panel::playClick(panel::Click::Button);
    if (of(side).navOn) setMode(side, kIls);
}
void selectAdf(Side side) {
    panel::playClick(panel::Click::Button);
    if (of(side).navOn) setMode(side, kAdf);
}
void toggleNav(Side side) {
    panel::playClick(panel::Click::Button);
    Panel& p = of(side);
    p.navOn = p.navOn ? 0 : 1;
    // Switching NAV off drops the modes that depend on it back to VHF1, on the right panel too.
    // The right VOR is left out because selectVor lets it be chosen without NAV.
    if (!p.navOn && (p.mode == kVorLeft || p.mode == kAdf || p.mode == kIls)) setMode(side, kVhf1);
}

void turnKnob(Side side, bool coarse, int direction) {
    panel::playClick(panel::Click::Rotary);
    Panel& p = of(side);
    // Matches the order of the knob tables: coarse down 0, coarse up 1, fine down 2, fine up 3.
    const int index = (coarse ? 0 : 2) + (direction > 0 ? 1 : 0);
    if (p.mode == kAdf) {
        // The ADF knob changes only the stored standby and sends no host event; a coarse step is
        // 10 kHz and a fine one 0.5 kHz. The host hears of it at the transfer.
        p.adfStandby = wrapAdf(p.adfStandby + (direction > 0 ? 1 : -1) * (coarse ? 100 : 5));
        return;
    }
    if (isNavMode(p.mode) && isCourseWindowOpen(side)) {
        const int receiver = receiverOf(p.mode);
        int course = SimVars::getVorCourse(receiver);
        if (course < 0 || course > 359) course = 0;
        const int step = (direction > 0 ? 1 : -1) * (coarse ? 10 : 1);
        // Adding 360 before the step keeps the sum positive, since % of a negative number is
        // negative in C++: course 5 with a coarse step down gives 355 % 360 = 355, not -5.
        send(receiver == 2 ? SimVars::kEventVor2CourseSet : SimVars::kEventVor1CourseSet, (course + 360 + step) % 360);
        // A turn restarts the five seconds, so the window stays open while the pilot keeps
        // turning.
        p.courseWindowStart = now();
        return;
    }
    // The left VOR and ILS both fall through to the NAV1 table.
    const std::uint32_t* events = p.mode == kVhf1    ? kCom1Knob
                                  : p.mode == kVhf2  ? kCom2Knob
                                  : p.mode == kVorRight ? kNav2Knob
                                                        : kNav1Knob;
    send(events[index]);
}

void pressTransfer(Side side) {
    panel::playClick(panel::Click::Button);
    Panel& p = of(side);
    switch (p.mode) {
        case kVhf1: send(66372); break;
        case kVhf2: send(66444); break;
        // The two modes send the same event and open the same course window; only the notice tells
        // them apart.
        case kVorLeft:
        case kIls:
            send(66448);
            p.courseWindowStart = now();
            tell(p.mode == kIls ? Tuned::Ils : Tuned::Vor1);
            break;
        case kVorRight:
            send(66452);
            p.courseWindowStart = now();
            tell(Tuned::Vor2);
            break;
        case kAdf: {
            // Saved first, because the host's frequency may overwrite the standby before the old
            // value is sent. With standby 2000 and host 3500, the panel keeps 3500 and sends 2000.
            const int previous = p.adfStandby;
            const int host = adfFrequencyFromBcd(static_cast<std::uint32_t>(panel::readHostToken(16)),
                                                 static_cast<std::uint32_t>(panel::readHostToken(18)));
            // A host frequency outside the panel's range leaves the standby as it was, yet the
            // transfer still goes out.
            if (host >= kAdfStandbyLow && host <= kAdfStandbyHigh) p.adfStandby = host;
            // The split at 10000 tenths is 1000.0 kHz: from there on the high event is used.
            send(previous < 10000 ? SimVars::kEventAdf1Set : SimVars::kEventAdf1SetHigh, SimVars::encodeBcd16(previous));
            tell(Tuned::Adf);
            break;
        }
        default: break;
    }
}

TuningNotice setTuningNotice(TuningNotice notice) {
    TuningNotice previous = tuningNotice;
    tuningNotice = notice;
    return previous;
}

void pressMaster(Side side) {
    panel::playClick(panel::Click::Switch);
    // Read before the event below is sent, so the hardware is blanked only when the switch is
    // pressed while the master is on.
    if (side == kLeft && isRmpHardwarePresent() && SimVars::isAvionicsMasterOn()) blankRmpHardware();
    send(66293);
}

void activeWindowText(Side side, char* out, std::size_t size) {
    // Emptied first, so the early return without power leaves a valid empty text.
    copy(out, size, "");
    if (!isPowered()) return;
    switch (of(side).mode) {
        case kVhf1: copy(out, size, SimVars::getCom1ActiveFrequencyText()); break;
        case kVhf2: copy(out, size, SimVars::getCom2ActiveFrequencyText()); break;
        case kVorRight: copy(out, size, SimVars::getNav2ActiveFrequencyText()); break;
        case kAdf: copy(out, size, SimVars::getAdf1FrequencyText()); break;
        default: copy(out, size, SimVars::getNav1ActiveFrequencyText()); break;
    }
}

void standbyWindowText(Side side, char* out, std::size_t size) {
    copy(out, size, "");
    if (!isPowered() || size == 0) return;
    const Panel& p = of(side);
    if (isNavMode(p.mode) && isCourseWindowOpen(side)) {
        const int receiver = receiverOf(p.mode);
        // The separator differs by receiver: course 45 reads " C 045 " on NAV2 and " C-045 " on
        // NAV1.
        std::snprintf(out, size, receiver == 2 ? " C %03d " : " C-%03d ", SimVars::getVorCourse(receiver));
        return;
    }
    switch (p.mode) {
        case kVhf1: copy(out, size, SimVars::getCom1StandbyFrequencyText()); break;
        case kVhf2: copy(out, size, SimVars::getCom2StandbyFrequencyText()); break;
        case kVorRight: copy(out, size, SimVars::getNav2StandbyFrequencyText()); break;
        // Seven characters with leading zeros: 2000 tenths give "0200.00" and 16999 give
        // "1699.90".
        case kAdf: std::snprintf(out, size, "%07.2f", p.adfStandby * 0.1); break;
        default: copy(out, size, SimVars::getNav1StandbyFrequencyText()); break;
    }
}

int lampFrame(Side side, Lamp lamp) {
    if (!isPowered()) return 0;
    const Panel& p = of(side);
    bool lit = false;
    switch (lamp) {
        case kLampVhf1: lit = p.mode == kVhf1; break;
        case kLampVhf2: lit = p.mode == kVhf2; break;
        case kLampVor: lit = p.mode == kVorLeft || p.mode == kVorRight; break;
        case kLampAdf: lit = p.mode == kAdf; break;
        case kLampIls: lit = p.mode == kIls; break;
        case kLampNav: lit = p.navOn != 0; break;
    }
    // The low bit is the lamp and the rest the lighting, so a lit lamp at level 1 gives frame 3.
    // The hardware mirror relies on that low bit.
    return (lit ? 1 : 0) + 2 * panel::lightingLevel();
}

}  // namespace rmp_panel

int isLeftRmpNavOn() { return rmp_panel::isNavOn(rmp_panel::kLeft); }
int isRightRmpNavOn() { return rmp_panel::isNavOn(rmp_panel::kRight); }
void pressLeftRmpTransfer() { rmp_panel::pressTransfer(rmp_panel::kLeft); }
