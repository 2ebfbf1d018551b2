// The hardware FCU's serial transport over a pseudo-terminal pair: the bytes
// of a token on the line, tokens assembled from pieces, every token of one
// read handed on, an overlong tail dropped, and the open retried at most once
// a second.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "hardware/fcu_serial_link.h"
#include "platform/serial/serial_port.h"
#include "tests/hardware/fcu_pty_fixture.h"

namespace {

using veltra_test::FcuPtyTest;

// Time for the links that are given fakeClock. A test sets it before each call, so the retry pause
// is checked without waiting.
double fakeSeconds = 0.0;
double fakeClock() { return fakeSeconds; }

// Runs the bare transport against the fixture's peer with no thread of its own: each write and
// read happens in the test's call. The link is built before SetUp maps the port, so it has to open
// on first use.
class FcuSerialLinkTest : public FcuPtyTest {
protected:
    // Reads until a token comes or the peer's bytes are used up (a read waits 5 ms).
    std::optional<std::string> readNext(int reads = 20) {
        for (int i = 0; i < reads; ++i) {
            if (auto t = link.readToken()) return t;
        }
        return std::nullopt;
    }
    // Makes the full number of reads even after an empty one, so a token that arrives late is
    // still collected. An empty token counts as a token, because the optional is tested and not
    // its text.
    std::vector<std::string> readAll(int reads = 20) {
        std::vector<std::string> tokens;
        for (int i = 0; i < reads; ++i) {
            if (auto t = link.readToken()) tokens.push_back(*t);
        }
        return tokens;
    }
    FcuSerialLink link{kPort};
};

TEST_F(FcuSerialLinkTest, ATokenGoesOutAsItsCharactersAndItsNul) {
    ASSERT_TRUE(link.writeToken("Q001"));
    // The bytes cross the terminal pair after the write returns, so the peer polls until the four
    // characters and the NUL are there.
    ASSERT_TRUE(waitFor([&] { return peer.bytes().size() >= 5; }));
    EXPECT_EQ(peer.bytes(), std::string("\x51\x30\x30\x31\x00", 5));
    EXPECT_TRUE(link.isOpen());
}

// One link serves every case, so bytes left over would leak into the next. Each case therefore
// ends with a NUL.
TEST_F(FcuSerialLinkTest, ReadsAssembleSplitAndKeepTokens) {
    struct Case {
        const char* name;
        std::vector<std::string> writes;   // each written, then read until quiet
        std::vector<std::string> tokens;
    };
    const std::string nul(1, '\0');
    // In the third case "K032" comes out at once and "V04" is kept until "35000" and its NUL
    // complete it to "V0435000". In the last the 45 bytes are thrown away, so "K032" does not
    // arrive with Z's in front.
    const Case cases[] = {
        {"a token in two pieces", {"K0", "32" + nul}, {"K032"}},
        {"two tokens in one write", {"K032" + nul + "K033" + nul}, {"K032", "K033"}},
        {"a partial tail kept for the next read", {"K032" + nul + "V04", "35000" + nul}, {"K032", "V0435000"}},
        {"an empty token handed on as empty", {nul + "K060" + nul}, {"", "K060"}},
        {"45 bytes without NUL dropped, the next clean", {std::string(45, 'Z'), "K032" + nul}, {"K032"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        for (const std::string& bytes : c.writes) {
            // Each piece is read until quiet before the next is sent, so the link really has to
            // carry the partial token from one read to another.
            ASSERT_TRUE(peer.sendBytes(bytes));
            for (const std::string& t : readAll()) got.push_back(t);
        }
        EXPECT_EQ(got, c.tokens);
    }
}

// The 200 tokens make 1000 bytes, but readToken() hands out one at a time, so the rest of a larger
// read must be kept. The 400 tries leave room for reads that find nothing.
TEST_F(FcuSerialLinkTest, AFloodOfTokensComesThroughWhole) {
    std::string bytes;
    for (int i = 0; i < 200; ++i) bytes += "K032" + std::string(1, '\0');
    ASSERT_TRUE(peer.sendBytes(bytes));
    int count = 0;
    for (int i = 0; i < 400 && count < 200; ++i) {
        if (auto t = link.readToken()) {
            EXPECT_EQ(*t, "K032");
            ++count;
        }
    }
    EXPECT_EQ(count, 200);
}

TEST_F(FcuSerialLinkTest, APortNamesItsDeviceAndAnUnmappedPortIsRetriedOnceASecond) {
    EXPECT_EQ(FcuSerialLink::deviceName(12), "\\\\.\\COM12");
    EXPECT_EQ(platform::serial::comNumberOf("\\\\.\\COM12"), 12);
    EXPECT_EQ(platform::serial::comNumberOf("COM3"), 3);
    // The answer 0 means "not a port". It covers a missing number, zero, a number above the range,
    // trailing characters, another device name and too many digits.
    for (const char* bad : {"", "\\\\.\\COM", "\\\\.\\COM0", "COM256", "COM1x", "LPT1", "COM0001"}) {
        EXPECT_EQ(platform::serial::comNumberOf(bad), 0) << bad;
    }
    fakeSeconds = 50.0;
    // The failed open at 50.0 s starts the pause. At 50.5 s the port is mapped and would open, yet
    // no try is made; at 51.0 s, exactly one second on, the try is allowed.
    FcuSerialLink unmapped(9, fakeClock);
    EXPECT_FALSE(unmapped.writeToken("Q001"));
    EXPECT_FALSE(unmapped.readToken());
    mapPort(9, peer.devicePath());
    fakeSeconds = 50.5;
    EXPECT_FALSE(unmapped.writeToken("Q001")) << "within the second after a failed open";
    fakeSeconds = 51.0;
    EXPECT_TRUE(unmapped.writeToken("Q001"));
    unmapped.close();
    EXPECT_FALSE(unmapped.isOpen());
    // The clock still stands at 51.0 s: close() starts no pause, unlike a failed open.
    EXPECT_TRUE(unmapped.writeToken("K999")) << "a closed port opens again at once";
}

TEST_F(FcuSerialLinkTest, TheLineIsRawAt38400WithoutFlowControl) {
    platform::serial::SerialPort port;
    // The port stays open during the check. The settings belong to the terminal and not to a
    // descriptor, so a second descriptor can read them back.
    ASSERT_TRUE(port.open("\\\\.\\COM7", 5, 10));
    // The terminal side's settings as the line discipline now holds them.
    const int fd = ::open(peer.devicePath().c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) GTEST_SKIP() << "the terminal is held exclusive";
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    ::close(fd);
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B38400));
    EXPECT_EQ(::cfgetispeed(&tio), static_cast<speed_t>(B38400));
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    // Canonical mode would hold bytes back until a line end, which tokens do not have, and echo
    // would send the unit its own tokens again.
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
}

TEST_F(FcuSerialLinkTest, AQuietLineReadsNothingAndAnUnmappedPortDoesNotOpen) {
    platform::serial::SerialPort port;
    ASSERT_TRUE(port.open("COM7", 5, 10));
    char bytes[20];
    // A timeout without data gives 0 bytes, not an error.
    EXPECT_EQ(port.read(bytes, sizeof bytes), 0);
    EXPECT_FALSE(platform::serial::SerialPort().open("COM8", 5, 10));
}

}  // namespace
