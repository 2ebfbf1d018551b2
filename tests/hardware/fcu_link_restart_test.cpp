// The hardware links of a cockpit restarted within one module load: the
// final stop tells the FCU "K999" and closes both links, and the next start
// brings the FCU link and the offset-memory link back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "frame/base/shared_data.h"
#include "hardware/fcu_hardware_link.h"
#include "hardware/fsuipc_link.h"
#include "host/fcu_peer.h"
#include "host/popup_windows.h"
#include "platform/serial/serial_port.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace {

class FcuLinkRestartTest : public SpineTest {
protected:
    // The link's thread writes the tokens: the peer reads for up to a second.
    bool peerGot(const char* token) {
        for (int i = 0; i < 500; ++i) {
            peer.poll();
            if (std::find(peer.tokens().begin(), peer.tokens().end(), token) != peer.tokens().end()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    veltra_test::TempHostFolder folder;
    host::FcuPeer peer;
};

TEST_F(FcuLinkRestartTest, ThePanelsSecondStartBringsBothLinksBack) {
    folder.put("Lumavesta/Veltra/Prefs.cfg", "[Common]\r\nCPFlightCOMPort=5\r\nFsuipcUsage=1\r\n");
    folder.put(platform::serial::kPortSettingsFile, "[Ports]\r\nCOM5=" + peer.devicePath() + "\r\n");
    host::HostOptions options;
    options.hostFolder = folder.root();
    options.offsetMemoryPresent = true;
    start({"System", "Flight Control Unit"}, options);
    sim->runFrame();
    ASSERT_NE(fcuHardwareLink(), nullptr);
    EXPECT_EQ(fcuHardwareLink()->port(), 5);
    EXPECT_TRUE(isFsuipcLinkOpen());

    sim->disconnect(1);
    EXPECT_EQ(sharedData().getPointer<FcuHardwareLink>(kSlotFcuHardwareLink), nullptr);
    EXPECT_FALSE(isFsuipcLinkOpen());
    EXPECT_FALSE(sim->offsetMemory().connected());
    EXPECT_TRUE(peerGot("K999")) << "the stop tells the unit";

    sim->connect(1);
    if (sim->popups().active()) {
        ASSERT_TRUE(host::clickPopupButton(*sim, "CLOSE"));
    }
    sim->runFrame();
    ASSERT_NE(fcuHardwareLink(), nullptr) << "the FCU link is back";
    EXPECT_TRUE(isFsuipcLinkOpen()) << "the offset-memory link is back";
    EXPECT_EQ(sim->offsetMemory().connections(), 2);
    peer.clearTokens();
    EXPECT_TRUE(fcuHardwareLink()->sendAltitudeWindow(5000));
    EXPECT_TRUE(peerGot("V0405000")) << "and talks on the same port";
}

}  // namespace
