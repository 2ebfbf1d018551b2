// The panel gauges drawn by the stand-in host by day and at night, written as
// PNGs into the build's panel-snapshots folder: each shows its face, and where
// the gauge has night lighting the night picture differs from the day one.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/gauge_table.h"
#include "host/gauge_renderer.h"
#include "platform/gauge/service_ids.h"
#include "tests/host/picture_pixels.h"
#include "tests/systems/test_cockpit.h"

namespace {

TEST(PanelSnapshotsTest, EveryPanelGaugeDrawsItsDayAndNightFaces) {
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    ASSERT_TRUE(panel) << error;
    host::SimHost sim;
    ASSERT_TRUE(sim.load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel));
    sim.runFrames(2);
    test_cockpit::PoweredSystems systems;
    AircraftSystems* own = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, &systems);
    host::ArtworkStore artwork(VELTRA_BINARY_DIR "/artwork");
    const std::filesystem::path folder = VELTRA_BINARY_DIR "/panel-snapshots";
    std::filesystem::create_directories(folder);
    const char* gauges[] = {
        "EFIS Control Panel", "Baro", "ECAM Control Panel", "ECAM Brightness", "Transponder",
        "Audio Management Panel", "Engine Starters", "Standby Airspeed", "Standby Altimeter", "Standby Attitude",
        "DDRMI", "Analog Clock", "Chrono", "Left RMP", "Right RMP", "Flight Control Unit", "FD-LS Switch",
        "Overhead", "Overhead4VC", "Brake Pressure", "Landing Gear Autobrake", "Parking Brake Handle", "Flap Lever",
        "Gear Lever", "Speed Brake Lever", "Rudder Trim", "Trim wheel", "Icon Bar", "Left Arrow", "Right Arrow",
        "Pedestal Back", "Flood Light", "Warnings", "Radar",
    };
    // The gauges that have no night lighting of their own.
    const std::set<std::string> dayOnly = {"Icon Bar", "Left Arrow", "Right Arrow"};
    for (const char* name : gauges) {
        long index = sim.findInstance(name);
        ASSERT_GE(index, 0) << name;
        host::GaugeInstance& gauge = sim.instance(static_cast<std::size_t>(index));
        // The icon bar shows its icons only once the mouse has come over it.
        if (std::string(name) == "Icon Bar") sim.mouse(static_cast<std::size_t>(index), 10, 10, platform::gauge::kMouseMove);
        cairo_surface_t* pictures[2];
        for (int night = 0; night < 2; ++night) {
            sharedData().setInt(kSlotPanelLighting, night);
            // The first drawing after the change lets each copy pick its lighting, as the host's update does.
            cairo_surface_destroy(host::renderGauge(gauge, artwork));
            pictures[night] = host::renderGauge(gauge, artwork);
            std::string file = std::string(name) + (night ? "-night.png" : "-day.png");
            for (char& c : file) c = c == ' ' || c == '/' ? '-' : c;
            EXPECT_EQ(cairo_surface_write_to_png(pictures[night], (folder / file).c_str()), CAIRO_STATUS_SUCCESS);
        }
        EXPECT_GT(picture_pixels::drawn(pictures[0]), 500) << name << ": nothing drawn";
        if (!dayOnly.count(name)) {
            EXPECT_GT(picture_pixels::differing(pictures[0], pictures[1]), 100) << name << ": night looks like day";
        }
        cairo_surface_destroy(pictures[0]);
        cairo_surface_destroy(pictures[1]);
    }
    sharedData().setInt(kSlotPanelLighting, 0);
    sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, own);
}

}  // namespace
