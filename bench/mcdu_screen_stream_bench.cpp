// The MCDU screen stream of an F-PLN page for the hardware MCDU, once per
// 50 ms timer tick: the page encoded and compared with the last image sent,
// unchanged (nothing goes out) and with a changing speed constraint (the page
// goes out to a local hardware server that reads everything).
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "display/display_sim_readings.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "hardware/ehid_client.h"
#include "mcdu/mcdu_display.h"
#include "tests/hardware/fake_ehid_server.h"
#include "tests/platform/win_host_folder.h"

namespace {

double benchTime = 100.0;
double readTime() { return benchTime; }

// EDDF, five fixes with constraints, LFPG: a full list with the destination line.
void makeFlightPlan(Fmgc& fmgc) {
    FlightPlan& plan = *fmgc.getActiveFlightPlan();
    plan.createNew(u"EDDF", 1, GeoPosition{50.0333, 8.5705, 364}, u"LFPG", 2, GeoPosition{49.0097, 2.5478, 392});
    const char16_t* names[5] = {u"DF163", u"CINDY", u"KOMIB", u"DIK", u"NUVIL"};
    for (int i = 0; i < 5; ++i) {
        FlightPlanLeg leg;
        initFlightPlanLeg(&leg);
        copyWideField(leg.Name, names[i]);
        leg.Lat = 50.0 - 0.2 * i;
        leg.Lon = 8.0 - 1.0 * i;
        leg.Type = kLegIntersection;
        leg.SpeedConstraint = i == 1 ? 250 : kNoConstraint;
        leg.HasSpeedConstraint = i == 1;
        leg.AltitudeConstraint = i == 1 ? 5000 : kNoConstraint;
        leg.AltitudeConstraintType = i == 1 ? kAltitudeConstraintMin : kAltitudeConstraintNone;
        leg.CrossingAltitude = kNoConstraint;
        plan.insertLeg(plan.getArrivalIndex() - 1, &leg);
    }
    plan.computeFlightPlan(1);
    plan.setActiveLegIndex(1);
}

void streamFlightPlan(benchmark::State& state, bool changing) {
    veltra_test::TempHostFolder folder;
    ehid_test::FakeEhidServer server;
    folder.put("Registry.cfg", "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\MCDU]\r\nID=4711\r\n");
    folder.put("Lumavesta/Veltra/Prefs.cfg", "[Common]\r\nMCDUPortNumber=" + std::to_string(server.port()) + "\r\n");
    resetModuleLoad();
    setDisplaySimReadings({nullptr, readTime});
    auto client = std::make_unique<EhidClient>(server.port());
    sharedData().setPointer(kSlotEhidClient, client.get());
    server.accept();
    // The hardware side reads all the module sends.
    std::thread reader([&server] { while (server.readPacket(500)) {} });
    auto fmgc = std::make_unique<Fmgc>();
    sharedData().setPointer(kSlotFmgc, fmgc.get());
    makeFlightPlan(*fmgc);
    auto mcdu = std::make_unique<McduDisplay>();
    mcdu->setCurrentPage(kPageFlightPlan);
    client->setMcduDisplay(mcdu.get());
    FlightPlanLeg* constrained = nullptr;
    for (int i = 0; i < fmgc->getActiveFlightPlan()->getLegCount(); ++i) {
        FlightPlanLeg* leg = fmgc->getActiveFlightPlan()->getLeg(i);
        if (leg->HasSpeedConstraint) constrained = leg;
    }
    int step = 0;
    for (auto _ : state) {
        // A new speed constraint on one line each tick.
        if (changing && constrained) constrained->SpeedConstraint = 250 + (++step % 10);
        benchTime += 0.05;
        client->onTimer();
    }
    client->setMcduDisplay(nullptr);
    mcdu.reset();
    sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);
    fmgc.reset();
    sharedData().setPointer<EhidClient>(kSlotEhidClient, nullptr);
    client.reset();
    reader.join();
    setDisplaySimReadings({});
    resetModuleLoad();
}

void BM_McduScreenStreamUnchangedFlightPlan(benchmark::State& state) { streamFlightPlan(state, false); }
void BM_McduScreenStreamChangedFlightPlan(benchmark::State& state) { streamFlightPlan(state, true); }
BENCHMARK(BM_McduScreenStreamUnchangedFlightPlan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_McduScreenStreamChangedFlightPlan)->Unit(benchmark::kMicrosecond);

}  // namespace
