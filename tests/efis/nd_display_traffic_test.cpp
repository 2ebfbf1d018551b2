// Traffic on the aircraft's navigation display: the symbol by distance, the
// relative altitude and its side, the arrows, the traffic call above 900 ft
// radio height, the TCAS panel's filters and the list's first entry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/efis/aircraft_nd_fixture.h"

namespace {

using namespace aircraft_nd_test;
using platform::gfx::RecordList;
using platform::gfx::RecordOp;
namespace token = platform::gauge::token;

// Places traffic around the aircraft, draws frames and checks what the display recorded, telling
// shapes and texts apart by their pen, brush and font tags. Each test fills the host's traffic
// list, sets the panel or the radio height, calls drawTraffic() and then reads the last frame
// through symbols(), altitudeTexts() and arrows(). Track altitudes are given as offsets from own,
// so the tests don't depend on the altitude the fixture starts at. Loops over cases clear the list
// first, as tracks otherwise add up.
class NdTrafficTest : public AircraftNdTest {
protected:
    void SetUp() override {
        AircraftNdTest::SetUp();
        own = SimVars::getBaroAltitudeFeetTruncated();
    }
    // A traffic object at a distance (NM) and true bearing from the aircraft; the host's
    // list puts the user's own aircraft in front of it.
    void addTraffic(double nm, double bearing, double altitude, double climb = 0) { addTrack(nm, bearing, altitude, climb); }
    void addTrack(double nm, double bearing, double altitude, double climb) {
        const GeoPoint p = pointAt(nm, bearing);
        host::Traffic::Track t;
        t.latitudeDeg = p.latitude;
        t.longitudeDeg = p.longitude;
        t.altitudeFt = altitude;
        t.verticalSpeedFpm = climb;
        // Ground this far down keeps the tracks well clear of the minimum height filter, so only a
        // test that raises that minimum loses them to it.
        t.groundElevationFt = -20000;
        traffic.add(t);
    }
    void setRadioHeight(int feet) {
        // In the air the radio height is measured from the gear height taken on the ground.
        setToken(token::kOnGround, 0);
        // The simulator's height less the present radio height, both in metres, leaves the fixed
        // gear offset. With 5 m and a reading worth 1 m the offset is 4 m, so 1000 ft needs 4 +
        // 304.8 = 308.8 m.
        const double reference = SimVars::getRadioAltitudeFeet() / 3.2808398950131;
        const double metres = host.sim().tokens().getDouble(token::kHeightAboveGround) - reference;
        setToken(token::kHeightAboveGround, metres + feet / 3.2808398950131);
        SimVars::simFrameUpdate();
        ASSERT_EQ(SimVars::getRadioAltitudeFeetRounded(), feet);
    }
    // A refresh of the list, then the frame drawn with it.
    void drawTraffic() {
        frame(2.0);
        frame();
    }
    RecordList altitudeTexts() const { return texts().withFontTag(kNdFontTcas); }
    RecordList arrows() const { return texts().withFontTag(kNdFontTcasSymbol); }
    // Tag and shape must both match: a filled rectangle for danger, a filled ellipse for near, a
    // polygon for normal traffic. A symbol drawn in the wrong shape for its colour is not counted.
    std::size_t symbols() const {
        const RecordList f = lastFrame();
        return f.withBrushTag(kNdPenTcasDanger).find(RecordOp::fillRect).size() +
               f.withBrushTag(kNdPenTcasNear).find(RecordOp::fillEllipse).size() +
               f.withPenTag(kNdPenTcasNormal).find(RecordOp::polygon).size();
    }

    int own = 0;
};

TEST_F(NdTrafficTest, SymbolTextAndCallByDistanceAndAltitude) {
    powerUp();
    // 300 layout units span 40 NM, so 7.5 units to the mile.
    const double pixelsPerNm = 300.0 / 40.0;
    const float s = display->layout().tcasSymbolSize;
    struct Case {
        double nm, above;
        int radioHeight;
        bool threatsOnly;
        int slot;              // -1: nothing drawn
        const char16_t* text;
        bool textAbove;
        int calls;
    };
    // The first two rows differ only in radio height: at exactly 900 ft there is no call yet. The
    // text is in hundreds of feet, cut towards zero: 1250 gives +12, -350 gives -3 and -99 gives
    // +0. The side follows the altitude difference before it is cut, and level traffic has its
    // text below.
    const Case cases[] = {{3, 500, 1000, false, kNdPenTcasDanger, u"+5", true, 1},
                          {3, 500, 900, false, kNdPenTcasDanger, u"+5", true, 0},
                          {6, -300, 1000, false, kNdPenTcasNear, u"-3", false, 0},
                          {20, 400, 1000, true, -1, nullptr, false, 0},
                          {20, 400, 1000, false, kNdPenTcasNormal, u"+4", true, 0},
                          {20, 0, 1000, false, kNdPenTcasNormal, u"+0", false, 0},
                          {20, 1250, 1000, false, kNdPenTcasNormal, u"+12", true, 0},
                          {20, -350, 1000, false, kNdPenTcasNormal, u"-3", false, 0},
                          {20, -99, 1000, false, kNdPenTcasNormal, u"+0", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nm << " NM " << c.above << " ft");
        traffic.clear();
        addTraffic(c.nm, 0, own + c.above);
        display->setTcasMode(0, c.threatsOnly);
        setRadioHeight(c.radioHeight);
        // Cleared last, so that only calls from this case's own frames count.
        trafficCalls = 0;
        drawTraffic();
        // Compared as yes or no, since drawTraffic() runs more than one frame and the exact number
        // is not part of the rule.
        EXPECT_EQ(trafficCalls > 0, c.calls > 0);
        if (c.slot < 0) {
            EXPECT_EQ(symbols(), 0u);
            EXPECT_TRUE(altitudeTexts().empty());
            continue;
        }
        EXPECT_EQ(symbols(), 1u);
        const RecordList text = altitudeTexts();
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].text.text, c.text);
        EXPECT_EQ(text[0].brush.tag, c.slot);
        // Up the screen is negative and the aircraft is at the origin: traffic 3 NM ahead lies at
        // -22.5, its text two symbol sizes beyond or short of that.
        const double y = -c.nm * pixelsPerNm;
        EXPECT_NEAR(text[0].text.point.y, c.textAbove ? y - 2 * s : y + 2 * s, 0.2);
    }
}

TEST_F(NdTrafficTest, ArrowsBeyondAHundredFeetAMinute) {
    powerUp();
    const float s = display->layout().tcasSymbolSize;
    struct Case { double climb; char16_t arrow; };
    // An arrow of 0 means none is expected; 225 goes with a climb and 226 with a descent.
    for (const Case& c : {Case{100, 0}, Case{-100, 0}, Case{101, 225}, Case{-101, 226}, Case{2500, 225}}) {
        SCOPED_TRACE(c.climb);
        traffic.clear();
        addTraffic(12, 90, own + 1000, c.climb);
        drawTraffic();
        const RecordList a = arrows();
        if (!c.arrow) {
            EXPECT_TRUE(a.empty());
            continue;
        }
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].text.text, std::u16string(1, c.arrow));
        EXPECT_NEAR(a[0].text.point.x, 12 * 300.0 / 40.0 + s, 0.2) << "right of the symbol";
    }
}

TEST_F(NdTrafficTest, ThePanelsAltitudeWindowIsStrict) {
    display->setTcasLowerLimit(-2700);
    display->setTcasUpperLimit(2700);
    powerUp();
    struct Case { int above; bool shown; };
    // Both limits are themselves outside the window; one foot within either is enough to show the
    // symbol.
    for (const Case& c : {Case{2700, false}, Case{-2700, false}, Case{2699, true}, Case{-2699, true}}) {
        SCOPED_TRACE(c.above);
        traffic.clear();
        addTraffic(12, 90, own + c.above);
        drawTraffic();
        EXPECT_EQ(symbols(), c.shown ? 1u : 0u);
    }
}

TEST_F(NdTrafficTest, NothingInPlanOrStandbyAndNoCall) {
    // Close and high enough above the ground that a call could be due, so its absence below comes
    // from the mode.
    addTraffic(2, 0, own + 200);
    setRadioHeight(2000);
    powerUp();
    drawTraffic();
    // Proves the traffic is drawn at first; without this the zero counts below would show nothing.
    ASSERT_EQ(symbols(), 1u);
    selectorPosition = NdDisplay::kEfisPlan;
    trafficCalls = 0;
    drawTraffic();
    EXPECT_EQ(symbols(), 0u);
    EXPECT_EQ(trafficCalls, 0);
    // Back in a mode that shows traffic, so that only standby can be hiding it.
    selectorPosition = NdDisplay::kEfisArc;
    display->setTcasMode(1, 0);
    drawTraffic();
    EXPECT_EQ(symbols(), 0u);
    EXPECT_EQ(trafficCalls, 0);
}

TEST_F(NdTrafficTest, TheFirstEntryCountsOnlyWithTheDerivedAltitudeFlag) {
    powerUp();
    addTrack(12, 90, own + 1000, 0);
    addTrack(12, 270, own + 1000, 0);
    for (bool derived : {false, true}) {
        SCOPED_TRACE(derived);
        // Both tracks must show either way. Skipping the first entry regardless of the flag would
        // leave one symbol when it is set.
        traffic.setDerivedAltitudeFlag(derived);
        drawTraffic();
        // Without the flag the host's list begins with the user's own aircraft, which is not drawn.
        ASSERT_EQ(display->traffic().getCount(), derived ? 2 : 3);
        EXPECT_EQ(symbols(), 2u);
    }
}

TEST_F(NdTrafficTest, LowTrafficAndWildValuesAreLeftOut) {
    powerUp();
    addTraffic(12, 90, own + 1000);
    // Its height above the ground (about 21500 ft) at or below the minimum.
    configure("TCASDisplay=1\r\nTCASMinimumHeight=25000\r\n");
    drawTraffic();
    EXPECT_EQ(symbols(), 0u);
    configure("TCASDisplay=1\r\n");
    traffic.clear();
    addTraffic(12, 90, std::numeric_limits<double>::quiet_NaN());
    // Finite, unlike the entry before it, so a test for NaN alone would let it through.
    addTrack(12, 180, 1.0e300, 0);
    // Added last, so it shows only if the bad entries are passed over without ending the list.
    addTrack(12, 270, own + 1000, 0);
    drawTraffic();
    EXPECT_EQ(symbols(), 1u) << "only the entry with a real altitude";
}

}  // namespace
