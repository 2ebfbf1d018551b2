#pragma once
// The hardware FCU on a pseudo-terminal pair: the host's peer holds the
// master side, the host's port setting maps COM<port> to the terminal side,
// and the link's cockpit is a fake one with a fake simulation clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "hardware/fcu_hardware_link.h"
#include "host/fcu_peer.h"
#include "platform/serial/serial_port.h"
#include "tests/platform/win_host_folder.h"

namespace veltra_test {

struct FakeFcuCockpit {
    struct Command {
        int id;
        bool hasArgument;
        double argument;
        bool operator==(const Command&) const = default;
    };
    struct Hold {
        std::string row;
        int value;
        bool operator==(const Hold&) const = default;
    };
    double time = 100.0;
    FcuCockpitState state;
    std::vector<Command> commands;
    std::vector<Hold> holds;

    static FakeFcuCockpit*& current() {
        static FakeFcuCockpit* c = nullptr;
        return c;
    }
    void install() {
        current() = this;
        setFcuLinkHooks({[] { return current()->time; }, [](FcuCockpitState& s) { s = current()->state; },
                         [](int id, const double* a) { current()->commands.push_back({id, a != nullptr, a ? *a : 0.0}); },
                         [](const char* row, int v) {
                             current()->holds.push_back({row, v});
                             return true;
                         }});
    }
};

class FcuPtyTest : public ::testing::Test {
protected:
    static constexpr int kPort = 7;
    void SetUp() override {
        ASSERT_TRUE(peer.isOpen());
        mapPort(kPort, peer.devicePath());
        saved = fcuLinkHooks();
        cockpit.install();
    }
    void TearDown() override {
        setFcuLinkHooks(saved);
        FakeFcuCockpit::current() = nullptr;
    }
    void mapPort(int port, const std::string& device) {
        folder.put(platform::serial::kPortSettingsFile, std::string("[Ports]\r\nCOM") + std::to_string(port) + "=" +
                                                            device + "\r\n");
    }
    // Polls the peer until the condition holds or a second has passed.
    bool waitFor(const std::function<bool()>& holds) {
        for (int i = 0; i < 500; ++i) {
            peer.poll();
            if (holds()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // The tokens the peer received since the last call: the link's thread
    // writes them, so the peer reads until the line has been quiet a while.
    std::vector<std::string> received() {
        std::size_t seen = static_cast<std::size_t>(-1);
        for (int quiet = 0, i = 0; quiet < 8 && i < 500; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            peer.poll();
            quiet = peer.bytes().size() == seen ? quiet + 1 : 0;
            seen = peer.bytes().size();
        }
        std::vector<std::string> t = peer.tokens();
        peer.clearTokens();
        return t;
    }

    TempHostFolder folder;
    host::FcuPeer peer;
    FakeFcuCockpit cockpit;
    FcuLinkHooks saved;
};

}  // namespace veltra_test
