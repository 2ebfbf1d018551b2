#include "frame/wiring/named_var_bridge.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ecam/ecam_warnings.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/command_targets.h"
#include "hardware/fcu_hardware_link.h"
#include "panels/efis_control_panel.h"
#include "platform/gauge/panel_services.h"
#include "systems/flaps_speedbrake.h"
#include "systems/sound_manager.h"

namespace {

constexpr int kAny = INT_MAX;   // the owner of the selector keeps its own limits

// A target reached through the table of outside handlers.
std::function<void(int)> hook(std::function<void(int)> CommandTargets::*member) {
    return [member](int value) { callTarget(commandTargets().*member, value); };
}

template <typename T>
T* slot(int index) {
    return sharedData().getPointer<T>(index);
}

void playSwitchClick() {
    if (auto* sound = slot<SoundManager>(kSlotSoundManager)) sound->playSwitchClick();
}

// The cabin signs: 0 OFF, 1 AUTO, 2 ON; a change clicks like the switch.
template <auto Get, auto Set>
void setCabinSign(int position) {
    auto* systems = slot<AircraftSystems>(kSlotAircraftSystems);
    if (!systems || (systems->*Get)() == position) return;
    (systems->*Set)(position);
    playSwitchClick();
}

// The lever variable counts 25 units per step.
void setSpeedbrakeLever(int value) {
    auto* flaps = slot<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    if (!flaps) return;
    int step = value / 25;
    if (step != flaps->getSpeedbrakeStep()) flaps->setSpeedbrakeStep(step);
}

struct RowDefinition {
    const char* name;
    std::function<void(int)> setter;
    int low, high;
};

std::array<NamedVarBinding, kNamedVarBindingCount> makeTable() {
    using T = CommandTargets;
    using S = AircraftSystems;
    const RowDefinition rows[kNamedVarBindingCount] = {
        {"LV_LeftEngineStarter", hook(&T::setLeftEngineStarter), 0, 1},
        {"LV_RightEngineStarter", hook(&T::setRightEngineStarter), 0, 1},
        {"LV_IgnitionSwitch", hook(&T::setIgnitionSwitch), 0, 2},
        {"LV_PackFlow", hook(&T::setPackFlow), -kAny, kAny},   // brought within 0..2 by the setter
        {"LV_TcasMode", hook(&T::setTcasMode), 0, 3},
        {"LV_TcasAdvisory", hook(&T::setTcasAdvisory), 0, 2},
        {"LV_FloodLight", hook(&T::setFloodLightLevel), 0, 1},
        {"LV_CockpitAC", hook(&T::setCockpitTemperature), 0, 6},
        {"LV_FwdCabinAC", hook(&T::setForwardCabinTemperature), 0, 6},
        {"LV_AftCabinAC", hook(&T::setAftCabinTemperature), 0, 6},
        {"LV_XBleed", hook(&T::setCrossBleed), 0, 2},
        {"LV_LeftAdirsMode", hook(&T::setLeftIrMode), 0, 2},
        {"LV_CenterAdirsMode", hook(&T::setCenterIrMode), 0, 2},
        {"LV_RightAdirsMode", hook(&T::setRightIrMode), 0, 2},
        {"LV_AdirsSystem", hook(&T::setAdirsSystem), 0, 3},
        {"LV_EfisMode", hook(&T::selectEfisMode), 0, kEfisModePositions - 1},
        {"LV_EfisRange", hook(&T::selectEfisRange), 0, kEfisRangePositions - 1},   // 10, 20, 40, 80, 160, 320 NM
        {"LV_EfisLeftNav", hook(&T::selectEfisLeftNav), 0, kEfisNavPositions - 1},
        {"LV_EfisRightNav", hook(&T::selectEfisRightNav), 0, kEfisNavPositions - 1},
        {"LV_SeatBelts", setCabinSign<&S::getSeatBeltsSwitch, &S::setSeatBeltsSwitch>, 0, S::kCabinSignPositions - 1},
        {"LV_NoSmoking", setCabinSign<&S::getNoSmokingSwitch, &S::setNoSmokingSwitch>, 0, S::kCabinSignPositions - 1},
        {"LV_SpeedbrakeLever", setSpeedbrakeLever, 0, kAny},
    };
    std::array<NamedVarBinding, kNamedVarBindingCount> table{};
    for (int i = 0; i < kNamedVarBindingCount; ++i) {
        NamedVarBinding& b = table[i];
        std::snprintf(b.name, sizeof b.name, "%s", rows[i].name);
        b.id = 0;
        b.setter = rows[i].setter;
        b.low = rows[i].low;
        b.high = rows[i].high;
        b.pending = -1;
        b.counter = 0;
    }
    return table;
}

std::array<NamedVarBinding, kNamedVarBindingCount>& bindings() {
    static auto table = makeTable();
    return table;
}
const bool registered = registerModuleLoadReset([] { bindings() = makeTable(); });

// The variable's value as a selector position: truncated toward zero, and
// none when it is not a number or lies beyond the row's limits.
bool readPosition(const NamedVarBinding& b, int* out) {
    double value = platform::gauge::getNamedVariableValue(b.id);
    if (!std::isfinite(value)) return false;
    double truncated = std::trunc(value);
    if (truncated < static_cast<double>(b.low) || truncated > static_cast<double>(b.high)) return false;
    *out = static_cast<int>(truncated);
    return true;
}

// Writes a pending hardware value until the variable reads it back; false
// once the row has no pending value any more and should be applied as usual.
bool settlePending(NamedVarBinding& b) {
    int value = 0;
    bool readable = readPosition(b, &value);
    if (readable && value == b.pending && b.counter <= 0) {
        b.pending = -1;
        b.counter = -1;   // settled; the next step applies it like any other value
        return true;
    }
    if (b.counter <= 0) {
        // The variable never took the value (another writer or a host that
        // keeps its own): stop retrying and follow the variable again.
        b.pending = -1;
        b.counter = 0;
        return false;
    }
    platform::gauge::setNamedVariableValue(b.id, b.pending);
    --b.counter;
    return true;
}

}  // namespace

// Rows whose variable the bridge created itself and that nobody has written
// since: its 0 is no one's value, and applying it would move the owner's
// switch when the owner's gauge is not on the panel to publish it.
std::array<bool, kNamedVarBindingCount>& unwritten() {
    static std::array<bool, kNamedVarBindingCount> rows{};
    return rows;
}
const bool unwrittenRegistered = registerModuleLoadReset([] { unwritten().fill(false); });

void updateNamedVarBindings() {
    (void)unwrittenRegistered;
    bool hardwareLink = getFcuComPort() != 0;
    std::size_t row = 0;
    for (NamedVarBinding& b : bindings()) {
        bool& fresh = unwritten()[row++];
        if (b.id < 1) {
            const bool existed = platform::gauge::checkNamedVariable(b.name) > 0;
            b.id = platform::gauge::registerNamedVariable(b.name);
            fresh = b.id >= 1 && !existed;
        }
        if (b.id < 1) continue;   // the host has no such variable (yet): nothing to read
        if (hardwareLink && b.pending >= 0 && settlePending(b)) {
            fresh = false;   // the hardware writes the variable
            continue;
        }
        if (fresh) {
            if (platform::gauge::getNamedVariableValue(b.id) == 0.0) continue;
            fresh = false;
        }
        int value = 0;
        if (readPosition(b, &value) && b.setter) b.setter(value);
        b.counter = 0;
    }
}

bool setPendingNamedValue(const char* name, int value) {
    if (!name || value < 0) return false;
    for (NamedVarBinding& b : bindings()) {
        if (std::strcmp(b.name, name) != 0) continue;
        b.pending = value;
        b.counter = kPendingWrites;
        return true;
    }
    return false;
}

const NamedVarBinding* findNamedVarBinding(const char* name) {
    if (!name) return nullptr;
    for (const NamedVarBinding& b : bindings()) {
        if (std::strcmp(b.name, name) == 0) return &b;
    }
    return nullptr;
}
