// The engine starters panel: the mode selector and masters by clicks and
// named variables, and the start sequencing with its bleed air, one engine
// at a time.
#include <algorithm>

#include "ecam/sd_page_selector.h"
#include "frame/wiring/key_commands.h"
#include "panels/engine_starters_logic.h"
#include "platform/gauge/host_tokens.h"
#include "tests/panels/panels_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace panels_test;
namespace starters = engine_starters;
constexpr const char* kStarters = "Engine Starters";
constexpr int kSelectorDown = 210, kSelectorUp = 260, kSelectorY = 80;
constexpr int kMaster1X = 80, kMaster2X = 392, kOnY = 50, kOffY = 120;

class EngineStartersTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({kStarters, "System Display"});
    }
    int count(const std::vector<std::string>& sent, const std::string& event) {
        return static_cast<int>(std::count(sent.begin(), sent.end(), event));
    }
    // The bleed air of a running engine 2 through the open cross-bleed.
    void crossBleedFromEngine2() {
        systems.setCrossBleedSelector(2);
        systems.setEngineBleedSwitch(1, 1);
        setN2(1, 60.0);
        refresh();
    }
};

TEST_F(EngineStartersTest, SwitchesMoveByClicksAndStopAtTheirEnds) {
    struct Case {
        int x, y;
        std::uint32_t flags;
        int selector, master1, master2;
        std::vector<std::string> sent;
        bool click;
    };
    const Case cases[] = {
        {kSelectorUp, kSelectorY, kLeft, 2, 0, 0, {}, true},          // NORM -> IGN/START
        {kSelectorUp, kSelectorY, kLeft, 2, 0, 0, {}, false},         // at the end
        {kMaster1X, kOnY, kLeft, 2, 1, 0, {"65987 0"}, true},         // master 1 on
        {kMaster1X, kOnY, kRight, 2, 1, 0, {}, false},                // already on
        {kMaster2X, kOnY, kRight, 2, 1, 1, {"65992 0"}, true},
        {kMaster2X, kOffY, kLeft, 2, 1, 1, {}, false},                // off takes a right click only
        {kMaster2X, kOffY, kRight, 2, 1, 0, {"65992 0"}, true},
        {kSelectorDown, kSelectorY, kLeft, 1, 1, 0, {}, true},
    };
    for (const Case& c : cases) {
        settle();
        click(kStarters, c.x, c.y, c.flags);
        EXPECT_EQ(starters::getIgnitionSwitch(), c.selector) << c.x << "," << c.y;
        EXPECT_EQ(starters::getMasterSwitch(0), c.master1) << c.x << "," << c.y;
        EXPECT_EQ(starters::getMasterSwitch(1), c.master2) << c.x << "," << c.y;
        EXPECT_EQ(events(), c.sent) << c.x << "," << c.y << " (no bleed air: nothing starts)";
        EXPECT_EQ(clicks().size(), c.click ? 1u : 0u) << c.x << "," << c.y;
        EXPECT_EQ(named("LV_IgnitionSwitch"), c.selector);
        EXPECT_EQ(named("LV_LeftEngineStarter"), c.master1);
        EXPECT_EQ(named("LV_RightEngineStarter"), c.master2);
    }
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_EQ(frame(kStarters, 5322, 196, 40), 1 + 3);
    EXPECT_EQ(frame(kStarters, 5323, 50, 36), 1 + 2);
}

TEST_F(EngineStartersTest, AnEngineStartsOnBleedAirOneAtATime) {
    crossBleedFromEngine2();
    setN2(1, 0.0);   // engine 2 stopped first: no bleed air at all
    refresh();
    click(kStarters, kSelectorUp, kSelectorY);
    click(kStarters, kMaster1X, kOnY);
    settle();
    refresh();
    EXPECT_EQ(count(events(), "66300 0"), 0) << "no bleed air, no start";

    // Engine 2 turns with its bleed on and the cross-bleed open: engine 1's starter.
    setN2(1, 60.0);
    mark();
    refresh();
    EXPECT_GT(count(events(), "66300 0"), 0);
    EXPECT_EQ(starters::getEngineStartFlag(0), 1);
    EXPECT_EQ(object<SdPageSelector>(kSlotSdPageSelector).getCurrentPage(), 1) << "the ENG page";

    // The selector back to NORM stops the sequencing at once; the start flag stays.
    click(kStarters, kSelectorDown, kSelectorY);
    mark();
    refresh();
    EXPECT_EQ(count(events(), "66300 0"), 0);
    EXPECT_EQ(starters::getEngineStartFlag(0), 1);
    click(kStarters, kSelectorUp, kSelectorY);

    // Self-sustaining above 21 % N2: fuel and ignition, and the starter once more while it is engaged.
    setN2(0, 25.0);
    sim->tokens().setDouble(token::engine(token::kEngineStarter, 0), 1.0);
    mark();
    refresh();
    const std::vector<std::string> sent = events();
    EXPECT_EQ(count(sent, "65983 0"), 1);
    EXPECT_EQ(count(sent, "66300 0"), 1);
    EXPECT_EQ(starters::getEngineStartFlag(0), 0);
}

TEST_F(EngineStartersTest, TheSecondEngineWaitsForTheFirstToFinish) {
    crossBleedFromEngine2();
    setN2(1, 0.0);
    sim->tokens().setDouble(token::engine(token::kEngineCombustion, 0), 1.0);   // engine 1 burning would give the air, engine 1 is starting
    starters::setIgnitionSwitch(2);
    starters::setEngineStartFlag(0, 1);
    starters::setMaster(1, 1);
    // Engine 1 turns and gives the bleed air engine 2 needs, but is still starting.
    setN2(0, 35.0);
    systems.setEngineBleedSwitch(0, 1);
    mark();
    refresh();
    EXPECT_EQ(count(events(), "66301 0"), 0) << "engine 2 waits";
    starters::setEngineStartFlag(0, 0);
    mark();
    refresh();
    EXPECT_GT(count(events(), "66301 0"), 0) << "then it starts";

    // The named variables reach the switches; the selector moves one step a call.
    sim->named().setByName("LV_IgnitionSwitch", 0);
    refresh();
    EXPECT_EQ(starters::getIgnitionSwitch(), 1);
    refresh();
    EXPECT_EQ(starters::getIgnitionSwitch(), 0);
    for (double v : {3.0, -1.0, 1e20}) {
        sim->named().setByName("LV_IgnitionSwitch", v);
        sim->named().setByName("LV_LeftEngineStarter", v);
        refresh();
        EXPECT_EQ(starters::getIgnitionSwitch(), 0) << v;
    }
}

TEST_F(EngineStartersTest, ColdAndDarkAtTheGateTurnsTheMastersOff) {
    starters::setMaster(0, 1);
    starters::setMaster(1, 1);
    refresh();
    dispatchCommand(91);   // cold and dark: parked with the brake set
    EXPECT_EQ(starters::getMasterSwitch(0), 0);
    EXPECT_EQ(starters::getMasterSwitch(1), 0);
    EXPECT_EQ(named("LV_LeftEngineStarter"), 0.0);
}

class EngineStartersLoadTest : public SpineTest {};

TEST_F(EngineStartersLoadTest, RunningEnginesFindTheirMastersOnAtTheFirstFrame) {
    start({"System", "Engine Starters"});
    sim->tokens().setDouble(token::engine(token::kEngineCombustion, 1), 1.0);   // engine 2 burning before the first frame
    sim->runFrames(2);
    EXPECT_EQ(starters::getMasterSwitch(0), 0);
    EXPECT_EQ(starters::getMasterSwitch(1), 1);
    EXPECT_EQ(sim->named().getByName("LV_RightEngineStarter"), 1.0);
}

}  // namespace
