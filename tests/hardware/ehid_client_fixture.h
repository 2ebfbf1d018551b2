#pragma once
// The EHID client against a test server on 127.0.0.1, with the hardware the
// case needs registered in a host folder of its own and the trace lines kept.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "hardware/ehid_client.h"
#include "platform/crt/trace.h"
#include "tests/hardware/fake_ehid_server.h"
#include "tests/platform/win_host_folder.h"

namespace ehid_test {

enum Device : int { kMcdu = 1, kEcamPanel = 2, kRmp = 4 };

class EhidClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::crt::setTraceLevel(1);
        platform::crt::setTraceSink([this](const std::string& line) {
            std::lock_guard lock(traceLock_);
            traces_.push_back(line);
        });
    }
    void TearDown() override {
        sharedData().setPointer<EhidClient>(kSlotEhidClient, nullptr);
        client.reset();
        platform::crt::setTraceSink(nullptr);
        platform::crt::setTraceLevel(0);
        resetModuleLoad();
    }

    // Registers the devices, connects a client to the server and takes its connection.
    void connect(int devices) {
        std::string registry;
        if (devices & kMcdu) registry += "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\MCDU]\r\nID=4711\r\n";
        if (devices & kEcamPanel) registry += "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\ECAM_CP]\r\nID=4712\r\n";
        if (devices & kRmp) registry += "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\RMP]\r\nID=4713\r\n";
        host.put("Registry.cfg", registry);
        host.put("Lumavesta/Veltra/Prefs.cfg", "[Common]\r\nMCDUPortNumber=" + std::to_string(server.port()) + "\r\n");
        resetModuleLoad();
        client = std::make_unique<EhidClient>(server.port());
        sharedData().setPointer(kSlotEhidClient, client.get());
        ASSERT_TRUE(server.accept());
    }
    // Waits (bounded) until the receive thread has queued `count` packets.
    bool queued(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (client->queuedPackets() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return client->queuedPackets() == count;
    }
    // Waits (bounded) until the receive thread has read `count` packets off the connection.
    bool receivedAll(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (client->receivedPackets() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Waits (bounded) for `times` trace lines holding the text.
    bool traced(const std::string& text, int times = 1, int timeoutMs = 3000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (traceCount(text) >= times) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    int traceCount(const std::string& text) {
        std::lock_guard lock(traceLock_);
        int n = 0;
        for (const std::string& l : traces_) n += l.find(text) != std::string::npos;
        return n;
    }

    veltra_test::TempHostFolder host;
    FakeEhidServer server;
    std::unique_ptr<EhidClient> client;

private:
    std::mutex traceLock_;
    std::vector<std::string> traces_;
};

}  // namespace ehid_test
