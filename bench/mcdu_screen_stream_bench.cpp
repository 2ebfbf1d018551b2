// The MCDU screen stream of an F-PLN page for the hardware MCDU, once per
// 50 ms timer tick: the page encoded and compared with the last image sent,
// unchanged (nothing goes out) and with a changing time prediction (the page
// goes out to a local hardware server that reads everything).
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "display/display_sim_readings.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "hardware/ehid_client.h"
#include "mcdu/mcdu_display.h"
#include "tests/hardware/fake_ehid_server.h"
#include "tests/platform/win_host_folder.h"

namespace {

double benchTime = 100.0;
double readTime() { return benchTime; }

void fillFlightPlanPage(McduDisplay& mcdu) {
    mcdu.setCurrentPage(kPageFlightPlan);
    McduPage& p = mcdu.current();
    copyWideField(p.title, u"FROM EDDF");
    const char16_t* left[6] = {u"EDDF25C", u"DF163", u"CINDY", u"KOMIB", u"DIK", u"DEST LFPG26L"};
    const char16_t* right[6] = {u"1203/  ---", u"1206/ 5000", u"1209/FL120", u"1214/FL250", u"1221/FL350", u"1312   412"};
    const char16_t* labels[6] = {u"", u"C250\u00b0", u"C221\u00b0  15NM", u"C213\u00b0  24NM", u"C197\u00b0  41NM", u"DEST  TIME  DIST  EFOB"};
    for (int i = 0; i < 6; ++i) {
        copyWideField(p.data[i], left[i]);
        copyWideField(p.data[i + 6], right[i]);
        copyWideField(p.labels[i], labels[i]);
        p.dataColour[i] = p.dataColour[i + 6] = i == 1 ? kMcduGreen : kMcduDataFontColour;
        p.small[i + 6] = 1;
    }
    p.scrollFlags = 3;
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
    auto mcdu = std::make_unique<McduDisplay>();
    fillFlightPlanPage(*mcdu);
    client->setMcduDisplay(mcdu.get());
    int minute = 0;
    for (auto _ : state) {
        if (changing) mcdu->current().data[6][3] = static_cast<char16_t>(u'0' + (++minute % 10));
        benchTime += 0.05;
        client->onTimer();
    }
    client->setMcduDisplay(nullptr);
    mcdu.reset();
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
