/*
 * Runs the scenario's "fcu" and "fsuipc" lines against a pseudo-terminal peer and the host's
 * offset memory. Setup lines come before the module is loaded, because they write the settings and
 * port files, each kept in saved_ before it is changed. Later lines send tokens or bytes to the
 * module, or read back what it did. Every check ends in expect, which runs host frames until the
 * value shown equals the one wanted. A line that cannot run returns false with an error, while a
 * check that does not hold only raises the failure count.
 */
#include "host/scenario_fcu.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>

#include "host/fcu_peer.h"
#include "host/sim_host.h"
#include "platform/serial/serial_port.h"

namespace host {

namespace {

// The loop in expect includes this value, so a check that never holds reads its value 73 times.
constexpr int kExpectFrames = 72;

// Takes the words left on the line as one text, so a wanted value may hold blanks. Leading blanks
// go, trailing ones stay, and a line of blanks gives an empty text.
std::string restOf(std::istringstream& words) {
    std::string r;
    std::getline(words, r);
    const std::size_t first = r.find_first_not_of(' ');
    return first == std::string::npos ? "" : r.substr(first);
}

std::filesystem::path prefsOf(SimHost& host) { return settingsFileOf(host.hostFolder()); }

}  // namespace

ScenarioFcu::ScenarioFcu() = default;
ScenarioFcu::~ScenarioFcu() = default;

// Returns true even when the check fails, so callers can pass its result straight on: false is
// kept for lines that cannot run.
bool ScenarioFcu::expect(FcuCommandContext& c, const std::string& what, const std::string& wanted,
                         const std::function<std::string()>& shown) {
    bool ok = false;
    std::string last;
    for (int frame = 0; frame <= kExpectFrames; ++frame) {
        // "fsuipc" checks come here too and may run with no unit attached, so the peer can be
        // null.
        if (peer_) peer_->poll();
        // The value is compared before a frame runs, so a check that already holds costs no
        // simulated time.
        if ((ok = (last = shown()) == wanted)) break;
        // With no module loaded nothing would change the value, so it is read just once.
        if (!c.host.loaded()) break;
        // The module's reader thread takes the tokens in its own time.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        c.host.runFrame();
    }
    c.out << "expect " << what << " \"" << wanted << "\": " << (ok ? "ok" : "FAILED") << " (shows \"" << last
          << "\")\n";
    if (!ok) ++c.failedExpectations;
    return true;
}

// The context is a copy, but its members are references, so the error text and the failure count
// still reach the caller.
bool ScenarioFcu::runFcu(FcuCommandContext c, std::istringstream& words) {
    auto fail = [&c](const std::string& why) {
        c.error = why;
        return false;
    };
    std::string what;
    words >> what;
    if (what == "attach") {
        int port = 0;
        words >> port;
        if (port < 1 || port > 255) return fail("fcu attach <port 1..255>");
        if (c.host.loaded()) return fail("fcu attach comes before load");
        peer_ = std::make_shared<FcuPeer>();
        if (!peer_->isOpen()) return fail("no pseudo-terminal for the FCU");
        // The host keeps this step, so it holds the peer weakly: once the scenario lets go of the
        // peer, the step does nothing.
        std::weak_ptr<FcuPeer> weak = peer_;
        c.host.addSimulationStep([weak](double) {
            if (auto p = weak.lock()) p->poll();
        });
        const std::filesystem::path ports = std::filesystem::path(c.host.hostFolder()) /
                                            platform::serial::kPortSettingsFile;
        // Both files must be kept before the writes below, or the changed contents would be what
        // is put back.
        saved_.keep(ports);
        saved_.keep(prefsOf(c.host));
        // The port file is replaced whole. For port 5 it holds the section line and one line
        // "COM5=" with the peer's device path.
        std::ofstream(ports, std::ios::binary) << "[" << platform::serial::kPortSettingsSection << "]\r\nCOM" << port
                                               << "=" << peer_->devicePath() << "\r\n";
        writeCommonSetting(prefsOf(c.host), "CPFlightCOMPort", std::to_string(port));
        return true;
    }
    if (!peer_) return fail("no FCU attached");
    FcuPeer& peer = *peer_;
    if (what == "send") {
        // Tokens go out one by one, so those before a failing one have already been sent.
        for (std::string token; words >> token;) {
            if (!peer.send(token)) return fail("the FCU cannot send");
        }
        return true;
    }
    if (what == "bytes") {
        std::string text = restOf(words), bytes;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // At the last character the compare sees only that one, so a lone backslash at the end
            // is sent as it is. "A\0B" becomes three bytes: A, NUL, B.
            if (text.compare(i, 2, "\\0") == 0) {
                bytes += '\0';
                ++i;
            } else {
                bytes += text[i];
            }
        }
        return peer.sendBytes(bytes) || fail("the FCU cannot send");
    }
    if (what == "tokens") {
        peer.poll();
        c.out << "  FCU:";
        // printed_ is an index into the peer's token list, so this relies on the list only
        // growing.
        for (std::size_t i = printed_; i < peer.tokens().size(); ++i) c.out << " " << peer.tokens()[i];
        c.out << "\n";
        printed_ = peer.tokens().size();
        return true;
    }
    if (what != "expect") return fail("fcu attach, send, bytes, tokens or expect");
    std::string kind;
    words >> kind;
    if (kind == "powered") {
        std::string wanted = restOf(words);
        return expect(c, "fcu powered", wanted, [&peer] { return std::string(peer.powered() ? "1" : "0"); });
    }
    if (kind == "lamp") {
        int number = -1;
        std::string wanted;
        words >> number >> wanted;
        // A missing number leaves -1. A word that is not a number also stops the wanted state from
        // being read, so both are refused here.
        if (number < 0 || (wanted != "0" && wanted != "1")) return fail("fcu expect lamp <number> <0|1>");
        return expect(c, "fcu lamp " + std::to_string(number), wanted,
                      [&peer, number] { return std::to_string(peer.lamp(number)); });
    }
    if (kind == "window") {
        std::string id;
        words >> id;
        const std::string wanted = restOf(words);
        return expect(c, "fcu window " + id, wanted, [&peer, id] { return peer.window(id); });
    }
    if (kind == "token") {
        const std::string wanted = restOf(words);
        return expect(c, "fcu token", wanted, [&peer, wanted] {
            const auto& t = peer.tokens();
            return std::find(t.begin(), t.end(), wanted) != t.end() ? wanted : std::string("none");
        });
    }
    return fail("fcu expect powered, lamp, window or token");
}

bool ScenarioFcu::runFsuipc(FcuCommandContext c, std::istringstream& words) {
    auto fail = [&c](const std::string& why) {
        c.error = why;
        return false;
    };
    OffsetMemory& memory = c.host.offsetMemory();
    std::string what;
    words >> what;
    if (what == "install") {
        if (c.host.loaded()) return fail("fsuipc install comes before load");
        memory.install(true);
        saved_.keep(prefsOf(c.host));
        writeCommonSetting(prefsOf(c.host), "FsuipcUsage", "1");
        return true;
    }
    if (what == "client") {
        int running = -1;
        words >> running;
        if (running != 0 && running != 1) return fail("fsuipc client <0|1>");
        memory.setByte(0x7B80, static_cast<std::uint8_t>(running));
        return true;
    }
    if (what != "expect") return fail("fsuipc install, client or expect");
    std::string offsetText, wanted;
    words >> offsetText >> wanted;
    if (offsetText == "writes") {
        return expect(c, "fsuipc writes", wanted, [&memory] { return std::to_string(memory.writes().size()); });
    }
    std::size_t used = 0;
    unsigned long offset = 0;
    try {
        offset = std::stoul(offsetText, &used, 16);
    } catch (...) {
        used = 0;
    }
    // The whole word must be hex: "7B91" and "0x7B91" pass, "7B91z" does not. After an exception
    // used is 0, which cannot match a word that has characters, and a missing offset means a
    // missing value too.
    if (used != offsetText.size() || offset >= OffsetMemory::kBytes || wanted.empty()) {
        return fail("fsuipc expect <hex offset> <value>");
    }
    const auto at = static_cast<std::uint32_t>(offset);
    // The byte is shown in decimal, so a byte of 0x0A is matched by "10".
    return expect(c, "fsuipc " + offsetText, wanted, [&memory, at] { return std::to_string(memory.byte(at)); });
}

}  // namespace host
