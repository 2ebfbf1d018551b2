// The pages that draw more than their fields, as the hardware MCDU receives
// them: the F-PLN list with its header and destination line, LAT REV's
// title, and the DEPARTURE and ARRIVAL headers and runway lines.
#include <memory>
#include <string>
#include <vector>

#include "display/display_sim_readings.h"
#include "fm/fmgc.h"
#include "mcdu/mcdu_display.h"
#include "tests/fm/terminal_fixture.h"
#include "tests/hardware/ehid_client_fixture.h"

namespace {

using namespace ehid_test;

double simulationTime = 100.0;
double readTime() { return simulationTime; }

const std::string E = "\x1b";
// Size and colour codes, and the move to a column and row.
const std::string S = E + "[50m", L = E + "[51m", W = E + "[37m", G = E + "[32m", C = E + "[36m", Y = E + "[33m",
                  M = E + "[35m", B = E + "[38m";
std::string at(int column, int row) { return E + "[" + std::to_string(column) + ";" + std::to_string(row) + "H"; }
constexpr int kL1 = 0, kL2 = 1, kL3 = 2;

struct Fix {
    const char16_t* name;
    double latitude, longitude;
    int speed = kNoConstraint, altitude = kNoConstraint;
    bool overfly = false;
};

class McduPageStreamTest : public EhidClientFixture {
protected:
    void SetUp() override {
        EhidClientFixture::SetUp();
        setDisplaySimReadings({nullptr, readTime});
        connect(kMcdu);
        fmgc = std::make_unique<Fmgc>();
        sharedData().setPointer(kSlotFmgc, fmgc.get());
        mcdu = std::make_unique<McduDisplay>();
        client->setMcduDisplay(mcdu.get());
        tick();
    }
    void TearDown() override {
        mcdu.reset();
        sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);
        fmgc.reset();
        setDisplaySimReadings({});
        EhidClientFixture::TearDown();
    }
    // One draw period; the page images the hardware got (the scratchpad packets left out).
    std::vector<std::string> tick() {
        simulationTime += 0.05;
        client->onTimer();
        std::vector<std::string> pages;
        for (const EhidPacket& p : server.readQuiet(100)) {
            if (p.getCode() == 0x31183301 && p.getText().find("[0;13H") == std::string::npos) pages.push_back(p.getText());
        }
        return pages;
    }
    std::string pageImage(int page) {
        mcdu->setCurrentPage(page);
        const std::vector<std::string> sent = tick();
        return sent.size() == 1 ? sent[0] : "(" + std::to_string(sent.size()) + " page images)";
    }
    // EDDF, the fixes, LFPG; active leg 1.
    void makePlan(const std::vector<Fix>& fixes) {
        FlightPlan& plan = *fmgc->getActiveFlightPlan();
        plan.createNew(u"EDDF", 1, GeoPosition{50.0333, 8.5705, 364}, u"LFPG", 2, GeoPosition{49.0097, 2.5478, 392});
        for (const Fix& f : fixes) {
            FlightPlanLeg leg;
            initFlightPlanLeg(&leg);
            copyWideField(leg.Name, f.name);
            leg.Lat = f.latitude;
            leg.Lon = f.longitude;
            leg.Type = kLegIntersection;
            leg.SpeedConstraint = f.speed;
            leg.HasSpeedConstraint = f.speed > 0;
            leg.AltitudeConstraint = f.altitude;
            leg.AltitudeConstraintType = f.altitude > 0 ? kAltitudeConstraintMin : kAltitudeConstraintNone;
            leg.CrossingAltitude = kNoConstraint;
            leg.Overfly = f.overfly;
            plan.insertLeg(plan.getArrivalIndex() - 1, &leg);
        }
        plan.computeFlightPlan(1);
        plan.setActiveLegIndex(1);
    }
    // The page image holds every one of these pieces.
    static void expectParts(const std::string& page, const std::vector<std::string>& parts) {
        for (const std::string& part : parts) EXPECT_NE(page.find(part), std::string::npos) << part;
    }

    std::unique_ptr<Fmgc> fmgc;
    std::unique_ptr<McduDisplay> mcdu;
};

}  // namespace

TEST_F(McduPageStreamTest, TheFlightPlanGoesOutAsAGoldenStream) {
    makePlan({{u"P1", 50.0, 7.0}, {u"P2", 50.0, 6.5, 250, 5000, true}, {u"P3", 50.0, 6.0}});
    McduPage& initA = mcdu->page(kPageInitA);
    copyWideField(initA.data[2], u"VLT123");
    initA.entered[2] = 1;
    const std::string page =
        E + "[2J" +                                                                          // a new page
        S + W + at(1, 0) + "FROM" + S + W + at(16, 0) + "VLT123" +                            // flight number ends at 22
        S + W + at(15, 1) + "SPD/ALT" + S + W + at(9, 1) + "TIME" +                           // no take-off time yet
        L + G + at(0, 2) + "EDDF" + S + G + at(9, 2) + "----" + L + G + at(15, 2) + "---/" +  // origin
        L + M + at(19, 2) + "00364" +                                                         // its elevation
        S + G + at(8, 3) + "BRG269" + S + G + at(17, 3) + "0NM" +                             // to the active leg
        L + W + at(0, 4) + "P1 " + S + W + at(9, 4) + "----" + L + W + at(15, 4) + "---/" +   // the active leg, white
        L + W + at(19, 4) + "-----" + S + W + at(8, 5) + "TRK270" + S + W + at(17, 5) + "19NM" +
        L + G + at(0, 6) + "P2 @" + S + G + at(9, 6) + "----" +                               // overfly as '@'
        L + M + at(15, 6) + "250/" + L + M + at(19, 6) + "05000" +                            // constraints magenta
        S + G + at(17, 7) + "19NM" +                                                          // no course past line 1
        L + G + at(0, 8) + "P3 " + S + G + at(9, 8) + "----" + L + G + at(15, 8) + "---/" +
        L + G + at(19, 8) + "-----" +                                                         //
        L + W + at(0, 10) + "-------F-PLN DISC-------" +                                     // 24 wide
        S + W + at(8, 11) + "TIME" + S + W + at(14, 11) + "DIST" +                            // destination line
        L + W + at(8, 12) + "----" + L + W + at(14, 12) + "---- " +                           //
        L + W +                                                                               // no title
        // The fields: the list lines are the page's own, only their labels go.
        S + W + S + G + S + W + S + G + S + G +                                               //
        L + W + at(0, 12) + "LFPG" + S + W + at(0, 11) + "DEST" +                             //
        L + C + S + W + L + C + S + W + L + C + S + W + L + C + S + W + L + C + S + W +       // R1-R5 empty
        L + W + at(20, 12) + "--.-" + S + W + at(20, 11) + "EFOB" +                           //
        L + at(22, 13) + "c" + at(23, 13) + " ";                                              // more legs below
    EXPECT_EQ(pageImage(kPageFlightPlan), page);
    EXPECT_EQ(tick(), std::vector<std::string>{page.substr(4)}) << "once more without the clear";
    EXPECT_TRUE(tick().empty()) << "nothing changed, nothing sent";

    // The active leg moving on clears the hardware's screen: no old line stays.
    FlightPlan& plan = *fmgc->getActiveFlightPlan();
    for (int i = 0; i < plan.getLegCount(); ++i) {
        if (wideFieldView(plan.Legs[i].Name) == u"P2") plan.setActiveLegIndex(i);
    }
    const std::vector<std::string> sent = tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].find(E + "[2J"), 0u);
    expectParts(sent[0], {L + W + at(0, 4) + "P2 @", L + G + at(0, 2) + "P1 "});
}

TEST_F(McduPageStreamTest, LatRevTitleThenATemporaryPlanWithItsHoldLine) {
    makePlan({{u"P1", 50.0, 7.0}, {u"P2", 50.0, 6.5}});
    pageImage(kPageFlightPlan);
    mcdu->dispatchLineSelectKey(kL2);   // LAT REV of P1
    const std::string latRev = tick().at(0);
    expectParts(latRev, {
                            L + W + at(3, 0) + "LAT REV FROM " + L + G + at(16, 0) + "P1",
                            // The degree signs as the hardware's apostrophe, centred on row 1.
                            S + G + at(2, 1) + "50'00.00N/007'00.00E",
                        });
    EXPECT_EQ(latRev.find("\xb0"), std::string::npos);

    mcdu->dispatchLineSelectKey(kL3);   // HOLD: a temporary plan
    tick();
    mcdu->setCurrentPage(kPageFlightPlan);
    const std::string page = tick().at(0);
    expectParts(page, {S + W + at(12, 0) + "TMPY", L + Y + at(0, 2) + "EDDF", L + Y + at(0, 6) + "HOLD R"});
    // The hold line's speed goes without the "/" of the other lines, and the hold line has no altitude.
    const std::size_t speed = page.find(at(15, 6));
    ASSERT_NE(speed, std::string::npos);
    const std::string speedText = page.substr(speed + at(15, 6).size(), page.find(E, speed + 1) - speed - at(15, 6).size());
    EXPECT_FALSE(speedText.empty());
    EXPECT_EQ(speedText.find('/'), std::string::npos) << speedText;
    EXPECT_EQ(page.find(at(19, 6)), std::string::npos);
}

TEST_F(McduPageStreamTest, DepartureAndArrivalPlaceTheirHeadersAndRunwayLines) {
    terminal_fixture::TerminalDatabaseFile database;
    fmgc->getActiveFlightPlan()->createNew(u"EDDF", 1, GeoPosition{50.03, 8.57, 364}, u"EDDM", 2,
                                           GeoPosition{48.35, 11.78, 1487});
    expectParts(pageImage(kPageDeparture),
                {
                    S + W + at(0, 1) + "RWY" + S + W + at(11, 1) + "SID" + S + W + at(19, 1) + "TRANS",
                    L + W + at(0, 2) + "---" + L + W + at(9, 2) + "NONE" + L + W + at(19, 2) + "-----",
                    // Runway line k: the length centred on column 12 of row 2k + 4, heading and ILS below.
                    L + C + at(10, 4) + "3962M" + S + C + at(2, 5) + "250" + S + C + at(9, 5) + "ILS IFRA/110.90",
                    L + C + at(10, 6) + "3962M" + S + C + at(2, 7) + "070",
                    L + C + at(10, 10) + "3048M" + S + C + at(2, 11) + "070",
                    C + at(0, 4) + "a25L",   // the list itself is the page's fields
                });
    mcdu->dispatchLineSelectKey(kL2);
    expectParts(tick().at(0), {L + Y + at(0, 2) + "25L" + L + Y + at(9, 2) + "------" + L + Y + at(19, 2) + "-----"});

    expectParts(pageImage(kPageArrival),
                {
                    S + W + at(0, 1) + "APP" + S + W + at(11, 1) + "VIA" + S + W + at(20, 1) + "STAR" + S + W +
                        at(19, 3) + "TRANS",
                    L + W + at(0, 2) + "-----" + L + W + at(10, 2) + "-----" + L + W + at(20, 2) + "NONE" + L + W +
                        at(19, 4) + "-----",
                    L + C + at(10, 6) + "3962M" + S + C + at(2, 7) + "260" + S + C + at(9, 7) + "ILS IMNW/108.50",
                });
    mcdu->dispatchLineSelectKey(kL3);
    expectParts(tick().at(0), {L + W + at(0, 2) + "ILS26R", C + at(0, 6) + "aSTAR1A"});
}
