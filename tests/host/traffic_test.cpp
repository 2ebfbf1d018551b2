// Traffic through the host's "ITrafficInfo" interface, the way a gauge asks for it.
#include "host/traffic.h"

#include <gtest/gtest.h>

#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace {

using platform::gauge::HostInterfaceObject;
using platform::gauge::TrafficInterface;

using token::kLatitudeUnit;
using token::kLongitudeUnit;

// Walks the interface in the order a gauge would: find the object by name, get the interface from
// it, list the object ids in range, then read each variable by id and unit. The same v and ids are
// reused throughout, so each check depends on the call just before it.
TEST(TrafficTest, AGaugeFindsTheTrafficAroundTheUserAndReadsIt) {
    host::SimHost sim;
    EXPECT_EQ(sim.services().queryInterface("ITrafficInfo"), nullptr) << "no traffic service yet";
    host::Traffic traffic;
    traffic.attach(sim);
    // The tokens hold raw counts, so degrees are divided by the unit size here and come back as
    // 50.0 degrees in the latitude read below.
    sim.tokens().setDouble(token::kLatitude, 50.0 / kLatitudeUnit);
    sim.tokens().setDouble(token::kLongitude, 8.0 / kLongitudeUnit);
    // A tenth of a degree north of the user, so 6 NM away. The reads below show the rest of the
    // entry: 12000 ft, climbing 1500 ft/min, track 90, 300 kt, over ground at 400 ft.
    std::uint32_t near = traffic.add({50.1, 8.0, 12000, 1500, 90, 300, 400});
    traffic.add({52.0, 8.0, 30000, 0, 0, 0, 0});   // 120 NM away

    auto* object = static_cast<HostInterfaceObject*>(sim.services().queryInterface("ITrafficInfo"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->interfaceByName("IOther"), nullptr);
    auto* info = static_cast<TrafficInterface*>(object->interfaceByName("ITrafficInfo"));
    ASSERT_NE(info, nullptr);

    std::uint32_t ids[100] = {};
    // The radius is in metres and the second argument is the room in ids. Two entries fit within
    // 40 NM; the one at 120 NM stays out.
    ASSERT_EQ(info->objectsInRadius(40 * 1852.0, 100, ids), 2);
    EXPECT_EQ(ids[0], host::Traffic::kUserAircraftId) << "the list begins with the user's own aircraft";
    EXPECT_EQ(ids[1], near);
    // The room limits the result: none gives 0, and room for one leaves just the user, who is
    // listed first.
    EXPECT_EQ(info->objectsInRadius(40 * 1852.0, 0, ids), 0);
    ASSERT_EQ(info->objectsInRadius(40 * 1852.0, 1, ids), 1);
    EXPECT_EQ(ids[0], host::Traffic::kUserAircraftId);

    std::int32_t degrees = info->unitId("DEGREES"), feet = info->unitId("FEET"), fpm = info->unitId("FEET PER MINUTE");
    double v = 0;
    // The user's entry reads the host's own aircraft: 3000 ft, 800 ft/min, 2500 ft above its ground.
    sim.tokens().setDouble(token::kBaroAltitude, 3000.0);
    sim.tokens().setDouble(token::kVerticalSpeed, 800.0 / 0.768946875);
    // This token is in metres: 2500 ft goes in as 762 m and must be read back in feet.
    sim.tokens().setDouble(token::kHeightAboveGround, 2500.0 * 0.3048);
    const std::uint32_t user = host::Traffic::kUserAircraftId;
    ASSERT_EQ(info->value(user, info->variableId("PLANE LATITUDE"), degrees, &v, 0), 1);
    EXPECT_NEAR(v, 50.0, 1e-9);
    ASSERT_EQ(info->value(user, info->variableId("INDICATED ALTITUDE"), feet, &v, 0), 1);
    EXPECT_DOUBLE_EQ(v, 3000.0);
    ASSERT_EQ(info->value(user, info->variableId("VELOCITY WORLD Y"), fpm, &v, 0), 1);
    EXPECT_NEAR(v, 800.0, 1e-9);
    ASSERT_EQ(info->value(user, info->variableId("PLANE ALT ABOVE GROUND"), feet, &v, 0), 1);
    EXPECT_NEAR(v, 2500.0, 1e-9);
    // A return of 0 means no value was given, so v is not looked at after it.
    EXPECT_EQ(info->value(user, info->variableId("PLANE LATITUDE"), feet, &v, 0), 0) << "a unit it is not in";
    ASSERT_EQ(info->value(near, info->variableId("PLANE LATITUDE"), degrees, &v, 0), 1);
    EXPECT_DOUBLE_EQ(v, 50.1);
    ASSERT_EQ(info->value(near, info->variableId("INDICATED ALTITUDE"), feet, &v, 0), 1);
    EXPECT_DOUBLE_EQ(v, 12000);
    ASSERT_EQ(info->value(near, info->variableId("VELOCITY WORLD Y"), fpm, &v, 0), 1);
    EXPECT_DOUBLE_EQ(v, 1500);
    ASSERT_EQ(info->value(near, info->variableId("PLANE ALT ABOVE GROUND"), feet, &v, 0), 1);
    // Height above ground is the altitude less the ground elevation: 12000 - 400 = 11600.
    EXPECT_DOUBLE_EQ(v, 11600);
    EXPECT_EQ(info->value(near, info->variableId("PLANE LATITUDE"), feet, &v, 0), 0) << "a unit it is not in";
    // No entry was added under this id, and an unknown id answers 0 just as a wrong unit does.
    EXPECT_EQ(info->value(9999, info->variableId("PLANE LATITUDE"), degrees, &v, 0), 0);
    EXPECT_EQ(info->variableId("WING SPAN"), 0);
    EXPECT_EQ(info->derivedAltitudeFlag(), 0);
    traffic.setDerivedAltitudeFlag(true);
    EXPECT_EQ(info->derivedAltitudeFlag(), 1);
    ASSERT_EQ(info->objectsInRadius(40 * 1852.0, 100, ids), 1) << "with the flag every entry is traffic";
    EXPECT_EQ(ids[0], near);

    // The tracks move with the clock: a minute at 300 kt due east and 1500 ft/min up.
    sim.runFrames(18 * 60);
    info->value(near, info->variableId("PLANE LONGITUDE"), degrees, &v, 0);
    // 300 kt for one minute is 5 NM. At 50.1 degrees north a degree of longitude is about 38.5 NM,
    // so the track moves about 0.13 degrees east.
    EXPECT_NEAR(v, 8.0 + 5.0 / (60.0 * std::cos(50.1 * 3.14159265358979 / 180.0)), 0.01);
    info->value(near, info->variableId("PLANE ALTITUDE"), feet, &v, 0);
    EXPECT_NEAR(v, 13500, 1.0);
}

}  // namespace
