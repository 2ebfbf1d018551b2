#pragma once
// The small gauges that help the pilot around the panel set: the icon bar
// whose icons fade when not used, the pedestal back's hide button, and the
// main-panel flood light. Times are seconds of simulation time.
namespace small_panels {

inline constexpr int kIcons = 6;
inline constexpr int kFrontViewEvent = 65674;
inline constexpr int kPedestalWindow = 10;

// Icon bar: entry 0 the bar, 1..6 the icons (0 hidden, 1 shown, 2 pressed).
void resetIconBar();
void touchIconBar(double now);
// A mouse event on icon 1..6; a left click also runs its action.
void pressIcon(int icon, bool leftClick, double now);
// Each draw: shown entries hide 5 s after their time, pressed ones show again after 2.5 s.
void fadeIconBar(double now);
int iconFrame(int icon);

// Pedestal back: the hide button, pressed for 3 s.
void pressHidePedestal(bool leftClick, double now);
void releaseHidePedestal();
void updateHidePedestal(double now);
int isHidePedestalPressed();

// Flood light knob.
int floodLightFrame();
void turnFloodLight();
void setFloodLightLevel(int level);   // the bridge's setter, 0 or 1

}  // namespace small_panels
