/*
 * Decides whether a panel is installed by comparing the start of a registry string with a fixed
 * code, and holds each answer in an integer that is negative until tested. A panel installed after
 * its first test is noticed only after the module load reset.
 */
#include "hardware/hardware_presence.h"

#include <cstring>

#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "platform/win/registry.h"

namespace {

// The identity code each device's installer writes as its "ID" value.
constexpr const char* kMcduIdentity = "4711";
constexpr const char* kEcamPanelIdentity = "4712";
constexpr const char* kRmpIdentity = "4713";

// -1 until a test has run in this module load.
int mcdu = -1, ecamPanel = -1, rmp = -1;
const bool registered = registerModuleLoadReset(forgetHardwarePresence);

int deviceRegistered(const char* keyPath, const char* identity) {
    char id[100] = {};
    long n = platform::win::readRegistryString(platform::win::RegistryRoot::CurrentUser, keyPath, "ID", id, sizeof id);
    // A result below 4 counts as absent before any text is compared. Only four characters are
    // compared, so "47110" also matches "4711".
    return n >= 4 && std::strncmp(id, identity, 4) == 0 ? 1 : 0;
}

}  // namespace

void forgetHardwarePresence() { mcdu = ecamPanel = rmp = -1; }

int isMcduHardwarePresent() {
    if (mcdu < 0) {
        // A port number of 0 gives 0 without reading the registry, and that answer is cached too.
        mcdu = SettingsStore::readMcduPortNumber() != 0 ? deviceRegistered("SOFTWARE\\CockpitSonic\\MCDU", kMcduIdentity)
                                                         : 0;
    }
    return mcdu;
}

int isEcamControlPanelHardwarePresent() {
    if (ecamPanel < 0) ecamPanel = deviceRegistered("SOFTWARE\\CockpitSonic\\ECAM_CP", kEcamPanelIdentity);
    return ecamPanel;
}

int isRmpHardwarePresent() {
    if (rmp < 0) rmp = deviceRegistered("SOFTWARE\\CockpitSonic\\RMP", kRmpIdentity);
    return rmp;
}
