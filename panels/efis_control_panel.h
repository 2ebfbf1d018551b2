#pragma once
// The EFIS control panel's selectors, kept as module variables.

// Positions of each selector; a value from outside beyond them is refused.
constexpr int kEfisModePositions = 5;
constexpr int kEfisRangePositions = 6;
constexpr int kEfisNavPositions = 3;

int getEfisMode();      // 0..4
int getEfisRange();     // 0..5
int getEfisLeftNav();   // 0 ADF, 1 OFF, 2 VOR
int getEfisRightNav();
// Store without a click or any other effect (the cockpit-state restore).
void setEfisMode(int mode);
void setEfisRange(int range);
void setEfisLeftNav(int position);
void setEfisRightNav(int position);
