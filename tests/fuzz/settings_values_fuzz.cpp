// The settings file (Prefs.cfg) as the configuration program, another
// module or a hand may have left it, applied as a start applies it: the
// start-up settings, then each owner's cockpit-state restore on its first
// run, with frames between them.
#include "frame/base/settings_store.h"
#include "tests/fuzz/fuzz_module.h"

VELTRA_FUZZ_TARGET(settings_values) {
    veltra_fuzz::ModuleSession::with(veltra_fuzz::SessionSetup{"settings_values"}, [&](veltra_fuzz::ModuleSession& session) {
        const std::string path = veltra_fuzz::scratchPath("settings_values") + "/Lumavesta/Veltra/Prefs.cfg";
        if (!veltra_fuzz::writeScratch(path, veltra_fuzz::text(data, size))) return;
        SettingsStore::loadStartupSettings();
        SettingsStore::EfisPanelState efis{};
        SettingsStore::readEfisPanelState(&efis);
        int a = 0, b = 0, c = 0, d = 0;
        SettingsStore::readBaroState(&a, &b);
        SettingsStore::readIlsSwitch(&a);
        for (int engine = -1; engine < 5; ++engine) {
            (void)SettingsStore::readFadecMode(engine);
            (void)SettingsStore::readFadecTla(engine);
        }
        SettingsStore::readFcuSpeedState(&a, &b, &c);
        SettingsStore::readFcuVerticalState(&a, &b, &c, &d);
        SettingsStore::readFcuLateralState(&a, &b, &c);
        double factor = 0.0;
        SettingsStore::readPerformanceSettings(&a, &factor);
        SettingsStore::readOverheadState();
        (void)SettingsStore::readMcduKeySettings();
        (void)SettingsStore::readPfdBrightness();
        (void)SettingsStore::readMcduPortNumber();
        (void)SettingsStore::readCpFlightComPort();
        session.host().runFrames(2);
    });
    return 0;
}
