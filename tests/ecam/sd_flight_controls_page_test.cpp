// The F/CTL page: computers, hydraulic letters, spoiler panels, surface
// pointers, pitch trim and rudder, read from a 1024 x 1024 recording.
#include <cmath>

#include "tests/ecam/sd_page_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;
namespace token = platform::gauge::token;

// Sets flight control inputs, steps a frame and compares the recorded shapes' coordinates and pen
// tags with fixed layout values. The set-up selects the page and runs the power-up frames, so one
// frame() is enough after a change. Inputs come by three routes: the warning engine's switch
// states, the test's own pressures and trim, and the host's tokens and aircraft values. They must
// be set before frame(), because lastFrame() holds only what was recorded after the latest mark.
class SdFlightControlsPageTest : public SdPageTest {
protected:
    void SetUp() override {
        SdPageTest::SetUp();
        show(kSdPageFlightControls);
    }
    // The apexes of the arrow heads and pointers drawn this frame.
    std::vector<gfx::PointF> polygonsAt(int index) const {
        // The index is used unchecked, so it must exist in every polygon of the frame, whatever
        // symbol that polygon belongs to.
        std::vector<gfx::PointF> out;
        for (const auto& r : lastFrame().find(RecordOp::polygon)) out.push_back(r.localPoints[index]);
        return out;
    }
};

TEST_F(SdFlightControlsPageTest, AComputerThatIsOffIsAmberWithItsBracket) {
    display->engine.setElac(1, 0);
    frame();
    EXPECT_TRUE(shows(u"F/CTL"));
    const float h = display->lineHeight();
    struct Case {
        float x, y;
        int brush, pen;
    };
    // Only the number at (470, 365) belongs to the computer switched off above; the other four
    // prove that its state does not spill over.
    const Case cases[] = {{435, 345, kSdPenGreen, kSdPenGrey},
                          {470, 365, kSdPenOrange, kSdPenOrange},
                          {665, 345, kSdPenGreen, kSdPenGrey},
                          {695, 365, kSdPenGreen, kSdPenGrey},
                          {725, 385, kSdPenGreen, kSdPenGrey}};
    for (const Case& c : cases) {
        const auto number = texts().near({c.x, c.y}, 0.01);
        ASSERT_EQ(number.size(), 1u) << c.x;
        EXPECT_EQ(number[0].brush.tag, c.brush) << c.x;
        // The bracket: along the top, down the right, back under the number.
        const auto bracket = lastFrame().find(RecordOp::lines).near({c.x, c.y - h / 2}, 0.01);
        ASSERT_EQ(bracket.size(), 1u) << c.x;
        EXPECT_EQ(bracket[0].pen.tag, c.pen) << c.x;
        // Point 3 is the bracket's free end, 100 left of the number and half a text line below it:
        // for the first case x = 435 - 100 = 335.
        EXPECT_NEAR(bracket[0].localPoints[3].x, c.x - 100, 1e-3);
        EXPECT_NEAR(bracket[0].localPoints[3].y, c.y + h / 2, 1e-3);
    }
}

TEST_F(SdFlightControlsPageTest, HydraulicLettersTurnAmberBelow1450Psi) {
    // The limit itself counts as good pressure: 1449 is amber, 1450 already green.
    for (const auto& [psi, brush] : {std::pair{1449.0, kSdPenOrange}, {1450.0, kSdPenGreen}}) {
        state.hydraulic[AircraftState::kGreen] = psi;
        frame();
        const auto greens = texts().findText(u"G");
        ASSERT_EQ(greens.size(), 6u);
        for (const auto& g : greens) EXPECT_EQ(g.brush.tag, brush) << psi;
        // The other systems keep the fixture's 3000, so a blue letter turning amber would mean the
        // wrong system was read.
        for (const auto& b : texts().findText(u"B")) EXPECT_EQ(b.brush.tag, kSdPenGreen);
        const auto boxes = lastFrame().find(RecordOp::fillRect).withBrushTag(kSdPenGreyBrush);
        EXPECT_EQ(boxes.size(), 7u) << "the seven grey backgrounds";
    }
}

TEST_F(SdFlightControlsPageTest, SpoilerPanelsFollowEachSideAndTheInnerOnesNeedBoth) {
    struct Case {
        double left, right;
        std::vector<float> panels;
    };
    // The inner panels are those at 440 and 560. They appear with both sides at 16383 but not at
    // 8192 and 8193, where the outer four of each side still show.
    const Case cases[] = {
        {1, 0, {}},
        {16383, 0, {240, 290, 340, 390}},   // a left-only speed brake never shows panels 5 and 6
        {16383, 16383, {240, 290, 340, 390, 440, 560, 610, 660, 710, 760}},
        {8192, 8193, {240, 290, 340, 390, 610, 660, 710, 760}},   // at the half position, not above it
    };
    for (const Case& c : cases) {
        setToken(token::kLeftSpoiler, c.left);
        setToken(token::kRightSpoiler, c.right);
        frame();
        std::vector<float> tips;
        // A raised panel is recognised by shape: a triangle whose third point lies 30 above its
        // first, y growing downwards. The tips are compared in drawing order, so reordering the
        // panels fails the test as well.
        for (const auto& r : lastFrame().find(RecordOp::polygon))
            if (r.localPoints.size() == 3 && std::fabs(r.localPoints[2].y - r.localPoints[0].y + 30) < 0.01)
                tips.push_back(r.localPoints[2].x);
        EXPECT_EQ(tips, c.panels) << c.left << " " << c.right;
    }
}

TEST_F(SdFlightControlsPageTest, SurfacePointersFollowTheDeflections) {
    host.sim().aircraft().set(143, 0, 40);   // aileron
    host.sim().aircraft().set(145, 0, -20);  // elevator
    frame();
    // Pointer apexes: left aileron 30 down, right 30 up; both elevators at 665 + 17.
    bool leftAileron = false, rightAileron = false, leftElevator = false, rightElevator = false;
    // Any polygon may supply a match, so drawing order is free here. The ailerons rest at y = 305
    // and move in opposite directions: 305 + 30 = 335 on the left, 305 - 30 = 275 on the right.
    for (const gfx::PointF p : polygonsAt(0)) {
        leftAileron |= std::fabs(p.x - 170) < 0.01 && std::fabs(p.y - 335) < 0.01;
        rightAileron |= std::fabs(p.x - 830) < 0.01 && std::fabs(p.y - 275) < 0.01;
        leftElevator |= std::fabs(p.x - 285) < 0.01 && std::fabs(p.y - 682) < 0.01;
        rightElevator |= std::fabs(p.x - 716) < 0.01 && std::fabs(p.y - 682) < 0.01;
    }
    EXPECT_TRUE(leftAileron);
    EXPECT_TRUE(rightAileron);
    EXPECT_TRUE(leftElevator);
    EXPECT_TRUE(rightElevator);
}

TEST_F(SdFlightControlsPageTest, PitchTrimReadsDegreesUpOrDownAndNothingWithoutANumber) {
    // The expected texts follow value * 0.175 - 4: 0 gives 4.0 down, 40 gives 7 - 4 = 3.0 up, and
    // exactly level reads as UP. NaN must leave the place empty rather than print a placeholder.
    const struct {
        double value;
        const char16_t* text;
    } cases[] = {{0, u"4.0\u00B0 DN"}, {4 / 0.175, u"0.0\u00B0 UP"}, {40, u"3.0\u00B0 UP"}, {std::nan(""), nullptr}};
    for (const auto& c : cases) {
        sd().trim = c.value;
        frame();
        const auto shown = texts().near({500, 540}, 0.01);
        if (!c.text) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << c.value;
        EXPECT_EQ(shown[0].text.text, c.text);
        EXPECT_EQ(shown[0].brush.tag, kSdPenGreen);
    }
}

TEST_F(SdFlightControlsPageTest, TheRudderTurnsCounterClockwiseForAPositiveDeflection) {
    for (double radians : {0.0, 0.3}) {
        setToken(token::kRudderDeflection, radians);
        frame();
        // The symbol's tip, (0, 200) about (500, 630), in layout units.
        const auto arcs = lastFrame().find(RecordOp::arc).withPenTag(kSdPenGreen);
        ASSERT_EQ(arcs.size(), 1u);
        const auto lines = lastFrame().find(RecordOp::line).withPenTag(kSdPenGreen);
        bool tip = false;
        // The sign is flipped because y grows downwards. For 0.3 the tip moves from (500, 830) to
        // about (559.1, 821.1), to the right below the pivot, which is counter-clockwise on the
        // screen.
        const double a = -radians;
        const double x = 500 - 200 * std::sin(a), y = 630 + 200 * std::cos(a);
        for (const auto& l : lines)
            if (l.layoutPoints.size() == 2 && std::fabs(l.layoutPoints[1].x - x) < 0.05 &&
                std::fabs(l.layoutPoints[1].y - y) < 0.05)
                tip = true;
        EXPECT_TRUE(tip) << radians;
    }
}

}  // namespace
