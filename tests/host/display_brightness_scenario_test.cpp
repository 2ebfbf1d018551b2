// The brightness of the four glass displays in the running cockpit: the
// levels saved at the last session come back at a cold start (through the
// power-up fade) and with the aircraft placed running, the host's brightness
// keys and the key commands move all four, and what the pilot left is saved
// for the next load.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "display/display_base.h"
#include "ecam/ewd_display.h"
#include "ecam/sd_display.h"
#include "efis/efis_gauges.h"
#include "efis/nd_display.h"
#include "efis/pfd_display.h"
#include "frame/wiring/flight_exports.h"
#include "tests/host/ready_cockpit_scenario_fixture.h"

namespace {

class DisplayBrightnessScenarioTest : public ReadyCockpitScenarioTest {
protected:
    std::filesystem::path prefs() const { return std::filesystem::path(hostFolder.path()) / "Lumavesta/Veltra/Prefs.cfg"; }
    void SetUp() override {
        ReadyCockpitScenarioTest::SetUp();
        std::filesystem::create_directories(prefs().parent_path());
        std::ofstream(prefs()) << "[T610_DATA]\r\nPFD_Brightness=0.60\r\nND_Brightness=0.70\r\nEWD_Brightness=0.80\r\n"
                                  "SD_Brightness=0.50\r\nBattery1=0\r\nBattery2=0\r\n";
    }
    // PFD, ND, E/WD, SD; -1 for a display that does not exist.
    static std::array<float, 4> brightness() {
        std::array<const DisplayBase*, 4> d{pfdDisplay(), ndDisplay(), ewdDisplay(), sdDisplay()};
        std::array<float, 4> out{};
        for (std::size_t i = 0; i < d.size(); ++i) out[i] = d[i] ? d[i]->brightness() : -1.0f;
        return out;
    }
    static ::testing::AssertionResult brightnessIs(std::array<float, 4> expected) {
        const std::array<float, 4> b = brightness();
        static const char* names[] = {"PFD", "ND", "E/WD", "SD"};
        for (std::size_t i = 0; i < b.size(); ++i)
            if (std::abs(b[i] - expected[i]) > 1e-4f)
                return ::testing::AssertionFailure() << names[i] << " at " << b[i] << ", not " << expected[i];
        return ::testing::AssertionSuccess();
    }
    std::string saved() const {
        std::ifstream in(prefs());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(DisplayBrightnessScenarioTest, TheSavedLevelsComeBackAndTheKeysMoveAllFourDisplays) {
    ASSERT_TRUE(runner.run("panel ../data/panels/default.pnl\n"
                           "world ../data/navdata\n"
                           "time 36000\n"
                           "place airport EDDH runway 23 engines cold\n"
                           "load\n"
                           "draw every 18\n"
                           "run 1\n"))
        << runner.error() << "\n" << out.str();
    ASSERT_EQ(pfdDisplay()->powerState(), DisplayPowerState::off);
    // Cold and dark: batteries on, ground power once available; the screens fade up to the saved levels.
    ASSERT_TRUE(runner.run("click 842 222 on Overhead\n"
                           "click 900 222 on Overhead\n"
                           "run 62\n"
                           "click 972 222 on Overhead\n"
                           "run 3\n"))
        << runner.error() << "\n" << out.str();
    ASSERT_EQ(pfdDisplay()->powerState(), DisplayPowerState::on);
    EXPECT_TRUE(brightnessIs({0.60f, 0.70f, 0.80f, 0.50f}));

    // The host's brightness keys: one step up, two down, then the reset to full
    // (the ND draws every third redraw only, so each check waits for it).
    ASSERT_TRUE(runner.run("event 66321\nrun 4\n")) << runner.error();
    EXPECT_TRUE(brightnessIs({0.65f, 0.75f, 0.85f, 0.55f}));
    ASSERT_TRUE(runner.run("event 66322\nevent 66322\nrun 4\n")) << runner.error();
    EXPECT_TRUE(brightnessIs({0.55f, 0.65f, 0.75f, 0.45f}));
    ASSERT_TRUE(runner.run("event 66587\nrun 4\n")) << runner.error();
    EXPECT_TRUE(brightnessIs({1.0f, 1.0f, 1.0f, 1.0f}));
    // The key commands by the export an outside program calls: three steps down, one up.
    for (std::int32_t command : {22, 22, 22, 21}) SendCommand(command);
    ASSERT_TRUE(runner.run("run 4\n")) << runner.error();
    EXPECT_TRUE(brightnessIs({0.90f, 0.90f, 0.90f, 0.90f}));

    // The close saves what the pilot left.
    ASSERT_TRUE(runner.run("unload\n")) << runner.error();
    const std::string text = saved();
    for (const char* key : {"PFD_Brightness=0.90", "ND_Brightness=0.90", "EWD_Brightness=0.90", "SD_Brightness=0.90"})
        EXPECT_NE(text.find(key), std::string::npos) << key << " in\n" << text;

    // The next load, placed with the engines running: every screen at its saved level from the start.
    std::ofstream(prefs()) << "[T610_DATA]\r\nPFD_Brightness=0.35\r\nND_Brightness=0.45\r\nEWD_Brightness=0.55\r\n"
                              "SD_Brightness=0.65\r\n";
    ASSERT_TRUE(runner.run("place airport EDDH runway 23 engines running\n"
                           "load\n"
                           "run 4\n"))
        << runner.error() << "\n" << out.str();
    EXPECT_TRUE(brightnessIs({0.35f, 0.45f, 0.55f, 0.65f}));
}

}  // namespace
