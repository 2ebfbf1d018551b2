// The settings file read and written the way the host's profile functions do.
#include "frame/base/settings_store.h"

#include <gtest/gtest.h>

#include "frame/base/module_load.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace {

const char* const kPrefs = "Lumavesta/Veltra/Prefs.cfg";

class SettingsStoreTest : public ::testing::Test {
protected:
    // GoogleTest destroys the fixture after TearDown, so the host folder still exists while the
    // module state is reset.
    void TearDown() override { resetModuleLoad(); }
    veltra_test::TempHostFolder folder;
};

TEST_F(SettingsStoreTest, AHandEditedFileReadsAsTheHostReadsIt) {
    // Section and key names differ in case from those the getters ask for, and blanks surround
    // some values. Both are ignored when reading.
    folder.put(kPrefs,
               "; written by hand\r\n"
               "[common]\r\n"
               "  panelvolume =  40  \r\n"
               "Locker=garbage\r\n"
               "IRSAlignmentTime=90s\r\n"
               "UnitSystem=\r\n"
               "MCDUPortNumber=6000\r\n"
               "[T610_DATA]\r\n"
               "AcftHeight= 3.25\r\n"
               "Gain=1e400\r\n");
    EXPECT_EQ(SettingsStore::readPanelVolume(), 40);
    EXPECT_EQ(SettingsStore::readLocker(), 1) << "an unparsable value is missing, so the default holds";
    EXPECT_EQ(SettingsStore::readIrsAlignmentTime(), 90) << "a number prefix is read, as a scan would";
    EXPECT_EQ(SettingsStore::readUnitSystem(), 0);
    // The file has no AutoPause line, so this is the default. CpFlightComPort below is absent too
    // and defaults to 0.
    EXPECT_EQ(SettingsStore::readAutoPause(), 1);
    EXPECT_EQ(SettingsStore::readMcduPortNumber(), 6000);
    EXPECT_EQ(SettingsStore::readCpFlightComPort(), 0);

    // The odd start value shows that a failed read leaves the output alone, so a caller can put
    // its default there before the call.
    int out = -7;
    EXPECT_EQ(SettingsStore::readInt("Common", "Locker", &out), 0);
    EXPECT_EQ(out, -7);
    EXPECT_EQ(SettingsStore::readInt("Common", "Missing", &out), 0);
    double real = -1.0;
    EXPECT_EQ(SettingsStore::readReal("T610_DATA", "AcftHeight", &real), 1);
    EXPECT_DOUBLE_EQ(real, 3.25);
    // 1e400 is too large for a double. The refusal also leaves the 3.25 of the previous read in
    // place.
    EXPECT_EQ(SettingsStore::readReal("T610_DATA", "Gain", &real), 0) << "an infinite value is refused";
    EXPECT_DOUBLE_EQ(real, 3.25);
}

TEST_F(SettingsStoreTest, AKeyThatReadsLikeTheMissingMarkerIsMissing) {
    // The marker counts only when it is the whole value. The spelling here has to match the one
    // the store compares with.
    folder.put(kPrefs, "[Common]\r\nPanelVolume=<UNDEFINDED>\r\nPushbackType=<UNDEFINDED>x\r\n");
    EXPECT_EQ(SettingsStore::readPanelVolume(), 100);
    int out = 5;
    EXPECT_EQ(SettingsStore::readInt("Common", "PushbackType", &out), 0) << "present, but no number";
    std::string text;
    // readInt gives 0 both for a missing key and for one that holds no number; readText tells the
    // two apart.
    EXPECT_TRUE(SettingsStore::readText("Common", "PushbackType", &text));
    EXPECT_EQ(text, "<UNDEFINDED>x");
    EXPECT_FALSE(SettingsStore::readText("Common", "PanelVolume", &text));
}

TEST_F(SettingsStoreTest, AFirstWriteCreatesTheFileWithTheDefaults) {
    // No file exists yet. The write has to create it with the full set of defaults and then put 55
    // in place of the default volume.
    EXPECT_TRUE(SettingsStore::writeCommon("PanelVolume", 55));
    EXPECT_EQ(SettingsStore::readPanelVolume(), 55);
    std::string text = folder.get(kPrefs);
    for (const char* line : {"Modifier=0", "Locker=1", "IRSAlignmentTime=60", "UserExperience=1", "PushbackType=1",
                             "AutoPause=1", "FMGCSaveMode=1", "MCDUPortNumber=0", "PanelVolume=55"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // The default line must be replaced, not left beside the new one, since two lines with one key
    // would make the result depend on reading order.
    EXPECT_EQ(text.find("PanelVolume=100"), std::string::npos);
}

TEST_F(SettingsStoreTest, WritesKeepEveryOtherLine) {
    folder.put(kPrefs, "; mine\r\n[Common]\r\nLocker=2 ; comment kept with the old line\r\nOther=x\r\n[Keys]\r\nA=1\r\n");
    // Covers both kinds of change in one call: Modifier is not in the file and must be added,
    // while the Locker line exists and must be replaced.
    EXPECT_TRUE(SettingsStore::writeMcduKeySettings(3, 0));
    auto keys = SettingsStore::readMcduKeySettings();
    EXPECT_EQ(keys.modifier, 3);
    EXPECT_EQ(keys.locker, 0);
    std::string text = folder.get(kPrefs);
    EXPECT_NE(text.find("; mine\r\n"), std::string::npos);
    EXPECT_NE(text.find("Other=x\r\n"), std::string::npos);
    // Matching the header together with its first key shows that the added Modifier line went into
    // its own section and not between these two.
    EXPECT_NE(text.find("[Keys]\r\nA=1\r\n"), std::string::npos);
    // This section is not in the file yet, so the write has to add it. The format gives 3.50,
    // which reads back as exactly 3.5.
    EXPECT_TRUE(SettingsStore::writeReal("T610_DATA", "AcftHeight", "%.2f", 3.5));
    double real = 0;
    EXPECT_EQ(SettingsStore::readReal("T610_DATA", "AcftHeight", &real), 1);
    EXPECT_DOUBLE_EQ(real, 3.5);
}

TEST_F(SettingsStoreTest, FmgcPaths) {
    EXPECT_STREQ(SettingsStore::getFmgcFolder(), "Lumavesta\\Veltra\\FMGC\\T610");
    EXPECT_STREQ(SettingsStore::getFmgcConfigPath(), "Lumavesta\\Veltra\\FMGC\\T610\\fmgc.cfg");
    // Without the configuration module the FMGC data file is the one.
    EXPECT_EQ(SettingsStore::getFmgcLoadPath(), "Lumavesta\\Veltra\\FMGC\\T610\\fmgc.cfg");
}

}  // namespace

namespace {
TEST_F(SpineTest, FmgcDataComesFromTheLoadedFlightWhenItCarriesSome) {
    veltra_test::TempHostFolder folder;
    folder.put("with.flt", "[Main]\r\nTitle=x\r\n[FMGC]\r\nCostIndex=30\r\n");
    // A bare section header carries no data, so this flight must not be chosen.
    folder.put("without.flt", "[Main]\r\nTitle=y\r\n[FMGC]\r\n");
    // The same flight also exists inside a folder, so the refusal of "Flights/with.flt" below is
    // due to the form of the name and not to a missing file.
    folder.put("Flights/with.flt", "[Main]\r\nTitle=x\r\n[FMGC]\r\nCostIndex=30\r\n");
    host::HostOptions options;
    options.hostFolder = folder.root();
    start({"System", "Flight Control Unit"}, options);
    // The name changes between calls without a restart, so the path has to be worked out afresh on
    // each call.
    sim->configModule().loadedFlightName = "with.flt";
    EXPECT_EQ(SettingsStore::getFmgcLoadPath(), "with.flt");
    sim->configModule().loadedFlightName = "without.flt";
    EXPECT_EQ(SettingsStore::getFmgcLoadPath(), "Lumavesta\\Veltra\\FMGC\\T610\\fmgc.cfg");
    // A file name only: a name that leads into or out of a folder is not followed.
    for (std::string name : {folder.local("with.flt"), std::string("Flights/with.flt"), std::string("Flights\\with.flt"),
                             std::string("../with.flt"), std::string("..")}) {
        // Each of these falls back to the FMGC data file, just as a flight without data does.
        sim->configModule().loadedFlightName = name;
        EXPECT_EQ(SettingsStore::getFmgcLoadPath(), "Lumavesta\\Veltra\\FMGC\\T610\\fmgc.cfg") << name;
    }
    // Shows that the name was asked of the configuration module through this function.
    EXPECT_EQ(sim->configModule().calls.back().function, "GetLoadedFlightName");
}
}  // namespace
