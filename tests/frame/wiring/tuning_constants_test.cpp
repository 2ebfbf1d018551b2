// The tuning constants of the data file reach their owners at the data file load.
#include "frame/wiring/tuning_constants.h"

#include <gtest/gtest.h>

#include "fm/fmgc.h"
#include "frame/base/data_file_cipher.h"
#include "frame/base/shared_data.h"
#include "systems/autoflight_logic.h"
#include "systems/fbw_control_laws.h"
#include "systems/flaps_speedbrake.h"
#include "systems/thrust_levers.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace {

// Enciphers a profile text as the data file, starts the module on it and reads the constants back
// from the objects that use them. The load happens during the start, so no frame is run and a
// different text needs a new start. A key that is left out gives its default, and some keys change
// sign between the file and the owner. The owners are reached through the shared data, so the
// accessors work only while a module is running.
class TuningTest : public SpineTest {
protected:
    // The file must be in place before start. Building the string from both iterators keeps zero
    // bytes, at which a plain C string would end.
    void startWith(const std::string& text) {
        auto bytes = encipherDataFile(text, kDefaultDataFileKey);
        folder.put("Lumavesta/Veltra/Data/T610KTR.bin", std::string(bytes.begin(), bytes.end()));
        host::HostOptions options;
        options.hostFolder = folder.root();
        start({"Flight Control Unit", "System"}, options);
    }
    // Looked up at each call, so it stays right after a restart, where a kept reference would
    // point into the ended module.
    FbwControlLaws& fbw() { return *sharedData().getPointer<FbwControlLaws>(kSlotFbwControlLaws); }
    AutoflightLogic& autoflight() { return *sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }
    veltra_test::TempHostFolder folder;
};

TEST_F(TuningTest, AnEmptySectionGivesEveryDefault) {
    // The file is valid but has no keys, so each value below is the reader's own default.
    startWith("[T610_DATA]\r\n");
    const auto& at = engineControlObject()->autothrustTuning();
    EXPECT_DOUBLE_EQ(at.accelerationFactor, 8.0);
    EXPECT_EQ(at.n1DeltaMax, 6000);
    EXPECT_EQ(at.vsDownMin, 500);
    EXPECT_DOUBLE_EQ(at.maxReverse, 0.9);
    EXPECT_DOUBLE_EQ(engineControlObject()->fixedGains().proportionalFactor, 2000.0);
    EXPECT_DOUBLE_EQ(engineControlObject()->variableGains().variationMax, -1.0);
    EXPECT_DOUBLE_EQ(fbw().trimTuning().pitchFactor, -0.003);
    EXPECT_DOUBLE_EQ(fbw().trimTuning().alphaProtMaxTrim, -5.0);
    EXPECT_DOUBLE_EQ(fbw().trimTuning().bankFactor, 1638.4);
    EXPECT_DOUBLE_EQ(fbw().pidTuning().correctorN1Divider, 5.0);
    EXPECT_EQ(autoflight().altitudeTolerance(), 50);
    EXPECT_EQ(autoflight().autolandFlareVs(), -400);
    EXPECT_EQ(sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake)->spoilerMinimumPosition(), 5900);
    EXPECT_EQ(sharedData().getPointer<Fmgc>(kSlotFmgc)->getV2Margin(), 10);
    // A missing text gives an empty string, not a null pointer.
    EXPECT_STREQ(sharedData().getPointer<Fmgc>(kSlotFmgc)->getAircraftType(), "");
}

TEST_F(TuningTest, FileValuesReachTheirOwnersWithTheirSigns) {
    // Keys must be spelled exactly as here, AcclerationFactor included: a key the reader does not
    // find leaves the default, 8.0 in place of 9.5.
    startWith(
        "[T610_DATA]\r\n"
        "AcclerationFactor=9.5\r\nVSUpMax=3500\r\nFADECVariableIntegralFactor=20\r\nFADECFixedIntegralFactor=11\r\n"
        "PitchFactor=0.004\r\nAlphaProtMaxTrim=6\r\nTakeOffElevTrim=-300\r\nFBWPitchTotalMax=12.5\r\n"
        "AltitudeTolerance=80\r\nSpoilerNumberOfHandlePositions=4\r\n"
        "V2Margin=12\r\nAircraftType=T610_200\r\nEngineType=" + std::string(80, 'E') + "\r\n");
    const auto& at = engineControlObject()->autothrustTuning();
    EXPECT_DOUBLE_EQ(at.accelerationFactor, 9.5);
    EXPECT_EQ(at.vsUpMax, 3500);
    // The fixed and variable gains have separate keys, and 11 against 20 would reveal a mix-up.
    EXPECT_DOUBLE_EQ(engineControlObject()->fixedGains().integralFactor, 11.0);
    EXPECT_DOUBLE_EQ(engineControlObject()->variableGains().integralFactor, 20.0);
    // 0.004 in the file arrives as -0.004 and 6 as -6.0, while TakeOffElevTrim keeps the sign it
    // was given. The sign rule belongs to the key, so check it before changing a value.
    EXPECT_DOUBLE_EQ(fbw().trimTuning().pitchFactor, -0.004);
    EXPECT_DOUBLE_EQ(fbw().trimTuning().alphaProtMaxTrim, -6.0);
    EXPECT_EQ(fbw().trimTuning().takeOffElevTrim, -300);
    EXPECT_DOUBLE_EQ(fbw().pidTuning().pitchTotalMax, 12.5);
    EXPECT_EQ(autoflight().altitudeTolerance(), 80);
    EXPECT_EQ(sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake)->spoilerPositions(), 4);
    Fmgc& fmgc = *sharedData().getPointer<Fmgc>(kSlotFmgc);
    EXPECT_EQ(fmgc.getV2Margin(), 12);
    EXPECT_STREQ(fmgc.getAircraftType(), "T610 200") << "an underscore shows as a blank";
    // Of the 80 letters 49 arrive, which makes 50 characters with the closing zero.
    EXPECT_EQ(std::string(fmgc.getEngineType()), std::string(49, 'E')) << "cut to its field";
}

TEST_F(TuningTest, OnlyAPositiveCaptureDeltaReplacesTheOwnMargin) {
    struct Case {
        const char* line;
        int expected;
    };
    // The autoflight's own margin is 300 ft.
    for (Case c : {Case{"", 300}, Case{"AltitudeCaptureDelta=-5\r\n", 300}, Case{"AltitudeCaptureDelta=0\r\n", 300},
                   Case{"AltitudeCaptureDelta=450\r\n", 450}}) {
        // Without the key, and with -5 or 0, the margin stays at 300; 450 replaces it. A file
        // therefore cannot set the margin to zero.
        startWith(std::string("[T610_DATA]\r\n") + c.line);
        EXPECT_EQ(autoflight().altitudeCaptureDelta(), c.expected) << c.line;
        // Ends the module so that the next text is loaded by a new start and not judged by what
        // this one left.
        sim.reset();
    }
}

}  // namespace
