// The EHID client over a real loopback connection: packets framed from the
// stream whatever its slicing, one handed on per timer tick to the device it
// belongs to, and a peer that misbehaves traced and bounded.
#include <chrono>
#include <thread>

#include "hardware/rmp_hardware.h"
#include "mcdu/mcdu_display.h"
#include "tests/hardware/ehid_client_fixture.h"

namespace {

using namespace ehid_test;

// Drives a real client against a fake server in the same process: the server writes bytes, the
// client's receive thread frames and queues them, and the test thread takes them out by calling
// onTimer or dispatchNextPacket itself. Because two threads are involved, a test waits on the
// queue length, the received count or a trace line before it checks an effect. Effects are read
// from the MCDU scratchpad, the shared data slots or the packets the server gets back. Trace
// counts add up over a whole test, so expected numbers include earlier rounds.
constexpr std::uint32_t kMcduKey = 0x31106001;
// Sent under the same code as the character keys; only the value tells a line-select key from a
// letter.
constexpr std::uint32_t kLineSelectL1 = 144;

class EhidClientThreadTest : public EhidClientFixture {};

TEST_F(EhidClientThreadTest, PacketsInOneSegmentReachTheMcduOneATick) {
    connect(kMcdu);
    McduDisplay mcdu;
    client->setMcduDisplay(&mcdu);
    // One write carries all three packets, so the receive thread has to find the boundaries by
    // itself.
    ASSERT_TRUE(server.sendBytes(wire(EhidPacket(1, kMcduKey, 'A')) + wire(EhidPacket(1, kMcduKey, 'B')) +
                                 wire(EhidPacket(1, kMcduKey, 'C'))));
    ASSERT_TRUE(queued(3));
    for (const char16_t* expected : {u"A", u"AB", u"ABC"}) {
        client->onTimer();
        EXPECT_EQ(std::u16string(mcdu.scratchpad()), expected);
    }
    // A tick with an empty queue must leave the scratchpad as it was.
    client->onTimer();
    EXPECT_EQ(std::u16string(mcdu.scratchpad()), u"ABC");

    // The line-select key runs the page's handler: the MCDU MENU's L1 opens INIT A.
    ASSERT_TRUE(server.sendValue(kMcduKey, kLineSelectL1));
    ASSERT_TRUE(queued(1));
    client->dispatchNextPacket();
    EXPECT_EQ(mcdu.currentPage(), kPageInitA);
    client->setMcduDisplay(nullptr);
}

// The first dispatch consumes the key with no display to give it to. The second, after a display
// is registered, must find nothing, which shows that the key was not held back for later.
TEST_F(EhidClientThreadTest, AKeyBeforeAnyMcduRegisteredIsDropped) {
    connect(kMcdu);
    ASSERT_TRUE(server.sendValue(kMcduKey, 'A'));
    ASSERT_TRUE(queued(1));
    client->dispatchNextPacket();
    McduDisplay mcdu;
    client->setMcduDisplay(&mcdu);
    client->dispatchNextPacket();
    EXPECT_EQ(std::u16string(mcdu.scratchpad()), u"");
    EXPECT_EQ(client->queuedPackets(), 0u);
    client->setMcduDisplay(nullptr);
}

TEST_F(EhidClientThreadTest, APacketSplitOverReadsArrivesWhole) {
    connect(kEcamPanel);
    // A packet with a number is 12 bytes. A cut at 2 falls inside the four leading bytes that hold
    // the length; cuts at 5 and 9 leave the length readable but the rest short.
    for (std::size_t cut : {2, 5, 9}) {
        const std::string bytes = wire(EhidPacket(1, 0x30205201, 32767));
        ASSERT_TRUE(server.sendBytes(bytes.substr(0, cut)));
        // Gives the receive thread time to read the first part alone; without the pause both parts
        // could arrive in one read and the split would go untested.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(client->queuedPackets(), 0u) << "nothing before the packet is whole";
        ASSERT_TRUE(server.sendBytes(bytes.substr(cut)));
        ASSERT_TRUE(queued(1)) << cut;
        // Reset on each round, or the 1.0 left by the round before would satisfy the check.
        sharedData().setFloat(kSlotEwdBrightness, 0.25f);
        client->dispatchNextPacket();
        EXPECT_FLOAT_EQ(sharedData().getFloat(kSlotEwdBrightness), 1.0f) << cut;
    }
    EXPECT_EQ(traceCount("incomplete"), 0);
}

// The factor is value / 32767, so 16384 gives 0.500015. Each case starts from 0.75, which no case
// expects, so a packet that is ignored fails the check.
TEST_F(EhidClientThreadTest, TheEcamPanelKnobsSetTheDisplayBrightness) {
    connect(kEcamPanel);
    struct Case {
        std::uint32_t code, value;
        int slot;
        float factor;
    };
    const Case cases[] = {
        {0x30205201, 16384, kSlotEwdBrightness, 0.500015f},
        {0x30205202, 0, kSlotSdBrightness, 0.0f},
        {0x30205202, 32767, kSlotSdBrightness, 1.0f},
        {0x30205201, 0xFFFFFFFF, kSlotEwdBrightness, 1.0f},   // beyond the knob's range: held at full
    };
    for (const Case& c : cases) {
        sharedData().setFloat(c.slot, 0.75f);
        ASSERT_TRUE(server.sendValue(c.code, c.value));
        ASSERT_TRUE(queued(1));
        client->dispatchNextPacket();
        EXPECT_NEAR(sharedData().getFloat(c.slot), c.factor, 1e-6) << c.value;
    }
}

// The value 0 would turn the display dark if it were applied; 0.75 surviving shows that the packet
// left the queue without effect.
TEST_F(EhidClientThreadTest, PacketsOfAnAbsentDeviceAreDropped) {
    connect(kMcdu);   // no ECAM control panel
    sharedData().setFloat(kSlotEwdBrightness, 0.75f);
    ASSERT_TRUE(server.sendValue(0x30205201, 0));
    ASSERT_TRUE(queued(1));
    client->dispatchNextPacket();
    EXPECT_FLOAT_EQ(sharedData().getFloat(kSlotEwdBrightness), 0.75f);
}

// Six ticks with one change between them give two packets: 255 on the first tick with lighting on,
// 0 on the first tick after it goes off. The repeated ticks must add nothing.
TEST_F(EhidClientThreadTest, TheEcamPanelLightIsSentOncePerChange) {
    connect(kEcamPanel);
    sharedData().setInt(kSlotPanelLighting, 1);
    for (int tick = 0; tick < 3; ++tick) client->onTimer();
    sharedData().setInt(kSlotPanelLighting, 0);
    for (int tick = 0; tick < 3; ++tick) client->onTimer();
    const std::vector<EhidPacket> sent = server.readQuiet();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(wire(sent[0]), wire(EhidPacket(1, 0x30288101, 255)));
    EXPECT_EQ(wire(sent[1]), wire(EhidPacket(1, 0x30288101, 0)));
}

// The lengths are 0, 7 and 65535. A packet's length counts 8 bytes before its payload (12 with a
// number, 15 with seven characters), so 7 is one short of even an empty packet. Once the length is
// wrong the next boundary cannot be found, hence the connection ends instead of skipping ahead.
TEST_F(EhidClientThreadTest, LengthsThatCannotFrameCloseTheConnection) {
    for (const char* header : {"\0\0\0\0", "\0\0\0\x07", "\0\0\xff\xff"}) {
        FakeEhidServer peer;
        // The old client goes first because each round needs a new connection to its own peer,
        // which is also why connect() is not used here.
        client.reset();
        host.put("Registry.cfg", "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\ECAM_CP]\r\nID=4712\r\n");
        client = std::make_unique<EhidClient>(peer.port());
        ASSERT_TRUE(peer.accept());
        // The header is built with an explicit length of 4, since its zero bytes would otherwise
        // end the string at once.
        ASSERT_TRUE(peer.sendBytes(std::string(header, 4) + std::string(8, '\x55')));
        EXPECT_TRUE(peer.readsEndOfStream()) << "the module ends the connection";
        ASSERT_TRUE(traced("exiting EHID Thread"));
        EXPECT_EQ(client->queuedPackets(), 0u);
        EXPECT_FALSE(client->sendPacket(EhidPacket(1, 1, 1)));
    }
    EXPECT_EQ(traceCount("cannot be framed"), 3);
    EXPECT_EQ(traceCount("[EHID] Send faliled with error cond"), 3);
}

// A full queue refuses new packets and keeps the old ones, and the trace line is limited by time,
// not by how often the queue fills.
TEST_F(EhidClientThreadTest, AFloodIsCappedAndTracedAtMostOnceAnInterval) {
    connect(kEcamPanel);
    std::string burst;
    for (int i = 0; i < 300; ++i) burst += wire(EhidPacket(1, 0x30204000, i));
    ASSERT_TRUE(server.sendBytes(burst));
    ASSERT_TRUE(traced("dropping"));
    ASSERT_TRUE(queued(EhidClient::kQueueLimit));
    // Packets dropped for lack of room still count as received, so this waits until the whole
    // burst has been read off the connection.
    ASSERT_TRUE(receivedAll(300));
    // Room made a packet at a time, as the timer does a tick, while the flood
    // goes on: no line a tick.
    for (int round = 0; round < 10; ++round) {
        client->dispatchNextPacket();
        ASSERT_TRUE(server.sendBytes(burst));
        // The count is cumulative: the first burst plus one for each round, so round 0 waits for
        // 600 and round 9 for 3300.
        ASSERT_TRUE(receivedAll(300 * (round + 2)));
    }
    EXPECT_EQ(traceCount("dropping"), 1) << "one line for the flood so far";
    // Once the interval has passed, the next burst is traced again with what was dropped.
    std::this_thread::sleep_for(EhidClient::kDropTraceInterval);
    // Makes room again and moves the front on. With the ten taken in the loop above, values 0 to
    // 19 are gone, which is why the front is 20 below.
    for (int i = 0; i < 10; ++i) client->dispatchNextPacket();
    ASSERT_TRUE(server.sendBytes(burst));
    EXPECT_TRUE(traced("dropping", 2));
    EXPECT_EQ(traceCount("dropping"), 2);
    EhidPacket first;
    ASSERT_TRUE(client->popPacket(first));
    EXPECT_EQ(first.getValue(), 20u) << "the oldest are kept, in order";
}

TEST_F(EhidClientThreadTest, APeerSendingAByteNowAndThenIsCutOffOnceAPacketTakesTooLong) {
    connect(kEcamPanel);
    ASSERT_TRUE(traced("[EHID] EHID Thread up und running"));
    const std::string packet = wire(EhidPacket(1, 0x30205201, 1));
    // A byte every 1.5 s: each arrives well within the packet's time of the
    // one before, but the packet as a whole never does.
    std::size_t sent = 0;
    // Stops one byte short of the packet, so it can never become whole, and a timeout of 0 makes
    // the trace check a poll instead of a wait.
    for (; sent + 1 < packet.size() && !traced("exiting EHID Thread", 1, 0); ++sent) {
        server.sendBytes(packet.substr(sent, 1));
        // Thirty waits of 50 ms make the 1.5 s gap, left early once the thread has ended.
        for (int wait = 0; wait < 30 && !traced("exiting EHID Thread", 1, 0); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ASSERT_TRUE(traced("exiting EHID Thread"));
    // The division gives the gaps that fit into the allowed time; the 2 covers the byte sent at
    // time zero and one more sent around the cut-off.
    EXPECT_LE(sent, static_cast<std::size_t>(EhidClient::kPacketCompletionMilliseconds / 1500 + 2))
        << "cut off once the packet's time from its first byte ran out, not left half open";
    EXPECT_EQ(traceCount("Got incomplete packet"), 1);
    EXPECT_TRUE(server.readsEndOfStream());
    EXPECT_EQ(client->queuedPackets(), 0u);
}

TEST_F(EhidClientThreadTest, APeerClosingEndsTheThreadAndLaterSendsFail) {
    connect(kEcamPanel);
    ASSERT_TRUE(traced("[EHID] EHID Thread up und running"));
    ASSERT_TRUE(server.sendBytes(wire(EhidPacket(1, 0x30205201, 1)).substr(0, 5)));
    // Lets the thread take in the five bytes first, so that the close is met in the middle of a
    // packet and the trace can report 5 of 12.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    server.closePeer();
    ASSERT_TRUE(traced("exiting EHID Thread"));
    EXPECT_EQ(traceCount("Got incomplete packet. Expecting 12 Bytes, got only 5"), 1);
    EXPECT_FALSE(client->sendPacket(EhidPacket(0x101, 0)));
    EXPECT_EQ(traceCount("[EHID] Send faliled with error cond"), 1);
}

// Sending never blocks or fails while the peer is idle: packets wait in a bounded queue, and when
// it is full the oldest screen is given up. Lamp packets are exempt, because a lost lamp change
// would not be repeated by a later packet as a screen is.
TEST_F(EhidClientThreadTest, APeerThatStopsReadingLosesItsOldestScreensNotTheSender) {
    connect(kEcamPanel);
    const std::string screen(2000, 'x');
    // The server reads nothing: every send is taken at once; once the
    // socket's buffers are full the oldest screens give way.
    int sends = 0, taken = 0;
    // Socket buffer sizes vary between systems, so the loop runs until the first drop is seen;
    // 20000 only keeps it from running for ever.
    for (; sends < 20000 && client->droppedSends() == 0; ++sends) {
        taken += client->sendPacket(EhidPacket(2, 0x31183301, screen.data(), screen.size()));
        // A short rest every 256 sends lets queued packets move into the socket, so the drop comes
        // from full buffers and not just from a fast loop.
        if (sends % 256 == 255) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GT(client->droppedSends(), 0u);
    EXPECT_EQ(taken, sends);
    EXPECT_LE(client->pendingSends(), EhidClient::kSendQueueLimit);
    // Lamps keep their place: with the queue full of screens, a lamp and then
    // more screens; the screens give way, the lamp does not.
    ASSERT_TRUE(client->sendPacket(EhidPacket(1, 0x30288101, 255)));
    // A full queue's worth of newer screens would push the lamp out if age alone decided what to
    // drop.
    for (std::size_t i = 0; i < EhidClient::kSendQueueLimit; ++i) {
        ASSERT_TRUE(client->sendPacket(EhidPacket(2, 0x31183301, screen.data(), screen.size())));
    }
    // Traced once a burst (the socket may take a few packets between bursts), not once a packet.
    EXPECT_GE(traceCount("[EHID] Server not reading, dropping the oldest packets"), 1);
    EXPECT_LT(traceCount("[EHID] Server not reading, dropping the oldest packets"), 50);
    EXPECT_EQ(traceCount("[EHID] Send faliled"), 0);
    // Reading until a whole second brings no packet drains the backlog, with the lamp somewhere
    // among the screens.
    bool lamp = false;
    while (auto p = server.readPacket(1000)) lamp = lamp || (p->getCode() == 0x30288101 && p->getValue() == 255);
    EXPECT_TRUE(lamp) << "the lamp reached the server once it read again";
    EXPECT_TRUE(client->isConnected());
}

// The failed connect is traced once and leaves the object usable: sending on it returns false.
TEST_F(EhidClientThreadTest, PortZeroMakesNoThreadOrTimer) {
    EhidClient none(0);
    EXPECT_FALSE(none.isConnected());
    EXPECT_FALSE(none.hasReceiveThread());
    EXPECT_EQ(none.timerId(), 0u);
    EXPECT_EQ(traceCount("[EHID] Connect server socket port 0 failed with"), 1);
    EXPECT_FALSE(none.sendPacket(EhidPacket(0x101, 0)));
}

TEST_F(EhidClientThreadTest, StopEndsTheStreamAndTheDestructorJoins) {
    connect(kEcamPanel);
    ASSERT_TRUE(traced("[EHID] EHID Thread up und running"));
    client->stop();
    EXPECT_TRUE(server.readsEndOfStream());
    ASSERT_TRUE(traced("exiting EHID Thread"));
    // Cleared before the client is destroyed, so the shared slot does not keep a dangling pointer.
    sharedData().setPointer<EhidClient>(kSlotEhidClient, nullptr);
    client.reset();
    // Checked without waiting: the destructor has joined the thread, so its exit line is already
    // there, and stopping twice must not add a second.
    EXPECT_EQ(traceCount("exiting EHID Thread"), 1);

    // Stopped before its thread could run: the thread still ends.
    FakeEhidServer peer;
    auto early = std::make_unique<EhidClient>(peer.port());
    early->stop();
    early.reset();
    EXPECT_EQ(traceCount("exiting EHID Thread"), 2);
}

// Thirteen number packets with consecutive codes from 0x30382301 come first, then both text
// windows as seven spaces, then the two light levels at 0.
TEST_F(EhidClientThreadTest, RmpBlankingSendsSeventeenPacketsInOrder) {
    connect(kEcamPanel | kRmp);
    blankRmpHardware();
    const std::vector<EhidPacket> sent = server.readQuiet();
    ASSERT_EQ(sent.size(), 17u);
    for (std::uint32_t i = 0; i < 13; ++i) {
        EXPECT_EQ(sent[i].getCode(), 0x30382301 + i);
        EXPECT_EQ(sent[i].getValue(), 0u);
    }
    EXPECT_EQ(sent[13].getCode(), 0x30383001u);
    EXPECT_EQ(sent[14].getCode(), 0x30383002u);
    EXPECT_EQ(sent[13].getText(), "       ");
    EXPECT_EQ(sent[14].getText(), "       ");
    EXPECT_EQ(sent[15].getCode(), 0x30388201u);
    EXPECT_EQ(sent[16].getCode(), 0x30388101u);
    EXPECT_EQ(sent[15].getValue() + sent[16].getValue(), 0u);
}

TEST_F(EhidClientThreadTest, RmpWindowsAndLightLevels) {
    connect(kEcamPanel | kRmp);
    struct Case {
        const char* text;
        std::string sent;
    };
    // A window takes exactly seven characters: longer text is cut and shorter text padded with
    // zero bytes. A point becomes a comma only as the fourth character, so "118.000" changes and
    // "0415.00" does not.
    const Case cases[] = {
        {"118.000", "118,000"},
        {"ABC", std::string("ABC\0\0\0\0", 7)},
        {"0415.00", "0415.00"},   // an ADF text: its point is the fifth character
        {"123456789", "1234567"},
        {"", std::string(7, '\0')},
    };
    for (const Case& c : cases) {
        sendLeftRmpDisplay(c.text);
        const auto p = server.readPacket();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getCode(), 0x30383001u);
        // 8 bytes before the payload plus the seven characters, whatever the length of the text
        // given.
        EXPECT_EQ(p->getLength(), 15);
        EXPECT_EQ(p->getText(), c.sent) << c.text;
    }
    // With lighting on, both levels are 128; with it off, the first goes to 255 and the second to
    // 0, so the two are not simply switched together.
    for (int lighting : {1, 0}) {
        sharedData().setInt(kSlotPanelLighting, lighting);
        showRmpHardware();
        const std::vector<EhidPacket> sent = server.readQuiet();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].getCode(), 0x30388201u);
        EXPECT_EQ(sent[0].getValue(), lighting ? 128u : 255u);
        EXPECT_EQ(sent[1].getCode(), 0x30388101u);
        EXPECT_EQ(sent[1].getValue(), lighting ? 128u : 0u);
    }
}

}  // namespace
