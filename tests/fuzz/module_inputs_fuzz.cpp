// The module driven from outside: key events with any value, host tokens with
// any number (NaN and the infinities among them), "LV_" panel variables, and
// frames between them. Each 7-byte record of the input is one of those.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/fuzz/fuzz_module.h"

namespace {

const char* const kBridgeVariables[] = {
    "LV_LeftEngineStarter", "LV_RightEngineStarter", "LV_IgnitionSwitch", "LV_PackFlow",       "LV_TcasMode",
    "LV_TcasAdvisory",      "LV_FloodLight",         "LV_CockpitAC",      "LV_FwdCabinAC",     "LV_AftCabinAC",
    "LV_XBleed",            "LV_LeftAdirsMode",      "LV_CenterAdirsMode", "LV_RightAdirsMode", "LV_AdirsSystem",
    "LV_EfisMode",          "LV_EfisRange",          "LV_EfisLeftNav",    "LV_EfisRightNav",   "LV_SeatBelts",
    "LV_NoSmoking",         "LV_SpeedbrakeLever",
};

// A number from 4 bytes: mostly the int itself, sometimes a value no reader should keep.
double numberOf(std::uint8_t kind, std::int32_t bits) {
    switch (kind % 8) {
        case 0: return std::numeric_limits<double>::quiet_NaN();
        case 1: return (bits & 1) ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
        case 2: return bits * 1e290;
        case 3: {
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return f;
        }
        default: return bits;
    }
}

}  // namespace

VELTRA_FUZZ_TARGET(module_inputs) {
    if (size > 7 * 64) return 0;   // a bounded number of steps keeps every input quick
    veltra_fuzz::ModuleSession::with([&](veltra_fuzz::ModuleSession& session) {
        host::SimHost& sim = session.host();
#ifdef VELTRA_FUZZ_PROGRAM
        // The panel variables, like the tokens, start each input where the session started.
        static const std::vector<double> startValues = [&] {
            std::vector<double> values;
            for (const char* name : kBridgeVariables) values.push_back(sim.named().getByName(name));
            return values;
        }();
        for (std::size_t i = 0; i < startValues.size(); ++i) sim.named().setByName(kBridgeVariables[i], startValues[i]);
#endif
        for (std::size_t at = 0; at + 7 <= size; at += 7) {
            const std::uint8_t op = data[at];
            const std::uint16_t which = static_cast<std::uint16_t>(data[at + 1] << 8 | data[at + 2]);
            std::int32_t value;
            std::memcpy(&value, data + at + 3, sizeof value);
            switch (op % 4) {
                case 0: sim.sendPilotEvent(65536u + which % 4200u, value); break;
                case 1: sim.tokens().setDouble(which % 1200, numberOf(op >> 2, value)); break;
                case 2:
                    sim.named().setByName(kBridgeVariables[which % std::size(kBridgeVariables)], numberOf(op >> 2, value));
                    break;
                default: sim.runFrame();
            }
        }
        sim.runFrame();
    });
    return 0;
}
