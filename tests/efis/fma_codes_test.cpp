// The annunciator's mode codes from the autoflight and lever state, one
// table of cases, and the text table's blanks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "efis/fma_codes.h"

namespace {

// Climbing at 20000 ft on two running engines, levers in CL, A/THR active in SPEED, CLB and NAV.
FmaInputs climbing() {
    // Fields not set here keep the defaults of FmaInputs. With no change and no previous codes
    // these values give {1, 0, 0, 0, 37, 0, 25, 0}, so a case's expected row differs from that one
    // just where its change acts.
    FmaInputs in;
    in.athrState = 2;
    in.speedMode = 1;
    in.verticalMode = 6;
    in.lateralMode = 5;
    in.fadecMode = 3;
    in.engineCount = 2;
    // The last two entries stay 0 with an engineCount of 2. The unchanged case expects no LVR
    // ASYM, so these zeros must not be taken for levers in another detent.
    in.engineFadecMode = {3, 3, 0, 0};
    in.allEnginesRunning = 1;
    // Well above the reduction altitude of 1500, so the cases that move the levers out of CL can
    // expect message 14 without setting an altitude.
    in.baroAltitude = 20000;
    in.reductionAltitude = 1500;
    in.cruiseAltitude = 35000;
    return in;
}

// Moves the common detent and both engines' detents together. Changing one without the other would
// describe split levers, which the LVR ASYM cases do on purpose by writing engineFadecMode alone.
void levers(FmaInputs& in, int detent) {
    in.fadecMode = detent;
    in.engineFadecMode = {detent, detent, 0, 0};
}

// One row of the table: change edits a fresh climbing() state, and previous stands for the codes
// of the computation before. Rows that leave previous out start from default codes, so it matters
// just where a code is kept or must be cleared.
struct Case {
    const char* what;
    std::function<void(FmaInputs&)> change;
    FmaModeCodes expected;   // speed, athr, athrMessage, autoland, vertical, armedVertical, lateral, armedLateral
    FmaModeCodes previous = {};
};

// Each case runs on its own inputs, so the order of the rows has no effect and a new row can go
// anywhere.
TEST(FmaCodesTest, ModeCodesFromTheAutoflightAndLeverState) {
    const Case cases[] = {
        {"CL with SPEED", [](FmaInputs&) {}, {1, 0, 0, 0, 37, 0, 25, 0}},
        {"managed speed flown as a Mach number", [](FmaInputs& in) { in.managedSpeed = in.managedTargetMach = 1; },
         {2, 0, 0, 0, 37, 0, 25, 0}},
        {"a Mach target that is not managed stays SPEED", [](FmaInputs& in) { in.managedTargetMach = 1; },
         {1, 0, 0, 0, 37, 0, 25, 0}},
        {"MACH", [](FmaInputs& in) { in.speedMode = 2; }, {2, 0, 0, 0, 37, 0, 25, 0}},
        {"THR CLB", [](FmaInputs& in) { in.speedMode = 3; }, {3, 0, 0, 0, 37, 0, 25, 0}},
        {"THR IDLE", [](FmaInputs& in) { in.speedMode = 4; }, {4, 0, 0, 0, 37, 0, 25, 0}},
        {"speed 0: engines stopped", [](FmaInputs& in) { in.allEnginesStopped = 1; }, {0, 0, 0, 0, 37, 0, 25, 0}},
        {"speed 0: A/THR armed only", [](FmaInputs& in) { in.athrState = 1; }, {0, 0, 0, 0, 37, 0, 25, 0}},
        {"speed 0: no speed mode", [](FmaInputs& in) { in.speedMode = 0; }, {0, 0, 0, 0, 37, 0, 25, 0}},
        {"speed 0 under alpha floor, A.FLOOR", [](FmaInputs& in) { in.alphaFloor = 1; }, {0, 10, 0, 0, 37, 0, 25, 0}},
        {"speed 0 under TOGA lock, TOGA LK", [](FmaInputs& in) { in.togaLock = 1; }, {0, 11, 0, 0, 37, 0, 25, 0}},
        {"MCT with all engines", [](FmaInputs& in) { levers(in, 5); }, {0, 7, 14, 0, 37, 0, 25, 0}},
        {"MCT with one engine out",
         [](FmaInputs& in) {
             // The same detent gives athr code 7 and message 14 with all engines running. With one
             // out it becomes code 8, and the message is gone.
             levers(in, 5);
             in.allEnginesRunning = 0;
         },
         {0, 8, 0, 0, 37, 0, 25, 0}},
        {"FLX", [](FmaInputs& in) { levers(in, 4); }, {0, 6, 14, 0, 37, 0, 25, 0}},
        {"TOGA", [](FmaInputs& in) { levers(in, 6); }, {0, 9, 14, 0, 37, 0, 25, 0}},
        {"LVR CLB waits for the reduction altitude",
         [](FmaInputs& in) {
             // Compare with the TOGA row, which has the same levers at 20000 ft and expects
             // message 14. Here the altitude equals the reduction altitude, and being level with
             // it is not yet enough.
             levers(in, 6);
             in.baroAltitude = 1500;
         },
         {0, 9, 0, 0, 37, 0, 25, 0}},
        {"manual range with the A/THR active: THR LVR", [](FmaInputs& in) { levers(in, 2); }, {0, 5, 14, 0, 37, 0, 25, 0}},
        {"manual range without the A/THR clears the last code",
         [](FmaInputs& in) {
             // The previous athr code is 10, so an expected 0 proves that the code is written anew
             // and not carried over.
             levers(in, 2);
             in.athrState = 0;
         },
         {0, 0, 0, 0, 37, 0, 25, 0}, {0, 10, 0, 0, 37, 0, 25, 0}},
        {"idle and reverse show no A/THR text", [](FmaInputs& in) { levers(in, 1); }, {0, 0, 14, 0, 37, 0, 25, 0}},
        {"split levers: LVR ASYM with the A/THR active", [](FmaInputs& in) { in.engineFadecMode = {3, 2, 0, 0}; },
         {1, 0, 12, 0, 37, 0, 25, 0}},
        {"split levers: LVR ASYM with the A/THR off",
         [](FmaInputs& in) {
             // The thrust lock alone gives message 13. Set together with split levers it must give
             // 12, so LVR ASYM takes precedence.
             in.athrState = 0;
             in.thrustLock = 1;
             in.engineFadecMode = {3, 2, 0, 0};
         },
         {0, 0, 12, 0, 37, 0, 25, 0}},
        {"thrust lock: THR LK", [](FmaInputs& in) { in.thrustLock = 1; }, {1, 0, 13, 0, 37, 0, 25, 0}},
        {"ALT near the cruise altitude: ALT CRZ",
         [](FmaInputs& in) {
             // 34960 ft is 40 ft below both the cruise altitude and the constraint, so either code
             // would fit. The expected 28 fixes that the cruise altitude wins.
             in.verticalMode = 3;
             in.baroAltitude = 34960;
             in.constraintAltitude = 35000;
         },
         {1, 0, 0, 0, 28, 0, 25, 0}},
        {"ALT at a constraint: ALT CST",
         [](FmaInputs& in) {
             // The cruise altitude is now 2040 ft away and no longer counts as near, which leaves
             // the constraint 40 ft above to choose code 29.
             in.verticalMode = 3;
             in.baroAltitude = 34960;
             in.cruiseAltitude = 37000;
             in.constraintAltitude = 35000;
         },
         {1, 0, 0, 0, 29, 0, 25, 0}},
        {"ALT",
         [](FmaInputs& in) {
             // As the case before but with constraintAltitude left at its default, so neither
             // altitude matches and plain ALT, 26, remains.
             in.verticalMode = 3;
             in.baroAltitude = 34960;
             in.cruiseAltitude = 37000;
         },
         {1, 0, 0, 0, 26, 0, 25, 0}},
        {"CLB with expedite", [](FmaInputs& in) { in.expedite = 1; }, {1, 0, 0, 0, 33, 0, 25, 0}},
        {"OP DES with expedite",
         [](FmaInputs& in) {
             // Expedite has one code for each direction: 33 with vertical mode 6 and 34 with mode
             // 9.
             in.verticalMode = 9;
             in.expedite = 1;
         },
         {1, 0, 0, 0, 34, 0, 25, 0}},
        {"OP CLB without expedite",
         [](FmaInputs& in) { in.verticalMode = 8; }, {1, 0, 0, 0, 35, 0, 25, 0}},
        {"V/S", [](FmaInputs& in) { in.verticalMode = 5; }, {1, 0, 0, 0, 30, 0, 25, 0}},
        {"FPA",
         [](FmaInputs& in) {
             // Vertical mode 5 covers both readings: 30 for V/S, and 31 once fpaMode is set.
             in.verticalMode = 5;
             in.fpaMode = 1;
         },
         {1, 0, 0, 0, 31, 0, 25, 0}},
        {"SRS and RWY with NAV and CLB armed",
         [](FmaInputs& in) {
             // Active and armed modes are looked up side by side. Mode 6 armed gives 37 and
             // lateral mode 5 armed gives 25, the same codes they have when active.
             in.verticalMode = 10;
             in.armedVerticalMode = 6;
             in.lateralMode = 1;
             in.armedLateralMode = 5;
         },
         {1, 0, 0, 0, 32, 37, 18, 25}},
        {"G/S* and LOC*",
         [](FmaInputs& in) {
             in.verticalMode = 2;
             in.lateralMode = 6;
         },
         {1, 0, 0, 0, 39, 0, 23, 0}},
        {"HDG with LOC and G/S armed",
         [](FmaInputs& in) {
             // Vertical mode 3 at 20000 ft is far from the cruise altitude of 35000, so it stays
             // plain ALT. The armed modes 1 and 7 give 40 and 24.
             in.verticalMode = 3;
             in.armedVerticalMode = 1;
             in.lateralMode = 3;
             in.armedLateralMode = 7;
         },
         {1, 0, 0, 0, 26, 40, 21, 24}},
        {"unknown mode numbers show nothing",
         [](FmaInputs& in) {
             // Modes 11 and 9 have no code at all. Modes 2 and 6 do have one when active, 39 and
             // 23 in the G/S* and LOC* case, but none when armed.
             in.verticalMode = 11;
             in.armedVerticalMode = 2;
             in.lateralMode = 9;
             in.armedLateralMode = 6;
         },
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"autoland LAND keeps the vertical and lateral codes",
         [](FmaInputs& in) {
             // In an autoland stage the vertical and lateral codes come from previous, here 39 and
             // 23, and not from the modes set below. The FLARE and ROLL OUT rows show it too: they
             // keep 40 and 24 although climbing() has modes 6 and 5. Back at stage 0 the modes
             // count again.
             in.autolandStage = 1;
             in.verticalMode = 1;
             in.lateralMode = 7;
         },
         {1, 0, 0, 15, 39, 0, 23, 0}, {1, 0, 0, 0, 39, 0, 23, 0}},
        {"FLARE", [](FmaInputs& in) { in.autolandStage = 2; }, {1, 0, 0, 16, 40, 0, 24, 0}, {1, 0, 0, 15, 40, 0, 24, 0}},
        {"ROLL OUT", [](FmaInputs& in) { in.autolandStage = 3; }, {1, 0, 0, 17, 40, 0, 24, 0}, {1, 0, 0, 16, 40, 0, 24, 0}},
        {"autoland over: its code is cleared", [](FmaInputs&) {}, {1, 0, 0, 0, 37, 0, 25, 0}, {1, 0, 0, 17, 40, 0, 24, 0}},
    };
    // Prints the eight codes in the order of the expected rows, so a failure can be compared with
    // the table number by number.
    auto show = [](const FmaModeCodes& c) {
        return std::to_string(c.speed) + " " + std::to_string(c.athr) + " " + std::to_string(c.athrMessage) + " " +
               std::to_string(c.autoland) + " " + std::to_string(c.vertical) + " " + std::to_string(c.armedVertical) +
               " " + std::to_string(c.lateral) + " " + std::to_string(c.armedLateral);
    };
    for (const Case& c : cases) {
        FmaInputs in = climbing();
        c.change(in);
        // The previous codes must be passed, since the autoland cases take part of their result
        // from them.
        const FmaModeCodes got = computeFmaCodes(in, c.previous);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << show(got) << ", expected " << show(c.expected);
    }
}

TEST(FmaCodesTest, TextsKeepTheirBlanksAndUnknownCodesAreEmpty) {
    // The leading blanks are part of the text: three before SINGLE and five before DUAL bring both
    // to nine characters. Trimming the table would shift them. Building a u16string compares the
    // characters themselves.
    EXPECT_EQ(std::u16string(fmaText(kFmaSingle)), u"   SINGLE");
    EXPECT_EQ(std::u16string(fmaText(kFmaDual)), u"     DUAL");
    // The two manual thrust entries spread over two lines, with MAN in the first and the detent in
    // the second.
    EXPECT_EQ(std::u16string(fmaText(kFmaManFlx)), u"MAN");
    EXPECT_EQ(std::u16string(fmaSecondLine(kFmaManFlx)), u"FLX");
    EXPECT_EQ(std::u16string(fmaSecondLine(kFmaManToga)), u"TOGA");
    EXPECT_EQ(std::u16string(fmaText(kFmaAp1And2)), u"AP1+2");
    EXPECT_EQ(std::u16string(fmaText(kFmaLocCapture)), u"LOC*");
    // Takes a negative code, zero and two large ones. Both lookups must give an empty text for
    // them and not read outside their table.
    for (int code : {-1, 0, 50, 1000}) {
        EXPECT_EQ(std::u16string(fmaText(code)), u"") << code;
        EXPECT_EQ(std::u16string(fmaSecondLine(code)), u"") << code;
    }
}

}  // namespace
