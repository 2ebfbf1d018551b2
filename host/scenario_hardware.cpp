/*
 * Turns script lines into traffic between a simulated cockpit device and the loaded module, and
 * checks what the module shows on that device. The register branch has to run first, before the
 * load, because it creates the server that the other branches need. Input branches look a name up
 * in the tables and send a code with a value; the screen and expect branches read the state that
 * the server's poll has taken in. A line that cannot be carried out returns false with a reason,
 * while an expectation that does not hold is only counted.
 */
#include "host/scenario_hardware.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "host/common_setting.h"
#include "host/hardware_server.h"
#include "host/sim_host.h"

namespace host {

namespace {

// MCDU keys share this one code and differ in the value sent with it. RMP codes are the base plus
// a control's offset.
constexpr std::uint32_t kMcduKey = 0x31106001, kRmpBase = 0x30300000;
// The expect loop counts from 0 up to and including this number, so a condition is tested at most
// 73 times.
constexpr int kExpectFrames = 72;

// The identity codes each device's installer writes.
const std::map<std::string, std::pair<const char*, const char*>> kDevices = {
    {"mcdu", {"MCDU", "4711"}}, {"ecam", {"ECAM_CP", "4712"}}, {"rmp", {"RMP", "4713"}}};

// Keys whose names are longer than one character must be listed here. A one-character key that is
// missing goes out as its own character code.
const std::map<std::string, int> kMcduKeys = {
    {"DIR", 128},  {"PROG", 129}, {"PERF", 130}, {"INIT", 131}, {"DATA", 132},    {"F-PLN", 134},
    {"RADNAV", 135}, {"FUEL", 136}, {"MENU", 139}, {"AIRPORT", 140}, {"UP", 141}, {"NEXT", 142},
    {"DOWN", 143}, {"CLR", 9},     {"OVFY", 64},  {"L1", 144}, {"L2", 145}, {"L3", 146}, {"L4", 147},
    {"L5", 148},   {"L6", 149},   {"R1", 150},   {"R2", 151}, {"R3", 152}, {"R4", 153}, {"R5", 154},
    {"R6", 155}};

// Here each key has a code of its own, unlike the MCDU's, and the value sent with it is 0.
const std::map<std::string, std::uint32_t> kEcamKeys = {
    {"T.O", 0x30204001}, {"ENG", 0x30204003},  {"BLEED", 0x30204004}, {"PRESS", 0x30204005},
    {"ELEC", 0x30204006}, {"HYD", 0x30204007}, {"FUEL", 0x30204008},  {"APU", 0x30204009},
    {"COND", 0x3020400A}, {"DOOR", 0x3020400B}, {"WHEEL", 0x3020400C}, {"F/CTL", 0x3020400D},
    {"STS", 0x30204010}};

// The value separates controls that share an offset: "on" and "off" are both 0x1201, with 1 and 0.
struct RmpControl {
    std::uint32_t offset, value;
};
const std::map<std::string, RmpControl> kRmpControls = {
    {"on", {0x1201, 1}},       {"off", {0x1201, 0}},   {"coarse+", {0x3001, 1}}, {"coarse-", {0x3001, 0}},
    {"fine+", {0x3002, 1}},    {"fine-", {0x3002, 0}}, {"transfer", {0x4001, 0}}, {"vhf1", {0x4002, 0}},
    {"vhf2", {0x4003, 0}},     {"nav", {0x4008, 0}},   {"vor", {0x4009, 0}},     {"ils", {0x400A, 0}},
    {"adf", {0x400C, 0}}};

// Codes as the server's lamp query takes them, without a base to add. The map is ordered by name,
// so the screen command prints adf first and vor last.
const std::map<std::string, std::uint32_t> kLamps = {{"vhf1", 0x82301}, {"vhf2", 0x82302}, {"nav", 0x82308},
                                                     {"vor", 0x82309},  {"ils", 0x8230A},  {"adf", 0x8230C}};

// Takes the rest of the line and drops only the leading spaces. Inner and trailing ones stay,
// because an expected text may depend on them. A line with nothing left gives an empty string.
std::string restOf(std::istringstream& words) {
    std::string r;
    std::getline(words, r);
    const std::size_t first = r.find_first_not_of(' ');
    return first == std::string::npos ? "" : r.substr(first);
}

}  // namespace

ScenarioHardware::ScenarioHardware() = default;

// Members are destroyed in reverse order, so saved_ goes before this object gives up its hold on
// the server.
ScenarioHardware::~ScenarioHardware() = default;

// The words are consumed from the stream as they are read, so each branch starts right after the
// command word.
bool ScenarioHardware::run(HardwareCommandContext c, std::istringstream& words) {
    auto fail = [&c](const std::string& why) {
        c.error = why;
        return false;
    };
    std::string what;
    words >> what;
    if (what == "register") {
        if (c.host.loaded()) return fail("hardware register comes before load");
        // A second register line keeps the same server and port and adds no second polling step.
        if (!server_) {
            server_ = std::make_shared<HardwareServer>();
            if (!server_->listening()) return fail("the hardware server cannot listen");
            // The server takes what arrives on every frame, as a real one would at once.
            std::weak_ptr<HardwareServer> weak = server_;
            // The step holds only a weak pointer, so it neither keeps the server alive nor touches
            // it once it is gone: the lock then yields null and the step does nothing.
            c.host.addSimulationStep([weak](double) {
                if (auto s = weak.lock()) s->poll();
            });
        }
        const std::filesystem::path folder = c.host.hostFolder();
        const std::filesystem::path prefs = settingsFileOf(folder.string());
        // Both files must be handed over before the writes below, or the changed contents would be
        // the ones kept.
        saved_.keep(folder / "Registry.cfg");
        saved_.keep(prefs);
        // Appending leaves existing entries in place, and binary mode keeps the written "\r\n"
        // from being translated again.
        std::ofstream registry(folder / "Registry.cfg", std::ios::binary | std::ios::app);
        for (std::string device; words >> device;) {
            auto it = kDevices.find(device);
            if (it == kDevices.end()) return fail("no hardware device " + device);
            registry << "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\" << it->second.first << "]\r\nID="
                     << it->second.second << "\r\n";
        }
        // The module can only find the server through this number, so it is the port actually in
        // use.
        writeCommonSetting(prefs, "MCDUPortNumber", std::to_string(server_->port()));
        return true;
    }
    if (!server_) return fail("no hardware registered");
    HardwareServer& server = *server_;
    // On failure the error is already set, so callers just return false.
    auto send = [&](std::uint32_t code, std::uint32_t value) {
        if (server.send(code, value)) return true;
        return fail("the module is not connected to the hardware server");
    };
    if (what == "key") {
        // Keys go out one by one; a bad name stops the line, but the keys before it have been
        // sent.
        for (std::string key; words >> key;) {
            auto it = kMcduKeys.find(key);
            if (it == kMcduKeys.end() && key.size() != 1) return fail("no MCDU key " + key);
            // The cast to unsigned char keeps a character above 127 from becoming a huge value by
            // sign extension. "DIR" sends 128 from the table, "A" sends 65.
            if (!send(kMcduKey, it != kMcduKeys.end() ? it->second : static_cast<unsigned char>(key[0]))) return false;
        }
        return true;
    }
    if (what == "type") {
        for (char ch : restOf(words)) {
            if (ch != ' ' && !send(kMcduKey, static_cast<unsigned char>(ch))) return false;
        }
        return true;
    }
    if (what == "ecam") {
        std::string key;
        words >> key;
        auto it = kEcamKeys.find(key);
        if (it == kEcamKeys.end()) return fail("no ECAM control-panel key " + key);
        return send(it->second, 0);
    }
    if (what == "brightness") {
        std::string knob;
        // A missing number leaves -1 here, which the range test refuses.
        long value = -1;
        words >> knob >> value;
        if ((knob != "upper" && knob != "lower") || value < 0 || value > 32767) {
            return fail("hardware brightness upper|lower <0..32767>");
        }
        return send(knob == "upper" ? 0x30205201 : 0x30205202, static_cast<std::uint32_t>(value));
    }
    if (what == "rmp") {
        std::string control;
        words >> control;
        auto it = kRmpControls.find(control);
        if (it == kRmpControls.end()) return fail("no RMP control " + control);
        // "ils" gives 0x30300000 + 0x400A = 0x3030400A with value 0.
        return send(kRmpBase + it->second.offset, it->second.value);
    }
    if (what == "screen") {
        // Takes in what has arrived since the last frame, so the print is not behind.
        server.poll();
        for (int row = 0; row < HardwareServer::kRows; ++row) c.out << "  |" << server.screenRow(row) << "\n";
        c.out << "  RMP [" << server.window(true) << "] [" << server.window(false) << "] lamps";
        for (const auto& [name, offset] : kLamps) c.out << " " << name << " " << server.lamp(offset);
        c.out << "\n";
        return true;
    }
    if (what != "expect") return fail("hardware register, key, type, ecam, brightness, rmp, screen or expect");

    std::string kind;
    words >> kind;
    // Each kind below supplies a test that also records what it saw in shown, and one loop runs
    // them all. Locals of a branch, such as row or offset, are captured by value because they are
    // gone by the time the loop calls the test; wanted and shown outlive it and go by reference.
    std::function<bool()> holds;
    std::string wanted, shown;
    if (kind == "screen") {
        int row = -1;
        words >> row;
        wanted = restOf(words);
        if (row < 0 || row >= HardwareServer::kRows) return fail("hardware expect screen <row 0..13> <text>");
        if (wanted == "-") wanted.clear();
        holds = [&, row] {
            shown = server.screenRow(row);
            // An empty text is found in every string, so an expected empty row needs its own
            // comparison. Otherwise the text may stand anywhere in the row.
            return wanted.empty() ? shown.empty() : shown.find(wanted) != std::string::npos;
        };
    } else if (kind == "lamp") {
        std::string lamp;
        int value = -1;
        words >> lamp >> value;
        auto it = kLamps.find(lamp);
        if (it == kLamps.end() || (value != 0 && value != 1)) return fail("hardware expect lamp <lamp> <0|1>");
        const std::uint32_t offset = it->second;
        wanted = std::to_string(value);
        holds = [&, offset] { return (shown = std::to_string(server.lamp(offset))) == wanted; };
    } else if (kind == "window") {
        std::string side;
        words >> side;
        wanted = restOf(words);
        if (wanted == "-") wanted.clear();
        if (side != "left" && side != "right") return fail("hardware expect window <left|right> <text>");
        const bool left = side == "left";
        // A window must match in full, unlike a screen row.
        holds = [&, left] { return (shown = server.window(left)) == wanted; };
    } else if (kind == "blank") {
        wanted = "dark";
        holds = [&] {
            bool dark = server.window(true).empty() && server.window(false).empty() &&
                        server.lightLevel(0x88201) == 0 && server.lightLevel(0x88101) == 0;
            // Covers 13 consecutive codes, more than the six that have names in kLamps.
            for (std::uint32_t lamp = 0x82301; lamp <= 0x8230D; ++lamp) dark = dark && server.lamp(lamp) == 0;
            shown = dark ? "dark" : "lit";
            return dark;
        };
    } else if (kind == "ecam-light") {
        int value = -1;
        words >> value;
        wanted = std::to_string(value);
        holds = [&] { return (shown = std::to_string(server.ecamLight())) == wanted; };
    } else {
        return fail("hardware expect screen, lamp, window, blank or ecam-light");
    }
    // The module's receive thread takes the packets in its own time: give it a moment each frame.
    bool ok = false;
    for (int frame = 0; frame <= kExpectFrames; ++frame) {
        server.poll();
        // Tested before a frame is run, so a condition that already holds costs no simulated time.
        if ((ok = holds())) break;
        // Without a loaded module there is no frame to wait for, so the condition gets this one
        // test only.
        if (!c.host.loaded()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        c.host.runFrame();
    }
    c.out << "expect hardware " << kind << " \"" << wanted << "\": " << (ok ? "ok" : "FAILED") << " (shows \"" << shown
          << "\")\n";
    // The result stays true so that the script goes on; the caller learns of the failure from the
    // count.
    if (!ok) ++c.failedExpectations;
    return true;
}

}  // namespace host
