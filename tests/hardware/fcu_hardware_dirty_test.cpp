// The hardware FCU's dirty marks: only a configured and created link takes them.
#include <gtest/gtest.h>

#include "frame/base/shared_data.h"
#include "hardware/fcu_hardware_link.h"

namespace {

class FcuHardwareDirtyTest : public ::testing::Test {
protected:
    void TearDown() override {
        sharedData().setPointer<FcuHardwareLink>(kSlotFcuHardwareLink, nullptr);
        setFcuComPort(0);
    }
    FcuHardwareLink link{3};
};

TEST_F(FcuHardwareDirtyTest, MarksGatherOnAConfiguredLink) {
    sharedData().setPointer(kSlotFcuHardwareLink, &link);
    setFcuComPort(3);
    markFcuHardwareDirty(kFcuLampsDirty);
    EXPECT_EQ(link.dirtyBits(), kFcuLampsDirty);
    markFcuHardwareDirty(kFcuWindowsDirty);
    EXPECT_EQ(link.dirtyBits(), kFcuLampsDirty | kFcuWindowsDirty);
}

TEST_F(FcuHardwareDirtyTest, NothingIsMarkedWithoutAPortAndAMissingLinkIsSkipped) {
    sharedData().setPointer(kSlotFcuHardwareLink, &link);
    markFcuHardwareDirty(kFcuLampsDirty | kFcuWindowsDirty);
    EXPECT_EQ(link.dirtyBits(), 0) << "no port configured";

    // A configured port whose link could not be created: the mark is dropped, not dereferenced.
    sharedData().setPointer<FcuHardwareLink>(kSlotFcuHardwareLink, nullptr);
    setFcuComPort(3);
    markFcuHardwareDirty(kFcuLampsDirty);
    EXPECT_EQ(link.dirtyBits(), 0);
}

}  // namespace
