// A scenario names the host's tokens as the token table writes them, and
// reaches a number the table lacks by the number itself.
#include <gtest/gtest.h>

#include <sstream>

#include "host/scenario.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace {

namespace token = platform::gauge::token;

// Scripts write and read tokens by name or number on a bare host, with no module and no aircraft,
// so nothing else changes the values. The tests compare them with the host's own token constants,
// which shows that a name in a script and the constant in the code mean the same token.
class ScenarioTokenNamesTest : public ::testing::Test {
protected:
    host::SimHost host;
    std::ostringstream out;
    host::ScenarioRunner runner{host, [] { return host::ModuleBinding{}; }, ".", out};
};

// Token 4242 is reached by its number alone, and on_ground, which nothing has set, reads 0.
TEST_F(ScenarioTokenNamesTest, NamesAndNumbersReachTheSameTokens) {
    ASSERT_TRUE(runner.run("set token baro_altitude 1234\n"
                           "expect token baro_altitude 1234\n"
                           "set int n1[1] 55\n"
                           "expect token n1[1] 55\n"
                           "set text nav1_ident ILS\n"
                           "set token 4242 7\n"
                           "expect token 4242 7\n"
                           "expect token on_ground 0\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_EQ(host.tokens().getDouble(token::kBaroAltitude), 1234.0);
    EXPECT_EQ(host.tokens().getInt32(token::engine(token::kEngineN1, 1)), 55);
    EXPECT_EQ(host.tokens().getText(token::kNav1Ident), "ILS");
    EXPECT_NE(out.str().find("expect token n1[1] = 55: ok"), std::string::npos) << out.str();
}

TEST_F(ScenarioTokenNamesTest, ANameTheTableLacksIsABadTokenId) {
    // Names must match exactly: a missing last letter, an index beyond the table's and another way
    // of writing nav1_ident are all refused, for set and expect alike.
    for (const char* script : {"set token baro_altitud 1\n", "expect token n1[4] 0\n", "set text Nav1Ident X\n"}) {
        SCOPED_TRACE(script);
        host::ScenarioRunner fresh(host, [] { return host::ModuleBinding{}; }, ".", out);
        EXPECT_FALSE(fresh.run(script));
        EXPECT_NE(fresh.error().find("bad token id"), std::string::npos) << fresh.error();
    }
}

}  // namespace
