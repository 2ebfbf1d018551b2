// The host GPS plan as the feed copies it: positions, names, the distance and
// true course of each leg and the plan's length on the last, and a block the
// host filled badly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fm/gps_flight_plan.h"
#include "fm/wide_field.h"
#include "frame/base/geodesy.h"
#include "host/gps_plan.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace {

class GpsFlightPlanTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        start({});
        gps.attach(*sim);
    }
    // A plan from (45 N, 7 E) going on by each (true course degrees, NM).
    void hostPlan(std::initializer_list<std::pair<double, double>> legs) {
        gps.clear();
        GeoPoint at{45.0, 7.0};
        ASSERT_TRUE(gps.add({"WPT0", at.latitude, at.longitude, 0.0}));
        int n = 1;
        for (auto [course, nm] : legs) {
            at = greatCircleDestination(at, nm, geodesy::kTwoPi - course * geodesy::kDegToRad);
            ASSERT_TRUE(gps.add({"WPT" + std::to_string(n++), at.latitude, at.longitude, 0.0}));
        }
    }
    std::uint8_t* block() { return const_cast<std::uint8_t*>(gps.block()); }
    std::uint8_t* record(int i) {
        std::uint8_t* records;
        std::memcpy(&records, block() + host::GpsPlan::kArrayOffset, sizeof records);
        return records + i * host::GpsPlan::kWaypointSize;
    }
    host::GpsPlan gps;
    GpsFlightPlan& feed = gpsFlightPlan();
};

TEST_F(GpsFlightPlanTest, LegsCarryDistanceAndTrueCourseToTheNextAndTheLastThePlanLength) {
    hostPlan({{0.0, 100.0}, {0.0, 50.0}});
    feed.refresh();
    ASSERT_EQ(feed.getCount(), 3u);
    EXPECT_NEAR(feed.getLeg(0)->DistanceToNext, 100.0, 0.01);
    EXPECT_NEAR(feed.getLeg(1)->DistanceToNext, 50.0, 0.01);
    EXPECT_NEAR(feed.getLeg(2)->DistanceToNext, 150.0, 0.02) << "the last leg holds the total";
    EXPECT_NEAR(std::remainder(feed.getLeg(0)->CourseToNext, 360.0), 0.0, 0.01) << "north, 0 or just below 360";

    // Counter-clockwise bearings of the geodesy become clockwise true courses.
    const double courses[] = {90.0, 180.0, 270.0, 45.0};
    for (double course : courses) {
        SCOPED_TRACE(course);
        hostPlan({{course, 20.0}});
        feed.refresh();
        EXPECT_NEAR(feed.getLeg(0)->CourseToNext, course, 0.2);
    }

    hostPlan({});
    feed.refresh();
    ASSERT_EQ(feed.getCount(), 1u);
    EXPECT_EQ(feed.getLeg(0)->DistanceToNext, 0.0f) << "a plan of one waypoint has no length";
}

TEST_F(GpsFlightPlanTest, AHostileBlockChangesNothingOutsideTheTable) {
    hostPlan({{90.0, 30.0}, {90.0, 30.0}});
    // An identifier filling its 8 bytes without a terminator, and an active index past the count.
    std::memset(record(1) + 56, 'X', 8);
    const std::int32_t pastTheEnd = 7777;
    std::memcpy(block() + host::GpsPlan::kActiveIndexOffset, &pastTheEnd, sizeof pastTheEnd);
    // A record of the wrong size keeps the entry as it was but still counts.
    feed.refresh();
    const std::u16string before(wideFieldView(feed.getLeg(2)->Name));
    const std::uint32_t wrongSize = 60;
    std::memcpy(record(2), &wrongSize, sizeof wrongSize);
    std::memcpy(record(2) + 56, "CHANGED", 8);
    feed.refresh();

    ASSERT_EQ(feed.getCount(), 3u);
    EXPECT_EQ(wideFieldView(feed.getLeg(1)->Name), u"XXXXXXXX") << "read within the record";
    EXPECT_EQ(wideFieldView(feed.getLeg(2)->Name), before);
    EXPECT_EQ(feed.getActiveIndex(), pastTheEnd) << "kept as the host gave it; readers check it";
    EXPECT_EQ(feed.getLeg(pastTheEnd), nullptr);

    // A count beyond the table is cut to the table.
    const std::uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(block() + host::GpsPlan::kCountOffset, &huge, sizeof huge);
    feed.refresh();
    EXPECT_EQ(feed.getCount(), GpsFlightPlan::kMaxWaypoints);
}

}  // namespace
