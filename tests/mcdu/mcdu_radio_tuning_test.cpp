// The RADIO NAV page's tuning state, as the autotunes and the radio panels set it.
#include "tests/mcdu/mcdu_fixture.h"

namespace {

// Kind 1 is one of the two values that legKindOfNavItem turns into a VOR.
NavItem station(std::u16string_view ident, std::u16string_view frequency) {
    NavItem item;
    copyWideField(item.ident, ident);
    copyWideField(item.frequency, frequency);
    item.kind = 1;
    return item;
}

class McduTuningTest : public McduTest {
protected:
    // The texts carry their slash: it follows the name for VOR1 and the ILS and precedes it for
    // VOR2, as in FFM/ and /TAU.
    std::u16string vor1() const { return std::u16string(mcdu->stationText(McduDisplay::kVor1)); }
    std::u16string vor2() const { return std::u16string(mcdu->stationText(McduDisplay::kVor2)); }
    std::u16string ils() const { return std::u16string(mcdu->stationText(McduDisplay::kIls)); }
};

// Mode 0 is automatic and 2 is tuned from a panel. An autotune also stores its station in the
// FMGC, and each VOR is refused on its own: VOR2 keeps TAU while VOR1 still changes.
TEST_F(McduTuningTest, TheVorAutotuneShowsItsStationsWhileTheyAreAutomatic) {
    mcdu->autotuneVor1(station(u"FFM", u"114.20"), -1);
    mcdu->autotuneVor2(station(u"TAU", u"116.70"), 250);
    EXPECT_EQ(vor1(), u"FFM/");
    EXPECT_EQ(vor2(), u"/TAU");
    EXPECT_EQ(std::u16string(wideFieldView(fmgc->getVor1Station()->ident)), u"FFM");
    EXPECT_EQ(mcdu->vor1TuningMode(), 0);
    EXPECT_EQ(mcdu->vor2TuningMode(), 0);

    mcdu->setVor2TunedByRmp();
    EXPECT_EQ(mcdu->vor2TuningMode(), 2);
    mcdu->autotuneVor2(station(u"CHA", u"108.40"), -1);
    EXPECT_EQ(vor2(), u"/TAU") << "a station tuned from a panel stays";
    mcdu->autotuneVor1(station(u"RID", u"112.55"), -1);
    EXPECT_EQ(vor1(), u"RID/") << "VOR1 is still automatic";
}

// The ILS and VOR1 displace each other. After an ILS autotune VOR1 shows dashes and refuses
// stations although its mode is still 0, so the mode alone does not tell whether it can be tuned.
// resumeVorAutotune lifts this and empties the ILS text.
TEST_F(McduTuningTest, TheIlsAutotuneTakesReceiverOneUntilResumed) {
    mcdu->autotuneIls(u"IFNE", "110.700", 250);
    EXPECT_EQ(ils(), u"IFNE/");
    EXPECT_EQ(vor1(), u"- - -/");
    EXPECT_EQ(mcdu->vor1TuningMode(), 0) << "the ILS is automatic";
    mcdu->autotuneVor1(station(u"FFM", u"114.20"), -1);
    EXPECT_EQ(vor1(), u"- - -/") << "VOR1 is no longer automatic";
    mcdu->resumeVorAutotune();
    mcdu->autotuneVor1(station(u"FFM", u"114.20"), -1);
    EXPECT_EQ(vor1(), u"FFM/");
    EXPECT_EQ(ils(), u"");
}

TEST_F(McduTuningTest, PanelTakeoversMarkTheirStations) {
    mcdu->autotuneVor1(station(u"FFM", u"114.20"), -1);
    mcdu->setIlsTunedByRmp();
    EXPECT_EQ(vor1(), u"- - -/");
    // The later takeover wins: VOR1 now has the receiver and the ILS gets the dashes. With VOR1 in
    // mode 2, the ILS autotune that follows changes nothing.
    mcdu->setVor1TunedByRmp();
    EXPECT_EQ(mcdu->vor1TuningMode(), 2);
    EXPECT_EQ(ils(), u"- - -/");
    mcdu->autotuneIls(u"IFNE", "110.700", -1);
    EXPECT_EQ(ils(), u"- - -/") << "after the first autotune only an automatic VOR1 is retuned";
    mcdu->initMcduPages();
    EXPECT_EQ(mcdu->vor1TuningMode(), 0) << "new pages tune automatically again";
}

}  // namespace
