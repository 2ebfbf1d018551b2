#pragma once
// The host-variable layer on a stand-in host holding a parked aircraft: the
// test sets host quantities in the host's units, refreshes the layer as the
// System gauge would, and reads the getters.
#include <gtest/gtest.h>

#include <memory>

#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "host/sim_host.h"
#include "host/writer_event_effects.h"
#include "platform/gauge/panel_services.h"

class SimVarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetModuleLoad();
        sim = std::make_unique<host::SimHost>(hostOptions());
        host::parkAircraft(*sim);
        host::addWriterEventEffects(*sim);
        sim->clock().set(1000.0);
        useServices(&sim->services());
    }
    void TearDown() override {
        ImportTable.panels.pointer = nullptr;
        sim.reset();
        resetModuleLoad();
    }

    // The host's options; a test whose entries are files gives a folder of its own.
    virtual host::HostOptions hostOptions() const { return {}; }

    void useServices(const platform::gauge::PanelServices* services) {
        ImportTable.panels.pointer = const_cast<platform::gauge::PanelServices*>(services);
    }
    void refresh() { SimVars::simFrameUpdate(); }
    // Advances the host clock and refreshes once.
    void refreshAfter(double seconds) {
        sim->clock().set(sim->clock().now() + seconds);
        refresh();
    }
    // Refreshes `count` times at the host's frame rate.
    void refreshFrames(int count) {
        for (int i = 0; i < count; ++i) refreshAfter(host::SimClock::kDefaultStep);
    }
    // Hands the events the layer sent to the host, as it does after a callback.
    void deliverEvents() { sim->keyEvents().deliver(sim->clock().now()); }

    host::TokenTable& tokens() { return sim->tokens(); }
    host::AircraftVariables& aircraft() { return sim->aircraft(); }

    std::unique_ptr<host::SimHost> sim;
};
