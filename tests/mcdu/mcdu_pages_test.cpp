// The page table and the page keys.
#include "hardware/ehid_client.h"
#include "platform/gauge/host_tokens.h"
#include "systems/switch_toggle_sync.h"
#include "tests/mcdu/mcdu_fixture.h"

namespace token = platform::gauge::token;

namespace {

// Adds a flight plan and the ground state, which many of the page keys depend on. Both are set
// directly, without going through the pages.
class McduPagesTest : public McduTest {
protected:
    // A fresh plan: origin, discontinuity, destination, end.
    void makeFreshPlan() {
        // This gives four legs, numbered from 0: origin, discontinuity, destination, end. The leg
        // counts and scroll offsets expected below build on that layout.
        fmgc->getActiveFlightPlan()->createNew(u"EDDF", 1, GeoPosition{50.03, 8.57, 364}, u"LFPG", 2,
                                               GeoPosition{49.01, 2.55, 392});
    }
    void setOnGround(bool ground) {
        // Each token change in this file is followed by refresh() before a key is pressed.
        tokens().setDouble(token::kOnGround, ground ? 1.0 : 0.0);
        refresh();
    }
};

// The FMGC's entries go with a loss of power, not while the screen waits for
// its first power-up; A/C STATUS shows either way.
TEST_F(McduPagesTest, OnlyALossOfPowerWipesTheFmgcEntries) {
    // The slot holds a plain pointer to this local object, so it has to be emptied at the end of
    // the test, before the object goes out of scope.
    SwitchToggleSync sync;
    sharedData().setPointer(kSlotSwitchToggleSync, &sync);
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) mcdu->stepPowerFade();
    };
    makeFreshPlan();
    fmgc->zfw = 60.0;
    // Three rounds of 30 fade steps: never powered, powered, and power lost. Only the last one
    // comes after power was present, so only there may the weight return to -1 and the plan lose
    // its legs.
    steps(30);
    EXPECT_EQ(fmgc->zfw, 60.0) << "not yet powered";
    EXPECT_GT(fmgc->getActiveFlightPlan()->getLegCount(), 0);
    EXPECT_EQ(mcdu->currentPage(), 2);
    warnings->setExternalPowerSwitch(1);
    steps(30);
    EXPECT_EQ(fmgc->zfw, 60.0) << "powered";
    warnings->setExternalPowerSwitch(0);
    steps(30);
    EXPECT_EQ(fmgc->zfw, -1.0) << "power lost";
    EXPECT_EQ(fmgc->getActiveFlightPlan()->getLegCount(), 0);
    EXPECT_EQ(mcdu->currentPage(), 2);
    sharedData().setPointer<SwitchToggleSync>(kSlotSwitchToggleSync, nullptr);
}

TEST_F(McduPagesTest, PerfFollowsTheFlightPhase) {
    const struct {
        int phase;
        int page;
    } cases[] = {{0, kPageAircraftStatus}, {1, kPagePerfTakeOff}, {2, kPagePerfTakeOff}, {3, kPagePerfClimb},
                 {4, kPagePerfCruise},     {5, kPagePerfDescent}, {6, kPagePerfApproach}, {7, kPagePerfGoAround},
                 {8, kPagePerfTakeOff}};
    for (const auto& c : cases) {
        // Every case starts from A/C STATUS, so in phase 0 the key leaves that page as it is.
        mcdu->setCurrentPage(kPageAircraftStatus);
        fmgc->fmsFlightPhase = c.phase;
        mcdu->pressPerfKey();
        EXPECT_EQ(mcdu->currentPage(), c.page) << "phase " << c.phase;
    }
    // The last case left phase 8, and pressing PERF there also moved the phase to 1. The loop sets
    // the phase anew each round, so only this final change can be seen here.
    EXPECT_EQ(fmgc->getFmsFlightPhase(), 1) << "PERF after the flight starts the next preflight";
}

// A refusal shows as the page staying on MCDU MENU. The key works in phases 0 and 2, stops at 3,
// and works again once the flight has reached phase 8.
TEST_F(McduPagesTest, InitOnlyBeforeTakeOff) {
    const struct {
        int phase;
        int page;
    } cases[] = {{0, kPageInitA}, {2, kPageInitA}, {3, kPageMcduMenu}, {4, kPageMcduMenu}, {8, kPageInitA}};
    for (const auto& c : cases) {
        mcdu->setCurrentPage(kPageMcduMenu);
        fmgc->fmsFlightPhase = c.phase;
        mcdu->pressInitKey();
        EXPECT_EQ(mcdu->currentPage(), c.page) << "phase " << c.phase;
    }
}

// Both conditions are tested one at a time: four legs on the ground, four in the air, then three
// in the air.
TEST_F(McduPagesTest, DirNeedsFlightAndMoreThanThreeLegs) {
    makeFreshPlan();
    ASSERT_EQ(fmgc->getActivePlanLegCount(), 4);
    setOnGround(true);
    mcdu->pressDirKey();
    EXPECT_EQ(mcdu->currentPage(), kPageMcduMenu) << "on the ground";
    setOnGround(false);
    mcdu->pressDirKey();
    EXPECT_EQ(mcdu->currentPage(), kPageDirectTo);
    mcdu->setCurrentPage(kPageMcduMenu);
    // Removes the discontinuity and leaves origin, destination and end. The aircraft is still
    // airborne, so the leg count alone refuses the key.
    fmgc->getActiveFlightPlan()->deleteLeg(1);
    mcdu->pressDirKey();
    EXPECT_EQ(mcdu->currentPage(), kPageMcduMenu) << "three legs";
}

TEST_F(McduPagesTest, AirportOnAFreshPlanShowsTheDepartureOnBothViews) {
    mcdu->pressAirportKey();
    EXPECT_EQ(mcdu->currentPage(), kPageMcduMenu) << "no legs, nothing happens";
    makeFreshPlan();
    // Both presses expect the same offset: the second may not move on to the destination.
    for (int press = 0; press < 2; ++press) {
        mcdu->pressAirportKey();
        EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan);
        EXPECT_EQ(mcdu->page(kPageFlightPlan).scrollOffset, fmgc->getActiveFlightPlan()->getDepartureIndex());
    }
}

TEST_F(McduPagesTest, NextPageWalksSubPagesAndInitPages) {
    tokens().setDouble(token::engine(token::kEngineN1, 0), 20.0);   // engine 1 turning
    refresh();
    // The page key goes by these flags, not by the token, so they are worked out again after each
    // change of N1; otherwise the key would see the engine state from before.
    warnings->updateEngineRunFlags();
    mcdu->setCurrentPage(kPageInitA);
    mcdu->pressNextPageKey();
    EXPECT_EQ(mcdu->currentPage(), kPageInitA) << "an engine running keeps INIT A";
    tokens().setDouble(token::engine(token::kEngineN1, 0), 0.0);
    refresh();
    warnings->updateEngineRunFlags();
    mcdu->pressNextPageKey();
    EXPECT_EQ(mcdu->currentPage(), kPageInitB) << "all engines stopped";
    // The engine turns again before INIT B is left, which shows that the engine check guards only
    // the way in.
    tokens().setDouble(token::engine(token::kEngineN1, 0), 20.0);
    refresh();
    warnings->updateEngineRunFlags();
    mcdu->pressNextPageKey();
    EXPECT_EQ(mcdu->currentPage(), kPageInitA) << "INIT B always returns";

    mcdu->setCurrentPage(kPageRouteSelection);
    mcdu->pressNextPageKey();
    EXPECT_EQ(mcdu->currentPage(), kPageRouteSelection) << "an empty route list does nothing";

    McduPage& menu = mcdu->page(kPageMcduMenu);
    // With three sub-pages the index goes 0, 1, 2 and back to 0, while the page itself stays the
    // same.
    menu.subPageCount = 3;
    mcdu->setCurrentPage(kPageMcduMenu);
    for (int expected : {1, 2, 0}) {
        mcdu->pressNextPageKey();
        EXPECT_EQ(menu.subPageIndex, expected);
    }
}

TEST_F(McduPagesTest, InitASlewMovesTheSelectedCoordinate) {
    mcdu->setCurrentPage(kPageInitA);
    McduPage& initA = mcdu->page(kPageInitA);
    mcdu->setInitialPosition(48.0, -11.0);
    mcdu->pressUpArrow();
    EXPECT_EQ(mcdu->initialLatitude(), 48.0) << "neither selected";
    EXPECT_EQ(initA.entered[8], 1) << "ALIGN IRS is offered again";

    initA.entered[3] = initA.entered[9] = 1;   // both shown
    mcdu->selectLatitudeSlew(3);
    mcdu->pressUpArrow();
    EXPECT_DOUBLE_EQ(mcdu->initialLatitude(), 48.0 + 0.001666);
    mcdu->pressDownArrow();
    EXPECT_DOUBLE_EQ(mcdu->initialLatitude(), 48.0 + 0.001666 - 0.00166666) << "down steps by another value";

    // Selecting the longitude takes the selection from the latitude; only one arrow is shown at a
    // time.
    mcdu->selectLongitudeSlew(9);
    EXPECT_EQ(initA.labelArrows[3], 0);
    EXPECT_EQ(initA.labelArrows[9], 1);
    // The direction follows the sign: up increases the distance from zero, so -11.0 becomes
    // -11.001666 and not -10.998334.
    mcdu->pressUpArrow();
    EXPECT_DOUBLE_EQ(mcdu->initialLongitude(), -11.0 - 0.001666) << "away from zero";
    mcdu->pressDownArrow();
    EXPECT_DOUBLE_EQ(mcdu->initialLongitude(), -11.0 - 0.001666 + 0.00166666) << "towards zero";
}

TEST_F(McduPagesTest, FlightPlanArrowsSkipLegsTheListDoesNotShow) {
    makeFreshPlan();
    FlightPlan* plan = fmgc->getActiveFlightPlan();
    FlightPlanLeg virtualLeg{};
    virtualLeg.Type = kLegVirtual;
    // Both go in at index 1, which pushes the discontinuity from 1 to 3.
    plan->insertLeg(1, &virtualLeg);
    plan->insertLeg(1, &virtualLeg);   // 0 origin, 1-2 virtual, 3 discontinuity, 4 destination, 5 end
    mcdu->setCurrentPage(kPageFlightPlan);
    McduPage& fpln = mcdu->page(kPageFlightPlan);
    mcdu->pressUpArrow();
    EXPECT_EQ(fpln.scrollOffset, 0) << "no scrolling without the up flag";
    // Until now the arrow was refused for want of a flag. With it, one press goes from 0 straight
    // to 3, past both virtual legs, and the down arrow makes the same jump back.
    fpln.scrollFlags = 3;
    mcdu->pressUpArrow();
    EXPECT_EQ(fpln.scrollOffset, 3);
    mcdu->pressDownArrow();
    EXPECT_EQ(fpln.scrollOffset, 0);
    mcdu->pressDownArrow();
    EXPECT_EQ(fpln.scrollOffset, 0) << "not below the first leg";
    // Ten presses are more than the six legs need, so the offset must come to rest at 5.
    for (int i = 0; i < 10; ++i) mcdu->pressUpArrow();
    EXPECT_EQ(fpln.scrollOffset, plan->getLegCount() - 1) << "stops at the last leg";
}

// The prompt opens PROG in phase 4 without a plan, F-PLN once there is one, and INIT A in phase 1
// although the plan still exists. The first call goes straight to selectFmgc; the others press L1
// and so test the menu's handler as well.
TEST_F(McduPagesTest, FmgcPromptAndReturnPages) {
    fmgc->fmsFlightPhase = 4;
    mcdu->selectFmgc(0);
    EXPECT_EQ(mcdu->currentPage(), kPageProgress) << "no plan: PROG";
    mcdu->setCurrentPage(kPageMcduMenu);
    makeFreshPlan();
    mcdu->dispatchLineSelectKey(0);
    EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan);
    mcdu->setCurrentPage(kPageMcduMenu);
    fmgc->fmsFlightPhase = 1;
    mcdu->dispatchLineSelectKey(0);
    EXPECT_EQ(mcdu->currentPage(), kPageInitA);

    mcdu->setCurrentPage(kPageDuplicateNames);
    mcdu->dispatchLineSelectKey(5);
    EXPECT_EQ(mcdu->currentPage(), kPageDuplicateNames) << "no calling page yet";
    showScreen();
    mcdu->setCurrentPage(kPageInitA);
    // Setting the page is not enough: the calling page is noted when it is drawn. Without this
    // frame the return key would again have nowhere to go.
    drawFrame();   // drawing INIT A makes it the calling page
    mcdu->setCurrentPage(kPageDuplicateNames);
    mcdu->dispatchLineSelectKey(5);
    EXPECT_EQ(mcdu->currentPage(), kPageInitA);
    // Returning uses up the calling page, so it cannot be returned to a second time by mistake.
    EXPECT_EQ(mcdu->returnPage(), 0);
}

TEST_F(McduPagesTest, InitPagesRewritesTheStaticContent) {
    McduPage& initA = mcdu->page(kPageInitA);
    // The lines from here spoil content that initMcduPages has to write again: field text, the
    // entered flag, a handler and the menu's page message, which a zero in its first place
    // empties.
    copyWideField(initA.data[0], u"EDDFLFPG");
    initA.entered[0] = 1;
    initA.handlers[0] = nullptr;
    mcdu->page(kPageMcduMenu).pageMessage[0] = 0;
    type(u"KEEP");
    mcdu->pressClr(0);
    // Neither the menu nor A/C STATUS, so it would be noticed if the set-up chose a page of its
    // own. The two resets at the end do choose one.
    mcdu->setCurrentPage(kPageDataIndex);
    mcdu->initMcduPages();
    EXPECT_EQ(field(kPageInitA, 0), u"XXXXXXXX");
    EXPECT_EQ(initA.entered[0], 0);
    EXPECT_EQ(initA.mandatory[0], 1);
    EXPECT_EQ(std::u16string(wideFieldView(mcdu->page(kPageMcduMenu).pageMessage)), u"SELECT DESIRED SYSTEM");
    EXPECT_EQ(field(kPageAircraftStatus, 3), u"3508");
    EXPECT_EQ(mcdu->currentPage(), kPageDataIndex) << "the caller sets the page";
    // The missing P was taken by the CLR above, not by the set-up.
    EXPECT_EQ(scratchpad(), u"KEE") << "the scratchpad text survives";

    mcdu->resetPagesForNewFlight();
    EXPECT_EQ(mcdu->currentPage(), kPageMcduMenu);
    mcdu->resetPagesToStatus();
    EXPECT_EQ(mcdu->currentPage(), kPageAircraftStatus);
}

TEST_F(McduPagesTest, DiscontinuityTemplateAndNavItemKinds) {
    FlightPlanLeg a = mcdu->takeDiscontinuityLeg();
    FlightPlanLeg b = mcdu->takeDiscontinuityLeg();
    EXPECT_EQ(a.Type, kLegDiscontinuity);
    EXPECT_EQ(a.ID, kNoDatabaseId);
    EXPECT_EQ(std::u16string(wideFieldView(a.Name)), u"F-PLN DISCONTINUITY");
    EXPECT_NE(a.Uid, b.Uid) << "each one a fresh id";
    EXPECT_LT(b.Uid, 500);
    // 1 and 2 are both a VOR but 3 is unknown, so the value is matched as a whole and not bit by
    // bit.
    const int kinds[][2] = {{1, kLegVor}, {2, kLegVor}, {4, kLegNdb}, {16, kLegIntersection}, {3, kLegUnknown}, {0, 0}};
    for (const auto& k : kinds) EXPECT_EQ(McduDisplay::legKindOfNavItem(k[0]), k[1]) << k[0];
}

// The client keeps a plain pointer to the display. A display being deleted must find the client
// through its slot and clear that pointer, or the client would go on using freed memory.
TEST_F(McduPagesTest, TheHardwareClientForgetsADeletedDisplay) {
    EhidClient ehid(0);
    sharedData().setPointer(kSlotEhidClient, &ehid);
    ehid.setMcduDisplay(mcdu.get());
    mcdu.reset();
    EXPECT_EQ(ehid.getMcduDisplay(), nullptr);
    auto other = std::make_unique<McduDisplay>();
    ehid.setMcduDisplay(other.get());
    McduDisplay third;
    EXPECT_EQ(ehid.getMcduDisplay(), other.get()) << "only the registered display unregisters";
    // Emptied while the client still exists. The two displays here are destroyed after this line
    // and then find no client in the slot.
    sharedData().setPointer<EhidClient>(kSlotEhidClient, nullptr);
}

}  // namespace
