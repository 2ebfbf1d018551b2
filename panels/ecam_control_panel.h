#pragma once
// The ECAM control panel's keys and the two ECAM brightness knobs.

namespace ecam_panel {

// A page key: shows the page, or back to automatic selection when it already shows.
void pressPageKey(int page);
// The page-key command: pages 14 and 15 are ELEC (4); above 15 ignored (0).
int pressEcamPageButton(int page);
void pressTakeoffConfig();
void pressClear();
void pressRecall();
// The key's light: the page shows and the pilot picked it.
bool isPageKeyLit(int page);

// Brightness of the upper (engine and warning) and lower (system) displays, 0 to 2.
inline constexpr double kBrightnessStep = 0.05;
void stepUpperBrightness(int direction);
void stepLowerBrightness(int direction);

}  // namespace ecam_panel
