// The host GPS block as gauges read it, and the active waypoint it follows.
#include "host/gps_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace {

// Checks the GPS block as raw bytes at fixed offsets, and the active waypoint through the tokens
// that update() writes for a given position. The first test reaches the block through the module
// variable, so attach() has to come before initModuleVariable(). at() copies the bytes out instead
// of casting the pointer, which keeps reads at unaligned offsets well defined.
template <typename T>
T at(const std::uint8_t* p, std::size_t offset) {
    T v;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}


TEST(GpsPlanTest, TheBlockHoldsTheWaypointsInTheHostsEncoding) {
    host::SimHost sim;
    host::GpsPlan gps;
    gps.attach(sim);
    ASSERT_TRUE(gps.add({"FFM", 50.0536, 8.6370, 1000.0}));
    ASSERT_TRUE(gps.add({"LONGIDENT", 51.5, -120.25, 0.0}));

    platform::gauge::HostTokenVar record;
    sim.initModuleVariable(record, "FS2002 GPS DATA");
    auto* block = static_cast<const std::uint8_t*>(static_cast<void*>(record.pointer));
    ASSERT_EQ(block, gps.block());
    // The block ends with the pointer at offset 172, so its size follows the pointer's: 172 + 8 =
    // 180 or 172 + 4 = 176.
    EXPECT_EQ(at<std::uint32_t>(block, 0), sizeof(void*) == 8 ? 180u : 176u);
    EXPECT_EQ(at<std::uint32_t>(block, 168), 2u);
    auto* records = at<const std::uint8_t*>(block, 172);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(at<std::uint32_t>(records, 0), 64u);
    // The module's decoding: degrees = value x 2.0951091487837895e-15, longitude in 2^64 parts of a turn.
    EXPECT_NEAR(at<std::int64_t>(records, 8) * 2.0951091487837895e-15, 50.0536, 1e-6);
    // An eastern longitude is below half a turn, so it reads the same signed or unsigned; the
    // western one below has to be read signed.
    EXPECT_NEAR(static_cast<double>(at<std::uint64_t>(records, 16)) / 18446744073709551616.0 * 360.0, 8.6370, 1e-6);
    // Fixed point with 32 fraction bits: 1000.0 is stored as 1000 x 2^32.
    EXPECT_NEAR(at<std::int64_t>(records, 24) / 4294967296.0, 1000.0, 1e-6);
    EXPECT_STREQ(reinterpret_cast<const char*>(records + 56), "FFM");
    const std::uint8_t* second = records + 64;
    EXPECT_LT(at<std::int64_t>(second, 16), 0) << "west of 180 wraps to negative";
    // Read unsigned, the same bits would give 360 - 120.25 = 239.75 degrees.
    EXPECT_NEAR(at<std::int64_t>(second, 16) / 18446744073709551616.0 * 360.0, -120.25, 1e-6);
    // The field runs from byte 56 to the record's end at 64: seven characters and the terminating
    // zero.
    EXPECT_STREQ(reinterpret_cast<const char*>(second + 56), "LONGIDE") << "the ident field holds seven characters";
}

TEST(GpsPlanTest, TheActiveWaypointAdvancesWithinOneMile) {
    host::SimHost sim;
    host::GpsPlan gps;
    gps.add({"A", 50.0, 8.0, 0.0});
    gps.add({"B", 50.5, 8.0, 0.0});
    gps.update(sim, 49.9, 8.0);   // 6 NM before A
    EXPECT_EQ(gps.activeIndex(), 0);
    // The distance token is in metres; the factor turns it into nautical miles. A tenth of a
    // degree of latitude is 6 NM, or about 11112 m.
    EXPECT_NEAR(sim.tokens().getDouble(token::kGpsDistance) * 0.00053995, 6.0, 0.05);
    EXPECT_NEAR(sim.tokens().getDouble(token::kGpsBearing), 0.0, 1e-3) << "due north, radians";
    EXPECT_EQ(sim.tokens().getText(token::kGpsIdent), "A");
    gps.update(sim, 49.995, 8.0);   // 0.3 NM before A
    EXPECT_EQ(gps.activeIndex(), 1);
    EXPECT_EQ(sim.tokens().getText(token::kGpsIdent), "B");
    EXPECT_EQ(at<std::int32_t>(gps.block(), 76), 1);
    // The distance to B is zero here, well within the mile, but there is no later waypoint to
    // advance to.
    gps.update(sim, 50.5, 8.0);   // at the last: it stays
    EXPECT_EQ(gps.activeIndex(), 1);
    gps.clear();
    EXPECT_EQ(at<std::uint32_t>(gps.block(), 168), 0u);
    // The list was just cleared, so exactly kMaxWaypoints entries fit and the next one is refused.
    for (std::size_t i = 0; i < host::GpsPlan::kMaxWaypoints; ++i) ASSERT_TRUE(gps.add({"W", 0.0, 0.0, 0.0}));
    EXPECT_FALSE(gps.add({"X", 0.0, 0.0, 0.0}));
}

}  // namespace
