// The cockpit with a hardware server that misbehaves on 127.0.0.1: one that
// accepts nothing (its accept queue full) does not hold the module's load,
// and one that stops reading loses its oldest screen updates, never a frame.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/base/shared_data.h"
#include "hardware/ehid_client.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/hardware/fake_ehid_server.h"

namespace {

using Clock = std::chrono::steady_clock;

// A listener whose accept queue is full: a connect to it is never answered.
class ServerAcceptingNothing {
public:
    ServerAcceptingNothing() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 0) != 0) {
            return;
        }
        socklen_t n = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        // Connections that are never accepted fill the queue.
        for (int i = 0; i < 3; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
            fillers_.push_back(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~ServerAcceptingNothing() {
        for (int fd : fillers_) ::close(fd);
        if (listener_ >= 0) ::close(listener_);
    }
    int port() const { return port_; }

private:
    int listener_ = -1, port_ = 0;
    std::vector<int> fillers_;
};

class EhidStalledServerTest : public SpineTest {
protected:
    // The hardware registered and its port set in this test's host folder.
    void configure(int port) {
        const std::string root = hostFolder_.path().string();
        std::filesystem::create_directories(root + "/Lumavesta/Veltra");
        std::ofstream(root + "/Lumavesta/Veltra/Prefs.cfg") << "[Common]\r\nMCDUPortNumber=" << port << "\r\n";
        std::ofstream(root + "/Registry.cfg") << "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\MCDU]\r\nID=4711\r\n"
                                                 "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\ECAM_CP]\r\nID=4712\r\n";
    }
    double timedStart() {
        const auto before = Clock::now();
        start({"System", "Flight Control Unit"});
        return std::chrono::duration<double>(Clock::now() - before).count();
    }
    EhidClient* client() { return sharedData().getPointer<EhidClient>(kSlotEhidClient); }
};

TEST_F(EhidStalledServerTest, AServerThatAcceptsNothingDoesNotHoldTheLoad) {
    ehid_test::FakeEhidServer answering;
    configure(answering.port());
    const double normal = timedStart();
    ASSERT_NE(client(), nullptr);
    sim.reset();

    ServerAcceptingNothing stuck;
    ASSERT_GT(stuck.port(), 0);
    configure(stuck.port());
    const double withStuckServer = timedStart();
    ASSERT_NE(client(), nullptr);
    // A connect without a time-out on the load path held it for minutes.
    EXPECT_LT(withStuckServer - normal, 1.0) << normal << " s without, " << withStuckServer << " s with the server";
    // The link gives up after its time-out, on its own thread; the cockpit runs on.
    for (int i = 0; i < 300 && !client()->hasEnded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(client()->hasEnded());
    EXPECT_FALSE(client()->isConnected());
    const double before = sim->clock().now();
    for (int i = 0; i < 5; ++i) sim->runFrame();
    EXPECT_GT(sim->clock().now(), before);
}

TEST_F(EhidStalledServerTest, AServerThatStopsReadingLosesOldScreensNotFrames) {
    ehid_test::FakeEhidServer server;
    configure(server.port());
    start({"System", "Flight Control Unit"});
    ASSERT_TRUE(server.accept());
    EhidClient* link = client();
    ASSERT_NE(link, nullptr);
    // The server reads nothing: screens fill the socket's buffers and the queue.
    const std::string screen(2000, 'x');
    for (int i = 0; i < 8000 && link->droppedSends() == 0; ++i) {
        link->sendPacket(EhidPacket(2, ehid_code::kMcduScreen, screen.data(), screen.size()));
        if (i % 256 == 255) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GT(link->droppedSends(), 0u) << "the socket took everything";
    // Each frame's sends only queue: with two sends waiting out a 200 ms
    // time-out a frame took some 420 ms; 40 frames now take a fraction of it.
    const auto before = Clock::now();
    for (int i = 0; i < 40; ++i) {
        link->sendPacket(EhidPacket(2, ehid_code::kMcduScreen, screen.data(), screen.size()));
        sim->runFrame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - before).count();
    EXPECT_LT(seconds, 4.0) << "40 frames";
    EXPECT_LE(link->pendingSends(), EhidClient::kSendQueueLimit);
    EXPECT_TRUE(link->isConnected()) << "a slow server keeps its connection";
    // A lamp queued behind the screens still reaches the server once it reads.
    ASSERT_TRUE(link->sendPacket(EhidPacket(1, ehid_code::kEcamPanelLight, 255)));
    std::vector<EhidPacket> got;
    while (auto p = server.readPacket(1000)) {
        got.push_back(*p);
        if (p->getCode() == ehid_code::kEcamPanelLight && p->getValue() == 255) break;
    }
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().getCode(), ehid_code::kEcamPanelLight);
}

}  // namespace
