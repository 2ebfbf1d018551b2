#pragma once
// The settings file "Lumavesta\Veltra\Prefs.cfg" and the cockpit-state snapshot.

class SettingsStore {
public:
    // Applies the start-up options to the freshly created main objects.
    static void loadStartupSettings();
    // Saves the cockpit snapshot, FMGC and MCDU data; 1 when the pilot asked for it from the MCDU.
    static void saveCockpitState(int fromMcdu);
    static int readMcduPortNumber();
};
