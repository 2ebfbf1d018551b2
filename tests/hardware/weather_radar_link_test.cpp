// The weather-radar library bridge over the host's stand-in library, loaded
// through the system's loader from its absolute path: the version gate, the
// connection, devices (a returned 0, the same device twice), their messages
// with pointer-sized values, closing, and the library without its message
// and picture entry points.
#include "hardware/weather_radar_link.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/hardware/weather_radar_standin.h"

namespace {

using radar_test::StandIn;

TEST(WeatherRadarLink, TheVersionGateAcceptsTheNewestAndRefusesBeyondBeforeConnecting) {
    StandIn standIn;
    struct Case {
        unsigned version;
        int result;
        const char* log;
    };
    // The newest version accepted is 0x01010000, and one above it is refused. The last case needs
    // an unsigned comparison: as a signed 32-bit number it would be -1 and pass as old. The log
    // shows that a refusal comes before rxpWxOpen is called.
    const Case cases[] = {
        {0x01010000u, WeatherRadarLink::kConnected, "rxpWxVersion\nrxpWxOpen 1 0\n"},
        {0x01000000u, WeatherRadarLink::kConnected, "rxpWxVersion\nrxpWxOpen 1 0\n"},
        {0x01010001u, WeatherRadarLink::kVersionRefused, "rxpWxVersion\n"},
        {0xFFFFFFFFu, WeatherRadarLink::kVersionRefused, "rxpWxVersion\n"},
    };
    for (const Case& c : cases) {
        // Empties the log, so each case sees only its own calls.
        standIn.reset();
        standIn.set("rxpWxVersion", static_cast<long>(c.version));
        WeatherRadarLink link;
        EXPECT_EQ(link.open(nullptr, 1, 0, VELTRA_RADAR_STANDIN_WHOLE), c.result) << std::hex << c.version;
        EXPECT_EQ(standIn.log(), c.log) << std::hex << c.version;
        // The entry points are reached through a free function and not through the link, so a
        // pointer left behind by a refused library would show here.
        EXPECT_EQ(weatherRadarEntryPoints().open != nullptr, c.result == WeatherRadarLink::kConnected)
            << "a refused library is not kept";
    }
}

TEST(WeatherRadarLink, WithoutALibraryOrAConnectionTheLinkGivesNoConnection) {
    StandIn standIn;
    // A missing file, a bare name, a relative path and an empty one all end alike: no connection,
    // no device and no entry points.
    for (const char* path : {"/nonexistent/rxpWxSim.dll", "rxpWxSim.dll", "./rxpWxSim.dll", ""}) {
        WeatherRadarLink link;
        EXPECT_EQ(link.open(nullptr, 1, 0, path), WeatherRadarLink::kNoConnection) << path;
        EXPECT_EQ(link.openDevice(500, 6), nullptr) << path;
        EXPECT_EQ(weatherRadarEntryPoints().version, nullptr) << path;
    }
    // Here the library loads and passes the version gate, but its open call returns -1, which
    // counts as no connection.
    standIn.set("rxpWxOpen", -1);
    WeatherRadarLink link;
    EXPECT_EQ(link.open(nullptr, 1, 0, VELTRA_RADAR_STANDIN_WHOLE), WeatherRadarLink::kNoConnection);
    EXPECT_EQ(link.connection(), -1);
}

TEST(WeatherRadarLink, DevicesOpenOnceAndCloseWithTheirArea) {
    StandIn standIn;
    WeatherRadarLink link;
    ASSERT_EQ(link.open(nullptr, 1, 0, VELTRA_RADAR_STANDIN_WHOLE), WeatherRadarLink::kConnected);
    EXPECT_EQ(link.open(nullptr, 1, 0, VELTRA_RADAR_STANDIN_WHOLE), WeatherRadarLink::kConnected);
    EXPECT_EQ(standIn.log(), "rxpWxVersion\nrxpWxOpen 1 0\n") << "an open link opens nothing again";
    WeatherRadarDevice* first = link.openDevice(500, 6);
    WeatherRadarDevice* second = link.openDevice(500, 6);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "the library's same handle is the same device";
    EXPECT_EQ(link.deviceCount(), 1u);
    EXPECT_TRUE(first->isOpen());
    EXPECT_EQ(first->handle(), 7);

    // A device handle of 0 is no device.
    standIn.set("rxpWxOpenDevice", 0);
    // A returned 0 still gives a device object, but one with handle -1 whose messages return 0. A
    // returned -1 gives no object at all.
    WeatherRadarDevice* zero = link.openDevice(500, 6);
    ASSERT_NE(zero, nullptr);
    EXPECT_FALSE(zero->isOpen());
    EXPECT_EQ(zero->handle(), -1);
    EXPECT_EQ(zero->sendInt(15, 2), 0);
    standIn.set("rxpWxOpenDevice", -1);
    EXPECT_EQ(link.openDevice(500, 6), nullptr);

    standIn.reset();
    link.closeDevice(zero);
    EXPECT_EQ(standIn.log(), "rxpWxGDIDelete zeroed\n") << "a device that never opened is not closed in the library";
    link.closeDevice(nullptr);
    // A device the link did not open is ignored, as is a null pointer, so the count stays at the
    // one device with handle 7.
    WeatherRadarDevice stranger(5);
    link.closeDevice(&stranger);
    EXPECT_EQ(link.deviceCount(), 1u);
    link.close();
    // The order matters: the device is closed and its picture deleted while the connection is
    // still open, and connection 3 is closed last.
    EXPECT_EQ(standIn.log(), "rxpWxGDIDelete zeroed\nrxpWxCloseDevice 7\nrxpWxGDIDelete zeroed\nrxpWxClose 3\n");
    EXPECT_EQ(link.deviceCount(), 0u);
    EXPECT_EQ(link.connection(), -1);
    EXPECT_EQ(weatherRadarEntryPoints().message, nullptr) << "the closed link forgets the entry points";
}

TEST(WeatherRadarLink, MessagesCarryIntegersAndTheAddressOfADouble) {
    StandIn standIn;
    WeatherRadarLink link;
    ASSERT_EQ(link.open(nullptr, 1, 0, VELTRA_RADAR_STANDIN_WHOLE), WeatherRadarLink::kConnected);
    WeatherRadarDevice* device = link.openDevice(500, 6);
    ASSERT_NE(device, nullptr);
    standIn.reset();
    standIn.set("rxpWxMsg", 42);
    // sendInt fills the unused last value with 0, so it logs as 15 2 0. The library's answer, 42
    // here, comes back to the caller unchanged.
    EXPECT_EQ(device->sendInt(15, 2), 42);
    EXPECT_EQ(device->sendMessage(3, 75, 0), 42);
    // Built on this machine the address of the double is wider than 32 bits; it must arrive whole.
    EXPECT_EQ(device->sendDouble(8, -122.3789), 0);
    EXPECT_EQ(device->sendDouble(13, -10.0), 0);
    // For the two doubles the log has the number itself, read back through the address that was
    // passed, so a shortened address could not give these lines.
    EXPECT_EQ(standIn.log(), "rxpWxMsg 7 15 2 0\nrxpWxMsg 7 3 75 0\nrxpWxMsg 7 8 -122.378900\nrxpWxMsg 7 13 -10.000000\n");

    // The change counter: a first draw, none while it stands, one after the next feed.
    std::int32_t counter = -1;
    WeatherRadarPicture picture;
    // The counter starts at -1, which differs from the library's count, so the first call draws
    // and stores the new count. The second finds them equal and returns false.
    EXPECT_TRUE(device->drawIfChanged(&picture, &counter));
    EXPECT_FALSE(device->drawIfChanged(&picture, &counter));
    device->sendMessage(1, 0, 0);
    EXPECT_TRUE(device->drawIfChanged(&picture, &counter));
    EXPECT_TRUE(device->drawIfChanged(&picture)) << "without a counter it draws every time";
    // Without a picture to draw into, the call returns false.
    EXPECT_FALSE(device->drawIfChanged(nullptr));
}

TEST(WeatherRadarLink, ALibraryWithoutMessagesAndPictureStillConnectsButSendsNothing) {
    StandIn standIn(VELTRA_RADAR_STANDIN_NO_PICTURE);
    WeatherRadarLink link;
    // Messages and drawing are optional: the connection is made without them, and their entry
    // points stay null while the others are filled.
    ASSERT_EQ(link.open(nullptr, 1, 0, VELTRA_RADAR_STANDIN_NO_PICTURE), WeatherRadarLink::kConnected);
    WeatherRadarDevice* device = link.openDevice(500, 6);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(weatherRadarEntryPoints().message, nullptr);
    EXPECT_EQ(weatherRadarEntryPoints().draw, nullptr);
    EXPECT_NE(weatherRadarEntryPoints().gdiDelete, nullptr);
    standIn.reset();
    EXPECT_EQ(device->sendInt(15, 2), 0);
    WeatherRadarPicture picture;
    EXPECT_TRUE(device->drawIfChanged(&picture)) << "the counter reads 0 and there is nothing to call";
    // The empty log proves that neither the message nor the draw reached the library, although
    // drawIfChanged returned true.
    EXPECT_EQ(standIn.log(), "");
}

}  // namespace
