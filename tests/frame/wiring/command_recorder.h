/*
 * Replaces the entries of the global command target table with lambdas that write their name and
 * arguments as text into one list, so a test can compare plain strings. The constructor installs
 * them and the destructor resets the table, which ties the recording to the object's lifetime.
 * Targets that answer a question are not logged; they return flags the test can set. Code under
 * test reaches the recorder only through commandTargets(), and since nothing is carried out, what
 * else changes comes from the caller and not from the target.
 */
#pragma once
// Fills every outside command target with a recorder, so tests see which
// handler a command, host event or named variable reached and with what.
#include <string>
#include <vector>

#include "frame/wiring/command_targets.h"

class CommandRecorder {
public:
    CommandRecorder() { install(); }
    // Resets the whole table whoever filled it, so two recorders must not overlap: the first to go
    // would also silence the other.
    ~CommandRecorder() { resetCommandTargets(); }
    // The installed lambdas hold this object's address. A copy would receive no calls, and its
    // destructor would still reset the table.
    CommandRecorder(const CommandRecorder&) = delete;
    CommandRecorder& operator=(const CommandRecorder&) = delete;

    std::vector<std::string> calls;
    // These three flags are read at the moment of the call, so a test can change them at any time
    // after construction.
    bool strobeFromSync = false;
    bool batteryFromSync = false;
    bool landingLightOn = false;

    void clear() { calls.clear(); }

private:
    void note(std::string call) { calls.push_back(std::move(call)); }
    // Puts a blank before each argument: join("turnFcuKnob", 0, -1) gives "turnFcuKnob 0 -1".
    // Arguments go through std::to_string, so enums must be cast first, and a floating-point value
    // would come out with six decimals.
    template <typename... Args>
    static std::string join(const char* name, Args... args) {
        std::string text = name;
        ((text += " " + std::to_string(args)), ...);
        return text;
    }

    void install() {
        // A reference, so the assignments below change the shared table itself and not a copy.
        CommandTargets& t = commandTargets();
        // Both helpers build a lambda that keeps the name as a bare pointer. That works because
        // string literals last for the whole program; the characters of a temporary string would
        // be gone by the time of the call.
        auto plain = [this](const char* name) { return [this, name] { note(name); }; };
        auto withInt = [this](const char* name) { return [this, name](int v) { note(join(name, v)); }; };
        t.setTakeoffConfigButton = withInt("setTakeoffConfigButton");
        t.toggleFloodLight = plain("toggleFloodLight");
        t.clearEcamAlerts = plain("clearEcamAlerts");
        t.recallEcamAlerts = plain("recallEcamAlerts");
        t.pressEcamPageButton = withInt("pressEcamPageButton");
        t.cancelMasterWarning = plain("cancelMasterWarning");
        t.cancelMasterCaution = plain("cancelMasterCaution");
        t.toggleGearLever = plain("toggleGearLever");
        t.setGearLever = withInt("setGearLever");
        t.disarmAutobrakeOnBraking = plain("disarmAutobrakeOnBraking");
        t.isStrobeEventFromSync = [this] { return strobeFromSync; };
        t.isBatteryEventFromSync = [this] { return batteryFromSync; };
        t.noteFlightControlInput = plain("noteFlightControlInput");
        t.increaseBrightness = plain("increaseBrightness");
        t.decreaseBrightness = plain("decreaseBrightness");
        t.resetBrightness = plain("resetBrightness");
        t.pressMcduKey = [this](McduKey k) { note(join("pressMcduKey", static_cast<int>(k))); };
        t.turnFcuKnob = [this](FcuKnob k, bool up, std::uint32_t flags) {
            // The suffix needs flags to equal the right click exactly, so a right click combined
            // with another flag is recorded without " fast".
            note(join("turnFcuKnob", static_cast<int>(k), up ? 1 : -1) + (flags == kMouseRightClick ? " fast" : ""));
        };
        t.clickFcuKnobCentre = [this](FcuKnob k, std::uint32_t flags) {
            // Widened because the right click flag is 2147483648, which does not fit a 32-bit int
            // and would otherwise risk being written as a negative number.
            note(join("clickFcuKnobCentre", static_cast<int>(k), static_cast<long long>(flags)));
        };
        t.pressFcuButton = [this](FcuButton b) { note(join("pressFcuButton", static_cast<int>(b))); };
        t.setFcuSpeedValue = withInt("setFcuSpeedValue");
        t.setFcuHeadingValue = withInt("setFcuHeadingValue");
        t.setFcuAltitudeValue = withInt("setFcuAltitudeValue");
        t.setFcuVerticalSpeedValue = withInt("setFcuVerticalSpeedValue");
        t.toggleBaroUnit = plain("toggleBaroUnit");
        t.setBaroUnitInHg = plain("setBaroUnitInHg");
        t.setBaroUnitHpa = plain("setBaroUnitHpa");
        t.clickBaroKnob = [this](std::uint32_t flags) { note(join("clickBaroKnob", static_cast<long long>(flags))); };
        t.increaseBaroPressure = plain("increaseBaroPressure");
        t.decreaseBaroPressure = plain("decreaseBaroPressure");
        t.syncBaroToFcuHardware = plain("syncBaroToFcuHardware");
        t.incrementEfisMode = plain("incrementEfisMode");
        t.decrementEfisMode = plain("decrementEfisMode");
        t.incrementEfisRange = plain("incrementEfisRange");
        t.decrementEfisRange = plain("decrementEfisRange");
        t.selectEfisMode = withInt("selectEfisMode");
        t.selectEfisRange = withInt("selectEfisRange");
        t.selectEfisLeftNav = withInt("selectEfisLeftNav");
        t.selectEfisRightNav = withInt("selectEfisRightNav");
        t.pressEfisButton = [this](EfisButton b) { note(join("pressEfisButton", static_cast<int>(b))); };
        t.pressLeftRmpTransfer = plain("pressLeftRmpTransfer");
        t.onSimToggle66239 = plain("onSimToggle66239");
        t.onSimToggle66379 = plain("onSimToggle66379");
        t.isLandingLightSwitchOn = [this] { return landingLightOn; };
        // Only noted: landingLightOn stays as the test set it, so a later question about the
        // switch does not reflect this call.
        t.setLandingLightSwitch = withInt("setLandingLightSwitch");
        t.setLeftEngineStarter = withInt("setLeftEngineStarter");
        t.setRightEngineStarter = withInt("setRightEngineStarter");
        t.setIgnitionSwitch = withInt("setIgnitionSwitch");
        t.setPackFlow = withInt("setPackFlow");
        t.setTcasMode = withInt("setTcasMode");
        t.setTcasAdvisory = withInt("setTcasAdvisory");
        t.setFloodLightLevel = withInt("setFloodLightLevel");
        t.setCockpitTemperature = withInt("setCockpitTemperature");
        t.setForwardCabinTemperature = withInt("setForwardCabinTemperature");
        t.setAftCabinTemperature = withInt("setAftCabinTemperature");
        t.setCrossBleed = withInt("setCrossBleed");
        t.setLeftIrMode = withInt("setLeftIrMode");
        t.setCenterIrMode = withInt("setCenterIrMode");
        t.setRightIrMode = withInt("setRightIrMode");
        t.setAdirsSystem = withInt("setAdirsSystem");
    }
};
