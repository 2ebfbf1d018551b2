// The cockpit's own "EICAS" layout drawn by the engine and warning display at
// 1024 x 1024 in a busy moment (a FLX take-off with a flexible temperature,
// flaps on their way, A.FLOOR and IDLE up, a pump off with fuel, alerts and
// memos listed): every text on the screen, large enough to read, and none
// covering another; the flap figure inside the layout's flap box.
#include <fstream>
#include <sstream>
#include <string>

#include "tests/ecam/ewd_fixture.h"

namespace {

using ewd_test::EwdTest;
using platform::gfx::RecordOp;
namespace token = platform::gauge::token;

std::string cockpitLayout() {
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(EwdTest, TheCockpitLayoutIsLegibleAt1024InABusyTakeOff) {
    display->loadDisplayConfig(cockpitLayout());
    surface->setLayoutSize(display->sizeX(), display->sizeY());
    ASSERT_EQ(display->sizeX(), 1024);
    for (int e = 0; e < 2; ++e) {
        setEngine(token::kEngineN1, e, 88.6);
        setEngine(token::kEngineN2, e, 96.1);
    }
    setSurfaces(5, 18);
    EwdThrustReadings& t = display->thrust;
    t.limitsKnown = t.hasFlexTemp = t.alphaFloor = t.thrustIdle = t.pumpOffWithFuel = t.flapsExtended = true;
    t.fadecMode = 4;
    t.flightPhase = 1;
    t.flexTemp = 55;
    t.flexLimit = t.currentLimit = 88.6;
    t.takeoffLimit = 92.4;
    t.idleN1 = 95;   // every engine "at idle", so IDLE shows
    t.flapHandleIndex = 2;
    std::vector<EcamMessage> messages{{"!ENG 2! OIL LO PR", 1}, {"!FUEL! L WING TK LO LVL", 2}};
    std::vector<EcamMessage> memos{{"T.O INHIBIT", 3}, {"SEAT BELTS", 3}, {"APU AVAIL", 3}};
    for (auto& m : messages) m.setActive(1);
    for (auto& m : memos) m.setActive(1);
    display->syncLists(messages, memos);
    t.now = 100;
    powerUp();
    t.now = 102;
    frame();

    for (auto text : {u"FLX", u"88.6%", u"55\u00B0C", u"A.FLOOR", u"IDLE", u"1+F", u"FLAP", u"KG", u"KG/H"})
        EXPECT_EQ(lastFrame().findText(text).size(), 1u) << std::string(text, text + std::char_traits<char16_t>::length(text));
    std::vector<platform::gfx::DrawRecord> placed;
    for (const auto& r : lastFrame().find(RecordOp::string))
        if (!r.text.text.empty() && r.text.layoutBox.maxX > 0 && r.text.layoutBox.maxY > 0) placed.push_back(r);
    ASSERT_GE(placed.size(), 30u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i].text.layoutBox;
        SCOPED_TRACE(placed[i].text.shown);
        EXPECT_GE(a.minX, 0);
        EXPECT_GE(a.minY, 0);
        EXPECT_LE(a.maxX, 1024);
        EXPECT_LE(a.maxY, 1024);
        EXPECT_GE(placed[i].font.size, 20.0) << "large enough to read";
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& b = placed[j].text.layoutBox;
            const double overlapX = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
            const double overlapY = std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY);
            EXPECT_FALSE(overlapX > 2 && overlapY > 2) << "covers " << placed[j].text.shown << " " << a.minX << "," << a.minY << "-" << a.maxX << "," << a.maxY << " / " << b.minX << "," << b.minY << "-" << b.maxX << "," << b.maxY;
        }
    }
    // The flap figure's outlines lie in the flap box.
    const LayoutBox& box = display->flapBox();
    for (int tag : {int{kEicasPenFlapPosition}, int{kEicasPenFlapHandle}}) {
        for (const auto& r : lastFrame().withPenTag(tag)) {
            if (r.op != RecordOp::lines && r.op != RecordOp::ellipse) continue;
            EXPECT_GE(r.layoutBox.minX, box.x);
            EXPECT_GE(r.layoutBox.minY, box.y);
            EXPECT_LE(r.layoutBox.maxX, box.x + box.width);
            EXPECT_LE(r.layoutBox.maxY, box.y + box.height);
        }
    }
}

}  // namespace
