// The scratchpad, CLR and the entry operations, and what any key does on any page.
#include <climits>

#include "tests/mcdu/mcdu_fixture.h"

namespace {

// One step of a key sequence: a character typed, CLR, or a message shown.
struct Step {
    // The loop in the CLR test compares this with the three letters and passes over a step of
    // another kind without failing. Only 't' reads the text, so the other kinds leave it at its
    // empty default.
    char kind;   // 't' type, 'c' CLR, 'm' message "FORMAT ERROR"
    const char16_t* text = u"";
};

// One row of the CLR table. The steps start from an empty scratchpad on the given page, and the
// last three members are the state after the final step, not after each one.
struct ClrCase {
    const char* name;
    int page;
    std::vector<Step> steps;
    const char16_t* scratchpad;
    bool clrShown;
    const char16_t* message;
};

TEST_F(McduTest, ClrSequencesFollowTheScratchpadRules) {
    const ClrCase cases[] = {
        {"CLR on an empty scratchpad shows CLR", kPageInitA, {{'c'}}, u"", true, u""},
        {"a second CLR removes it", kPageInitA, {{'c'}, {'c'}}, u"", false, u""},
        {"typing under CLR does nothing", kPageInitA, {{'c'}, {'t', u"AB"}}, u"", true, u""},
        {"CLR again, then typing works", kPageInitA, {{'c'}, {'t', u"A"}, {'c'}, {'t', u"B"}}, u"B", false, u""},
        {"CLR deletes the last character", kPageInitA, {{'t', u"ABC"}, {'c'}}, u"AB", false, u""},
        {"typing under a message does nothing", kPageInitA, {{'t', u"12"}, {'m'}, {'t', u"3"}}, u"12", false,
         u"FORMAT ERROR"},
        {"the first CLR removes the message, the text stays", kPageInitA, {{'t', u"12"}, {'m'}, {'c'}}, u"12", false,
         u""},
        {"the second CLR deletes a character", kPageInitA, {{'t', u"12"}, {'m'}, {'c'}, {'c'}}, u"1", false, u""},
        {"a page message keeps CLR from showing", kPageMcduMenu, {{'c'}}, u"", false, u""},
    };
    // The cases share one display, so each round first removes what the case before left: text, a
    // message, or a CLR still shown.
    for (const ClrCase& c : cases) {
        SCOPED_TRACE(c.name);
        mcdu->initMcduPages();
        mcdu->setScratchpad(u"");
        // With no message left this press would itself show CLR, as the first case proves. The
        // calls that follow must leave CLR hidden again, or that case's single CLR would remove it
        // instead of showing it.
        mcdu->pressClr(0);   // whatever message a case before left
        mcdu->initMcduPages();
        mcdu->setCurrentPage(c.page);
        for (const Step& s : c.steps) {
            if (s.kind == 't') type(s.text);
            if (s.kind == 'c') mcdu->pressClr(0);
            if (s.kind == 'm') mcdu->showMessage(u"FORMAT ERROR");
        }
        EXPECT_EQ(scratchpad(), c.scratchpad);
        EXPECT_EQ(mcdu->clrShown(), c.clrShown);
        EXPECT_EQ(std::u16string(mcdu->message()), c.message);
    }
}

// A pending confirmation takes the first CLR for itself: it drops to 0 and CLR stays hidden. Only
// the second press meets the plain empty scratchpad and shows CLR.
TEST_F(McduTest, ApproachConfirmationKeepsClrFromShowingAndIsClearedByIt) {
    mcdu->setCurrentPage(kPageInitA);
    mcdu->setApproachConfirmation(1);
    mcdu->pressClr(0);
    EXPECT_FALSE(mcdu->clrShown());
    EXPECT_EQ(mcdu->approachConfirmation(), 0);
    mcdu->pressClr(0);
    EXPECT_TRUE(mcdu->clrShown());
}

// pressClr(1) deletes one character at once and stamps the time; pressClr(0) deletes one without a
// stamp. The rest goes only when checkClrHold is called more than a second after a stamp that
// releaseClr has not dropped.
TEST_F(McduTest, HeldClrClearsTheRestAfterOneSecond) {
    type(u"ABC");
    mcdu->pressClr(1);
    EXPECT_EQ(scratchpad(), u"AB") << "C goes at once";
    display_test::Readings::time() += 0.6;
    mcdu->checkClrHold();
    EXPECT_EQ(scratchpad(), u"AB");
    // The steps add up: 0.6 s is still too short, 0.6 + 0.5 = 1.1 s is past the second. The exact
    // boundary is not tested.
    display_test::Readings::time() += 0.5;
    mcdu->checkClrHold();
    EXPECT_EQ(scratchpad(), u"") << "the rest 1 s later";

    type(u"XYZ");
    mcdu->pressClr(1);
    mcdu->releaseClr();
    display_test::Readings::time() += 2.0;
    mcdu->checkClrHold();
    EXPECT_EQ(scratchpad(), u"XY") << "released before the second: the rest stays";

    mcdu->pressClr(0);
    display_test::Readings::time() += 2.0;
    mcdu->checkClrHold();
    EXPECT_EQ(scratchpad(), u"X") << "the hardware's CLR does not stamp a hold";
}

TEST_F(McduTest, TheScratchpadHoldsAtMost199Characters) {
    // 250 keys run well past the limit, and i % 26 keeps them all within A to Z. Typing and
    // setScratchpad are separate ways in, so the limit is checked on both.
    for (int i = 0; i < 250; ++i) mcdu->typeCharacter(u'A' + i % 26);
    EXPECT_EQ(mcdu->scratchpad().size(), 199u) << "the 200th character is refused";
    mcdu->setScratchpad(std::u16string(500, u'9'));
    EXPECT_EQ(mcdu->scratchpad().size(), 199u) << "a copied text is cut too";
}

// After FL the number is always hundreds of feet. Without FL, numbers below 1000 are too: 999
// gives 99900, but 1000 stays 1000. Reading stops at the first character that is no digit, so 1E5
// is 1 and gives 100, and 0X10 is 0. A text with no number gives -100. Huge values are held within
// int: INT_MAX for a bare number, and 21474836 * 100 = 2147483600 after FL.
TEST_F(McduTest, FlightLevelsParseWithTheOneSafeReader) {
    const struct {
        const char16_t* text;
        int feet;
    } cases[] = {
        {u"FL350", 35000}, {u"350", 35000},    {u"35000", 35000}, {u"1000", 1000},   {u"FLX", -100},
        {u"999", 99900},   {u"FL", -100},      {u"", -100},       {u"ABC", -100},    {u"1E5", 100},
        {u"0X10", 0},      {u"INF", -100},     {u"NAN", -100},    {u"-5", -500},     {u"FL-", -100},
        {u"99999999999999", INT_MAX},          {u"FL99999999999999", 2147483600}, {u"-99999999999999", -100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(McduDisplay::parseFlightLevel(c.text), c.feet) << std::string(c.text, c.text + std::u16string_view(c.text).size());
    }
}

// The return value is the level in feet, or 0 when nothing was taken. 0 covers both a text that
// does not read and an empty scratchpad, so callers need the entered flag to tell a set field from
// a refused one.
TEST_F(McduTest, AFlightLevelEntryIsTakenOnlyWhenItReads) {
    mcdu->setCurrentPage(kPageInitA);
    type(u"FLX");
    EXPECT_EQ(mcdu->enterFlightLevelField(5), 0);
    EXPECT_EQ(field(kPageInitA, 5), u"FLX") << "the field shows the typed text";
    EXPECT_EQ(mcdu->page(kPageInitA).entered[5], 0);
    EXPECT_EQ(scratchpad(), u"FLX") << "and the scratchpad stays";

    // The refused text is still in the scratchpad; without this the next keys would be added to it
    // and give FLX350.
    mcdu->clearScratchpad();
    type(u"350");
    EXPECT_EQ(mcdu->enterFlightLevelField(5), 35000);
    EXPECT_EQ(mcdu->page(kPageInitA).entered[5], 1);
    EXPECT_EQ(scratchpad(), u"");
    // The entry above emptied the scratchpad, so this call runs the other way: the field's text
    // goes to the scratchpad for editing and nothing is entered.
    EXPECT_EQ(mcdu->enterFlightLevelField(5), 0) << "an empty scratchpad copies the entered field back";
    EXPECT_EQ(scratchpad(), u"350");
}

// -9999 stands for no integer, whether the scratchpad is empty or starts with letters. A refused
// text stays to be corrected; a taken one marks the field and empties the scratchpad, even when
// characters such as the slash in 45/ follow the number.
TEST_F(McduTest, IntegerEntriesMarkTheFieldOrLeaveTheScratchpad) {
    mcdu->setCurrentPage(kPageInitA);
    EXPECT_EQ(mcdu->parseScratchpadInteger(4), -9999) << "empty";
    type(u"CI");
    EXPECT_EQ(mcdu->parseScratchpadInteger(4), -9999);
    EXPECT_EQ(scratchpad(), u"CI");
    mcdu->clearScratchpad();
    type(u"45/");
    EXPECT_EQ(mcdu->parseScratchpadInteger(4), 45) << "the integer at the start";
    EXPECT_EQ(mcdu->page(kPageInitA).entered[4], 1);
    EXPECT_EQ(scratchpad(), u"");
}

// The flags tell whether a part has text, not whether a separator was typed: 12/ and 12 give the
// same result. Only the first two parts count, so 12/25/7 drops the 7, and a lone slash gives
// neither.
TEST_F(McduTest, SplitEntriesGiveTheirParts) {
    const struct {
        const char16_t* text;
        bool hasFirst;
        const char16_t* first;
        bool hasSecond;
        const char16_t* second;
    } cases[] = {
        {u"/25", false, u"", true, u"25"},    {u"12/", true, u"12", false, u""}, {u"12", true, u"12", false, u""},
        {u"12/25", true, u"12", true, u"25"}, {u"12/25/7", true, u"12", true, u"25"}, {u"/", false, u"", false, u""},
    };
    for (const auto& c : cases) {
        mcdu->setScratchpad(c.text);
        McduDisplay::SplitEntry s = mcdu->splitScratchpad(u"/");
        SCOPED_TRACE(std::string(c.text, c.text + std::u16string_view(c.text).size()));
        EXPECT_EQ(s.hasFirst, c.hasFirst);
        EXPECT_EQ(std::u16string(s.first), c.first);
        EXPECT_EQ(s.hasSecond, c.hasSecond);
        EXPECT_EQ(std::u16string(s.second), c.second);
    }
}

TEST_F(McduTest, EntriesIntoFieldsAreBoundedAndDisplayOnlyFieldsRefuse) {
    mcdu->setCurrentPage(kPageInitB);
    // 199 characters is the longest text the scratchpad can hold, so the field has to take it
    // uncut.
    mcdu->setScratchpad(std::u16string(199, u'7'));
    EXPECT_EQ(mcdu->takeScratchpadIntoField(0), 1);
    EXPECT_EQ(field(kPageInitB, 0).size(), 199u);
    // The fields run from 0 to 11, so 12 is the first index past the end; it is refused with 0
    // rather than written.
    EXPECT_EQ(mcdu->takeScratchpadIntoField(12), 0) << "no field 12";
    mcdu->dispatchLineSelectKey(1);   // TRIP/TIME
    EXPECT_EQ(std::u16string(mcdu->message()), u"NOT ALLOWED");
}

// The three loops go through line-select fields, hardware codes and special-key cells. They
// include both ends of int and the first values past a valid range, such as field 12 and code 156,
// one after R6. The text and page are checked once after all of them, so a failure does not say
// which key caused it.
TEST_F(McduTest, KeysOutsideTheirRangesDoNothing) {
    mcdu->setCurrentPage(kPageInitA);
    type(u"AB");
    for (int field : {-1, 12, 99, INT_MIN}) mcdu->dispatchLineSelectKey(field);
    for (int code : {0, 7, 10, 42, 63, 91, 133, 137, 156, 159, 162, 255, -5, INT_MAX}) mcdu->handleMcduKey(code);
    for (int cell : {-1, 25, 29, 30}) mcdu->typeSpecialKey(cell);
    EXPECT_EQ(scratchpad(), u"AB");
    EXPECT_EQ(mcdu->currentPage(), kPageInitA);
    mcdu->dispatchLineSelectKey(8);   // R3: ALIGN IRS is not offered before a position is set
    EXPECT_EQ(scratchpad(), u"AB") << "a prompt that is not shown does nothing, even with text";
    mcdu->setCurrentPage(kPageInitB);
    mcdu->dispatchLineSelectKey(8);   // INIT B's R3 has no handler
    EXPECT_EQ(scratchpad(), u"AB") << "an empty handler slot does nothing, even with text";
    EXPECT_EQ(std::u16string(mcdu->message()), u"");
}

// Code 9 acts as CLR and takes one character, here the delta from code 64; code 8 empties the
// whole scratchpad.
TEST_F(McduTest, HardwareKeyCodesTypeAndSelect) {
    // The braces turn each character into an int, since a braced list in a range loop needs one
    // single type and 64 is already an int.
    for (int code : {int{'F'}, int{'L'}, int{'3'}, int{'5'}, int{'0'}, int{'/'}, int{'.'}, int{'+'}, int{'-'}, 64}) mcdu->handleMcduKey(code);
    EXPECT_EQ(scratchpad(), u"FL350/.+-\u0394");
    mcdu->handleMcduKey(9);
    EXPECT_EQ(scratchpad(), u"FL350/.+-");
    mcdu->handleMcduKey(8);
    EXPECT_EQ(scratchpad(), u"");
    const struct {
        int code;
        int page;
    } pages[] = {{129, kPageProgress}, {132, kPageDataIndex}, {135, kPageRadioNav}, {136, kPageFuelPrediction},
                 {139, kPageMcduMenu}, {131, kPageInitA}};
    // INIT's code 131 comes last in the table, because the line-select presses below need INIT A
    // as the current page.
    for (const auto& p : pages) {
        mcdu->handleMcduKey(p.code);
        EXPECT_EQ(mcdu->currentPage(), p.page) << p.code;
    }
    // Line-select codes lie 144 above the field number: R6 is 144 + 11 = 155 and R5 is 144 + 10 =
    // 154.
    mcdu->handleMcduKey(155);   // R6: WIND >
    EXPECT_EQ(mcdu->currentPage(), kPageInitA) << "INIT A's R6 (TROPO) is no page prompt";
    mcdu->handleMcduKey(154);   // R5: WIND >
    EXPECT_EQ(mcdu->currentPage(), kPageWind);
}

// A survival test: it asks only that scratchpad and page number stay in range. Pages start at 1,
// as 0 is no valid page. Page keys change the page within the inner loop, so the later codes act
// on wherever the earlier ones led.
TEST_F(McduTest, AnyKeyOnAnyPageKeepsTheDisplayWhole) {
    showScreen();
    for (int page = 1; page < kMcduPageCount; ++page) {
        mcdu->setCurrentPage(page);
        for (int code = 0; code < 170; code += 1) {
            if (code == 160) continue;   // the plan dump only writes the trace
            mcdu->handleMcduKey(code);
            // Draws at codes 0, 37, 74, 111 and 148, five frames for each page, to keep the run
            // short.
            if (code % 37 == 0) drawFrame();
        }
        mcdu->showMessage(u"NOT ALLOWED");
        // The message is still up when the letter A (65) arrives, so typing is tried under it
        // before CLR (9) removes it.
        for (int code : {65, 9, 144, 141, 142, 143, 9, 9}) mcdu->handleMcduKey(code);
    }
    EXPECT_LE(mcdu->scratchpad().size(), McduDisplay::kScratchpadLimit);
    EXPECT_GT(mcdu->currentPage(), 0);
    EXPECT_LT(mcdu->currentPage(), kMcduPageCount);
}

}  // namespace
