// The annunciator strip over simulated time: the 5 s mode boxes, the A/THR
// column's boxes and flashes, the autoland text and the engagement boxes.
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/efis/pfd_fma_fixture.h"

namespace {

using pfd_fma_test::PfdFmaTest;
using platform::gfx::RecordOp;

// These repeat the numbers of kStripLayout: 1000 units over five columns give 200 each. A change
// of that layout must be made here as well.
constexpr float kColumn = 200, kInset = 6, kRow1 = 10, kRow2 = 45, kRow3 = 80;
constexpr int kFmaPen = kPfdPenFma, kAmberSlot = kPfdPenVsHighIndicator, kArmedSlot = kPfdPenApArm;

// Left edge of a mode box. Columns count from 1, so column 2 begins at 200 and its box at 206.
float boxX(int column) { return (column - 1) * kColumn + kInset; }

TEST_F(PfdFmaTest, AModeIsBoxedForFiveSecondsAPauseKeepsTheBox) {
    configure();
    powerUp();
    // Set after powerUp(), so the mode changes on a running display and its box starts with the
    // next frame.
    in().verticalMode = 6;
    frame();
    ASSERT_EQ(lastFrame().findText(u"CLB").size(), 1u);
    EXPECT_EQ(lastFrame().findText(u"CLB")[0].text.point.x, 300.0f);
    EXPECT_EQ(lastFrame().findText(u"CLB")[0].text.point.y, kRow1);
    ASSERT_EQ(boxes(kFmaPen, boxX(2), kRow1).size(), 1u) << "boxed when it engages";
    // The inset is taken off on both sides: 200 - 12 = 188.
    EXPECT_FLOAT_EQ(boxes(kFmaPen, boxX(2), kRow1)[0].localRect.width, kColumn - 2 * kInset);
    run(4.5);
    EXPECT_EQ(boxes(kFmaPen, boxX(2), kRow1).size(), 1u) << "still boxed at 4.5 s";
    // About 11 s of paused frames, enough to end the box twice over if they counted.
    for (int i = 0; i < 200; ++i) frame(true);
    frame();
    EXPECT_EQ(boxes(kFmaPen, boxX(2), kRow1).size(), 1u) << "a pause does not count";
    // At 18 frames a second 5 s are 90 frames. Up to here 1 + 81 + 1 running frames have passed,
    // and these 9 make 92.
    run(0.5);
    EXPECT_TRUE(boxes(kFmaPen, boxX(2), kRow1).empty()) << "gone after 5 s";
    EXPECT_EQ(lastFrame().findText(u"CLB").size(), 1u) << "the mode stays";
    // Each column has its own timer: the new lateral mode is boxed while the expired box of the
    // vertical mode stays away.
    in().lateralMode = 3;
    frame();
    EXPECT_EQ(boxes(kFmaPen, boxX(3), kRow1).size(), 1u) << "a new lateral mode is boxed";
    EXPECT_TRUE(boxes(kFmaPen, boxX(2), kRow1).empty());
}

TEST_F(PfdFmaTest, ABoxOutlivesTheDisplayObject) {
    configure();
    powerUp();
    in().lateralMode = 5;
    run(2);
    ASSERT_EQ(boxes(kFmaPen, boxX(3), kRow1).size(), 1u);
    // Destroys the display and builds a new one with the same readings. The new object knows no
    // layout, so configure() has to follow.
    makeDisplay();
    configure();
    frame();
    EXPECT_EQ(boxes(kFmaPen, boxX(3), kRow1).size(), 1u) << "the box's timer is the module's, not the display's";
    // 2 s before the change and 3.2 s after it make just over 5 s. A timer restarted by the new
    // display would still show the box here.
    run(3.2);
    EXPECT_TRUE(boxes(kFmaPen, boxX(3), kRow1).empty()) << "and ends 5 s after the mode engaged";
}

TEST_F(PfdFmaTest, TurningTheVsSelectorEverySecondKeepsTheBox) {
    configure();
    powerUp();
    in().verticalMode = 5;
    // Shown with its sign and four digits, so -500 reads -0500. Mode and value share the column,
    // one at each edge.
    in().selectedVerticalSpeed = -500;
    frame();
    ASSERT_EQ(lastFrame().findText(u"VS").size(), 1u);
    EXPECT_EQ(lastFrame().findText(u"VS")[0].text.point.x, 200.0f) << "left-aligned at the column's left";
    ASSERT_EQ(lastFrame().findText(u"-0500").size(), 1u);
    EXPECT_EQ(lastFrame().findText(u"-0500")[0].text.point.x, 400.0f) << "right-aligned at the column's right";
    EXPECT_EQ(lastFrame().findText(u"-0500")[0].brush.tag, kArmedSlot);
    // Eight seconds in all, longer than one box lasts. Each change of the selected value starts
    // the 5 s again, and each check comes 1 s after the last change.
    for (int s = 0; s < 8; ++s) {
        run(1.0);
        EXPECT_EQ(boxes(kFmaPen, boxX(2), kRow1).size(), 1u) << "after " << s + 1 << " s";
        in().selectedVerticalSpeed -= 100;
    }
    // The same vertical mode now shows a flight path angle, with one decimal and a degree sign.
    in().fpaMode = 1;
    in().selectedFpa = -3.0f;
    frame();
    EXPECT_EQ(lastFrame().findText(u"FPA").size(), 1u);
    EXPECT_EQ(lastFrame().findText(u"-3.0\u00B0").size(), 1u);
    run(5.1);
    EXPECT_TRUE(boxes(kFmaPen, boxX(2), kRow1).empty()) << "left alone, the box times out";
}

TEST_F(PfdFmaTest, AlphaFloorFlashesAnAmberBoxAndTheManualRangeClearsIt) {
    configure();
    powerUp();
    in().athrState = 2;
    levers(3);
    in().alphaFloor = 1;
    int shown = 0, frames = 0;
    // The text must be there in each frame while its box comes and goes, so the text is asserted
    // and the box only counted.
    for (; frames < 72; ++frames) {   // 4 s
        frame();
        ASSERT_EQ(lastFrame().findText(u"A.FLOOR").size(), 1u);
        shown += boxes(kAmberSlot, boxX(1), kRow1).size() == 1 ? 1 : 0;
        EXPECT_TRUE(boxes(kFmaPen, boxX(1), kRow1).empty()) << "never in the plain pen";
    }
    // 72 frames should give about 36 with the box. The margin of 3 allows for the point in the
    // flash at which the count starts.
    EXPECT_NEAR(shown, frames / 2, 3) << "half of every second";
    // Takes the total to 12 s, well past the 5 s of an ordinary mode box.
    run(8);
    shown = 0;
    for (int i = 0; i < 18; ++i) {
        frame();
        shown += boxes(kAmberSlot, boxX(1), kRow1).size() == 1 ? 1 : 0;
    }
    EXPECT_NEAR(shown, 9, 2) << "always boxed: still flashing after 12 s";
    // All three readings change together: the protection ends, the A/THR goes off and the levers
    // move to detent 2. The code, the text and the box must all go in the next frame.
    in().alphaFloor = 0;
    in().athrState = 0;
    levers(2);
    frame();
    EXPECT_EQ(display->getAthrModeCode(), 0) << "the export no longer reads A.FLOOR";
    EXPECT_TRUE(lastFrame().findText(u"A.FLOOR").empty());
    // Searches without a pen, so neither an amber nor a plain box may be left.
    EXPECT_TRUE(lastFrame().find(RecordOp::rect).near({boxX(1), kRow1}, 2.0).empty());
}

TEST_F(PfdFmaTest, LeverMessagesLvrAsymSteadyThrLkFlashing) {
    configure();
    powerUp();
    in().athrState = 2;
    levers(3);
    // levers() has set both engines to detent 3; the second is now moved to 2, and the difference
    // brings up the message. Only the first two entries matter with an engine count of 2.
    in().engineFadecMode = {3, 2, 0, 0};
    // Two seconds of frames, each of which must have the text. A flashing one would be missing
    // from about half of them.
    for (int i = 0; i < 36; ++i) {
        frame();
        const auto text = lastFrame().findText(u"LVR ASYM");
        ASSERT_EQ(text.size(), 1u) << "steady, frame " << i;
        EXPECT_EQ(text[0].brush.tag, kAmberSlot);
        EXPECT_EQ(text[0].text.point.y, kRow3);
    }
    // Equal detents end the asymmetry before the thrust lock is set, so that only one lever
    // message is due.
    in().engineFadecMode = {3, 3, 0, 0};
    in().thrustLock = 1;
    int shown = 0;
    for (int i = 0; i < 36; ++i) {
        frame();
        const auto text = lastFrame().findText(u"THR LK");
        shown += static_cast<int>(text.size());
        if (!text.empty()) {
            EXPECT_EQ(text[0].brush.tag, kAmberSlot);
        }
    }
    EXPECT_NEAR(shown, 18, 2);
}

TEST_F(PfdFmaTest, FlexWithoutATemperatureIsBoxedForGoodWithNoDigits) {
    configure();
    powerUp();
    in().athrState = 1;
    levers(4);
    // Twice the life of an ordinary box, so a box still there does not time out.
    run(10);
    ASSERT_EQ(lastFrame().findText(u"MAN").size(), 1u);
    const auto flx = lastFrame().findText(u"FLX");
    ASSERT_EQ(flx.size(), 1u);
    EXPECT_EQ(flx[0].text.point.x, 100.0f - 0.4f * kColumn) << "left-aligned while the A/THR is not active";
    EXPECT_EQ(flx[0].text.point.y, kRow2);
    EXPECT_EQ(flx[0].brush.tag, kPfdPenForeground);
    const auto box = boxes(kFmaPen, boxX(1), kRow1);
    ASSERT_EQ(box.size(), 1u) << "boxed after 10 s";
    // The rows are 35 apart. A height over 52.5 shows that the box encloses both MAN and FLX.
    EXPECT_GT(box[0].localRect.height, 1.5f * (kRow2 - kRow1)) << "two rows high";
    // The digits would be drawn in the armed pen, so no text in that pen means no temperature is
    // shown, not even a 0.
    for (const auto& r : lastFrame().find(RecordOp::string))
        EXPECT_NE(r.brush.tag, kArmedSlot) << "no temperature digits: " << std::string(r.text.shown);
    in().flexTemperature = 45;
    frame();
    const auto digits = lastFrame().findText(u"45");
    ASSERT_EQ(digits.size(), 1u);
    // The digits end 80 units right of the column's centre, at 180, opposite FLX, which starts at
    // 20.
    EXPECT_EQ(digits[0].text.point.x, 100.0f + 0.4f * kColumn);
    EXPECT_EQ(digits[0].brush.tag, kArmedSlot);
}

TEST_F(PfdFmaTest, LandSpansColumnsTwoAndThreeWithoutTheirSeparator) {
    configure();
    powerUp();
    in().verticalMode = 1;
    in().lateralMode = 7;
    frame();
    // Gives the x of each separator in drawing order. The comparisons therefore also expect them
    // from left to right.
    auto separators = [&] {
        std::vector<float> xs;
        for (const auto& r : lastFrame().find(RecordOp::line).withPenTag(kFmaPen)) xs.push_back(r.localPoints[0].x);
        return xs;
    };
    EXPECT_EQ(separators(), (std::vector<float>{200, 400, 600, 800}));
    // The two modes below keep their values. The autoland text replaces them in the picture only,
    // and the separator at 400 goes because it would cut through the text.
    in().autolandStage = 1;
    frame();
    EXPECT_TRUE(lastFrame().findText(u"G/S").empty());
    EXPECT_TRUE(lastFrame().findText(u"LOC").empty());
    const auto land = lastFrame().findText(u"LAND");
    ASSERT_EQ(land.size(), 1u);
    EXPECT_EQ(land[0].text.point.x, 400.0f);
    EXPECT_EQ(separators(), (std::vector<float>{200, 600, 800}));
    // The box is one and a half columns wide around x = 400: it starts at 400 - 150 + 6 = 256 and
    // is 300 - 6 = 294 wide.
    const auto box = boxes(kFmaPen, 400 - 0.75f * kColumn + kInset, kRow1);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_FLOAT_EQ(box[0].localRect.width, 1.5f * kColumn - kInset);
    EXPECT_EQ(display->getVerticalModeCode(), kFmaGs) << "the codes under the autoland text keep their values";
    EXPECT_EQ(display->getLateralModeCode(), kFmaLoc);
    in().autolandStage = 2;
    frame();
    EXPECT_EQ(lastFrame().findText(u"FLARE").size(), 1u);
    EXPECT_EQ(display->getAutolandModeCode(), kFmaFlare);
}

TEST_F(PfdFmaTest, EngagementBoxesAp1ThenAp2AndTheFlightDirector) {
    configure();
    powerUp();
    EXPECT_TRUE(boxes(kFmaPen, boxX(5), kRow1).empty()) << "no box with the autopilot off";
    in().autopilotState = 1;
    frame();
    EXPECT_EQ(boxes(kFmaPen, boxX(5), kRow1).size(), 1u) << "AP1 engaged";
    run(5.2);
    EXPECT_TRUE(boxes(kFmaPen, boxX(5), kRow1).empty());
    // State 3 is both autopilots. The first box has run out by now, so a box here comes from the
    // change from 1 to 3.
    in().autopilotState = 3;
    frame();
    EXPECT_EQ(boxes(kFmaPen, boxX(5), kRow1).size(), 1u) << "AP2 added";
    in().flightDirectorOn = 1;
    // The flight director is on, but this reading marks the automatic cycle after landing, which
    // must not box it.
    in().fdResetInProgress = 1;
    frame();
    EXPECT_TRUE(boxes(kFmaPen, boxX(5), kRow2).empty()) << "the cycle after landing is not boxed";
    in().athrState = 1;
    frame();
    EXPECT_EQ(boxes(kFmaPen, boxX(5), kRow3).size(), 1u) << "A/THR armed";
}

TEST_F(PfdFmaTest, NothingWithoutTheThrustLeversOrWithTheAnnunciatorOff) {
    // The extra text follows the strip's keys and so falls in the same [PFD] section. With the
    // annunciator off the exported code must be 0 too, not only the text missing.
    configure("FMA=NO\r\n");
    powerUp();
    in().verticalMode = 6;
    frame();
    EXPECT_TRUE(lastFrame().findText(u"CLB").empty());
    EXPECT_EQ(display->getVerticalModeCode(), 0);
    configure();
    engineControlObject() = nullptr;
    frame();
    EXPECT_TRUE(lastFrame().findText(u"CLB").empty());
    EXPECT_EQ(display->getVerticalModeCode(), 0);
    // The mode reading has stayed at 6 throughout, so text and code return as soon as the lever
    // object does, without a new mode change.
    engineControlObject() = &thrust;
    frame();
    EXPECT_EQ(lastFrame().findText(u"CLB").size(), 1u);
    EXPECT_EQ(display->getVerticalModeCode(), kFmaClb);
}

// With the PFD on its render thread, the annunciator's update of a frame in
// which a frame is being drawn does not wait for it: the codes the flight
// records export follow at once, and the strip draws them from the display's
// next update on.
TEST_F(PfdFmaTest, ModesOfAnUpdateDuringARenderThreadFrameAreDrawnInTheNextFrame) {
    configure();
    powerUp();
    // Onto its render thread from here on. The draw reads the host's
    // variables as it goes, so no frame of the host's (which rewrites them)
    // runs while one is drawn: the draw services below come without one.
    configure("MultiThreading=YES\r\nDoubleBuffering=NO\r\n");
    // One draw without a host frame and without beforeDraw(), so no annunciator update happens
    // here. The mark lets the test find what was drawn from this point on.
    auto drawService = [&](const std::string& mark) {
        host.sim().clock().set(host.sim().clock().now() + kFrame);
        display_test::Readings::time() += kFrame;
        display->stepPowerFade();
        recorder->mark(mark);
        display->redraw(&gauge.header);
    };
    drawService("on the render thread");
    // Polls for at least 2 s at most before giving up, and returns whether the frame was finished.
    auto settled = [&] {
        for (int i = 0; i < 20000 && !display->renderFrameDone(); ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        return display->renderFrameDone();
    };
    ASSERT_TRUE(display->renderThreadRunning());
    ASSERT_TRUE(settled());
    ASSERT_EQ(fmaDisplay->getVerticalModeCode(), 0);

    // Another thread holds the scene as a frame being drawn does.
    std::atomic<bool> held{false}, release{false};
    // Holds the lock until released, but gives up after 2000 sleeps of 1 ms. An update that waited
    // for the lock would thus be held for about 2 s and fail the 1 s limit below, where an endless
    // hold would hang the test.
    std::thread drawnFrame([&] {
        auto lock = display->sceneLock();
        held = true;
        for (int i = 0; i < 2000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!held) std::this_thread::sleep_for(std::chrono::microseconds(100));
    in().verticalMode = 6;
    const auto start = std::chrono::steady_clock::now();
    fmaDisplay->runFmaUpdate(in().allEnginesRunning, in().allEnginesStopped);
    const bool withoutWaiting = std::chrono::steady_clock::now() - start < std::chrono::seconds(1);
    // Read while the other thread still holds the scene. The results are kept and checked only
    // after join(), so nothing can leave the test with the thread running.
    const int exported = fmaDisplay->getVerticalModeCode();
    release = true;
    drawnFrame.join();
    EXPECT_TRUE(withoutWaiting) << "the annunciator's update waited for the frame";
    EXPECT_EQ(exported, kFmaClb) << "the exported code follows while the frame is drawn";

    // The next draw service, without another annunciator update: its frame shows the mode.
    drawService("after the held frame");
    // The drawing happens on the other thread, so the text is awaited by polling, with an upper
    // bound on the tries.
    for (int i = 0; i < 20000 && recorder->since("after the held frame").findText(u"CLB").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    EXPECT_EQ(recorder->since("after the held frame").findText(u"CLB").size(), 1u);
    // The render thread reads the host's variables as it draws, so it is stopped before the
    // fixture is taken down.
    display->stopRenderThread();
}

}  // namespace
