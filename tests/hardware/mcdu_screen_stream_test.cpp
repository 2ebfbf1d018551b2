// The MCDU screen as the hardware MCDU receives it: golden streams of pages,
// the text rules of fields, the scratchpad line on its own, packets only on
// a change, and the shutdown texts.
#include "display/display_sim_readings.h"
#include "mcdu/mcdu_display.h"
#include "tests/hardware/ehid_client_fixture.h"

namespace {

using namespace ehid_test;

// The clock belongs to the whole file and no test sets it back. It only moves forward, so every
// draw period has a later time than the ones before it, across tests too.
double simulationTime = 100.0;
double readTime() { return simulationTime; }

const std::string E = "\x1b";

// Each test has its own McduDisplay linked to the fixture's client. Whole pages are read as
// packets at the server through tick(); single fields and route legs are read straight from the
// display's stream buffer, before anything is sent.
class McduScreenStreamTest : public EhidClientFixture {
protected:
    void SetUp() override {
        EhidClientFixture::SetUp();
        setDisplaySimReadings({nullptr, readTime});
        connect(kMcdu);
        mcdu = std::make_unique<McduDisplay>();
        client->setMcduDisplay(mcdu.get());
    }
    void TearDown() override {
        // The display goes first, while the clock and the fixture's connection still stand,
        // because taking a display down can itself send packets, as the shutdown test below shows.
        mcdu.reset();
        setDisplaySimReadings({});
        EhidClientFixture::TearDown();
    }
    // One draw period: the timer's draw at a new simulation time; the texts the hardware got.
    std::vector<std::string> tick() {
        simulationTime += 0.05;
        client->onTimer();
        std::vector<std::string> texts;
        for (const EhidPacket& p : server.readQuiet(100)) {
            // Only screen texts carry this code. Value packets such as the lighting are dropped
            // here, so a test that wants them has to read the server itself.
            if (p.getCode() == 0x31183301) texts.push_back(p.getText());
        }
        return texts;
    }
    // What one plain field sends, after its colour codes.
    std::string fieldText(int field, const char16_t* text, int colour = -1) {
        McduPage& p = mcdu->current();
        copyWideField(p.data[field], text);
        p.dataColour[field] = colour;
        mcdu->screenStream().clearScreen();   // no old text to blank
        // The clear above also writes its own code into the buffer. The reset empties the buffer
        // again, so the field's codes come first.
        mcdu->screenStream().reset();
        mcdu->streamField(field);
        const std::string out(mcdu->screenStream().text());
        // The colour codes end in 'm' and the cursor move in 'H', so the first 'H' marks the start
        // of the text. A field that sends no move gives an empty string.
        const std::size_t h = out.find('H');
        return h == std::string::npos ? "" : out.substr(h + 1);
    }
    static std::string scratchpadPacket(const std::string& text) {
        // The line is always 22 characters, so a shorter text overwrites a longer old one: "DIR@"
        // gets 18 blanks. The text must not be longer than 22, since the unsigned subtraction
        // would wrap.
        return E + "[51m" + E + "[37m" + E + "[0;13H" + text + std::string(22 - text.size(), ' ');
    }

    std::unique_ptr<McduDisplay> mcdu;
};

TEST_F(McduScreenStreamTest, TheMcduMenuGoesOutAsAGoldenStream) {
    // A field without text still sends its colour codes, large cyan for the data and small white
    // for the label, but no cursor move.
    const std::string empty = E + "[51m" + E + "[36m" + E + "[50m" + E + "[37m";
    // The title is centred on 24 columns: nine letters give (24 - 9) / 2, rounded down to 7.
    std::string page = E + "[0;0H" + E + "[2J" + E + "[51m" + E + "[37m" + E + "[7;0HMCDU MENU" +          //
                       E + "[51m" + E + "[32m" + E + "[0;2H<FMGC" + E + "[50m" + E + "[37m" +             // L1 green
                       E + "[51m" + E + "[37m" + E + "[0;4H<ACARS" + E + "[50m" + E + "[37m" +            // prompts white
                       E + "[51m" + E + "[37m" + E + "[0;6H<AIDS" + E + "[50m" + E + "[37m";
    // Three fields on the left have prompts and the last on the right has RETURN, which leaves
    // eight of the twelve empty.
    for (int i = 0; i < 8; ++i) page += empty;
    // A right field ends at column 23, so seven characters start at 24 - 7 = 17. The two blanks on
    // row 13 lie beyond the scratchpad's columns 0 to 21 and are sent with the page.
    page += E + "[51m" + E + "[37m" + E + "[17;12HRETURN>" + E + "[50m" + E + "[37m" +   //
            E + "[51m" + E + "[22;13H " + E + "[23;13H ";
    EXPECT_EQ(tick(), (std::vector<std::string>{page, scratchpadPacket("SELECT DESIRED SYSTEM")}));
    // The next image lacks the opening codes, so it differs once; then the link is quiet.
    EXPECT_EQ(tick(), std::vector<std::string>{page.substr(page.find(E + "[51m"))});
    EXPECT_TRUE(tick().empty()) << "nothing changed, nothing sent";
}

TEST_F(McduScreenStreamTest, InitAShowsItsBoxesPlaceholdersAndLabels) {
    tick();
    mcdu->setCurrentPage(kPageInitA);
    const std::vector<std::string> sent = tick();
    ASSERT_EQ(sent.size(), 2u);
    const std::string& page = sent[0];
    EXPECT_EQ(page.find(E + "[2J"), 0u) << "a new page clears the screen first";
    EXPECT_EQ(page.find(E + "[2J", 1), std::string::npos);
    // The pieces are looked for one by one, so their order is not checked. Label and blanks
    // together are as wide as the boxes: CO RTE is 6 + 2 = 8, and FROM/TO has its two blanks in
    // front, 2 + 7 = 9.
    for (const std::string& part : {
             E + "[51m" + E + "[37m" + E + "[10;0HINIT",                                       // title, two sub-pages
             E + "[23;0Hb",                                                                   // the NEXT PAGE arrow
             E + "[51m" + E + "[38m" + E + "[0;2H########",                                   // CO RTE boxes
             E + "[50m" + E + "[37m" + E + "[6;1H  " + E + "[0;1HCO RTE",                      // label, two blanks beside
             E + "[51m" + E + "[38m" + E + "[15;2H####/####",                                 // FROM/TO boxes
             E + "[15;1H  " + E + "[17;1HFROM/TO",                                            // right label
             E + "[0;10H---",                                                                 // COST INDEX placeholder
             E + "[51m" + E + "[37m" + E + "[19;10HWIND>",                                    // prompt
         }) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
    // The menu's message was still on the hardware's scratchpad line, so the empty scratchpad has
    // to go out as 22 blanks.
    EXPECT_EQ(sent[1], scratchpadPacket(""));
}

TEST_F(McduScreenStreamTest, FieldTextsFollowTheHardwaresSpelling) {
    struct Case {
        const char16_t* text;
        const char* sent;
    };
    // Blanks next to an arrow or between dashes close up, a leading ~ becomes 'a' and a trailing
    // one 'b', and a run of blanks in brackets shrinks to one.
    const Case cases[] = {
        {u"< FMGC", "<FMGC"},           {u"RETURN >", "RETURN>"},
        {u"~ACTIVE F-PLN", "aACTIVE F-PLN"}, {u"ERASE~", "ERASEb"},
        {u"INSERT*", "INSERT*"},        {u" - - - ", "---"},
        {u" - - . - / - - - - ", "--.-/----"}, {u"[    ]\u00b0", "[ ]'"},
        {u"250\u00b0/\u00b0", "250'/\xb0"},   // only the first degree sign
    };
    for (const Case& c : cases) EXPECT_EQ(fieldText(1, c.text), c.sent) << std::string(c.sent);

    McduPage& p = mcdu->current();
    // With the bracket flag set, "12" is not sent and the brackets go out in its place. The flags
    // stay on the page between calls, so each is put back before the next case.
    p.bracket[1] = 1;
    EXPECT_EQ(fieldText(1, u"12"), "[ ]") << "an empty bracket field";
    p.bracket[1] = 0;
    p.mandatory[1] = 1;
    EXPECT_EQ(fieldText(1, u"XXXX/XX"), "####/##");
    p.mandatory[1] = 0;
}

TEST(McduScreenStreamBuffer, AppendsStopAtTheBuffersEnd) {
    McduScreenStream s;
    EXPECT_EQ(std::string(s.text()), "\x1b[0;0H") << "a new stream starts at the top left";
    s.reset();
    // The text is cut where the buffer is full: the length stays one below kBufferBytes, which
    // leaves the last byte for the closing zero.
    s.append(std::string(3000, 'x'));
    s.writeAt(30, 20, "y");   // past the grid: held at its last column and row
    EXPECT_EQ(s.length(), McduScreenStream::kBufferBytes - 1);
    EXPECT_EQ(s.buffer()[s.length()], 0);
    s.reset();
    // Both coordinates are held to the grid: column 30 becomes 23 and row -2 becomes 0.
    s.writeAt(30, -2, "y");
    EXPECT_EQ(std::string(s.text()), "\x1b[23;0Hy");
    s.clearScreen();
    s.clearScreen();
    EXPECT_EQ(std::string(s.text()), "\x1b[23;0Hy\x1b[2J") << "one clear, however often asked";
}

TEST_F(McduScreenStreamTest, AShorterTextBlanksTheRestOfTheOldOne) {
    tick();
    EXPECT_EQ(fieldText(6, u"12345", kMcduGreen), "12345");
    // The reset empties the pending stream but keeps the memory of what each line last showed. The
    // blanking below depends on that memory.
    mcdu->screenStream().reset();
    copyWideField(mcdu->current().data[6], u"99");
    mcdu->streamField(6);
    // Right-aligned, "12345" began at column 19 and "99" begins at 22, so three blanks go to
    // columns 19 to 21 before the new text.
    EXPECT_EQ(std::string(mcdu->screenStream().text()), E + "[51m" + E + "[32m" + E + "[19;2H   " + E + "[22;2H99");

    // Plants an old text of six characters, so "XY" must be followed by four blanks. A left field
    // starts at the same column as before and needs no second move.
    mcdu->screenStream().setLineMemory(0, "ABCDEF");
    mcdu->screenStream().reset();
    copyWideField(mcdu->current().data[0], u"XY");
    mcdu->streamField(0);
    EXPECT_EQ(std::string(mcdu->screenStream().text()), E + "[51m" + E + "[32m" + E + "[0;2HXY    ")
        << "a left field pads to the old length";
}

TEST_F(McduScreenStreamTest, TypingSendsOnlyTheScratchpad) {
    tick();
    mcdu->setCurrentPage(kPageInitA);
    tick();
    // The image after a page change goes out once more without the clear. This draw uses it up, so
    // the last draw can show only the typing.
    tick();
    // The keys arrive as character codes; 64 is '@'. Each is dispatched before the next is sent,
    // and nothing goes out until the draw, so four keys make one packet.
    for (int key : {int('D'), int('I'), int('R'), 64}) {
        server.sendValue(0x31106001, static_cast<std::uint32_t>(key));
        ASSERT_TRUE(queued(1));
        client->dispatchNextPacket();
    }
    EXPECT_EQ(tick(), std::vector<std::string>{scratchpadPacket("DIR@")});
}

TEST_F(McduScreenStreamTest, AClearAndAPageChangeInOnePeriodClearTheScreenOnce) {
    tick();
    mcdu->setCurrentPage(kPageInitA);
    tick();
    mcdu->setScratchpad(u"ABC");
    tick();
    mcdu->clearScratchpad();           // asks for a clear screen too
    mcdu->setCurrentPage(kPageInitB);
    const std::vector<std::string> sent = tick();
    ASSERT_EQ(sent.size(), 2u);
    std::size_t clears = 0;
    // Counts only the screen clear; the scratchpad's own clear has a different code.
    for (std::size_t at = sent[0].find(E + "[2J"); at != std::string::npos; at = sent[0].find(E + "[2J", at + 1)) ++clears;
    EXPECT_EQ(clears, 1u);
    EXPECT_EQ(sent[0].find(E + "[3J"), 0u) << "the scratchpad clear comes first";
    EXPECT_EQ(sent[1], scratchpadPacket(""));
}

TEST_F(McduScreenStreamTest, LightingAndKey138AndShutdownPackets) {
    tick();
    sharedData().setInt(kSlotPanelLighting, 1);
    // The timer is run by hand because tick() would throw away the value packets this test is
    // about.
    simulationTime += 0.05;
    client->onTimer();
    mcdu->handleMcduKey(138);
    std::vector<std::string> values;
    for (const EhidPacket& p : server.readQuiet(100)) {
        if (!p.hasText()) values.push_back(wire(p));
    }
    EXPECT_EQ(values, (std::vector<std::string>{wire(EhidPacket(1, 0x31188100, 255)), wire(EhidPacket(1, 0x31189001, 1))}));
    sharedData().setInt(kSlotPanelLighting, 0);

    client->setMcduDisplay(nullptr);
    mcdu.reset();
    const std::vector<EhidPacket> last = server.readQuiet(100);
    ASSERT_EQ(last.size(), 3u);
    // The length of 7 is given because the text holds zeros: four characters of the clear code and
    // three zero bytes. Without it the string would end at the first zero.
    EXPECT_EQ(last[0].getText(), std::string("\x1b[2J\0\0\0", 7));
    EXPECT_EQ(last[1].getText(), std::string("\x1b[3J\0\0\0", 7));
    EXPECT_EQ(wire(last[2]), wire(EhidPacket(1, 0x00089000, 0)));
}

TEST_F(McduScreenStreamTest, RouteLegsGoToTheirColumnsInPairs) {
    tick();
    mcdu->setCurrentPage(kPageRoute);
    mcdu->current().scrollOffset = 1;
    CompanyRoute route;
    route.LegCount = 6;
    const char16_t* names[] = {u"LFPG", u"W1", u"W2", u"W3", u"W4", u"EGLL"};
    for (int i = 0; i < 6; ++i) copyWideField(route.Legs[i].Name, names[i]);
    // The airway of a leg is shown in front of the next name: UN1 on W2 appears before W3. Where
    // no airway is set, DIR stands in its place.
    copyWideField(route.Legs[2].Airway, u"UN1");
    mcdu->screenStream().clearScreen();
    // Drops what was already in the buffer, so the text below comes from drawRouteLegs alone.
    mcdu->screenStream().reset();
    mcdu->drawRouteLegs(route, 5);
    const std::string out(mcdu->screenStream().text());
    // Names large in green at columns 7 and 19, vias small in white at 1 and 13, on lines 4 and 6.
    for (const std::string& placed : {E + "[32m" + E + "[7;4HW1", E + "[37m" + E + "[13;4HDIR", E + "[32m" + E + "[19;4HW2",
                                      E + "[37m" + E + "[1;6HUN1", E + "[7;6HW3", E + "[13;6HDIR", E + "[19;6HW4"}) {
        EXPECT_NE(out.find(placed), std::string::npos) << placed.substr(1);
    }
    EXPECT_EQ(out.find("EGLL"), std::string::npos) << "the last leg is not listed";
    EXPECT_EQ(out.find("[1;4H"), std::string::npos) << "the first leg has no via";
}

}  // namespace
