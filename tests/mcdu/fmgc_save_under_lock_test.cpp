// DATA INDEX's FMGC save while another simulator on the same installation
// holds the FMGC folder's write lock (suspended in the middle of its own
// save): the save gives up within the frame's short wait, the MCDU says it
// did not happen, and it lands once the folder is free.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "frame/base/settings_store.h"
#include "tests/mcdu/data_pages_fixture.h"
#include "tests/platform/child_process.h"

namespace {

constexpr int kL6 = 5;

class FmgcSaveUnderLockTest : public DataPagesTest {
protected:
    void SetUp() override {
        DataPagesTest::SetUp();
        SettingsStore::setSaveEnabled(true);
    }
    // The MCDU here runs without the module's frame: its thread waits as the frame thread does.
    platform::win::LockWaitScope frameWait{SettingsStore::kFrameLockWait};
    void TearDown() override {
        SettingsStore::setSaveEnabled(false);
        DataPagesTest::TearDown();
    }
    std::string fmgcFile() const {
        std::ifstream in(fmgcFolder() + "/fmgc.cfg", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void pressSave() {
        mcdu->setCurrentPage(kPageDataIndex);
        draw();
        press(kL6);
    }
};

TEST_F(FmgcSaveUnderLockTest, ASaveWhileAnotherSimulatorHoldsTheFolderFailsAtOnceAndLandsLater) {
    fmgc->setV2(151);
    pressSave();
    ASSERT_EQ(message(), u"FMGC SAVED");
    ASSERT_NE(fmgcFile().find("V2=151"), std::string::npos);
    mcdu->pressClr(0);

    fmgc->setV2(152);
    {
        veltra_test::HeldFolderLock other("Lumavesta\\Veltra\\FMGC\\T610\\fmgc.cfg");
        ASSERT_TRUE(other.held());
        pressSave();
        EXPECT_EQ(message(), u"FMGC NOT SAVED");
        EXPECT_TRUE(mcdu->isFmgcSavePending());
        EXPECT_TRUE(other.running()) << "the save did not wait for the other simulator";
        const std::string held = fmgcFile();
        EXPECT_NE(held.find("V2=151"), std::string::npos) << "the last save stays whole";
        EXPECT_EQ(held.find("V2=152"), std::string::npos);
        // Tries while the folder is held change nothing either.
        std::this_thread::sleep_for(McduDisplay::kFmgcSaveRetry);
        mcdu->retryFmgcSave();
        EXPECT_EQ(message(), u"FMGC NOT SAVED");
        EXPECT_EQ(fmgcFile().find("V2=152"), std::string::npos);
    }
    // Freed: the next try lands and says so.
    std::this_thread::sleep_for(McduDisplay::kFmgcSaveRetry);
    mcdu->retryFmgcSave();
    EXPECT_EQ(message(), u"FMGC SAVED");
    EXPECT_FALSE(mcdu->isFmgcSavePending());
    EXPECT_NE(fmgcFile().find("V2=152"), std::string::npos);

    // A save pressed on a free folder lands at once.
    mcdu->pressClr(0);
    fmgc->setV2(153);
    pressSave();
    EXPECT_EQ(message(), u"FMGC SAVED");
    EXPECT_NE(fmgcFile().find("V2=153"), std::string::npos);
}

TEST_F(FmgcSaveUnderLockTest, ASettingsFolderHeldKeepsTheSaveFromShowingDone) {
    fmgc->setV2(140);
    veltra_test::HeldFolderLock other("Lumavesta\\Veltra\\Prefs.cfg");
    ASSERT_TRUE(other.held());
    pressSave();
    EXPECT_EQ(message(), u"FMGC NOT SAVED");
    EXPECT_TRUE(mcdu->isFmgcSavePending());
    other.release();
    std::this_thread::sleep_for(McduDisplay::kFmgcSaveRetry);
    mcdu->retryFmgcSave();
    EXPECT_EQ(message(), u"FMGC SAVED");
}

}  // namespace
