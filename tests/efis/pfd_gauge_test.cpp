// The "Primary Flight Display" gauge on the stand-in host: the module draws
// the cockpit's PFD layout into the gauge's picture, and the picture follows
// the aircraft's attitude.
#include <fstream>
#include <sstream>

#include "ecam/ecam_warnings.h"
#include "frame/base/data_file_cipher.h"
#include "frame/base/shared_data.h"
#include "host/parked_aircraft.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace {

constexpr int kPitch = 78, kBank = 80, kBatteryMaster = 364, kOnGround = 60;
// The layout's sky and earth (0,130,220 and 140,85,30) at full brightness.
constexpr platform::gfx::Argb kSky = 0xFF0082DC, kEarth = 0xFF8C551E;

class PfdGaugeTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto bytes = encipherDataFile(text.str(), kDefaultDataFileKey);
        folder.put("Lumavesta/Veltra/Data/T610KTR.bin", std::string(bytes.begin(), bytes.end()));
        host::HostOptions options;
        options.hostFolder = folder.root();
        start({"System", "Primary Flight Display"}, options);
        host::parkAircraft(*sim);
        sim->tokens().setDouble(kBatteryMaster, 1);
        sim->tokens().setDouble(kOnGround, 0);
        // Ground power on: the display has AC power.
        if (auto* ecam = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems)) ecam->setExternalPowerSwitch(1);
        pfd = &sim->instance(static_cast<std::size_t>(sim->findInstance("Primary Flight Display")));
    }
    platform::gfx::Argb at(int x, int y) const { return pfd->picture->pixel(x, y); }

    veltra_test::TempHostFolder folder;
    host::GaugeInstance* pfd = nullptr;
};

TEST_F(PfdGaugeTest, PictureShowsTheHorizonTurnedWithTheBank) {
    ASSERT_NE(pfd->picture, nullptr);
    EXPECT_EQ(pfd->picture->width(), 1024);
    sim->tokens().setDouble(kPitch, 0);
    sim->tokens().setDouble(kBank, 0);
    sim->runFrames(120);   // past the attitude's 5 s wait after power-up
    // The attitude's centre is (450, 440): sky above the horizon, earth below, on both sides.
    EXPECT_EQ(at(450, 300), kSky);
    EXPECT_EQ(at(450, 600), kEarth);
    EXPECT_EQ(at(300, 420), kSky);
    EXPECT_EQ(at(600, 460), kEarth);
    EXPECT_EQ(at(100, 300), 0xFF3C3C3Cu) << "the speed tape's grey";
    // Banked 25 degrees right the horizon rises to the right: 100 units right of
    // the centre it stands 47 units higher, 100 left 47 lower.
    sim->tokens().setDouble(kBank, -25);
    sim->runFrames(2);
    EXPECT_EQ(at(550, 410), kEarth);
    EXPECT_EQ(at(350, 470), kSky);
    // Nose up: the horizon moves down the screen, 11.5 units a degree.
    sim->tokens().setDouble(kBank, 0);
    sim->tokens().setDouble(kPitch, -10);
    sim->runFrames(2);
    EXPECT_EQ(at(450, 540), kSky);
    EXPECT_EQ(at(450, 570), kEarth);
}

}  // namespace
