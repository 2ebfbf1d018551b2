// The fuel system on scripted tank quantities: which host tank feeds the
// engines for every pump combination, the gravity-feed mark, the loss of a
// gravity-fed side above the ceiling under a fixed seed, and the fuel used.
#include <gtest/gtest.h>

#include <vector>

#include "platform/crt/crt_rand.h"
#include "platform/gauge/host_tokens.h"
#include "tests/systems/systems_fixture.h"

namespace token = platform::gauge::token;

namespace {

using systems_test::SystemsTest;
using FS = FuelSystem;

// Shared by all four tanks, so at 6.7 pounds a gallon a full tank holds 13400 pounds and test
// quantities have to stay below that.
constexpr double kCapacityGallons = 2000.0;

class FuelSystemTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        startParked(1.0);
    }
    void setTank(int levelToken, int capacityToken, double pounds) {
        sim->tokens().setDouble(capacityToken, kCapacityGallons);
        // The host wants a level, not a weight: 5000 pounds become the fraction 5000 / 13400,
        // about 0.373, which the units helper then converts.
        sim->tokens().setDouble(levelToken, host::units::tankLevelFromFraction(pounds / (kCapacityGallons * 6.7)));
    }
    // Takes pounds and writes host variables only; the module sees the new quantities after a
    // refresh().
    void setTanks(double left, double centre, double secondCentre, double right) {
        setTank(291, 292, left);
        setTank(289, 290, centre);
        setTank(383, 384, secondCentre);
        setTank(297, 298, right);
    }
    // The host variables reach the module; no step runs.
    void refresh() { sim->service(0, 6); }
    // The left side runs on its first pump alone and the centre on its second alone, so the table
    // also shows that one running pump is enough for a side. Each setter can cause a selection
    // from a half-set combination; only the state after the last call is the one asked for.
    void setPumps(bool l, bool c, bool r) {
        fuel().setLeftPump1(l);
        fuel().setLeftPump2(0);
        fuel().setCenterPump1(0);
        fuel().setCenterPump2(c);
        fuel().setRightPump1(r);
        fuel().setRightPump2(r);
    }
};

// One row of the table: the running pumps, the pounds in each tank, the flap handle detent, then
// the expected selector and gravity mark. Rows are filled by position, so the field order must
// match them.
struct Selection {
    const char* name;
    bool l, c, r;
    double left, centre, secondCentre, right;
    int flapHandle;
    int selector;
    int gravity;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes; it
// must stay in the namespace of Selection.
void PrintTo(const Selection& s, std::ostream* os) { *os << s.name; }

// The rows pin the edges: 21 pounds in the centre count as empty, 22 in the second centre tank
// feed and win over a centre holding 3000. Flaps out take the centre away when the right pumps
// run, but not with left and centre alone. Gravity is 1 where no running pump has fuel to draw on.
const Selection kSelections[] = {
    {"AllPumpsCentreFeeds", true, true, true, 5000, 3000, 0, 5000, 0, FS::kCentre, 0},
    {"AllPumpsSecondCentreFeeds", true, true, true, 5000, 3000, 22, 5000, 0, FS::kSecondCentre, 0},
    {"AllPumpsFlapsOutWingsFeed", true, true, true, 5000, 3000, 0, 5000, 1, FS::kBoth, 0},
    {"AllPumpsCentreEmpty", true, true, true, 5000, 21, 0, 5000, 0, FS::kBoth, 0},
    {"LeftAndCentreFlapsOutCentreStillFeeds", true, true, false, 5000, 3000, 0, 5000, 2, FS::kCentre, 0},
    {"LeftAndCentreCentreEmpty", true, true, false, 5000, 0, 0, 5000, 0, FS::kLeft, 0},
    {"LeftAndCentreBothEmptyRightByGravity", true, true, false, 0, 0, 0, 5000, 0, FS::kRight, 1},
    {"LeftAndRight", true, false, true, 5000, 3000, 0, 5000, 0, FS::kBoth, 0},
    {"LeftOnly", true, false, false, 5000, 3000, 0, 5000, 0, FS::kLeft, 0},
    {"LeftOnlyEmptyWingRightByGravity", true, false, false, 10, 3000, 0, 5000, 0, FS::kRight, 1},
    {"CentreAndRightCentreFeeds", false, true, true, 5000, 3000, 0, 5000, 0, FS::kCentre, 0},
    {"CentreAndRightFlapsOut", false, true, true, 5000, 3000, 0, 5000, 1, FS::kRight, 0},
    {"CentreAndRightAllEmptyLeftByGravity", false, true, true, 5000, 0, 0, 0, 0, FS::kLeft, 1},
    {"CentreOnly", false, true, false, 5000, 3000, 0, 5000, 3, FS::kCentre, 0},
    {"CentreOnlyEmptyWingsByGravity", false, true, false, 5000, 0, 0, 5000, 0, FS::kBoth, 1},
    {"RightOnly", false, false, true, 5000, 3000, 0, 5000, 0, FS::kRight, 0},
    {"RightOnlyEmptyWingLeftByGravity", false, false, true, 5000, 3000, 0, 0, 0, FS::kLeft, 1},
    {"NoPumpsWingsByGravity", false, false, false, 5000, 3000, 0, 5000, 0, FS::kBoth, 1},
};

// The parameter interface is mixed in separately because FuelSystemTest already brings the
// GoogleTest base class. Each row gets a freshly set up fixture.
class FuelSelection : public FuelSystemTest, public ::testing::WithParamInterface<Selection> {};

TEST_P(FuelSelection, SelectsTheTankAndSendsIt) {
    const Selection& s = GetParam();
    setTanks(s.left, s.centre, s.secondCentre, s.right);
    sim->tokens().setDouble(token::kFlapHandle, s.flapHandle * 3276.8);
    refresh();
    // Marked after the refresh, so that only events caused by the pump changes count.
    mark();
    setPumps(s.l, s.c, s.r);
    EXPECT_EQ(fuel().getSelector(), s.selector);
    EXPECT_EQ(fuel().isGravityFeeding(), s.gravity);
    const std::vector<std::int32_t> selectors = sent(FS::kSelectorEvent);
    // Stops the test here if nothing was sent, since back() on an empty vector is undefined.
    ASSERT_FALSE(selectors.empty());
    EXPECT_EQ(selectors.back(), s.selector) << "every selection goes to the host";
    EXPECT_EQ(sent(FS::kSecondSelectorEvent).back(), s.selector);
    EXPECT_TRUE(sent(FS::kCrossfeedOpenEvent).empty()) << "the crossfeed was closed";
}

// The row name becomes the end of the test name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Pumps, FuelSelection, ::testing::ValuesIn(kSelections),
                         [](const ::testing::TestParamInfo<Selection>& info) { return std::string(info.param.name); });

TEST_F(FuelSystemTest, AnOpenCrossfeedIsOpenedAgainAfterTheSelector) {
    sim->tokens().setDouble(token::kCrossfeed, 1.0);
    refresh();
    mark();
    fuel().selectTanks(0);
    deliver();
    const auto& log = sim->keyEvents().log();
    std::vector<std::uint32_t> ids;
    // Reads the log itself because sent() returns one event id at a time and cannot show the order
    // between different ids. Events of other origins are skipped.
    for (std::size_t i = eventMark; i < log.size(); ++i) {
        if (log[i].origin == host::EventOrigin::Module) ids.push_back(log[i].id);
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{FS::kSelectorEvent, FS::kSecondSelectorEvent, FS::kCrossfeedOpenEvent}));
}

TEST_F(FuelSystemTest, AnyPumpOffWithFuel) {
    setTanks(5000, 0, 0, 5000);
    refresh();
    EXPECT_EQ(fuel().isAnyPumpOffWithFuel(), 0) << "all pumps on";
    // A pump switched off over an empty tank does not count; the right one below does, with 5000
    // pounds in its wing, although the other right pump still runs.
    fuel().setCenterPump1(0);
    EXPECT_EQ(fuel().isAnyPumpOffWithFuel(), 0) << "the centre is empty";
    fuel().setRightPump2(0);
    EXPECT_EQ(fuel().isAnyPumpOffWithFuel(), 1);
}

// Every pump off at FL350: both wings feed by gravity, and once a second each
// side fails when its draw exceeds 0.97. With the seed fixed the failures come
// at the selections the generator gives; the failed side is cut off from then on.
TEST_F(FuelSystemTest, GravityFedSidesFailAboveTheCeilingAsTheSeededGeneratorDraws) {
    // Whatever the ceiling is within this range, 35000 feet lie above it and the 20000 used at the
    // end lie below.
    ASSERT_GE(getGravityCeiling(), 28000.0);
    ASSERT_LE(getGravityCeiling(), 32000.0);
    setPumps(false, false, false);
    sim->tokens().setDouble(token::kBaroAltitude, 35000.0);
    sim->runFrame();
    constexpr unsigned kSeed = 20;

    // The failures the generator gives with this seed: two draws a selection, left then right.
    platform::crt::srand(kSeed);
    int leftFails = -1, rightFails = -1;
    for (int i = 0; i < 400 && (leftFails < 0 || rightFails < 0); ++i) {
        // Both draws are made on every pass, even after a side has failed, because skipping one
        // would shift all later draws. As 0.97 * 32767 is 31783.99, a draw of 31784 or more is a
        // failure.
        const bool left = platform::crt::rand() / 32767.0 > 0.97;
        const bool right = platform::crt::rand() / 32767.0 > 0.97;
        if (left && leftFails < 0) leftFails = i;
        if (right && rightFails < 0) rightFails = i;
    }
    ASSERT_GE(leftFails, 0);
    ASSERT_GE(rightFails, 0);
    // With equal indices there would be no stretch in which a single side survives.
    ASSERT_NE(leftFails, rightFails) << "the test wants one side first";

    // The loop above used up the sequence; seeding again makes the module start from the same
    // first draw.
    platform::crt::srand(kSeed);
    mark();
    // At one selection a second this covers the 400 passes searched above with room to spare.
    seconds(450.0);
    // Group the selector events by selection: each starts with the gravity selection 16.
    std::vector<std::vector<std::int32_t>> selections;
    for (std::int32_t s : sent(FS::kSelectorEvent)) {
        // The empty check keeps back() valid should the first event not be the gravity selection.
        if (s == FS::kBoth || selections.empty()) selections.emplace_back();
        selections.back().push_back(s);
    }
    ASSERT_GT(static_cast<int>(selections.size()), std::max(leftFails, rightFails) + 5);
    const int first = std::min(leftFails, rightFails), second = std::max(leftFails, rightFails);
    const int survivor = leftFails < rightFails ? FS::kRight : FS::kLeft;
    for (int i = 0; i < static_cast<int>(selections.size()); ++i) {
        // Before the first failure a selection is the gravity one alone; between the failures the
        // survivor follows it, and from the second on kOff does. With failures at 10 and 25,
        // selections 10 to 24 would name the survivor.
        std::vector<std::int32_t> expected{FS::kBoth};
        if (i >= second) expected.push_back(FS::kOff);
        else if (i >= first) expected.push_back(survivor);
        EXPECT_EQ(selections[i], expected) << "selection " << i;
    }
    EXPECT_EQ(fuel().isLeftFeedLost(), 1);
    EXPECT_EQ(fuel().isRightFeedLost(), 1);

    // Below the ceiling the selection itself no longer reads the losses.
    sim->tokens().setDouble(token::kBaroAltitude, 20000.0);
    mark();
    seconds(3.0);
    for (std::int32_t s : sent(FS::kSelectorEvent)) EXPECT_EQ(s, FS::kBoth);
}

TEST_F(FuelSystemTest, FuelUsedGrowsWithEachEnginesHourlyFlow) {
    sim->tokens().setDouble(token::engine(token::kEngineFuelFlow, 0), 3600.0);
    sim->tokens().setDouble(token::engine(token::kEngineFuelFlow, 1), 1800.0);
    sim->runFrame();
    // Reset after the first frame, so that fuel counted in it does not add to the ten seconds
    // measured.
    fuel().resetFuelUsed();
    seconds(10.0);
    // 3600 an hour is 1 a second, so 10 after ten seconds, and 1800 gives 5. Index 2 was given no
    // flow and must stay at exactly zero.
    EXPECT_NEAR(fuel().getFuelUsed(0), 10.0, 1e-6);
    EXPECT_NEAR(fuel().getFuelUsed(1), 5.0, 1e-6);
    EXPECT_EQ(fuel().getFuelUsed(2), 0.0);
}

}  // namespace
