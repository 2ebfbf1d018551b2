// The traffic list's vertical speeds: derived from the altitude change over
// the simulation time that passed between two refreshes.
#include <gtest/gtest.h>

#include "display/traffic_list.h"
#include "tests/display/nd_fixture.h"

namespace {

class TrafficListTest : public nd_test::NdTest {
protected:
    void advance(double seconds) {
        host.sim().clock().set(host.sim().clock().now() + seconds);
        traffic.step(seconds);
        SimVars::simFrameUpdate();
    }
};

TEST_F(TrafficListTest, DerivedVerticalSpeedUsesTheRealTimeBetweenRefreshes) {
    traffic.setDerivedAltitudeFlag(true);
    addTraffic(5.0, 90.0, 10000.0, 30000.0);   // 500 ft a second
    TrafficList list;
    ASSERT_TRUE(list.hasInterface());
    list.refresh();
    ASSERT_EQ(list.getCount(), 1);
    EXPECT_EQ(list.getDerivedAltitudeFlag(), 1);
    EXPECT_EQ(list.getItem(0)->verticalSpeed, 0) << "seen for the first time";

    advance(0.5);
    list.update();
    EXPECT_EQ(list.getItem(0)->verticalSpeed, 0) << "no refresh within the second";
    advance(0.5);
    list.update();
    EXPECT_EQ(list.getItem(0)->verticalSpeed, 0) << "exactly a second is not more than one";
    advance(0.5);
    list.update();
    EXPECT_NEAR(list.getItem(0)->verticalSpeed, 30000, 2) << "500 ft a second";

    // A range change right after a refresh refreshes at once, at the same true rate.
    advance(0.05);
    list.setRange(20.0f);
    EXPECT_EQ(list.range(), 20.0);
    EXPECT_NEAR(list.getItem(0)->verticalSpeed, 30000, 30);
    // No time at all between two refreshes keeps the rate it had.
    list.refresh();
    EXPECT_NEAR(list.getItem(0)->verticalSpeed, 30000, 30);
}

TEST_F(TrafficListTest, WithoutTheFlagTheHostsOwnValuesAndBounds) {
    addTraffic(3.0, 0.0, 8000.0, -1500.0);
    addTraffic(50.0, 0.0, 8000.0);   // beyond the 40 NM range
    TrafficList list;
    list.refresh();
    ASSERT_EQ(list.getCount(), 2) << "the user's own aircraft first, then the one within range";
    EXPECT_EQ(list.getItem(0)->altitude, SimVars::getBaroAltitudeFeet()) << "the user's own entry";
    EXPECT_EQ(list.getItem(1)->verticalSpeed, -1500);
    EXPECT_EQ(list.getItem(1)->altitude, 8000.0);
    EXPECT_EQ(list.getItem(1)->heightAboveGround, 10000) << "above its ground 2000 ft below sea level";
    EXPECT_EQ(list.getItem(100), nullptr);
    EXPECT_NE(list.getItem(99), nullptr);
    for (int i = 0; i < 150; ++i) addTraffic(1.0 + i * 0.1, i, 5000.0);
    list.refresh();
    EXPECT_EQ(list.getCount(), TrafficList::kCapacity);
}

}  // namespace
