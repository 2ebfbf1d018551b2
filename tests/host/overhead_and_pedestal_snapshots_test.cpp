// The overhead, its virtual-cockpit copy, the brakes, levers and trim, the
// small panels, the master lights and the radar switch drawn by the stand-in
// host by day and at night, written as PNGs into the build's panel-snapshots
// folder: each shows its face, and where the gauge has night lighting the
// night picture differs from the day one.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/gauge_table.h"
#include "host/gauge_renderer.h"
#include "tests/host/picture_pixels.h"
#include "platform/gauge/service_ids.h"
#include "tests/systems/test_cockpit.h"

namespace {

TEST(OverheadAndPedestalSnapshotsTest, EveryGaugeDrawsItsDayAndNightFaces) {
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
    struct Shot {
        const char* name;
        bool hasNight;
    };
    const Shot gauges[] = {
        {"Overhead", true},          {"Overhead4VC", true},          {"Brake Pressure", true},
        {"Landing Gear Autobrake", true}, {"Parking Brake Handle", true}, {"Flap Lever", true},
        {"Gear Lever", true},        {"Speed Brake Lever", true},    {"Rudder Trim", true},
        {"Trim wheel", true},        {"Icon Bar", false},            {"Left Arrow", false},
        {"Right Arrow", false},      {"Pedestal Back", true},        {"Flood Light", true},
        {"Warnings", true},          {"Radar", true},
    };
    for (const Shot& shot : gauges) {
        long index = sim.findInstance(shot.name);
        ASSERT_GE(index, 0) << shot.name;
        host::GaugeInstance& gauge = sim.instance(static_cast<std::size_t>(index));
        // The icon bar shows its icons only after the mouse came over it.
        if (std::strcmp(shot.name, "Icon Bar") == 0) sim.mouse(static_cast<std::size_t>(index), 10, 10, platform::gauge::kMouseMove);
        cairo_surface_t* pictures[2];
        for (int night = 0; night < 2; ++night) {
            sharedData().setInt(kSlotPanelLighting, night);
            cairo_surface_destroy(host::renderGauge(gauge, artwork));
            pictures[night] = host::renderGauge(gauge, artwork);
            std::string file = std::string(shot.name) + (night ? "-night.png" : "-day.png");
            for (char& c : file) c = c == ' ' || c == '/' ? '-' : c;
            EXPECT_EQ(cairo_surface_write_to_png(pictures[night], (folder / file).c_str()), CAIRO_STATUS_SUCCESS);
        }
        EXPECT_GT(picture_pixels::drawn(pictures[0]), 500) << shot.name << ": nothing drawn";
        if (shot.hasNight) {
            EXPECT_GT(picture_pixels::differing(pictures[0], pictures[1]), 100) << shot.name << ": night looks like day";
        }
        cairo_surface_destroy(pictures[0]);
        cairo_surface_destroy(pictures[1]);
    }
    sharedData().setInt(kSlotPanelLighting, 0);
    sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, own);
}

}  // namespace
