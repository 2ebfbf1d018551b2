// The start-up settings: what the settings file gives the module once per load, applied at the first frame step.
#include <cstring>
#include <string>

#include "fm/fmgc.h"
#include "frame/base/message_window.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/spine_trace.h"
#include "frame/wiring/flight_exports.h"
#include "frame/wiring/key_commands.h"
#include "hardware/fcu_hardware_link.h"
#include "hardware/fsuipc_link.h"
#include "platform/crt/trace.h"

void SettingsStore::loadStartupSettings() {
    double height = 0.0;
    if (readReal("T610_DATA", "AcftHeight", &height)) SimVars::setGroundReferenceHeight(height);
    SimVars::setUserExperience(readUserExperience());

    std::string coldAndDark;
    if (readText(kCommon, "ColdAndDark", &coldAndDark)) {
        if (coldAndDark == "1" && AircraftParked() == 0) {
            showMessageWindow("The Cold && Dark situation is available only when the aircraft",
                              "is stopped on the ground with parking brakes set.");
        }
    }
    // The request is consumed: the next start is a normal one.
    writeText(kCommon, "ColdAndDark", "0");

    readKeyBindings(kSettingsPath);

    Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    if (fmgc) fmgc->setAutoPause(readAutoPause());
    setFsuipcEnabled(readFsuipcUsage());
    openFsuipcLink();
    setFcuComPort(readCpFlightComPort());
    if (fmgc) fmgc->setSaveMode(readFmgcSaveMode());
    platform::crt::setTraceLevel(readDebugLevel());
}
