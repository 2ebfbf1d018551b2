#pragma once
// The master warning and master caution lights: each flashes (lit the first
// half of every second) while the warning engine has an active warning or
// caution the pilot has not acknowledged; pressing it acknowledges until none
// is active any more. The warning light also keeps the MasterWarn sound going.
namespace master_lights {

// What the lights ask of the warning engine. Until one is installed no
// warning or caution is active and the take-off configuration test has nothing to end.
struct AlertSource {
    bool (*hasActiveWarning)() = nullptr;
    bool (*hasActiveCaution)() = nullptr;
    void (*endTakeoffConfigTest)() = nullptr;
};
void setAlertSource(const AlertSource& source);

void cancelMasterWarning();
void cancelMasterCaution();

// Each draw: the frame (1 lit) plus 2 x lighting, 0 without power; `lit` says whether it glows.
int masterWarningFrame(double now, bool* lit);
int masterCautionFrame(double now, bool* lit);

}  // namespace master_lights
