#pragma once
// The ATC transponder and TCAS panel: mode, channel and master switches, the
// code keypad (digits 0 to 7) and the TCAS selectors that set the ND's
// traffic band and flags.
#include <cstddef>

namespace transponder_panel {

int getTransponderMode();   // 0 standby, 1 auto, 2 on
int getTcasMode();          // 0..3
int getTcasAdvisory();      // 0..2
int getChannel();           // 1..2
int getMaster();            // 0..1
// The ND's traffic band in feet around the aircraft and its two flags.
int getTrafficBandLower();
int getTrafficBandUpper();
bool isTrafficStandby();      // advisory 0
bool isTrafficThreatsOnly();  // TCAS mode 0

void stepTransponderMode(int direction);
void toggleChannel();
void toggleMaster();
void stepTcasMode(int direction);
void stepTcasAdvisory(int direction);
// Named-variable setters: a value the selector lacks is refused.
void setTcasMode(int value);
void setTcasAdvisory(int value);
void pressDigit(int digit);   // 0..7
void pressClear();
void pressIdent();
// Every step: while an online-ATC client runs, its transponder follows the
// mode selector (standby; auto: standby on the ground, active airborne; on).
void updateTransponderStandby();
void applyTcasSettings();

// The code window: empty without power or with the master off; the typed digits and "_" while typing.
void codeWindowText(char* out, std::size_t size);
// Connect, once per load.
void publishTcasVariables();

}  // namespace transponder_panel
