// Pictures of the engine and system gauge page drawn through Cairo: one small
// screen per figure type, and the cockpit's own layout at 1024 x 1024 with a
// few alerts. Each is written to the build tree to be looked at, and checked
// for the ink a pilot would see and for texts that stay apart and on screen.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "display/ecam_message.h"
#include "tests/display/eicas_fixture.h"

namespace {

using eicas_test::EicasTest;
using platform::gfx::RecordOp;

constexpr double kPi = 3.14159265358979323846;
constexpr int kSmall = 320;            // pixels
// The 400 must match SizeX and SizeY in kPictureBase, or the probes miss: layout 130 lands on
// pixel 104.
constexpr double kScale = 320.0 / 400; // pixels per layout unit

std::string picturePath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(VELTRA_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(folder);
    return (folder / ("eicas-" + name + ".png")).string();
}

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string.
std::string cockpitLayout() {
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Green must exceed 200, so the dark pie fill of 0,70,0 does not count as needle or digit ink.
bool isGreen(platform::gfx::Argb c) { return ((c >> 8) & 0xFF) > 200 && ((c >> 16) & 0xFF) < 60; }
// The lower bound on green keeps pure red out, and the upper bound on blue keeps white out.
bool isAmber(platform::gfx::Argb c) { return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 100 && (c & 0xFF) < 60; }

class EicasPictureTest : public EicasTest {
protected:
    void SetUp() override { start(kSmall); }
    platform::gfx::Argb at(double x, double y) const {
        return surface->pixel(static_cast<int>(std::lround(x * kScale)), static_cast<int>(std::lround(y * kScale)));
    }
    // Takes a rectangle in layout units and leaves out its right and bottom edges: y 170 with
    // height 40 covers pixel rows 136 to 167.
    int greenPixelsIn(double x, double y, double w, double h) const {
        int n = 0;
        for (int py = static_cast<int>(y * kScale); py < static_cast<int>((y + h) * kScale); ++py)
            for (int px = static_cast<int>(x * kScale); px < static_cast<int>((x + w) * kScale); ++px)
                n += isGreen(surface->pixel(px, py));
        return n;
    }
};

// The danger zone starts at 100 on a scale ending at 110, so 85 is drawn in the normal colours and
// 104 in the danger ones. Each case appends its type and geometry to this text.
const char* kPictureBase =
    "[EICAS]\r\nSizeX=400\r\nSizeY=400\r\nQuadrantNormalThickness=3\r\nQuadrantDangerColor=RED\r\n"
    "QuadrantDangerThickness=3\r\nNeedleNormalColor=GREEN\r\nNeedleNormalThickness=5\r\nNeedleDangerColor=AMBER\r\n"
    "NeedleDangerThickness=5\r\nPieNormalColor=0,70,0\r\nBarStackNormalColor=GREEN\r\nBarStackDangerColor=AMBER\r\n"
    "FrameNormalColor=GREY\r\nDigitFontSize=34\r\nDigitFontStyle=BOLD\r\nTickFontSize=20\r\nLabelFontSize=30\r\n"
    "LabelFontStyle=BOLD\r\nLegendColor=CYAN\r\nLegendFontSize=20\r\n"
    "N1Max=110\r\nN1DangerThreshold=100\r\nN1DangerZone=YES\r\nN1Label=N1\r\nN1Legend=%\r\nN1ValueDisplayed=YES\r\n"
    "N1Decimals=1\r\n";

TEST_F(EicasPictureTest, EachGaugeTypeDrawsItsFigure) {
    struct Case {
        const char* type;
        const char* keys;
        double x, y;   // a point of engine 1's figure (layout units) that its value inks green
    };
    // Engine 1 at 85 %, engine 2 at 104 % (in the danger zone).
    const double quadrant = (150 + 85 * 210.0 / 110) * kPi / 180;   // needle angle
    // Uses 45 rather than 85, giving about 235.9 degrees, so the probe sits well within the filled
    // arc and not on its end.
    const double ring = (150 + 45 * 210.0 / 110) * kPi / 180;       // inside the ring's sweep
    const Case cases[] = {
        {"QUADRANT",
         "N1Box=20,60,380,240\r\nN1StartAngle=150\r\nN1EndAngle=360\r\nN1TickSize=14\r\nN1TickInterval=10\r\n"
         "N1TickLabelInterval=50\r\nN1TickValueDivider=10\r\nN1DisplayZero=NO\r\nN1ExtremumTick=YES\r\n"
         "N1ValueOffset=30,70\r\nN1Frame=YES\r\nN1LabelOffset=180,250\r\nN1LegendOffset=180,285\r\n",
         110 + 55 * std::cos(quadrant), 150 + 55 * std::sin(quadrant)},
        {"RING",
         "N1Box=20,60,380,240\r\nN1StartAngle=150\r\nN1EndAngle=360\r\nN1NeedleStartRadiusRatio=0.7\r\n"
         "N1TickSize=14\r\nN1TickInterval=10\r\nN1ValueOffset=0,60\r\nN1LabelOffset=180,250\r\n"
         "N1LegendOffset=180,285\r\n",
         110 + 80 * std::cos(ring), 150 + 80 * std::sin(ring)},
        {"BAR", "N1Box=60,60,340,300\r\nN1BarThickness=40\r\nN1ValueOffset=0,150\r\nN1LabelOffset=140,-30\r\n"
                "N1LegendOffset=140,260\r\n",
         130, 290},
        {"STACK", "N1Box=60,60,340,300\r\nN1StackThickness=40\r\nN1StackBlockSize=16\r\nN1StackBlockInterval=6\r\n"
                  "N1ValueOffset=0,150\r\nN1LabelOffset=140,-30\r\nN1LegendOffset=140,260\r\n",
         130, 292},
        {"TEXT", "N1Box=40,160,360,220\r\nN1Frame=YES\r\nN1LabelOffset=160,-40\r\nN1LegendOffset=160,90\r\n", 0, 0},
    };
    // One display serves all the types in turn: each pass loads a new layout, while the panel is
    // opened only in the first. A failed ASSERT ends the whole test, leaving the later types
    // undrawn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        configure(std::string(kPictureBase) + "N1DisplayType=" + c.type + "\r\n" + c.keys);
        setN1(0, 85);
        setN1(1, 104);
        powerUp();
        // Written before the colour checks, so a figure that fails them can still be looked at.
        ASSERT_EQ(surface->writePng(picturePath(c.type)), platform::gfx::Status::ok);
        // Digits have no point that is sure to be inked, so green pixels are counted in a strip as
        // wide as the value frame and centred on engine 1's value. The 0,0 in the TEXT case is not
        // used.
        if (std::string(c.type) == "TEXT") {
            const GaugeSpec& g = display->engineGauge(kGaugeN1);
            EXPECT_GT(greenPixelsIn(g.valuePosition[0].x - g.frameWidth / 2, 170, g.frameWidth, 40), 50);
        } else {
            EXPECT_TRUE(isGreen(at(c.x, c.y))) << std::hex << at(c.x, c.y);
        }
        // Engine 2's value reads in the danger colour, its label in white.
        auto value = lastFrame().findText(u"104.0");
        // Must stop the test on failure, since value[0] is read next. The text has one decimal
        // because of N1Decimals=1.
        ASSERT_EQ(value.size(), 1u);
        EXPECT_EQ(value[0].brush.tag, kEicasPenTextDanger);
        EXPECT_EQ(lastFrame().findText(u"N1").size(), 1u);
        // Engine 2's bar and blocks are amber.
        if (std::string(c.type) == "BAR" || std::string(c.type) == "STACK") {
            // The box from 60 to 340 splits into halves centred on 130 and 270, so x 270 is engine
            // 2's column.
            EXPECT_TRUE(isAmber(at(270, 292))) << std::hex << at(270, 292);
        }
    }
}

TEST_F(EicasTest, TheCockpitLayoutIsLegibleAt1024) {
    configure(cockpitLayout());
    // With 1024 units on a 1024 pixel surface, one layout unit is one pixel, and the bounds and
    // sizes below can be read as either.
    ASSERT_EQ(display->sizeX(), 1024);
    setN1(0, 86.4);
    setN1(1, 85.9);
    setToken(platform::gauge::token::engine(platform::gauge::token::kEngineN2, 0), 95.2);
    setToken(platform::gauge::token::engine(platform::gauge::token::kEngineN2, 1), 94.8);
    std::vector<EcamMessage> messages{{"!ENG 2! OIL LO PR", 1}, {"!HYD! G RSVR LO LVL", 2}, {"!FUEL! L WING TK LO LVL", 2}};
    std::vector<EcamMessage> memos{{"SEAT BELTS", 3}, {"NO SMOKING", 3}, {"APU AVAIL", 3}};
    for (auto& m : messages) m.setActive(1);
    for (auto& m : memos) m.setActive(1);
    display->syncLists(messages, memos);
    powerUp();
    ASSERT_EQ(surface->writePng(picturePath("cockpit")), platform::gfx::Status::ok);

    auto texts = lastFrame().find(RecordOp::string);
    // Guards the loops below, which would pass on a page with hardly any text.
    ASSERT_GE(texts.size(), 20u);
    // Every text the layout places lies on the screen, and no two texts cover
    // each other. The items it leaves unplaced stand off the screen.
    std::vector<platform::gfx::DrawRecord> placed;
    // Drops only texts lying wholly left of or above the screen. One that crosses an edge, or lies
    // past the right or bottom, is kept and fails the bounds below.
    for (const auto& r : texts)
        if (r.text.layoutBox.maxX > 0 && r.text.layoutBox.maxY > 0) placed.push_back(r);
    texts = platform::gfx::RecordList(placed);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& a = texts[i].text.layoutBox;
        SCOPED_TRACE(texts[i].text.shown);
        EXPECT_GE(a.minX, 0);
        EXPECT_GE(a.minY, 0);
        EXPECT_LE(a.maxX, 1024);
        EXPECT_LE(a.maxY, 1024);
        EXPECT_GE(texts[i].font.size, 20.0) << "large enough to read";
        // Starting at i + 1 compares each pair once and no text with itself.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const auto& b = texts[j].text.layoutBox;
            // The smaller maximum less the larger minimum is the shared length, negative when the
            // boxes are apart: 100 to 200 and 190 to 260 share 10.
            const double overlapX = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
            const double overlapY = std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY);
            // Boxes collide only if they share more than 2 units on both axes, so neighbours in
            // one row pass even with the same height range.
            EXPECT_FALSE(overlapX > 2 && overlapY > 2) << "covers " << texts[j].text.shown;
        }
    }
    EXPECT_EQ(lastFrame().findText(u"86.4").size(), 1u);
    EXPECT_EQ(lastFrame().findText(u"95.2").size(), 1u);
    // Counted over the whole frame, not the filtered list, so an alert placed off the screen would
    // count too.
    EXPECT_EQ(lastFrame().withFontTag(kEicasFontAlert).size(), 6u) << "three alerts and three memos";
}

}  // namespace
