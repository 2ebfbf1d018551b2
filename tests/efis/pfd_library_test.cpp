// The module opened as a shared library, as the stand-in simulator loads it:
// its drawing layer draws into the host's picture of the PFD gauge.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"
#include "tests/host/database_host_folder.h"

namespace token = platform::gauge::token;

namespace {

TEST(PfdLibraryTest, TheLoadedModuleDrawsIntoTheHostsPicture) {
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    ASSERT_TRUE(panel) << error;
    // The built host folder without its data file: the navigation database
    // is there, so no start-up message stops the host.
    DatabaseHostFolder folder;
    std::filesystem::remove_all(std::filesystem::path(folder.path()) / "Lumavesta/Veltra/Data");
    host::SimHost sim(folder.options());
    sim.clock().set(2000.0);
    sim.tokens().setDouble(token::kOnGround, 1.0);
    sim.tokens().setDouble(token::kBatteryMaster, 1.0);
    // An engine generator on line: the display has AC power.
    sim.tokens().setDouble(token::kEngineCount, 2.0);
    sim.tokens().setDouble(token::engine(token::kEngineGeneratorBusVoltage, 0), 28.0);
    ASSERT_TRUE(sim.load(host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH), *panel)) << sim.error();
    long index = sim.findInstance("Primary Flight Display");
    ASSERT_GE(index, 0);
    const auto& picture = sim.instance(static_cast<std::size_t>(index)).picture;
    ASSERT_NE(picture, nullptr);
    sim.runFrames(200);   // past the attitude's 5 s wait after power-up
    // The built-in layout (no data file in this host folder): its sky above the
    // horizon at the attitude's centre, its earth below.
    EXPECT_EQ(picture->pixel(512, 300), 0xFF3232FFu);
    EXPECT_EQ(picture->pixel(512, 700), 0xFFC86400u);
    sim.unload();
}

}  // namespace
