// The saved-flights folder named by the host's language library.
#include "frame/base/flight_folder.h"

#include "tests/frame/wiring/spine_fixture.h"

namespace {

TEST_F(SpineTest, FlightFolderComesFromTheHostAndIsKept) {
    host::HostOptions options;
    options.savedFlightsFolder = "Flights\\My Flights";
    start({"System", "Flight Control Unit"}, options);
    ASSERT_NE(getFlightFolderFromLanguageDll(), nullptr);
    EXPECT_STREQ(getFlightFolderFromLanguageDll(), "Flights\\My Flights");
}

TEST_F(SpineTest, FlightFolderMissingIsNullAndALongOneIsCut) {
    start({"System", "Flight Control Unit"});
    // With no folder among the host's options the getter answers null, not an empty text.
    EXPECT_EQ(getFlightFolderFromLanguageDll(), nullptr);
    // The first host goes before another is started with different options.
    sim.reset();
    host::HostOptions options;
    options.savedFlightsFolder = std::string(400, 'f');
    start({"System", "Flight Control Unit"}, options);
    // This must be an ASSERT, because building a std::string from null on the next line is
    // undefined.
    ASSERT_NE(getFlightFolderFromLanguageDll(), nullptr);
    // 259 characters and the terminator fill 260, the Windows MAX_PATH.
    EXPECT_EQ(std::string(getFlightFolderFromLanguageDll()), std::string(259, 'f'));
}

}  // namespace
