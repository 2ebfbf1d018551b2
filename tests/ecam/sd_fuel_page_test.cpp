// The FUEL page: tank quantities against their thresholds in pounds, shown in
// the display's unit; the pumps' low, on and off symbols; the valves.
#include "platform/gauge/host_blocks.h"
#include "tests/ecam/sd_page_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;
namespace token = platform::gauge::token;

// Checks the FUEL page's numbers, colours and symbols by feeding tank contents, pump switches and
// valve positions and then reading the last recorded frame. Tanks are full and fuel weighs one
// pound per gallon, so the capacities given to setPounds() are the pounds the page sees. Most
// lookups go by layout position: at() for texts and lineCount() for the strokes that tell one
// symbol from another. After show() a changed input or unit needs a further frame() before it can
// be read.
class SdFuelPageTest : public SdPageTest {
protected:
    void SetUp() override {
        SdPageTest::SetUp();
        setToken(token::kFuelWeightPerGallon, 1);
        for (int level : {token::kTankLeftMainLevel, token::kTankRightMainLevel, token::kTankCenterLevel,
                          token::kTankLeftAuxLevel, token::kTankRightAuxLevel})
            setToken(level, platform::gauge::token::kTankLevelFull);
        setPounds(5000, 5000, 5000);
    }
    // Full tanks of these capacities, at one pound per gallon.
    void setPounds(double leftMain, double centre, double rightMain, double aux = 0) {
        // Leaving out the last argument empties both outer tanks again, which the zero expected at
        // (888, 660) depends on.
        setToken(token::kTankLeftMainCapacity, leftMain);
        setToken(token::kTankCenterCapacity, centre);
        setToken(token::kTankRightMainCapacity, rightMain);
        setToken(token::kTankLeftAuxCapacity, aux);
        setToken(token::kTankRightAuxCapacity, aux);
    }
    gfx::DrawRecord at(LayoutPoint p) const {
        // A missing or doubled text fails here, yet the caller still gets a record and can go on
        // to its other checks.
        const auto found = texts().near({p.x, p.y}, 0.01);
        EXPECT_EQ(found.size(), 1u) << p.x << "," << p.y;
        return found.empty() ? gfx::DrawRecord{} : found[0];
    }
};

TEST_F(SdFuelPageTest, TankQuantitiesAreColouredByTheirThresholdInPounds) {
    struct Case {
        double leftMain, centre;
        int units;
        const char16_t *leftText, *centreText;
        int leftBrush, centreBrush;
    };
    // Kilograms are cut, not rounded: 1600 lb is about 725.7 and shows 725. The centre tank shows
    // 9 for both 20 and 21 lb but changes colour, which proves the comparison is made before the
    // conversion.
    const Case cases[] = {
        {1600, 20, 0, u"1600", u"20", kSdPenOrange, kSdPenOrange},
        {1601, 21, 0, u"1601", u"21", kSdPenGreen, kSdPenGreen},
        {1601, 21, 1, u"726", u"9", kSdPenGreen, kSdPenGreen},   // the thresholds stay in pounds
        {1600, 20, 1, u"725", u"9", kSdPenOrange, kSdPenOrange},
    };
    show(kSdPageFuel);
    EXPECT_TRUE(shows(u"FUEL"));
    for (const Case& c : cases) {
        display->onUnitChange(c.units);
        // The right main tank gets the left one's amount, so one expected brush serves both.
        setPounds(c.leftMain, c.centre, c.leftMain);
        frame();
        const gfx::DrawRecord left = at({292, 670}), centre = at({500, 670}), right = at({708, 670});
        EXPECT_EQ(left.text.text, c.leftText) << c.leftMain;
        EXPECT_EQ(left.brush.tag, c.leftBrush) << c.leftMain;
        EXPECT_EQ(right.brush.tag, c.leftBrush);
        EXPECT_EQ(centre.text.text, c.centreText) << c.centre;
        EXPECT_EQ(centre.brush.tag, c.centreBrush) << c.centre;
        // The outer tanks are always green, even empty.
        EXPECT_EQ(at({112, 660}).brush.tag, kSdPenGreen);
        EXPECT_EQ(at({888, 660}).text.text, u"0");
        EXPECT_TRUE(shows(c.units ? u"KG" : u"LB"));
    }
}

TEST_F(SdFuelPageTest, APumpOfATankBelow22PoundsShowsLowWhateverItsSwitch) {
    struct Case {
        double centre;
        int centrePump1;
        const char* shape;   // "low", "on", "off"
    };
    // Below 22 the switch makes no difference; at exactly 22 it decides between on and off.
    const Case cases[] = {{21.9, 1, "low"}, {21.9, 0, "low"}, {22, 1, "on"}, {22, 0, "off"}};
    show(kSdPageFuel);
    // Centre pump 1 at (445, 520): its box is (410, 545, 70, 70).
    for (const Case& c : cases) {
        setPounds(5000, c.centre, 5000);
        fuel.setCenterPump1(c.centrePump1);
        frame();
        const std::string shape = c.shape;
        // Only the off symbol has an amber box; low and on share the green one, so their inner
        // stroke must tell them apart.
        const int penTag = shape == "off" ? kSdPenOrange : kSdPenGreen;
        // Low is a bar over the box's full width, 410 to 480, on is a vertical line through it,
        // and off is a shorter amber bar from 425 to 465. Checking all three also shows that no
        // second symbol is drawn.
        EXPECT_EQ(lineCount({410, 580}, {480, 580}, kSdPenGreen), shape == "low" ? 1 : 0) << c.centre;
        EXPECT_EQ(lineCount({445, 520}, {445, 615}, kSdPenGreen), shape == "on" ? 1 : 0) << c.centre;
        EXPECT_EQ(lineCount({425, 580}, {465, 580}, kSdPenOrange), shape == "off" ? 1 : 0) << c.centre;
        EXPECT_EQ(lastFrame().find(RecordOp::rect).withPenTag(penTag).near({410, 545}, 0.01).size(), 1u);
    }
}

TEST_F(SdFuelPageTest, ValvesLieAlongTheirLineWhenOpen) {
    struct Case {
        double crossfeed, fuelValve1;
    };
    show(kSdPageFuel);
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        setToken(token::kCrossfeed, c.crossfeed);
        setToken(token::engine(token::kEngineFuelValve, 0), c.fuelValve1);
        frame();
        const bool open = c.crossfeed != 0;
        // The strokes reach 35 either side of the valve's centre, here (500, 345), so only the
        // orientation differs between open and closed. Testing both directions catches a valve
        // drawn twice.
        EXPECT_EQ(lineCount({465, 345}, {535, 345}, kSdPenGreen), open ? 1 : 0) << "crossfeed open: horizontal";
        EXPECT_EQ(lineCount({500, 310}, {500, 380}, kSdPenGreen), open ? 0 : 1);
        EXPECT_EQ(lineCount({210, 210}, {210, 280}, kSdPenGreen), open ? 1 : 0) << "engine 1 open: vertical";
        EXPECT_EQ(lineCount({175, 245}, {245, 245}, kSdPenGreen), open ? 0 : 1);
        EXPECT_EQ(lineCount({295, 290}, {365, 290}, kSdPenGreen), 1) << "no APU: its valve closed";
    }
}

TEST_F(SdFuelPageTest, FuelUsedAndOnBoardFollowTheUnits) {
    // One engine has a number and the other NaN, so the placeholder must come per engine and not
    // blank both readings.
    sd().fuelUsed[0] = 1000;
    sd().fuelUsed[1] = std::nan("");
    show(kSdPageFuel);
    EXPECT_EQ(at({210, 155}).text.text, u"1000");
    EXPECT_EQ(at({790, 155}).text.text, u"XX");
    // Three tanks of 5000 lb with empty outer ones add up to 15000.
    EXPECT_EQ(at({500, 223}).text.text, u"15000");
    display->onUnitChange(1);
    frame();
    // 1000 lb is about 453.6 kg, again cut to the whole number.
    EXPECT_EQ(at({210, 155}).text.text, u"453");
    // Fuel on board comes from the host in kilograms already.
    const std::string kg = std::to_string(static_cast<int>(SimVars::getTotalFuelKg()));
    EXPECT_EQ(at({500, 223}).text.text, std::u16string(kg.begin(), kg.end()));
}

}  // namespace
