// The EFIS control panel through the host's mouse areas, key commands and
// named variables: knobs and selectors with their ends, the five exclusive
// filter buttons with the map reload, the slots the ND reads.
#include <limits>
#include <memory>

#include "fm/nav_map_cache.h"
#include "frame/wiring/key_commands.h"
#include "panels/efis_control_panel.h"
#include "tests/panels/panels_fixture.h"

namespace {

using namespace panels_test;
constexpr const char* kEfis = "EFIS Control Panel";

class EfisControlPanelTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({kEfis});
    }
    void TearDown() override {
        if (module) sharedData().setPointer<NavMapCache>(kSlotNavMapCache, module);
        PanelsTest::TearDown();
    }
    NavMapCache& cache() { return object<NavMapCache>(kSlotNavMapCache); }
    // A map cache of the test's own with no reload asked for yet (no database
    // here would ever take one up), so the next request shows.
    void clearReload() {
        if (!module) module = sharedData().getPointer<NavMapCache>(kSlotNavMapCache);
        fresh = std::make_unique<NavMapCache>();
        sharedData().setPointer<NavMapCache>(kSlotNavMapCache, fresh.get());
        settle();
    }
    NavMapCache* module = nullptr;
    std::unique_ptr<NavMapCache> fresh;
    std::vector<int> filters() {
        std::vector<int> out;
        for (int s = kSlotEfisConstraint; s <= kSlotEfisAirport; ++s) out.push_back(sharedData().getInt(s));
        return out;
    }
};

constexpr int kCstrX = 99 + 10, kWptX = 145 + 10, kArptX = 283 + 10, kButtonY = 20;

TEST_F(EfisControlPanelTest, FilterButtonsAreExclusiveAndReloadTheMapButConstraints) {
    struct Case {
        int x;                    // the button clicked
        std::vector<int> before;  // CSTR, WPT, VOR.D, NDB, ARPT
        std::vector<int> after;
        bool reload;
    };
    const Case cases[] = {
        {kWptX, {0, 0, 0, 0, 1}, {0, 1, 0, 0, 0}, true},    // WPT while ARPT is on: only WPT, reloaded
        {kWptX, {0, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, false},   // WPT again: all off, no reload
        {kCstrX, {0, 0, 0, 1, 0}, {1, 0, 0, 0, 0}, false},  // CSTR comes from the plan: no reload
        {kArptX, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) sharedData().setInt(kSlotEfisConstraint + i, c.before[i]);
        clearReload();
        ASSERT_TRUE(click(kEfis, c.x, kButtonY));
        EXPECT_EQ(filters(), c.after) << c.x;
        EXPECT_EQ(cache().isReloadRequested(), c.reload) << c.x;
        EXPECT_EQ(clicks(), std::vector<std::string>{kButton});
        // The button's light: lit by day is frame 1 with the bright flag.
        const int lit = c.after[(c.x - 99) / 46];
        ElementHeader* e = element(kEfis, 5205 + (c.x - 99) / 46, 99 + (c.x - 99) / 46 * 46, 8);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->callback(e), lit);
        EXPECT_EQ((e->imageFlags & platform::gauge::kImageBright) != 0, lit == 1);
    }
}

TEST_F(EfisControlPanelTest, KnobsAndSelectorsStepToTheirEndsAndPublishTheirPositions) {
    struct Case {
        int x, y;
        int (*get)();
        int from, to;
        const char* variable;
        bool clicks;
    };
    const Case cases[] = {
        {380, 60, getEfisRange, 4, 5, "LV_EfisRange", true},    // 160 -> 320 NM
        {380, 60, getEfisRange, 5, 5, "LV_EfisRange", false},   // at 320 NM: nothing, no click
        {20, 60, getEfisMode, 1, 0, "LV_EfisMode", true},
        {20, 60, getEfisMode, 0, 0, "LV_EfisMode", false},
        {70, 60, getEfisMode, 3, 4, "LV_EfisMode", true},
        {160, 80, getEfisLeftNav, 1, 2, "LV_EfisLeftNav", true},   // OFF -> VOR
        {120, 80, getEfisLeftNav, 0, 0, "LV_EfisLeftNav", false},
        {260, 80, getEfisRightNav, 1, 0, "LV_EfisRightNav", true},  // OFF -> ADF
    };
    for (const Case& c : cases) {
        setEfisMode(c.get == getEfisMode ? c.from : 0);
        setEfisRange(c.get == getEfisRange ? c.from : 0);
        setEfisLeftNav(c.get == getEfisLeftNav ? c.from : 1);
        setEfisRightNav(c.get == getEfisRightNav ? c.from : 1);
        sim->named().setByName(c.variable, c.from);
        settle();
        ASSERT_TRUE(click(kEfis, c.x, c.y));
        EXPECT_EQ(c.get(), c.to) << c.variable << " from " << c.from;
        EXPECT_EQ(clicks().size(), c.clicks ? 1u : 0u) << c.variable << " from " << c.from;
        EXPECT_EQ(named(c.variable), c.to);
    }
    // The range in NM for the ND, and the knob's night frame.
    setEfisRange(4);
    ASSERT_TRUE(click(kEfis, 380, 60));
    EXPECT_EQ(sharedData().getFloat(kSlotNdRange), 320.0f);
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_EQ(frame(kEfis, 5203, 336, 28), 5 + 6);
    EXPECT_EQ(frame(kEfis, 5204, 250, 50), 0 + 3) << "right selector on ADF at night";
    EXPECT_EQ(sharedData().getInt(kSlotRightNavaidAdf), 1);
}

TEST_F(EfisControlPanelTest, KeyCommandsAndNamedVariablesSetPositionsWithinTheirRanges) {
    // Key command 72: the left selector on VOR.
    setEfisLeftNav(0);
    dispatchCommand(72);
    EXPECT_EQ(getEfisLeftNav(), 2);
    EXPECT_EQ(sharedData().getInt(kSlotLeftNavaidVor), 1);
    EXPECT_EQ(sharedData().getInt(kSlotLeftNavaidAdf), 0);
    EXPECT_EQ(named("LV_EfisLeftNav"), 2.0);

    // "LV_EfisRange" 3 from outside: 80 NM and a map reload.
    clearReload();
    sim->named().setByName("LV_EfisRange", 3);
    sim->runFrames(1);
    EXPECT_EQ(getEfisRange(), 3);
    EXPECT_EQ(sharedData().getFloat(kSlotNdRange), 80.0f);
    EXPECT_EQ(clicks(), std::vector<std::string>{kRotary});

    // Values the selectors lack change nothing.
    for (double v : {6.0, -1.0, 1e12, std::numeric_limits<double>::quiet_NaN()}) {
        sim->named().setByName("LV_EfisRange", v);
        sim->named().setByName("LV_EfisMode", v);
        sim->runFrames(1);
        EXPECT_EQ(getEfisRange(), 3) << v;
        EXPECT_EQ(sharedData().getFloat(kSlotNdRange), 80.0f) << v;
        const double arg = v;
        dispatchCommand(95, &arg);
        EXPECT_EQ(getEfisRange(), 3) << v;
    }
    setEfisRange(9);
    EXPECT_EQ(getEfisRange(), 3) << "the restore's setter refuses an index the knob lacks";
}

}  // namespace
