#pragma once
// The EFIS control panel's selectors, kept as module variables.

#include "frame/base/settings_store.h"

// Positions of each selector; a value from outside beyond them is refused.
constexpr int kEfisModePositions = SettingsStore::kEfisModePositions;
constexpr int kEfisRangePositions = SettingsStore::kEfisRangePositions;
constexpr int kEfisNavPositions = SettingsStore::kEfisNavPositions;

int getEfisMode();      // 0..4
int getEfisRange();     // 0..5
int getEfisLeftNav();   // 0 ADF, 1 OFF, 2 VOR
int getEfisRightNav();
// Store without a click or any other effect (the cockpit-state restore).
void setEfisMode(int mode);
void setEfisRange(int range);
void setEfisLeftNav(int position);
void setEfisRightNav(int position);
