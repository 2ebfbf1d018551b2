// The host's internals are written only inside the block the host version
// gives them, on the module's side and on the host's.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/frame/base/sim_vars_fixture.h"

namespace {

using namespace SimVars;

TEST_F(SimVarsTest, InternalFieldsAreWrittenOnlyInsideTheHostsBlock) {
    refresh();
    ASSERT_NE(getSimInternalData(), nullptr);
    const double pounds = 4321.5;
    EXPECT_TRUE(writeSimInternal(0x854, &pounds, sizeof pounds));
    // Reading through the host's own accessor shows that the write went into the host's block and
    // not into a copy on the module's side.
    EXPECT_EQ(sim->internals().readInternal<double>(0x854), pounds) << "the host sees the module's write";

    struct Case {
        std::size_t offset, size;
        bool fits;
    };
    // Eight bytes at size - 8 end exactly on the block's end and fit; one byte further they do
    // not. Zero bytes at the end itself still fit. In the fifth row offset plus size wraps round
    // to 4, so a check on the bare sum would let it through. 0x15DF is odd, which shows that
    // alignment is not required.
    const Case cases[] = {{kSimInternalDataSize - 8, 8, true},  {kSimInternalDataSize - 7, 8, false},
                          {kSimInternalDataSize, 1, false},     {kSimInternalDataSize, 0, true},
                          {~std::size_t{0} - 3, 8, false},      {0x15DF, 8, true}};
    for (const Case& c : cases) {
        double value = 7.0, read = 0.0;
        EXPECT_EQ(writeSimInternal(c.offset, &value, c.size), c.fits) << c.offset << "+" << c.size;
        EXPECT_EQ(readSimInternal(c.offset, &read, c.size), c.fits) << c.offset << "+" << c.size;
    }
    double untouched = 0.0;
    EXPECT_FALSE(readSimInternal(kSimInternalDataSize - 7, &untouched, sizeof untouched));
    EXPECT_EQ(untouched, 0.0) << "a refused read leaves its target alone";
}

TEST_F(SimVarsTest, WithoutInternalsNothingIsReadOrWritten) {
    sim->internals().setInternalsEnabled(false);
    // Refreshing after the switch lets the module take note that the internals are gone.
    refresh();
    double value = 1.0;
    EXPECT_FALSE(writeSimInternal(0x854, &value, sizeof value));
    EXPECT_FALSE(readSimInternal(0x854, &value, sizeof value));
}

TEST(HostInternalsBounds, FieldsOutsideTheBlockReadZeroAndAreNotWritten) {
    host::HostInternals internals;
    const std::size_t end = host::HostInternals::kInternalsSize;
    EXPECT_TRUE(internals.writeInternal<double>(end - 8, 2.5));
    EXPECT_EQ(internals.readInternal<double>(end - 8), 2.5);
    // The first half of this double lies inside the block and the second half outside, and such a
    // write is refused whole.
    EXPECT_FALSE(internals.writeInternal<double>(end - 4, 2.5));
    EXPECT_FALSE(internals.writeInternal<std::int32_t>(end, 1));
    EXPECT_EQ(internals.readInternal<double>(end - 4), 0.0);
    // The largest offset plus four bytes wraps round to 3, yet the read must still count as
    // outside and give 0.
    EXPECT_EQ(internals.readInternal<std::int32_t>(~std::size_t{0}), 0);
}

}  // namespace
