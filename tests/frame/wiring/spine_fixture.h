#pragma once
// Runs the module linked into the test program on a stand-in host panel, and
// records the steps of the spine it reports. A test that names no host folder
// runs in a fresh temporary one of its own, so the settings file the module
// writes never lands in the working folder nor reaches another test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/base/module_load.h"
#include "frame/base/spine_trace.h"
#include "frame/wiring/gauge_table.h"
#include "host/scenario_input.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/panel_services.h"
#include "tests/platform/temp_folder.h"

namespace token = platform::gauge::token;

class SpineTest : public ::testing::Test {
protected:
    static std::vector<std::string>& steps() {
        static std::vector<std::string> recorded;
        return recorded;
    }
    static void record(const char* step) { steps().emplace_back(step); }

    void SetUp() override {
        steps().clear();
        setSpineObserver(record);
    }
    void TearDown() override {
        sim.reset();
        setSpineObserver(nullptr);
    }

    // Loads the module onto a panel of the given gauges (all on window 0, visible).
    void start(const std::vector<std::string>& gauges, host::HostOptions options = {}, double startTime = 1000.0) {
        std::string text = "window 0 2d visible main\nwindow 9992 2d hidden mcdu\n";
        for (const auto& g : gauges) text += "gauge 0 " + g + "\n";
        std::string error;
        auto panel = host::PanelDescription::parse(text, &error);
        ASSERT_TRUE(panel) << error;
        if (options.hostFolder == host::HostOptions{}.hostFolder) options.hostFolder = hostFolder_.path().string();
        sim = std::make_unique<host::SimHost>(options);
        sim->clock().set(startTime);
        sim->tokens().setDouble(token::kOnGround, 1.0);   // on the ground
        ASSERT_TRUE(sim->load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel))
            << sim->error();
        // The test host has no navigation database: the module warns at its start
        // and pauses, and the pilot closes the warning before anything else.
        if (sim->popups().active()) {
            ASSERT_TRUE(host::clickPopupButton(*sim, "CLOSE"));
        }
    }

    int count(const std::string& step) const { return static_cast<int>(std::count(steps().begin(), steps().end(), step)); }

    veltra_test::TempFolder hostFolder_{"veltra-spine-"};
    std::unique_ptr<host::SimHost> sim;
};
