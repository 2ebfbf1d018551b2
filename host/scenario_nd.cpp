#include "host/scenario_nd.h"

#include <cstdint>
#include <cstring>

#include "host/sim_host.h"
#include "platform/gauge/shared_block.h"

namespace host {

namespace {

namespace slots = platform::gauge::shared_block;

// The cockpit's EFIS mode selector position, which it follows when another writer sets it.
constexpr const char* kEfisModeVariable = "LV_EfisMode";

bool refuse(std::string* why, const std::string& text) {
    *why = text;
    return false;
}

}  // namespace

std::optional<bool> runNdSelectionCommand(const std::string& command, std::istringstream& words, SimHost& host,
                                          std::string* why) {
    if (command != "nd") return std::nullopt;
    const NamedVariables::Block* block = host.named().findBlock(slots::kSharedBlockName);
    if (!block || !block->address) return refuse(why, "nd: the shared block is not published");
    auto* shared = static_cast<std::intptr_t*>(block->address);
    std::string what, value;
    words >> what >> value;
    if (what == "mode") {
        // The EFIS control panel's mode selector, turned to its position: the display then takes
        // the mode with its map and course words, as from the knob.
        struct Position {
            const char* name;
            int selector;
        };
        static constexpr Position kPositions[] = {{"ls", 0}, {"vor", 1}, {"nav", 2}, {"rose", 2}, {"arc", 3}, {"plan", 4}};
        for (const Position& p : kPositions) {
            if (value != p.name) continue;
            host.named().setByName(kEfisModeVariable, p.selector);
            return true;
        }
        return refuse(why, "nd mode ls, vor, nav (or rose), arc or plan");
    }
    if (what == "range") {
        float nm = 0;
        try {
            std::size_t used = 0;
            nm = std::stof(value, &used);
            if (used != value.size()) return refuse(why, "nd range <NM>");
        } catch (...) {
            return refuse(why, "nd range <NM>");
        }
        if (!(nm >= 5.0f && nm <= 640.0f)) return refuse(why, "nd range from 5 to 640 NM");
        // A value word holds the float's bits in its low half.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &nm, sizeof bits);
        shared[slots::kSlotNdRange] = static_cast<std::intptr_t>(bits);
        return true;
    }
    return refuse(why, "nd mode or nd range");
}

}  // namespace host
