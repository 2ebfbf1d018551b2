#pragma once
// The left and right radio management panels: mode keys, the NAV key, the
// transfer key, the double tuning knob and the master switch. They tune the
// host's radios by host key events; the ADF standby frequency is the panel's
// own; after a transfer on a navigation mode the knob sets the course for 5 s.
#include <cstddef>
#include <cstdint>

namespace rmp_panel {

// 0 VHF1, 1 VHF2, 2 VOR on NAV1 (left), 3 VOR on NAV2 (right), 4 ADF, 5 ILS (NAV1).
enum RmpMode : int { kVhf1 = 0, kVhf2 = 1, kVorLeft = 2, kVorRight = 3, kAdf = 4, kIls = 5 };
enum Side : int { kLeft = 0, kRight = 1 };
enum Lamp : int { kLampVhf1, kLampVhf2, kLampVor, kLampAdf, kLampIls, kLampNav };

inline constexpr double kCourseWindowSeconds = 5.0;
inline constexpr int kAdfStandbyLow = 1000, kAdfStandbyHigh = 16999;   // tenths of kHz

int getMode(Side side);
int isNavOn(Side side);
int getAdfStandby(Side side);   // tenths of kHz
bool isCourseWindowOpen(Side side);
bool isPowered();
// Stores an ADF standby frequency without any other effect; one outside 1000..16999 is refused.
void setAdfStandby(Side side, int tenths);

void selectVhf1(Side side);
void selectVhf2(Side side);
void selectVor(Side side);
void selectIls(Side side);
void selectAdf(Side side);
void toggleNav(Side side);
// The knob: coarse or fine, one step down (-1) or up (+1).
void turnKnob(Side side, bool coarse, int direction);
void pressTransfer(Side side);
// What a transfer on a navigation mode hands over to the pilot, for the MCDU's
// RADIO NAV page (it lives above the panels and installs the notice at load).
enum class Tuned : int { Vor1, Vor2, Ils, Adf };
using TuningNotice = void (*)(Tuned);
// Installs the notice and gives back the one it replaces; without one nothing is told.
TuningNotice setTuningNotice(TuningNotice notice);
void pressMaster(Side side);

// Window texts into `out`; empty while not powered.
void activeWindowText(Side side, char* out, std::size_t size);
void standbyWindowText(Side side, char* out, std::size_t size);
// A lamp's frame: lit + 2 x the panel lighting while powered, else 0.
int lampFrame(Side side, Lamp lamp);

}  // namespace rmp_panel

// The names other parts of the module use.
int isLeftRmpNavOn();
int isRightRmpNavOn();
void pressLeftRmpTransfer();
