// The host token table: one number per name, engine families that overlap no
// other token, and the scenario names that lead to them and back.
#include "platform/gauge/host_tokens.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

namespace token = platform::gauge::token;

// Expands both token macros into a map from number to name. On a clash, emplace leaves the first
// owner in place and returns its entry, so the failure names both claimants and the map still has
// one entry per number.
std::map<std::int32_t, std::string> everyToken() {
    std::map<std::int32_t, std::string> owners;
    auto claim = [&](std::int32_t id, const std::string& name) {
        auto [it, fresh] = owners.emplace(id, name);
        EXPECT_TRUE(fresh) << name << " and " << it->second << " share token " << id;
    };
#define CLAIM_SCALAR(name, id) claim(id, #name);
    VELTRA_HOST_TOKENS(CLAIM_SCALAR)
#undef CLAIM_SCALAR
#define CLAIM_FAMILY(name, first, step)                                                       \
    for (int e = 0; e < token::kEngineTokenCount; ++e) claim(first + step * e, #name "[" + std::to_string(e) + "]");
    VELTRA_HOST_ENGINE_TOKENS(CLAIM_FAMILY)
#undef CLAIM_FAMILY
    return owners;
}

TEST(HostTokens, EveryNumberHasOneNameAndEveryNameLeadsBackToIt) {
    auto owners = everyToken();
    // This floor keeps the loop below from passing on a table that has come out nearly empty.
    EXPECT_GT(owners.size(), 200u);
    for (const auto& [id, name] : owners) {
        // The round trip uses the spelling nameOf gives; the macro's own name serves only in the
        // failure message.
        std::string scenarioName = token::nameOf(id);
        EXPECT_EQ(token::byName(scenarioName), id) << name << " written " << scenarioName;
    }
}

TEST(HostTokens, ScenarioNamesAndNumbers) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> id;
    };
    const Case cases[] = {
        {"baro_altitude", token::kBaroAltitude},
        {"on_ground", 60},
        {"nav1_active", token::kNav1Active},
        {"n1[0]", 624},
        {"n1[1]", token::engine(token::kEngineN1, 1)},
        {"fuel_valve[3]", 898},
        {"74", 74},                 // a number stays a number
        {"4242", 4242},             // also one the table lacks
        {"n1[4]", std::nullopt},    // no fifth engine
        {"n1[", std::nullopt},
        {"n1[x]", std::nullopt},
        {"BaroAltitude", std::nullopt},
        {"baro altitude", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(token::byName(c.text), c.id) << c.text;
    EXPECT_EQ(token::nameOf(74), "baro_altitude");
    // With n1[0] at 624, engine 1 at 643 puts this family's step at 19.
    EXPECT_EQ(token::nameOf(643), "n1[1]");
    // A number without a name is written as its digits, which byName reads back, so the round trip
    // holds outside the table too.
    EXPECT_EQ(token::nameOf(4242), "4242");
}

}  // namespace
