// The host's two files of cockpit hardware as an installer, another program
// or a hand may have left them, applied as the module applies them: the COM
// ports of SerialPorts.cfg opened for the hardware FCU, and the device keys of
// Registry.cfg read by the tests of which hardware is there, with the module's
// frames and the hardware's packets routed by what those tests found. The
// input is the ports file, a NUL, the registry file, a NUL, then COM numbers
// (one byte each) to open.
#include <string>
#include <string_view>

#include "frame/base/shared_data.h"
#include "hardware/ehid_client.h"
#include "hardware/fcu_serial_link.h"
#include "hardware/hardware_presence.h"
#include "platform/serial/serial_port.h"
#include "platform/win/registry.h"
#include "tests/fuzz/fuzz_module.h"

namespace {

// A device path that leads anywhere but into the session's own folder (a
// terminal of this machine) goes into it instead: an open of a missing file
// there fails as the module's does for a missing device.
std::string portsInScratch(std::string_view text, const std::string& scratch) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(at, end - at));
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            std::size_t value = equals + 1;
            while (value < line.size() && (line[value] == ' ' || line[value] == '\t')) ++value;
            // No step up out of it either.
            for (std::size_t up = line.find("..", value); up != std::string::npos; up = line.find("..", up)) {
                line.replace(up, 2, "__");
            }
            if (value < line.size()) line.insert(value, scratch + (line[value] == '/' ? "" : "/"));
        }
        out += line;
        if (end < text.size()) out += '\n';
        at = end + 1;
    }
    return out;
}

}  // namespace

VELTRA_FUZZ_TARGET(hardware_files) {
    if (size > 4096) return 0;
    const veltra_fuzz::SessionSetup setup{"hardware_files", "[Common]\r\nMCDUPortNumber=1\r\n"};
    veltra_fuzz::ModuleSession::with(setup, [&](veltra_fuzz::ModuleSession& session) {
        const std::string root = veltra_fuzz::scratchPath("hardware_files");
        const std::string_view input = veltra_fuzz::text(data, size);
        const std::size_t first = input.find('\0');
        const std::string_view ports = input.substr(0, first);
        const std::string_view rest = first == std::string_view::npos ? std::string_view() : input.substr(first + 1);
        const std::size_t second = rest.find('\0');
        const std::string_view registry = rest.substr(0, second);
        const std::string_view numbers = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
        if (!veltra_fuzz::writeScratch(root + "/" + platform::serial::kPortSettingsFile, portsInScratch(ports, root)) ||
            !veltra_fuzz::writeScratch(root + "/" + platform::win::kRegistryFileName, registry)) {
            return;
        }

        // The hardware FCU's port, as the link opens it, for each number given.
        for (std::size_t i = 0; i < numbers.size() && i < 8; ++i) {
            FcuSerialLink link(static_cast<unsigned char>(numbers[i]));
            if (link.open()) link.writeToken("K999");
            link.close();
        }
        (void)platform::serial::comNumberOf(std::string(ports.substr(0, 16)).c_str());

        // What the module finds registered, and the packets and frames it routes by it.
        forgetHardwarePresence();
        (void)isMcduHardwarePresent();
        (void)isEcamControlPanelHardwarePresent();
        (void)isRmpHardwarePresent();
        (void)platform::win::readRegistryInt(platform::win::RegistryRoot::CurrentUser, "SOFTWARE\\CockpitSonic\\MCDU",
                                             "ID");
        if (EhidClient* client = sharedData().getPointer<EhidClient>(kSlotEhidClient)) {
            client->handlePacket(EhidPacket(1, 0x31106001, 144));   // an MCDU key
            client->handlePacket(EhidPacket(1, 0x30204000, 1));     // an ECAM panel key
            client->handlePacket(EhidPacket(1, 0x30288101, 255));   // an RMP switch
            client->onTimer();
        }
        session.host().runFrame();
        // The next input starts from none registered.
        forgetHardwarePresence();
    });
    return 0;
}
