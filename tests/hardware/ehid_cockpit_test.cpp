// The cockpit hardware through the stand-in host: the module connects to a
// hardware server at load, the host's frame loop runs the client's timer,
// and the hardware MCDU, RMP and ECAM control panel work the cockpit.
#include <fstream>

#include "ecam/sd_page_selector.h"
#include "hardware/ehid_client.h"
#include "mcdu/mcdu_display.h"
#include "tests/hardware/fake_ehid_server.h"
#include "tests/panels/panels_fixture.h"

namespace {

using namespace panels_test;
using ehid_test::wire;

// One code serves the whole MCDU keyboard and the value tells the key, so the tests send 139, 144
// or a character under the same code.
constexpr std::uint32_t kMcduKey = 0x31106001, kScreen = 0x31183301;
constexpr std::uint32_t kRmpSwitch = 0x30301201, kRmpCoarse = 0x30303001;

// The server member is already listening when SetUp runs, so its port can be written to the
// preferences before the module loads and connects.
class EhidCockpitTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        // The system picks the port anew for each test, so the file is written here; it must be on
        // disk before startPanels, because the client connects during the load.
        put("Lumavesta/Veltra/Prefs.cfg", "[Common]\r\nMCDUPortNumber=" + std::to_string(server.port()) + "\r\n");
        put("Registry.cfg",
            "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\MCDU]\r\nID=4711\r\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\ECAM_CP]\r\nID=4712\r\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\RMP]\r\nID=4713\r\n");
        startPanels({"ECAM Control Panel", "Left RMP", "MCDU", "System Display"});
        systems.setExternalPowerSwitch(1);   // AC power for the MCDU
        seconds(1.0);
        // The connection made during the load waits in the listen queue, so accepting it this late
        // loses nothing the client has already sent.
        ASSERT_TRUE(server.accept());
    }
    void put(const std::string& relative, const std::string& text) {
        const auto path = folder.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps each \r\n as written, and the temporary stream closes at the end of
        // the statement, so the text is on disk when put returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    // The hardware sends; the host runs frames until the client has handed it on.
    void press(std::uint32_t code, std::uint32_t value) {
        // A failed ASSERT leaves only this helper; the calling test carries on and fails at its
        // own checks.
        ASSERT_TRUE(server.sendValue(code, value));
        auto* client = sharedData().getPointer<EhidClient>(kSlotEhidClient);
        ASSERT_NE(client, nullptr);
        // The packet arrives outside the frame loop, so this polls up to 100 times 2 ms for it.
        // Running out of time is no failure here; the frames then run with nothing queued.
        for (int i = 0; i < 100 && client->queuedPackets() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        refresh();
        refresh();
    }
    // Reads until 100 ms pass without a packet. Calling it and ignoring the result throws away
    // what was sent so far, so later counts start from zero.
    std::vector<EhidPacket> received() { return server.readQuiet(100); }
    // Keeps the order of arrival, so the first element is the oldest packet of that code and
    // back() the newest.
    static std::vector<EhidPacket> ofCode(const std::vector<EhidPacket>& packets, std::uint32_t code) {
        std::vector<EhidPacket> out;
        for (const EhidPacket& p : packets) {
            if (p.getCode() == code) out.push_back(p);
        }
        return out;
    }
    McduDisplay* mcdu() {
        auto* client = sharedData().getPointer<EhidClient>(kSlotEhidClient);
        return client ? client->getMcduDisplay() : nullptr;
    }

    ehid_test::FakeEhidServer server;
};

TEST_F(EhidCockpitTest, TheGreetingComesFirstAndTheMcduScreenFollows) {
    const std::vector<EhidPacket> sent = received();
    ASSERT_FALSE(sent.empty());
    // The greeting is a bare header of eight bytes, compared on the wire so that its type and
    // length count as well as its code.
    EXPECT_EQ(wire(sent[0]), wire(EhidPacket(0x101, 0)));
    const std::vector<EhidPacket> screens = ofCode(sent, kScreen);
    ASSERT_GE(screens.size(), 2u);
    EXPECT_NE(screens[0].getText().find("ACTIVE DATA BASE"), std::string::npos) << "A/C STATUS, the page a new load shows";
    // SetUp ran a full second of frames after the switch, so a single packet shows that the state
    // is sent on change and not with each frame.
    const std::vector<EhidPacket> power = ofCode(sent, 0x00089000);
    ASSERT_EQ(power.size(), 1u);
    EXPECT_EQ(power[0].getValue(), 1u) << "AC power came on line once";
    ASSERT_NE(mcdu(), nullptr) << "the MCDU display registered itself";
}

TEST_F(EhidCockpitTest, HardwareKeysWorkTheMcduAndItsScreenFollows) {
    received();
    press(kMcduKey, 139);   // MCDU MENU
    press(kMcduKey, 144);   // L1: FMGC
    EXPECT_EQ(mcdu()->currentPage(), kPageInitA);
    // Characters travel as their character codes, so E goes out as 69.
    for (char c : std::string("EDDFLFPG")) press(kMcduKey, static_cast<std::uint32_t>(c));
    // Drops the screens drawn for the eight letters, leaving only the update for the slash to be
    // counted.
    received();
    press(kMcduKey, '/');
    std::vector<EhidPacket> screens = ofCode(received(), kScreen);
    ASSERT_EQ(screens.size(), 1u) << "only the scratchpad line";
    EXPECT_NE(screens[0].getText().find("EDDFLFPG/"), std::string::npos);
}

TEST_F(EhidCockpitTest, TheRmpSwitchPowersTheAvionicsAndTheKnobTunesVhf1) {
    sim->tokens().setDouble(token::kAvionicsMaster, 0.0);
    refresh();
    received();
    // The mark is set after the avionics have been switched off, so only events caused by the
    // press are compared.
    mark();
    press(kRmpSwitch, 1);
    EXPECT_EQ(sent(66293), std::vector<std::int32_t>{0}) << "the avionics master toggled once";
    const std::vector<EhidPacket> lights = received();
    ASSERT_GE(lights.size(), 2u);
    EXPECT_EQ(lights[0].getCode(), 0x30388201u);
    EXPECT_EQ(lights[1].getCode(), 0x30388101u);

    sim->tokens().setDouble(token::kAvionicsMaster, 1.0);
    refresh();
    // Without a new mark the toggle from the first press would still be counted and the empty
    // check would fail.
    mark();
    press(kRmpSwitch, 1);
    EXPECT_TRUE(sent(66293).empty()) << "already on";
    press(kRmpCoarse, 1);
    press(kRmpCoarse, 2);
    EXPECT_EQ(sent(65637).size(), 1u) << "COM1 coarse up";
    EXPECT_EQ(sent(65636).size(), 1u) << "any other value steps down";

    // Powered, the hardware shows the panel: the VHF1 lamp lit and the COM1 window.
    refresh();
    const std::vector<EhidPacket> shown = received();
    // The packets reach back to the first light check and may hold older lamp states, so the test
    // below looks at the last one.
    const std::vector<EhidPacket> vhf1 = ofCode(shown, 0x30382301);
    ASSERT_FALSE(vhf1.empty());
    EXPECT_EQ(vhf1.back().getValue(), 1u);
    EXPECT_FALSE(ofCode(shown, 0x30383001).empty());
}

TEST_F(EhidCockpitTest, EcamPanelKeysSelectSystemPages) {
    auto& pages = object<SdPageSelector>(kSlotSdPageSelector);
    // Here the code itself names the key and the value plays no part in the choice, unlike the
    // MCDU keys; 0 is sent throughout.
    press(0x30204003, 0);   // ENG
    EXPECT_EQ(pages.getCurrentPage(), 1);
    press(0x30204006, 0);   // ELEC
    EXPECT_EQ(pages.getCurrentPage(), 4);
    press(0x30204011, 0);   // no key of the table
    EXPECT_EQ(pages.getCurrentPage(), 4);
}

TEST_F(EhidCockpitTest, UnloadBlanksTheRmpAndTheScreen) {
    // Empties the stream first, so the packets read below come from the unload alone.
    received();
    sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, own);   // the module's own object goes with it
    own = nullptr;
    sim->unload();
    const std::vector<EhidPacket> last = server.readQuiet(300);
    const std::vector<EhidPacket> screens = ofCode(last, kScreen);
    // Guards the index below: size() is unsigned, and with fewer than two screens the subtraction
    // would wrap.
    ASSERT_GE(screens.size(), 2u);
    // The length of 7 is needed, four visible bytes and three zeros; without it the string would
    // end at the first zero.
    EXPECT_EQ(screens[screens.size() - 2].getText(), std::string("\x1b[2J\0\0\0", 7));
    EXPECT_EQ(screens.back().getText(), std::string("\x1b[3J\0\0\0", 7));
    std::size_t lamps = 0;
    // Each comparison adds 0 or 1. The range 01 to 0D holds 13 codes, one zero packet for each
    // lamp.
    for (const EhidPacket& p : last) lamps += p.getCode() >= 0x30382301 && p.getCode() <= 0x3038230D && p.getValue() == 0;
    EXPECT_EQ(lamps, 13u);
    EXPECT_TRUE(server.readsEndOfStream(500));
}

}  // namespace
