// The module flying an ILS approach on the stand-in host with the cockpit's
// sounds: the host's sound record holds the radio-altitude callouts, MINIMUMS
// at the decision height and RETARD in the flare, in order and once each,
// and no alert on a stable approach.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frame/base/sim_vars_getters.h"
#include "platform/gauge/host_tokens.h"
#include "tests/systems/ils_approach_fixture.h"
#include "tests/systems/systems_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace ils_test;

constexpr int kDecisionHeight = 200;

class GpwsApproachTest : public IlsApproachTest {
protected:
    void SetUp() override {
        IlsApproachTest::SetUp();
        systems_test::writeCockpitSounds(folder.path());
        hostOptions.hostFolder = folder.path().string();
    }
    GpwsCallouts& gpws() { return *sharedData().getPointer<GpwsCallouts>(kSlotGpwsCallouts); }

    // Flies on, noting the radio altitude (as the module reads it from the host) each new sound started at.
    template <typename Predicate>
    bool flyNoting(Predicate done, double seconds) {
        return flyUntil(
            [&] {
                const auto& events = sim->soundOutput().events();
                for (; seen < events.size(); ++seen) {
                    if (events[seen].kind == systems_test::SoundEventKind::Play) {
                        heard.push_back(events[seen].buffer);
                        heardAt.push_back(SimVars::getRadioAltitudeFeet());
                    }
                }
                return done();
            },
            seconds);
    }
    double heightOf(const std::string& sound) const {
        auto it = std::find(heard.begin(), heard.end(), sound);
        return it == heard.end() ? -1.0 : heardAt[static_cast<std::size_t>(it - heard.begin())];
    }

    sound_test::TempFolder folder;
    std::size_t seen = 0;
    std::vector<std::string> heard;
    std::vector<double> heardAt;
};

TEST_F(GpwsApproachTest, CalloutsMinimumsAndRetardPlayInOrderOnceEach) {
    // Flap detent 4: CONF 3, the landing flaps of the landing-flap-3 mode.
    const Approach a{"EddfConfig3", "EDDF", "25C", 0x1155, 250.0, 15.0, 0.0, 0.0, 4000.0, 0.0, 0.0, 4, 145};
    setUpApproach(a);
    if (HasFatalFailure()) return;
    fmgc().setDh(kDecisionHeight);
    gpws().setFlapModeSwitch(0);   // landing in CONF 3: the crew sets the landing-flap-3 mode
    seen = sim->soundOutput().events().size();

    dispatchCommand(kCommandApproach);
    deliver();
    ASSERT_TRUE(flyNoting([&] { return af().getVerticalMode() == AF::kGlideslope; }, 400)) << "G/S";
    ASSERT_TRUE(flyNoting([&] { return sim->tokens().getDouble(token::kOnGround) != 0.0; }, 400)) << "touchdown";
    flyNoting([] { return false; }, 5);

    std::vector<std::string> voices;
    for (const std::string& s : heard) {
        if (s.rfind("GPWS", 0) == 0 || s == "minimums2") voices.push_back(s);
    }
    const std::vector<std::string> expected = {"GPWS1000", "GPWS500", "GPWS400", "GPWS300", "GPWS200", "minimums2",
                                               "GPWS100",  "GPWS50",  "GPWS40",  "GPWS30",  "GPWS20_Retard", "GPWS10"};
    EXPECT_EQ(voices, expected) << "each once, in order, and no alert";
    EXPECT_NEAR(heightOf("minimums2"), kDecisionHeight, 5.0) << "at the decision height";
    EXPECT_NEAR(heightOf("GPWS1000"), 1000.0, 5.0);
    EXPECT_NEAR(heightOf("GPWS20_Retard"), 20.0, 5.0);
    EXPECT_EQ(af().getAutolandStage() >= 2, true) << "the retard came in the flare";
    for (int alert = 0; alert < GpwsCallouts::kAlertCount; ++alert) EXPECT_EQ(gpws().getAlertFlags()[alert], 0);
}

}  // namespace
