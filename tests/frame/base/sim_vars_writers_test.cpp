// The BCD encoders, and the key events the writers send as the host's
// key-event log records them, with the host variables they change.
#include <limits>
#include <vector>

#include "platform/gauge/host_tokens.h"
#include "tests/frame/base/sim_vars_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace SimVars;

// Each row is encoded while the table is built, so the loop only compares. A NAV word keeps four
// digits and drops the leading 1 of the hundreds: 113.10 MHz gives 11310, stored as 0x1310. The
// ADF2 word holds eight digits, kHz times 10000, so 350.5 becomes 03505000 and too large a value
// stops at all nines. A bad transponder text gives -1, which no four-digit code can equal.
TEST(SimVarsBcd, Encoders) {
    struct Case {
        const char* name;
        std::int32_t word, expected;
    };
    const Case cases[] = {
        {"NAV 113.10", encodeNavFrequencyBcd(113.10), 0x1310},
        {"NAV 108.00", encodeNavFrequencyBcd(108.00), 0x0800},
        {"NAV 117.95", encodeNavFrequencyBcd(117.95), 0x1795},
        {"NAV 110.35", encodeNavFrequencyBcd(110.35), 0x1035},
        {"NAV 109.999 rounds to 110.00", encodeNavFrequencyBcd(109.9996), 0x1000},
        {"NAV not a number", encodeNavFrequencyBcd(std::numeric_limits<double>::quiet_NaN()), 0},
        {"16-bit 1234", encodeBcd16(1234), 0x1234},
        {"16-bit keeps the last four digits", encodeBcd16(12505), 0x2505},
        {"16-bit 4150", encodeBcd16(4150), 0x4150},
        {"16-bit 7", encodeBcd16(7), 0x0007},
        {"ADF2 350.5 kHz", encodeAdf2FrequencyBcd(350.5), 0x03505000},
        {"ADF2 1750.25 kHz", encodeAdf2FrequencyBcd(1750.25), 0x17502500},
        {"ADF2 190 kHz", encodeAdf2FrequencyBcd(190.0), 0x01900000},
        {"ADF2 beyond eight digits", encodeAdf2FrequencyBcd(1e9), static_cast<std::int32_t>(0x99999999u)},
        {"ADF2 negative", encodeAdf2FrequencyBcd(-5.0), 0},
        {"transponder 7700", encodeTransponderCodeBcd("7700"), 0x7700},
        {"transponder 0042", encodeTransponderCodeBcd("0042"), 0x0042},
        {"transponder too short", encodeTransponderCodeBcd("770"), -1},
        {"transponder with a letter", encodeTransponderCodeBcd("77A0"), -1},
        {"transponder null", encodeTransponderCodeBcd(nullptr), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.word, c.expected) << c.name;
    // Below 100 MHz the sign and point are not digits: nothing above 9 gets into a nibble.
    std::int32_t low = encodeNavFrequencyBcd(99.0);
    for (int i = 0; i < 4; ++i) EXPECT_LE((low >> (4 * i)) & 0xF, 9);
}

// The formatters put back what the word leaves out: the leading 1 of the frequency, and for COM
// the third decimal, so 0x1802 reads 118.025 while 0x1805 reads 118.050.
TEST(SimVarsBcd, TextsOfHostWords) {
    char text[16];
    formatComFrequency(text, sizeof text, 0x1802);
    EXPECT_STREQ(text, "118.025");
    formatComFrequency(text, sizeof text, 0x1805);
    EXPECT_STREQ(text, "118.050");
    formatNavFrequency(text, sizeof text, 0x1310);
    EXPECT_STREQ(text, "113.100");
    formatAdfFrequency(text, sizeof text, 0x0415, 0x0000);
    EXPECT_STREQ(text, "0415.00");
    formatTransponderCode(text, sizeof text, 0x1200);
    EXPECT_STREQ(text, "1200");
    // A word with nibbles above 9 prints wider but stays within the buffer.
    char small[6];
    // A regular COM text such as 118.025 needs eight bytes with its terminator, so six bytes force
    // a cut; the terminator must then sit in the last byte.
    formatComFrequency(small, sizeof small, 0xFFFF);
    EXPECT_EQ(small[5], '\0');
    // Encoders and texts agree.
    formatNavFrequency(text, sizeof text, encodeNavFrequencyBcd(117.95));
    EXPECT_STREQ(text, "117.950");
}

class SimVarsWriterTest : public SimVarsTest {
protected:
    // The defaulted comparison lets a whole vector of events be checked at once, so count, order,
    // ids and values must all match.
    struct Sent {
        std::uint32_t id;
        std::int32_t value;
        bool operator==(const Sent&) const = default;
    };
    // Returns everything logged since the last clearLog, so expectations later in a test count the
    // earlier events too.
    std::vector<Sent> sent() const {
        std::vector<Sent> events;
        for (const auto& e : sim->keyEvents().log()) events.push_back({e.id, e.value});
        return events;
    }
    // The log is cleared last, so that events from the start-up or the first refresh don't show up
    // in a test's expectations.
    void SetUp() override {
        SimVarsTest::SetUp();
        refresh();
        sim->keyEvents().clearLog();
    }
};

TEST_F(SimVarsWriterTest, NavFrequenciesGoOutInBcdAndTuneTheHost) {
    setNav1Frequency(113.10);
    setNav2Frequency(110.35);
    deliverEvents();
    EXPECT_EQ(sent(), (std::vector<Sent>{{65708, 0x1310}, {65709, 0x1035}}));
    // The getters are read only after a refresh, which follows the delivery that changed the
    // host's variables.
    refresh();
    EXPECT_STREQ(getNav1ActiveFrequencyText(), "113.100");
    EXPECT_STREQ(getNav2ActiveFrequencyText(), "110.350");
    // An infinite frequency must add no event: the count stays at the two sent above.
    setNav1Frequency(std::numeric_limits<double>::infinity());
    deliverEvents();
    EXPECT_EQ(sent().size(), 2u);
}

// ADF1 sends kHz times 10 in four digits, and the event id carries the digit that doesn't fit:
// 1250.0 gives 12500, sent as 0x2500 with 66123 instead of 66122.
TEST_F(SimVarsWriterTest, AdfFrequencies) {
    setAdf1Frequency(415.0);
    setAdf1Frequency(1000.0);    // kHz x 10 is 10000: still the low event
    setAdf1Frequency(1250.0);
    setAdf2Frequency(350.5);
    deliverEvents();
    EXPECT_EQ(sent(), (std::vector<Sent>{{66122, 0x4150}, {66122, 0x0000}, {66123, 0x2500}, {66556, 0x03505000}}));
    refresh();
    EXPECT_STREQ(getAdf1FrequencyText(), "1250.00");
    EXPECT_STREQ(getAdf2FrequencyText(), "350.50");
    // Going back below 1000 kHz must also clear the thousands digit left by 1250, hence the
    // leading 0 in the text.
    setAdf1Frequency(342.5);
    deliverEvents();
    refresh();
    EXPECT_STREQ(getAdf1FrequencyText(), "0342.50");
}

TEST_F(SimVarsWriterTest, TransponderCode) {
    setTransponderCode("7700");
    setTransponderCode("77");      // not a code: nothing
    setTransponderCode(nullptr);
    deliverEvents();
    EXPECT_EQ(sent(), (std::vector<Sent>{{65715, 0x7700}}));
    refresh();
    EXPECT_STREQ(getTransponderCodeText(), "7700");
}

// Courses are wrapped into 0 to 359 before sending: -30 becomes 330, 360 becomes 0, and -400 plus
// 720 gives 320.
TEST_F(SimVarsWriterTest, VorCourses) {
    setVorCourse(1, 90);
    setVorCourse(2, -30);
    setVorCourse(2, 360);
    setVorCourse(1, -400);
    setVorCourse(3, 100);          // no third receiver
    deliverEvents();
    EXPECT_EQ(sent(), (std::vector<Sent>{{65716, 90}, {65717, 330}, {65717, 0}, {65716, 320}}));
    refresh();
    EXPECT_EQ(getVorCourse(1), 320);
    EXPECT_EQ(getVorCourse(2), 0);
}

TEST_F(SimVarsWriterTest, AutobrakeStepsFromTheHostSettingAndARepeatSendsNothing) {
    // The parked host's autobrake is 1 (off).
    setAutobrakeSetting(4);
    deliverEvents();
    EXPECT_EQ(sent(), (std::vector<Sent>{{66298, 0}, {66298, 0}, {66298, 0}}));
    refresh();
    EXPECT_EQ(getAutobrakeSetting(), 4);

    // The host setting moves away; the same request again sends nothing.
    tokens().setInt(token::kAutobrake, 2);
    refresh();
    sim->keyEvents().clearLog();
    // The host stands at 2, yet 4 equals the last request, so no steps go out.
    setAutobrakeSetting(4);
    deliverEvents();
    EXPECT_TRUE(sent().empty());

    // A new request counts from the host's 2, not from the earlier 4, so two downward steps reach
    // 0.
    setAutobrakeSetting(0);
    deliverEvents();
    EXPECT_EQ(sent(), (std::vector<Sent>{{66299, 0}, {66299, 0}}));
    refresh();
    EXPECT_EQ(getAutobrakeSetting(), 0);
}

// The number of steps is bounded whatever the request; the host ends at 5, its setting after the
// full sweep.
TEST_F(SimVarsWriterTest, AnAutobrakeRequestFarOutsideTheRangeSendsAtMostAFullSweep) {
    setAutobrakeSetting(1000000);
    deliverEvents();
    EXPECT_EQ(sent().size(), 5u);
    refresh();
    EXPECT_EQ(getAutobrakeSetting(), 5);
}

TEST_F(SimVarsWriterTest, WithoutAHostTheWritersSendNothingAndDoNotFail) {
    useServices(nullptr);
    setNav1Frequency(113.1);
    setAutobrakeSetting(3);
    // The host is connected again before delivery, so an event merely held back while it was away
    // would be seen here.
    useServices(&sim->services());
    deliverEvents();
    EXPECT_TRUE(sent().empty());
}

}  // namespace
