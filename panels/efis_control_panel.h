#pragma once
// The EFIS control panel's selectors, kept as module variables, and its five
// map-filter buttons kept in the shared block where the ND and the map cache read them.

#include "frame/base/settings_store.h"

// Positions of each selector; a value from outside beyond them is refused.
constexpr int kEfisModePositions = SettingsStore::kEfisModePositions;
constexpr int kEfisRangePositions = SettingsStore::kEfisRangePositions;
constexpr int kEfisNavPositions = SettingsStore::kEfisNavPositions;

int getEfisMode();      // 0..4
int getEfisRange();     // 0..5
int getEfisLeftNav();   // 0 ADF, 1 OFF, 2 VOR
int getEfisRightNav();
// Store without a click or any other effect (the cockpit-state restore);
// a position the selector does not have is refused.
void setEfisMode(int mode);
void setEfisRange(int range);
void setEfisLeftNav(int position);
void setEfisRightNav(int position);

namespace efis_panel {

enum class Filter : int { Constraint = 0, Waypoint, Vord, Ndb, Airport };

void incrementEfisMode();
void decrementEfisMode();
void incrementEfisRange();
void decrementEfisRange();
void incrementEfisLeftNav();
void decrementEfisLeftNav();
void incrementEfisRightNav();
void decrementEfisRightNav();
// Direct settings (named variables, key commands): nothing when the position
// does not change or is not one the selector has.
void selectEfisMode(int mode);
void selectEfisRange(int index);
void selectEfisLeftNav(int position);
void selectEfisRightNav(int position);
// A filter button: off when on; else the only one on.
void toggleFilter(Filter filter);
// The five filter lamps of both hardware EFIS panels; nothing without the hardware link.
void sendEfisFilterLamps();
bool isFilterOn(Filter filter);

// The range in NM for the index into slot 14; an index outside 0..5 leaves it.
int computeNdRange();
void updateNavSelectorFlags();
void publishEfisVariables();
// Connect, once per load: the saved state into the slots and variables.
void restoreEfisPanel();

}  // namespace efis_panel
