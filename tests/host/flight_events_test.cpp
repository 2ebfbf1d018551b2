// Every key event the stand-in aircraft answers, in one table: the event is
// logged, the module's hook sees it before the host state changes, and then
// the host applies its effect.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/flight/flight_simulation.h"
#include "host/flight/radio_tuning.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace {

// Tells where a case's key is looked up: Token in the host's token table, Aircraft among the
// aircraft variables at index 0, Sim by name through the simulation's quantity(). It also decides
// whether recordingHook takes a reading, which it does for Token alone.
enum class Kind { Token, Aircraft, Sim };

// Rows fill these fields by position and stop early where the defaults suit, so a new field
// belongs at the end; one put in the middle would shift the values of the longer rows. A row with
// a preset has to spell out the tolerance as well, and a 0 there asks for an exact match, since
// EXPECT_NEAR accepts a difference equal to its bound.
struct EventCase {
    std::uint32_t id;
    std::int32_t value;
    Kind kind;
    int key;                     // token id, aircraft variable number, or an index into kSimNames
    double expected;
    double tolerance = 1e-9;
    // Zero means no preset, so token 0 itself can't be given one.
    int presetToken = 0;         // a token set before the event
    double presetValue = 0.0;
    // With 0 no frame runs, and the effect has to be there as soon as sendPilotEvent returns.
    double runSeconds = 0.0;     // time the effect needs to show
};

// Sim rows refer to these by position, 0 for the elevator and 1 for the aileron, so a new name
// goes at the end.
const char* const kSimNames[] = {"elevator", "aileron"};

// The hook is a plain function and reaches this through its data pointer. A null current makes it
// collect ids and nothing else, which is how the test of events without an effect uses it.
struct HookRecord {
    host::SimHost* host = nullptr;
    const EventCase* current = nullptr;
    std::vector<std::uint32_t> ids;
    // A start value that no preset or expectation uses, so a hook that never took its reading
    // fails the comparison instead of matching a token that happens to be 0.
    double seen = -12345.0;
};

// Reads the watched token at the moment of the call, which is what shows whether the host has
// applied the event yet. The id is compared too, so another event passing through can't overwrite
// the reading.
std::int32_t recordingHook(std::uint32_t id, std::int32_t, void* data) {
    auto* record = static_cast<HookRecord*>(data);
    record->ids.push_back(id);
    if (record->current && record->current->kind == Kind::Token && id == record->current->id) {
        record->seen = record->host->tokens().getDouble(record->current->key);
    }
    return 0;
}

// Called before and after the event with the same case, so both readings come from the same place.
double read(host::SimHost& host, const host::flight::FlightSimulation& flight, const EventCase& c) {
    switch (c.kind) {
        case Kind::Token: return host.tokens().getDouble(c.key);
        case Kind::Aircraft: return host.aircraft().get(c.key, 0);
        case Kind::Sim: {
            double v = 0.0;
            flight.quantity(kSimNames[c.key], &v);
            return v;
        }
    }
    return 0.0;
}

constexpr Kind T = Kind::Token;
constexpr Kind A = Kind::Aircraft;
constexpr Kind S = Kind::Sim;

// A row checks one value, so an event with several effects has several rows: 65762 shows as 50 in
// aircraft variable 72 and as -0.5 on the elevator. Some expectations pin a conversion. Headings
// wrap, 370 to 10 and -90 to 270. 66420 maps -16384..16384 onto 0..16384, so 16383 gives (16383 +
// 16384) / 2 = 16383.5. 66040 takes sixteenths, 16212 / 16 = 1013.25. 65821 cuts 20000 down to
// 16384.
const EventCase kCases[] = {
    // Lights and switches.
    {65560, 0, T, 11, 1},          {65574, 0, T, 14, 1},          {65751, 0, T, 14, 1},
    {65750, 0, T, 10, 1},          {65858, 0, T, 13, 1},          {66052, 0, T, 11, 1},
    {66053, 0, T, 11, 0, 0, 11, 1}, {66057, 0, T, 10, 0, 0, 10, 1}, {66059, 0, T, 14, 1},
    {66060, 0, T, 14, 0, 0, 14, 1}, {66072, 0, T, 13, 1},          {66073, 0, T, 13, 0, 0, 13, 1},
    {66239, 0, T, 368, 1},         {66240, 0, T, 369, 1},         {66241, 0, T, 364, 1},
    {66374, 0, T, 364, 0, 0, 364, 1}, {66293, 0, T, 740, 1},       {66337, 0, T, 905, 1},
    {66375, 0, T, 848, 1},         {66377, 0, T, 622, 1},         {66378, 0, T, 621, 1},
    {66379, 0, T, 619, 1},         {66484, 0, T, 883, 1},         {66485, 0, T, 884, 1},
    {65842, 0, T, 877, 1},         {65843, 0, T, 878, 1},         {65846, 0, T, 880, 1},
    {66477, 0, T, 881, 1},         {66596, 0, T, 308, 1},         {66595, 0, T, 308, 1},
    {66363, 0, T, 565, 1},         {66364, 0, T, 575, 1},
    // Autopilot modes and selections.
    {65580, 0, T, 103, 1},         {65798, 0, T, 106, 1},         {65805, 0, T, 105, 1},
    {65813, 0, T, 105, 0, 0, 105, 1}, {65806, 0, T, 112, 1},       {65814, 0, T, 111, 0, 0, 111, 1},
    {65807, 0, T, 106, 1},         {65815, 0, T, 106, 0, 0, 106, 1}, {65860, 0, T, 123, 1},
    {66103, 0, T, 108, 1},         {66104, 0, T, 108, 0, 0, 108, 1}, {66106, 0, T, 105, 0, 0, 105, 1},
    {66110, 0, T, 115, 0, 0, 115, 1}, {66113, 0, T, 117, 0, 0, 117, 1}, {66288, 0, T, 792, 1},
    {66036, -1500, T, 120, -1500}, {66037, 250, T, 116, 250},     {66038, 78, T, 118, 0.78},
    {66042, 370, T, 107, 10},      {66042, -90, T, 107, 270},     {66124, -2000, T, 109, -2000},
    // Throttles.
    {65596, 0, T, 558, 16384},     {65598, 0, T, 558, 819.2},     {65600, 0, T, 558, 163.84},
    {65602, 0, T, 558, 7372.8, 1e-9, 558, 8192}, {65604, 0, T, 558, 0, 0, 558, 8192},
    {65609, 0, T, 568, 819.2},     {65617, 0, T, 558, 0},         {65765, 0, T, 568, 8192},
    {66420, 16383, T, 558, 16383.5}, {66423, -16384, T, 568, 0, 0, 568, 100},
    {65820, -8192, T, 558, -8192}, {65821, 20000, T, 568, 16384}, {65963, 0, T, 558, 16384},
    {65968, 0, T, 568, 16384},     {65967, 0, T, 558, 0, 0, 558, 8192}, {65964, 0, T, 558, 819.2},
    {66225, 0, T, 558, 1638.4},    {66233, 0, T, 568, 14745.6},   {66634, 0, T, 558, 8028.16, 1e-9, 558, 8192},
    {66635, 0, T, 558, 7372.8, 1e-9, 558, 8192}, {66636, 0, T, 568, 7372.8, 1e-9, 568, 8192},
    // Flaps, gear, spoilers, brakes.
    {65595, 0, T, 328, 0, 0, 328, 9830}, {65597, 0, T, 328, 3277}, {65599, 0, T, 328, 6554},
    {65601, 0, T, 328, 9830},      {65758, 0, T, 328, 3276.8},    {65759, 0, T, 328, 0, 1e-9, 328, 3276.8},
    {65759, 0, T, 328, 0},         {65570, 0, T, 331, 0},         {66079, 0, T, 331, 0},
    {66080, 0, T, 331, 16383, 0, 331, 0}, {65853, 0, T, 324, 1},   {66066, 0, T, 324, 1},
    {66067, 0, T, 324, 0, 0, 324, 1}, {65786, 8000, T, 326, 8000, 1e-9, 0, 0, 1.0},
    {65589, 0, T, 327, 16384, 1e-9, 0, 0, 1.1}, {65752, 0, T, 323, 0}, {65752, 0, T, 323, 1, 0, 323, 0},
    {65588, 0, T, 321, 32767 * (0.5 - 2 / 18.0) / 0.5, 1.0, 323, 0, 0.1},
    {65720, 0, T, 320, 32767 * (0.5 - 2 / 18.0) / 0.5, 1.0, 323, 0, 0.1},
    {65720, 0, T, 321, 0, 0, 323, 0, 0.1}, {66387, 16383, T, 320, 32766, 1.0, 323, 0, 0.05},
    {66388, -16384, T, 321, 0, 0, 323, 0, 0.05},
    // Flight controls.
    {65762, -8192, A, 72, 50},     {65762, -8192, S, 0, -0.5},    {65763, 8192, A, 74, -50},
    {65763, 8192, S, 1, 0.5},      {65764, 8192, A, 77, 50},      {65764, 8192, T, 786, 0.22},
    {65695, -16383, S, 1, -16383 / 16384.0}, {65766, 16384, S, 0, 1.0}, {65706, 8192, A, 82, 50},
    {65694, 0, S, 0, 0},           {65615, 0, A, 72, 10},         {65615, 0, T, 103, 0, 0, 103, 1},
    {65607, 0, A, 72, -10},        {65607, 0, T, 103, 0, 0, 103, 1}, {65611, 0, A, 74, -10},
    {65611, 0, S, 1, 0.1},         {65613, 0, A, 74, 10},         {65608, 0, A, 77, -10},
    {65616, 0, A, 77, 10},         {65616, 0, A, 77, 0, 0, 0, 0, 0.6},   // a nudge lasts half a second
    {66278, 0, T, 787, -0.0003},   {66279, 0, T, 787, 0.0003},
    // Fuel, altimeter, engines.
    {65962, 2, T, 635, 2},         {65962, 3, T, 308, 0, 0, 308, 1}, {66523, 3, T, 635, 3},
    {66040, 16212, T, 75, 1013.25}, {66040, 16000, T, 76, 1000.0 / 33.8638866667, 1e-6},
    {65883, 0, T, 76, 29.93, 1e-6, 76, 29.92}, {65884, 0, T, 76, 29.91, 1e-6, 76, 29.92},
    {65584, 0, T, 75, 1013.25, 1e-9, 75, 990},
    {66300, 0, T, 563, 1},         {65983, 0, T, 895, 1},         {65987, 0, T, 895, 0, 0, 895, 1},
    // Radio tuning: standby words stepped, wrapped, swapped.
    {65637, 0, T, 617, 0x1902, 0, 617, 0x1802},  {65636, 0, T, 617, 0x3602, 0, 617, 0x1802},
    {65639, 0, T, 617, 0x1810, 0, 617, 0x1807},
    {65639, 0, T, 617, 0x1800, 0, 617, 0x1897},  {65638, 0, T, 617, 0x1897, 0, 617, 0x1800},
    {65643, 0, T, 872, 0x1700, 0, 872, 0x1795},  {65640, 0, T, 872, 0x1710, 0, 872, 0x0810},
    {65642, 0, T, 872, 0x0805, 0, 872, 0x0810},  {65641, 0, T, 872, 0x0910, 0, 872, 0x0810},
    {65645, 0, T, 873, 0x1410, 0, 873, 0x1310},  {65644, 0, T, 873, 0x1210, 0, 873, 0x1310},
    {65646, 0, T, 873, 0x1305, 0, 873, 0x1310},  {65647, 0, T, 873, 0x1315, 0, 873, 0x1310},
    {66436, 0, T, 871, 0x2012, 0, 871, 0x2112},  {66437, 0, T, 871, 0x2212, 0, 871, 0x2112},
    {66438, 0, T, 871, 0x2110, 0, 871, 0x2112},  {66440, 0, T, 871, 0x2115, 0, 871, 0x2112},
    {66372, 0, T, 23, 0x2212, 0, 617, 0x2212},   {66444, 0, T, 870, 0x2250, 0, 871, 0x2250},
    {66448, 0, T, 24, 0x1155, 0, 872, 0x1155},   {66452, 0, T, 27, 0x1420, 0, 873, 0x1420},
    {66463, 0, T, 874, 1},         {66464, 0, T, 875, 1},         {66464, 0, T, 874, 0, 0, 874, 1},
    {66466, 1, T, 876, 1},         {66466, 0, T, 876, 0, 0, 876, 1},
};

TEST(FlightEventsTest, EveryEventIsLoggedSeenByTheHookFirstAndApplied) {
    for (const EventCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "event " << c.id << " value " << c.value << " key " << c.key);
        // A fresh aircraft and host for each row keep one event's effect out of the next, so the
        // rows can stand in any order.
        host::flight::FlightSimulation flight;
        host::SimHost host;
        flight.attach(host);
        HookRecord record;
        record.host = &host;
        record.current = &c;
        host.keyEvents().registerHook(recordingHook, &record);
        // Written straight into the table and not sent as an event, so the log and the hook's ids
        // hold the tested event alone.
        if (c.presetToken != 0) host.tokens().setDouble(c.presetToken, c.presetValue);
        // Has to come after the preset and before the send, or it would not be the state the hook
        // is meant to see.
        double before = read(host, flight, c);

        host.sendPilotEvent(c.id, c.value);
        // Rounds up to whole frames at 18 a second: 0.1 s becomes 2 frames and 1.1 s becomes 20.
        // The brake-key rows count on this, as their pressure fades over half a second and after 2
        // frames stands at 32767 * (0.5 - 2/18) / 0.5, about 25485.
        if (c.runSeconds > 0.0) host.runFrames(static_cast<int>(std::ceil(c.runSeconds * 18.0)));

        ASSERT_FALSE(host.keyEvents().log().empty());
        const host::LoggedEvent& logged = host.keyEvents().log().front();
        EXPECT_EQ(logged.id, c.id);
        EXPECT_EQ(logged.value, c.value);
        EXPECT_EQ(logged.origin, host::EventOrigin::Pilot);
        // Exactly one call also shows that applying the event raised no further event through the
        // hook. The size is asserted first because the next line indexes the list.
        ASSERT_EQ(record.ids.size(), 1u);
        EXPECT_EQ(record.ids[0], c.id);
        // For the other kinds seen still holds its start value, so there is nothing to compare.
        // The comparison is exact because both sides read the same untouched double.
        if (c.kind == Kind::Token && c.runSeconds == 0.0) {
            EXPECT_EQ(record.seen, before) << "the hook sees the state before";
        }
        EXPECT_NEAR(read(host, flight, c), c.expected, c.tolerance);
        // The record is destroyed before the host at the end of the pass, so the hook pointing at
        // it is taken out first.
        host.keyEvents().unregisterHook(recordingHook);
    }
}

// One host takes the whole list, so the log and the hook's ids must also keep the order of
// sending.
TEST(FlightEventsTest, EventsWithoutAnEffectAreLoggedAndSeenOnly) {
    const std::uint32_t ids[] = {65548, 65549, 65550, 65554, 65581, 65756, 65757, 66030, 66321, 66322, 66380, 66381,
                                 66389, 66498, 66509, 66510, 66511, 66532, 66583, 66584, 66587, 66588, 66590};
    // Nearly all of these are tokens that kCases shows other events changing, so an id wired to
    // the wrong effect would show up here.
    const int watched[] = {10, 11, 13, 14, 23, 24, 45, 103, 105, 106, 107, 108, 109, 111, 112, 115, 116, 117, 118, 120,
                           123, 308, 323, 324, 328, 331, 364, 368, 369, 558, 563, 568, 617, 635, 740, 792, 848, 872, 895};
    host::flight::FlightSimulation flight;
    host::SimHost host;
    flight.attach(host);
    HookRecord record;
    record.host = &host;
    host.keyEvents().registerHook(recordingHook, &record);
    std::vector<double> before;
    // A snapshot instead of zeros, because some tokens start at other values. No frame runs before
    // the second reading, so a difference can only come from the events.
    for (int id : watched) before.push_back(host.tokens().getDouble(id));
    for (std::uint32_t id : ids) host.sendPilotEvent(id, 1);
    ASSERT_EQ(record.ids.size(), std::size(ids));
    ASSERT_EQ(host.keyEvents().log().size(), std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(record.ids[i], ids[i]);
        EXPECT_EQ(host.keyEvents().log()[i].id, ids[i]);
    }
    for (std::size_t i = 0; i < std::size(watched); ++i) EXPECT_EQ(host.tokens().getDouble(watched[i]), before[i]) << watched[i];
    host.keyEvents().unregisterHook(recordingHook);
}

TEST(RadioTuningTest, WordsAndFrequencies) {
    using namespace host::flight;
    EXPECT_EQ(comKhz(0x1802), 118025);
    EXPECT_EQ(comKhz(0x1807), 118075);
    EXPECT_EQ(comKhz(0x3697), 136975);
    EXPECT_EQ(comKhz(0x18A2), 0);
    EXPECT_EQ(comBcd(118025), 0x1802);
    EXPECT_EQ(comBcd(99000), 0);
    EXPECT_EQ(navTens(0x1310), 11310);
    EXPECT_EQ(navBcd(11310), 0x1310);
    EXPECT_EQ(navBcd(10800), 0x0800);
    // Covers the 760 channels with both ends, so each dropped 5 has to come back.
    for (int khz = 118000; khz <= 136975; khz += 25) EXPECT_EQ(comKhz(comBcd(khz)), khz) << khz;
    host::TokenTable tokens;
    tokens.setInt(token::kCom1Standby, 0x18FF);   // not a frequency: stepping starts from the band's bottom
    ASSERT_TRUE(applyRadioTuningEvent(tokens, 65637, 0));
    // The bottom word 0x1800 plus the whole megahertz that 65637 adds.
    EXPECT_EQ(tokens.getDouble(token::kCom1Standby), 0x1900);
    // 65580 is an autopilot event, and the false result says that the radio code did not take it.
    EXPECT_FALSE(applyRadioTuningEvent(tokens, 65580, 0));
}

TEST(FlightEventsTest, SwappedNavFrequencyIsReceivedInTheSameFrame) {
    host::flight::FlightSimulation flight;
    host::SimHost host;
    flight.attach(host);
    std::string why;
    ASSERT_TRUE(flight.loadWorld(VELTRA_SOURCE_DIR "/data/navdata", &why)) << why;
    host.tokens().setInt(token::kNav1Standby, 0x1420);   // FFM in the standby
    // Swaps 114.20 MHz into the active word. No frame runs afterwards, so the signal and ident
    // have to be worked out while the event is handled.
    host.sendPilotEvent(66448, 0);
    EXPECT_EQ(host.tokens().getDouble(token::kNav1Signal), 1.0);
    EXPECT_EQ(host.tokens().getText(token::kNav1Ident), "FFM");
}

// Engine indexes start at 0, so 2 and 3 are the absent ones. The second of running gives a delayed
// effect time to show, and the last two checks catch an event that landed on a fitted engine
// instead.
TEST(FlightEventsTest, EventsForAbsentEnginesChangeNothing) {
    host::flight::FlightSimulation flight;
    host::SimHost host;
    flight.attach(host);
    for (std::uint32_t id : {65822u, 65823u}) host.sendPilotEvent(id, 12000);
    for (std::uint32_t id : {65973u, 65978u, 65993u, 65998u, 66302u, 66303u}) host.sendPilotEvent(id, 0);
    host.runFrames(18);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(host.tokens().getDouble(token::engine(token::kEngineThrottle, i)), 0.0) << i;
        EXPECT_EQ(host.tokens().getDouble(token::engine(token::kEngineStarter, i)), 0.0) << i;
        EXPECT_EQ(host.tokens().getDouble(token::engine(token::kEngineN1, i)), 0.0) << i;
        EXPECT_EQ(host.tokens().getDouble(token::engine(token::kEngineCombustion, i)), 0.0) << i;
    }
    EXPECT_EQ(host.tokens().getDouble(token::engine(token::kEngineThrottle, 0)), 0.0);
    EXPECT_EQ(host.tokens().getDouble(token::engine(token::kEngineThrottle, 1)), 0.0);
}

TEST(FlightEventsTest, SpeedBrakeToggleAndRetract) {
    host::flight::FlightSimulation flight;
    host::SimHost host;
    flight.attach(host);
    host.sendPilotEvent(65589, 0);
    // 20 frames are 1.1 s, a little more than the full travel needs, so the exact end value can be
    // expected.
    host.runFrames(20);
    EXPECT_EQ(host.tokens().getDouble(token::kLeftSpoiler), 16384.0);
    host.sendPilotEvent(65589, 0);
    host.runFrames(20);
    EXPECT_EQ(host.tokens().getDouble(token::kLeftSpoiler), 0.0);
    host.sendPilotEvent(65786, 16384);
    // Half a second gives half the travel, 8192, with one frame's movement of about 910 as the
    // allowance. The retraction that follows therefore starts from a part-open position.
    host.runFrames(9);
    EXPECT_NEAR(host.tokens().getDouble(token::kLeftSpoiler), 8192.0, 16384.0 / 18.0) << "full travel takes a second";
    host.sendPilotEvent(66065, 0);
    host.runFrames(20);
    EXPECT_EQ(host.tokens().getDouble(token::kRightSpoiler), 0.0);
}

}  // namespace
