#pragma once
// The flight-director and LS pushbuttons beside the FCU.

namespace fd_ls_panel {

// Switching the directors off clears the guidance modes first.
void toggleFlightDirectorSwitch();
// Flips the LS display (shared slot 30) and the hardware LS lamps.
void toggleIlsDisplaySwitch();
// Both hardware LS lamps from the LS switch; nothing without the hardware link.
void sendLsLamps();

}  // namespace fd_ls_panel
