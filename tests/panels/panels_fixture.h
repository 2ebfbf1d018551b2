#pragma once
// The glareshield and pedestal gauges on a stand-in host panel: clicks through
// the host's mouse areas, the texts and frames the instance's elements show,
// the host events the module sent and the clicks it played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/base/shared_data.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/service_ids.h"
#include "systems/sound_manager.h"
#include "tests/systems/systems_fixture.h"
#include "tests/systems/test_cockpit.h"

namespace panels_test {

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;

inline constexpr std::uint32_t kLeft = 0x20000000, kRight = 0x80000000, kWheelUp = 0x00004000,
                               kWheelDown = 0x00002000, kLeftRelease = 0x00020000;

inline std::string sound(SoundManager::Sound s) { return SoundManager::soundName(s); }
inline const std::string kButton = sound(SoundManager::kButton), kSwitch = sound(SoundManager::kSwitch),
                         kRotary = sound(SoundManager::kRotary), kPull = sound(SoundManager::kPull);

class PanelsTest : public systems_test::SystemsTest {
protected:
    // The module on a panel of the System gauge and these, the aircraft parked and powered.
    void startPanels(std::vector<std::string> gauges) {
        systems_test::writeCockpitSounds(folder.path());
        host::HostOptions options;
        options.hostFolder = folder.path().string();
        gauges.insert(gauges.begin(), "System");
        start(gauges, options);
        host::parkAircraft(*sim);
        sim->aircraft().set(560, 0, 3.0);
        seconds(7.0);   // past the silence after a resume
        own = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
        sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, &systems);
        refresh();
        mark();
    }
    void TearDown() override {
        if (own) sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, own);
        systems_test::SystemsTest::TearDown();
    }
    // One frame: the host variables refreshed and the queued events applied.
    void refresh() {
        sim->runFrames(1);
        deliver();
    }

    bool click(const std::string& gauge, int x, int y, std::uint32_t flags = kLeft) {
        long index = sim->findInstance(gauge);
        EXPECT_GE(index, 0) << gauge;
        if (index < 0) return false;
        bool taken = sim->mouse(static_cast<std::size_t>(index), x, y, flags);
        deliver();
        return taken;
    }
    ElementHeader* element(const std::string& gauge, int resource, int x, int y) {
        long index = sim->findInstance(gauge);
        if (index < 0) return nullptr;
        for (const auto& e : sim->instance(static_cast<std::size_t>(index)).elements->elements()) {
            if (e->resourceId == resource && e->x == x && e->y == y) return e.get();
        }
        ADD_FAILURE() << gauge << ": no element " << resource << " at " << x << "," << y;
        return nullptr;
    }
    // The text the string element at (x, y) shows now.
    std::string text(const std::string& gauge, int x, int y) {
        ElementHeader* e = element(gauge, 0, x, y);
        if (!e || !e->callback) return "?";
        e->callback(e);
        return e->text;
    }
    double frame(const std::string& gauge, int resource, int x, int y) {
        ElementHeader* e = element(gauge, resource, x, y);
        return e && e->callback ? e->callback(e) : -1.0;
    }
    std::vector<std::string> clicks() {
        std::vector<std::string> out;
        for (const std::string& s : played()) {
            if (s == kButton || s == kSwitch || s == kRotary || s == kPull) out.push_back(s);
        }
        return out;
    }
    // Every module event since the mark, in order, as "id value".
    std::vector<std::string> events() {
        deliver();
        std::vector<std::string> out;
        const auto& log = sim->keyEvents().log();
        for (std::size_t i = eventMark; i < log.size(); ++i) {
            if (log[i].origin == host::EventOrigin::Module) {
                out.push_back(std::to_string(log[i].id) + " " + std::to_string(log[i].value));
            }
        }
        return out;
    }
    double named(const char* name) { return sim->named().getByName(name); }
    // Long enough for the last click's sound to end, so the next one plays anew; then a new mark.
    void settle() {
        seconds(0.6);
        mark();
    }

    test_cockpit::PoweredSystems systems;
    AircraftSystems* own = nullptr;
};

}  // namespace panels_test
