// The stand-in host's own behaviour, with a small recording gauge module.
#include "host/sim_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"

namespace token = platform::gauge::token;

namespace {

using namespace platform::gauge;

// One service call as a gauge's callback received it. The records are kept in call order across
// gauges, which is what lets a test check how the host interleaves them.
struct Seen {
    std::string gauge;
    std::int32_t service;
};
// These records are globals because the host calls the gauge callbacks and the hook as plain
// functions, with no way back to the test fixture. They outlive a test, so SetUp has to clear
// them.
std::vector<Seen> seen;
std::vector<std::uint32_t> hookEvents;
// The entry with id 0 ends the table. The host fills in the pointer when it loads the module and
// sets it back to null on unload, so svc() is of use only between the two.
ImportTableRecord imports = {{kPanelServicesImportId, nullptr}, {0, nullptr}};
// What the host wrote into the recording module's import table.
const PanelServices* svc() { return static_cast<const PanelServices*>(imports.panels.pointer); }

// Records the event first and answers afterwards, so 100 stands before 101 in hookEvents. The
// reply is sent from inside a delivery and carries the pilot's value on unchanged.
std::int32_t hook(std::uint32_t id, std::int32_t value, void*) {
    hookEvents.push_back(id);
    // The module answers a pilot event 100 with its own event 101.
    if (id == 100) svc()->sendKeyEvent(101, value);
    return 0;
}

}  // namespace

// The recording module: gauges "A" and "B"; "A" registers the hook and opens window 7 on its first update.
namespace {
// Keeps A's window opening and its event 200 to one update per test; without it each later frame
// would add another 200 to the event records.
bool openedSeven = false;
// Notes the service before acting on it. The hook is registered while A connects, so it is in
// place before the first frame sends any event.
void recordA(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    seen.push_back({"A", service});
    if (service == kServiceConnectToWindow) svc()->registerKeyEventHandler(hook, nullptr);
    if (service == kServicePreUpdate && !openedSeven) {
        openedSeven = true;
        svc()->openPanelWindow(7);
        // Not yet visible: the change waits until this callback returns.
        EXPECT_EQ(svc()->isPanelWindowVisible(7), 0);
        // The event is only queued here. hookEvents is still empty on the next line because the
        // host delivers it after this callback has returned.
        svc()->sendKeyEvent(200, -5);
        EXPECT_TRUE(hookEvents.empty());
    }
}
void recordB(GaugeHeader*, std::int32_t service, std::uintptr_t) { seen.push_back({"B", service}); }

GaugeHeader gaugeA = {.name = "A", .callback = recordA};
GaugeHeader gaugeB = {.name = "B", .callback = recordB};
// The null entry ends the gauge list. A panel may name only gauges found here: ModuleChecks asks
// for "C" and the load is refused.
Linkage linkage = {.gauges = {&gaugeA, &gaugeB, nullptr}};
bool unloaded = false;
}  // namespace

namespace {

// Gives each test a new host around the shared recording module. GoogleTest builds a new fixture
// object per test, but the module's state is global and is reset by hand in SetUp.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen.clear();
        hookEvents.clear();
        openedSeven = false;
        unloaded = false;
    }
    // Parses the panel, loads the recording module into sim and fetches the services from the
    // import table. It returns void because the ASSERT macros can only be used in such a function.
    void load(const std::string& panelText) {
        std::string error;
        auto panel = host::PanelDescription::parse(panelText, &error);
        ASSERT_TRUE(panel) << error;
        // The last argument is run when the host lets go of the module; setting the flag there
        // lets a test see that unload reached the module's end.
        ASSERT_TRUE(sim.load(host::ModuleBinding::inProcess(&linkage, &imports, [] { unloaded = true; }), *panel))
            << sim.error();
        // Read only after the load, since that is when the host writes the pointer into imports.
        services = svc();
        ASSERT_NE(services, nullptr);
    }
    const PanelServices* services = nullptr;
    // Filters the record by gauge name, keeping call order. Two instances of one gauge are not
    // told apart: with kPanel, one update of both B gauges reads as 6, 6.
    std::vector<std::int32_t> servicesOf(const std::string& gauge) const {
        std::vector<std::int32_t> out;
        for (const Seen& s : seen) {
            if (s.gauge == gauge) out.push_back(s.service);
        }
        return out;
    }
    host::SimHost sim;
};

// Puts A on the visible 2D window, one B on a hidden popup and another B in the virtual cockpit.
// The gauges load in the order of their lines, so the expected sequences read A, B, B.
const char* const kPanel =
    "window 0 2d visible main\n"
    "window 7 2d hidden popup\n"
    "window 1 vc visible cockpit\n"
    "gauge 0 A\n"
    "gauge 7 B\n"
    "gauge 1 B\n";

TEST_F(HostTest, ServiceOrderOfLoadFrameAndUnload) {
    load(kPanel);
    // Every gauge connects before any pre-installs; 16 goes to the visible 2D window only.
    std::vector<std::pair<std::string, std::int32_t>> order;
    for (const Seen& s : seen) order.emplace_back(s.gauge, s.service);
    std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"A", 14}, {"B", 14}, {"B", 14}, {"A", 2}, {"B", 2}, {"B", 2}, {"A", 16}};
    EXPECT_EQ(order, expected);

    // Emptied so that the frame's calls are checked apart from those of the load.
    seen.clear();
    sim.runFrame();
    // A opened window 7 in its update: B there gets 16 before it is drawn; the VC window is not drawn in 2D view.
    EXPECT_EQ(servicesOf("A"), (std::vector<std::int32_t>{6, 10, 11}));
    // Both B gauges update, giving the two 6s, although neither window is visible at that point.
    // The single 16, 10, 11 belongs to the B on window 7, which A's request has just opened.
    EXPECT_EQ(servicesOf("B"), (std::vector<std::int32_t>{6, 6, 16, 10, 11}));
    EXPECT_TRUE(sim.windows().isVisible(7));

    seen.clear();
    sim.unload();
    order.clear();
    for (const Seen& s : seen) order.emplace_back(s.gauge, s.service);
    // Unload goes through all gauges one service at a time: 17, then 12, then 15 with A last. Both
    // B gauges get 17, even the virtual cockpit one that had no 16.
    expected = {{"A", 17}, {"B", 17}, {"B", 17}, {"A", 12}, {"B", 12}, {"B", 12}, {"B", 15}, {"B", 15}, {"A", 15}};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(unloaded);
    // The services pointer is withdrawn as well, so a pointer fetched before the unload must not
    // be used after it.
    EXPECT_EQ(imports.panels.pointer, nullptr);
}

TEST_F(HostTest, ADrawIntervalSkipsTheDrawingButNeverTheUpdate) {
    load("window 0 2d visible main\ngauge 0 A\n");
    sim.runFrame();   // the first frame's window opening is done with
    sim.setDrawInterval(3);
    seen.clear();
    sim.runFrames(6);
    auto services = servicesOf("A");
    // Six frames give six updates, while an interval of 3 draws on the third and the sixth, so
    // there are two draws.
    EXPECT_EQ(std::count(services.begin(), services.end(), kServicePreUpdate), 6);
    EXPECT_EQ(std::count(services.begin(), services.end(), kServicePreDraw), 2);
    // Drawn between frames on demand, as a snapshot or a text check asks,
    // without a frame run, and only once for a frame that was not drawn.
    sim.runFrame();
    seen.clear();
    // The seventh frame was not drawn, so the first call draws it. The second finds the picture up
    // to date and does nothing, which leaves one pair of draw services.
    sim.drawIfStale();
    sim.drawIfStale();
    EXPECT_EQ(servicesOf("A"), (std::vector<std::int32_t>{kServicePreDraw, kServicePostDraw}));
    // These are frames eight and nine. The draw on demand has not shifted the interval, so the
    // ninth still draws and drawIfStale then has nothing to do.
    sim.runFrames(2);   // the second of them draws
    seen.clear();
    sim.drawIfStale();
    EXPECT_TRUE(seen.empty());

    // A script sets it; the interval is a whole number of at least one frame.
    std::ostringstream log;
    // The module source is null because these scripts only set the drawing interval and load
    // nothing.
    host::ScenarioRunner runner(sim, nullptr, ".", log);
    EXPECT_TRUE(runner.run("draw every 1\n"));
    EXPECT_EQ(sim.drawInterval(), 1);
    for (const char* bad : {"draw every 0\n", "draw every 2.5\n", "draw 4\n", "draw every x\n"})
        EXPECT_FALSE(host::ScenarioRunner(sim, nullptr, ".", log).run(bad)) << bad;
}

TEST_F(HostTest, KeyEventsGoToTheHookAfterTheCallbackThenToTheSimulation) {
    std::vector<std::uint32_t> applied;
    // Added before the load so that it also sees event 200, which A sends in the first frame.
    sim.addEventEffect([&](std::uint32_t id, std::int32_t) {
        // The hook has seen each event before the simulation applies it.
        EXPECT_FALSE(hookEvents.empty());
        // While 100 is being applied, the last event the hook saw may be 100 itself or its own
        // reply 101, so both are accepted.
        EXPECT_EQ(hookEvents.back() == id || hookEvents.back() == 101, true);
        applied.push_back(id);
    });
    load(kPanel);
    sim.runFrame();
    EXPECT_EQ(hookEvents, (std::vector<std::uint32_t>{200}));
    // No frame is run after this: a pilot event is delivered at once, together with the 101 that
    // the hook sends in answer.
    sim.sendPilotEvent(100, 3);
    EXPECT_EQ(hookEvents, (std::vector<std::uint32_t>{200, 100, 101}));
    EXPECT_EQ(applied, (std::vector<std::uint32_t>{200, 100, 101}));
    ASSERT_EQ(sim.keyEvents().log().size(), 3u);
    // The log keeps delivery order. Entry 0 is A's 200 with -5, entry 1 the pilot's 100, and entry
    // 2 the hook's 101, marked as the module's and carrying the pilot's 3.
    EXPECT_EQ(sim.keyEvents().log()[0].value, -5);
    EXPECT_EQ(sim.keyEvents().log()[1].origin, host::EventOrigin::Pilot);
    EXPECT_EQ(sim.keyEvents().log()[2].origin, host::EventOrigin::Module);
    EXPECT_EQ(sim.keyEvents().log()[2].value, 3);
}

TEST_F(HostTest, AnEndlessEchoIsCutOff) {
    host::KeyEventBus bus;
    // The hook is a plain function pointer, so its lambda cannot capture the bus and reaches it
    // through this static pointer instead.
    static host::KeyEventBus* echoBus;
    echoBus = &bus;
    bus.registerHook([](std::uint32_t id, std::int32_t v, void*) {
        echoBus->queue(id, v, host::EventOrigin::Module);
        return 0;
    }, nullptr);
    // One event is enough: the hook queues a copy for each one it gets, so deliver would not come
    // to an end without a limit of its own.
    bus.queue(1, 0, host::EventOrigin::Pilot);
    bus.deliver(0.0);
    EXPECT_LE(bus.log().size(), 4096u);
    bus.queue(2, 0, host::EventOrigin::Pilot);   // the bus still works afterwards
    // With the hook removed, event 2 is delivered without being echoed and is the last entry in
    // the log.
    bus.registerHook(nullptr, nullptr);
    bus.deliver(0.0);
    EXPECT_EQ(bus.log().back().id, 2u);
}

TEST_F(HostTest, ClockPauseAndTimeToken) {
    load(kPanel);
    HostTokenVar time;
    time.id = token::kSimulationTime;
    sim.clock().set(50.0);
    sim.runFrame();
    services->lookupModuleVariable(&time);
    // One frame moves the clock by 1/18 of a second, so the token reads 50 + 1/18 after the first.
    EXPECT_DOUBLE_EQ(time.asDouble(), 50.0 + 1.0 / 18.0);
    sim.sendPilotEvent(65794, 0);   // pause on
    EXPECT_EQ(sim.internals().globalByte(platform::gauge::host_block::kGlobalPauseByte), 0);   // until the next frame
    sim.runFrame();
    services->lookupModuleVariable(&time);
    EXPECT_DOUBLE_EQ(time.asDouble(), 50.0 + 1.0 / 18.0);
    EXPECT_EQ(sim.internals().globalByte(platform::gauge::host_block::kGlobalPauseByte), 1);
    // This event lets the clock run again. The next frame gives 50 + 2/18, not 3/18, because the
    // paused frame added nothing.
    sim.sendPilotEvent(66055, 0);
    sim.runFrame();
    services->lookupModuleVariable(&time);
    EXPECT_DOUBLE_EQ(time.asDouble(), 50.0 + 2.0 / 18.0);
    // Suspending also holds the clock, without any pause event; the module can read it as 1 in
    // aircraft variable 572.
    sim.setSuspended(true);
    sim.runFrame();
    EXPECT_DOUBLE_EQ(sim.clock().now(), 50.0 + 2.0 / 18.0);
    EXPECT_EQ(services->getAircraftVariable(572, services->getUnitsCode("Number"), 0), 1.0);
}

TEST_F(HostTest, TokensNamedVariablesAndHostBlocks) {
    load(kPanel);
    sim.tokens().setDouble(token::kIndicatedAirspeed, 250.5);
    sim.tokens().setInt(token::kAdfFrequency, 0x0415);
    sim.tokens().setText(token::kNav1Ident, "ILS");
    HostTokenVar r;
    r.id = token::kIndicatedAirspeed;
    services->lookupModuleVariable(&r);
    EXPECT_EQ(r.asDouble(), 250.5);
    // A second lookup with the same record moves the value it held into previous: after 250.5 and
    // then 251.0, previous holds 250.5.
    sim.tokens().setDouble(token::kIndicatedAirspeed, 251.0);
    services->lookupModuleVariable(&r);
    double previous;
    // Copied as bytes, so that the read does not depend on how the field is typed or aligned.
    std::memcpy(&previous, r.previous, sizeof previous);
    EXPECT_EQ(previous, 250.5);
    r.id = token::kAdfFrequency;
    services->lookupModuleVariable(&r);
    EXPECT_EQ(r.asInt(), 0x0415);
    r.id = token::kNav1Ident;
    services->lookupModuleVariable(&r);
    EXPECT_STREQ(r.asText(), "ILS");
    // A token the host does not know leaves the record as it was, so the 7.0 put in beforehand is
    // still there after the lookup.
    HostTokenVar unknown;
    unknown.id = 99999;
    unknown.setDouble(7.0);
    services->lookupModuleVariable(&unknown);
    EXPECT_EQ(unknown.asDouble(), 7.0);

    // Checking a name does not register it and gives 0 while it is unknown. Ids therefore start at
    // 1, and registering the same name again returns the id it already has.
    EXPECT_EQ(services->checkNamedVariable("LV_Test"), 0);
    std::int32_t id = services->registerNamedVariable("LV_Test");
    EXPECT_GE(id, 1);
    EXPECT_EQ(services->registerNamedVariable("LV_Test"), id);
    services->setNamedVariableValue(id, 3.5);
    EXPECT_EQ(sim.named().getByName("LV_Test"), 3.5);
    // An id that was not given out reads as 0.0 rather than failing.
    EXPECT_EQ(services->getNamedVariableValue(id + 100), 0.0);

    int block[4] = {};
    services->registerNamedBlock(block, 0x24, "BLOCK");
    HostTokenVar byName;
    services->initModuleVariable(&byName, "BLOCK");
    // EXPECT_EQ takes its arguments by reference, which a packed field cannot be bound to, hence
    // the local copy.
    void* found = byName.pointer;   // the packed field, read by value
    EXPECT_EQ(found, static_cast<void*>(block));
    services->unregisterNamedVariable("BLOCK");
    // A new record, so that the address still held in byName cannot be mistaken for the result of
    // this lookup.
    HostTokenVar gone;
    services->initModuleVariable(&gone, "BLOCK");
    found = gone.pointer;
    EXPECT_EQ(found, nullptr);

    auto* global = static_cast<std::uint8_t*>(services->findHostSymbol(services->findHostModule("global.dll"), "Linkage"));
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global[0xB24], 1);
    auto* sim1 = static_cast<std::uint8_t*>(services->findHostSymbol(services->findHostModule("SIM1.DLL"), "Linkage"));
    ASSERT_NE(sim1, nullptr);
    void* (*internals)();
    // The linkage is plain bytes with a function pointer at offset 0x18; copying it out avoids
    // reading the bytes through a pointer of another type.
    std::memcpy(&internals, sim1 + 0x18, sizeof internals);
    EXPECT_EQ(internals(), sim.internals().internals());
    sim.internals().setInternalsEnabled(false);
    // The same function now returns null, so a caller has to check its result on each call and not
    // just the first time.
    EXPECT_EQ(internals(), nullptr);
    EXPECT_EQ(services->findHostModule("OTHER.DLL"), nullptr);

    double number = -1;
    const char* text = nullptr;
    EXPECT_EQ(services->executeCalculatorCode("(P:ACTIVE VIEW MODE, number)", &number, &text), 1);
    EXPECT_EQ(number, 1.0);
    EXPECT_EQ(services->executeCalculatorCode("(L:UNKNOWN, number)", &number, &text), 0);
    // A failed expression still writes both outputs: the 1.0 left from the call before is replaced
    // by 0.0, and the text becomes empty.
    EXPECT_EQ(number, 0.0);
    EXPECT_STREQ(text, "");

    // Compiled code runs like its expression; what the host does not know does not compile.
    sim.setCalculatorResult("(A:PLANE ALTITUDE,meters)", 321.5);
    const char* code = nullptr;
    std::uint32_t size = 0;
    ASSERT_EQ(services->precompileCalculatorCode("(A:PLANE ALTITUDE,meters)", &code, &size), 1);
    ASSERT_NE(code, nullptr);
    // Takes size bytes into the test's own string, since code is passed to the host again below.
    // The compiled form must differ from the source, or running it would not show that compiled
    // code is understood.
    const std::string compiled(code, size);
    EXPECT_NE(compiled, "(A:PLANE ALTITUDE,meters)");
    EXPECT_EQ(services->executeCalculatorCode(compiled.c_str(), &number, &text), 1);
    EXPECT_EQ(number, 321.5);
    EXPECT_EQ(services->executeCalculatorCode((compiled + "9").c_str(), &number, &text), 0) << "no such code";
    EXPECT_EQ(services->precompileCalculatorCode("(L:UNKNOWN, number)", &code, &size), 0);
    sim.refusePrecompile(true);
    EXPECT_EQ(services->precompileCalculatorCode("(A:PLANE ALTITUDE,meters)", &code, &size), 0);
    // Requests are counted whether they succeed or not: the altitude expression, the unknown
    // variable and the refused one make three.
    EXPECT_EQ(sim.precompileRequests(), 3);
    // Unit names match without regard to case or a plural s; a unit the host does not know gives
    // 0.
    EXPECT_EQ(services->getUnitsCode("Degrees"), services->getUnitsCode("degree"));
    EXPECT_NE(services->getUnitsCode("knot"), 0);
    EXPECT_EQ(services->getUnitsCode("parsecs"), 0);
}

// A module whose gauge "Lights" has an element tree: a light whose frame callback counts its
// calls, a child text element and a turning sprite; the simulator updates them every cycle.
namespace {
int lightCalls = 0, textCalls = 0, turnCalls = 0;
// Returns 1, 0, 1 and so on, which stays within the light's two frames.
double lightFrame(ElementHeader*) { return ++lightCalls % 2; }
// Writes into the element it is handed, not into textElement by name, so the text lands in the
// copy that belongs to the gauge's instance.
double textFill(ElementHeader* e) {
    ++textCalls;
    std::snprintf(e->text, sizeof e->text, "%d", textCalls);
    return 0.0;
}
double turn(ElementHeader*) { return ++turnCalls; }
ElementHeader textElement = {.kind = ElementKind::String, .callback = textFill};
// The text element is reachable only through the light, so its count shows that the host goes down
// into children.
ElementHeader* const lightChildren[] = {&textElement, nullptr};
ElementHeader lightElement = {.kind = ElementKind::Icon, .frameCount = 2, .callback = lightFrame, .children = lightChildren};
SpriteMotion motion = {.turn = turn, .turnScale = 1.0};
ElementHeader spriteElement = {.kind = ElementKind::Sprite, .sprite = &motion};
ElementHeader* const lightsList[] = {&lightElement, &spriteElement, nullptr};
// The gauge sets no callback of its own; its element callbacks are the only sign that it was
// updated.
GaugeHeader lightsGauge = {.name = "Lights", .elementList = lightsList};
Linkage lightsLinkage = {.gauges = {&lightsGauge, nullptr}};
}  // namespace

TEST_F(HostTest, EveryGaugesElementsAreUpdatedEachCycleOnScreenOrNot) {
    struct Case {
        const char* panel;
        const char* where;
    };
    for (const Case& c : {Case{"window 0 2d visible main\ngauge 0 Lights\n", "on screen"},
                          Case{"window 0 2d visible main\nwindow 7 2d hidden popup\ngauge 7 Lights\n", "on a hidden window"},
                          Case{"window 1 vc visible cockpit\ngauge 1 Lights\n", "in the virtual cockpit, not shown in 2D"}}) {
        SCOPED_TRACE(c.where);
        // Each case has its own host and leaves the fixture's unused. They share the import table,
        // so the unload at the end of a case comes before the next load.
        host::SimHost host;
        std::string error;
        auto panel = host::PanelDescription::parse(c.panel, &error);
        ASSERT_TRUE(panel) << error;
        ASSERT_TRUE(host.load(host::ModuleBinding::inProcess(&lightsLinkage, &imports, nullptr), *panel)) << host.error();
        // Reset after the load, so that only calls made by the frames are counted.
        lightCalls = textCalls = turnCalls = 0;
        host.setDrawInterval(4);   // no drawing on most frames, and no snapshot at all
        host.runFrames(12);
        // An interval of 4 draws three of the twelve frames. The count is still 12, so drawing
        // adds no calls and skipping it loses none.
        EXPECT_EQ(lightCalls, 12) << "the light's callback once a cycle";
        EXPECT_EQ(textCalls, 12) << "the child's too";
        EXPECT_EQ(turnCalls, 12) << "and the sprite's turn";
        const auto& elements = host.instance(0).elements->elements();
        // Children are listed straight after their parent: the light, its text and then the
        // sprite, which puts the text at index 1.
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_STREQ(elements[1]->text, "12") << "the text the callback wrote, in the instance's own element";
        host.unload();
    }
}

TEST(KeyEventLogTest, ALongFlightIsCountedPastTheLogsEnd) {
    host::KeyEventBus bus;
    // Taken from the limit itself, so the test still overruns the log by 50 if the limit is
    // changed.
    const std::size_t past = host::KeyEventBus::kMaxLogEntries + 50;
    host::KeyEventBus::Tally start = bus.moduleTally();
    for (std::size_t i = 0; i < past; ++i) {
        bus.queue(7, static_cast<std::int32_t>(i % 3), host::EventOrigin::Module);
        // Delivered in batches of 1000, below the 4096 that the endless echo test allows a single
        // delivery. What remains after the last full batch goes out with the pilot's event below.
        if (i % 1000 == 999) bus.deliver(1.0);   // a callback's events at a time
    }
    bus.queue(7, 0, host::EventOrigin::Pilot);   // the pilot's own are not the module's
    bus.deliver(1.0);
    // Tallies are compared as snapshots: counting since this one leaves out everything delivered
    // earlier.
    host::KeyEventBus::Tally late = bus.moduleTally();
    bus.queue(9, 4, host::EventOrigin::Module);
    bus.queue(7, 2, host::EventOrigin::Module);
    bus.deliver(2.0);

    EXPECT_EQ(bus.log().size(), host::KeyEventBus::kMaxLogEntries) << "the list is bounded";
    // The 50 past the limit, one pilot event and the two later module events make 53.
    EXPECT_EQ(bus.unlisted(), 53u) << "what it left out is counted";
    EXPECT_EQ(bus.delivered(), past + 3);
    struct Case {
        const host::KeyEventBus::Tally* since;
        std::uint32_t id;
        std::optional<std::int32_t> value;
        std::uint64_t count;
    };
    // Of the values i % 3, a 2 turns up past / 3 times in the loop, and the later event 7 adds one
    // more. The pilot's event 7 is in none of these counts.
    for (const Case& c : {Case{&start, 7, std::nullopt, past + 1}, Case{&start, 7, 2, past / 3 + 1},
                          Case{&late, 7, std::nullopt, 1}, Case{&late, 9, 4, 1}, Case{&late, 7, 0, 0},
                          Case{&start, 8, std::nullopt, 0}}) {
        // Starts at 99 so that a count which was not written cannot pass for the expected 0.
        std::uint64_t n = 99;
        // A null value pointer asks for the event with any value; otherwise only that value is
        // counted.
        ASSERT_TRUE(bus.moduleTally().since(*c.since, c.id, c.value ? &*c.value : nullptr, &n));
        EXPECT_EQ(n, c.count) << "event " << c.id;
    }

    // Past the bound of kept values, a value first sent then is not counted, and says so.
    host::KeyEventBus::Tally full;
    // Fills the tally exactly, with values 0 to kMaxPairs - 1 of event 1. After that -1 finds no
    // room, while 0 already has its place and goes on counting.
    for (std::size_t v = 0; v < host::KeyEventBus::Tally::kMaxPairs; ++v) full.add(1, static_cast<std::int32_t>(v));
    const host::KeyEventBus::Tally before = full;
    full.add(1, -1);
    full.add(1, 0);
    std::uint64_t n = 0;
    const std::int32_t unseen = -1, kept = 0;
    // False means that the count is not known, which a caller must not take for zero. The total by
    // id still includes the event, hence 2 below.
    EXPECT_FALSE(full.since(before, 1, &unseen, &n));
    ASSERT_TRUE(full.since(before, 1, &kept, &n));
    EXPECT_EQ(n, 1u);
    ASSERT_TRUE(full.since(before, 1, nullptr, &n));
    EXPECT_EQ(n, 2u) << "by id every one";
}

TEST_F(HostTest, ModuleChecks) {
    std::string error;
    auto panel = host::PanelDescription::parse("window 0 2d visible m\ngauge 0 C\n", &error);
    ASSERT_TRUE(panel);
    // A gauge missing from the module makes the load fail, and the error quotes its name so the
    // panel line can be found.
    EXPECT_FALSE(sim.load(host::ModuleBinding::inProcess(&linkage, &imports, nullptr), *panel));
    EXPECT_NE(sim.error().find("\"C\""), std::string::npos);
    // A library that cannot be opened still gives a binding; the failure comes out in load, with a
    // reason in error().
    EXPECT_FALSE(sim.load(host::ModuleBinding::openLibrary("/nonexistent/libnothing.so"), *panel));
    EXPECT_FALSE(sim.error().empty());
}

TEST(TokenTableTest, IntegersReadSafelyFromAnyValue) {
    // The table stores any number; these are keys, not the host's tokens.
    host::TokenTable t;
    t.setInt(1, -7);
    t.setDouble(token::kGroundElevation, 3.9);
    t.setDouble(token::kLocalHour, 1e40);
    t.setDouble(token::kLocalMinute, -1e40);
    t.setDouble(5, std::nan(""));
    t.setText(token::kZuluHour, "12");
    EXPECT_EQ(t.getInt32(1), -7);
    // Fractions are cut towards zero, values out of range stop at the nearest limit, and NaN, a
    // text or a missing token give 0. Even the text "12" is not read as a number.
    EXPECT_EQ(t.getInt32(token::kGroundElevation), 3);
    EXPECT_EQ(t.getInt32(token::kLocalHour), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value
    // cannot be written as one int literal.
    EXPECT_EQ(t.getInt32(token::kLocalMinute), -2147483647 - 1);
    EXPECT_EQ(t.getInt32(5), 0);
    EXPECT_EQ(t.getInt32(token::kZuluHour), 0);
    EXPECT_EQ(t.getInt32(99), 0);
}

TEST(TokenTableTest, RestoreGivesTheEarlierValuesAndKeepsAnUnchangedTextWhereItWas) {
    host::TokenTable t;
    t.setInt(1, 4);
    t.setDouble(2, 2.5);
    t.setText(3, "EGLL");
    t.setText(4, "KJFK");
    // A full copy of the table, taken before any change, is what restore goes back to.
    const host::TokenTable start = t;
    platform::gauge::HostTokenVar held{};
    held.id = 3;
    t.fill(held);
    // This points at the characters the table itself holds, as a module would keep them between
    // lookups.
    const char* heldText = held.asText();

    t.setDouble(1, 1e300);
    t.setInt(2, -9);
    t.setDouble(3, 7.0);   // the text token read as a number, its text left alone
    // Long enough to need storage of its own, so restoring "KJFK" covers a text that really was
    // replaced.
    t.setText(4, "a text longer than any a string keeps in itself");
    t.setDouble(50, 3.0);
    t.restore(start);

    EXPECT_EQ(t.getInt32(1), 4);
    EXPECT_EQ(t.getDouble(2), 2.5);
    EXPECT_EQ(t.getText(3), "EGLL");
    EXPECT_EQ(t.getText(4), "KJFK");
    // Token 50 was set after the copy was made, so restore takes it away and it reads as 0.0
    // again.
    EXPECT_EQ(t.getDouble(50), 0.0);
    platform::gauge::HostTokenVar again{};
    again.id = 3;
    t.fill(again);
    // Compares the two addresses, not the characters. If restore wrote an unchanged text anew, a
    // pointer held by the module could be left pointing at freed memory.
    EXPECT_EQ(again.asText(), heldText) << "the text the module holds is still the table's";
}

TEST(PanelDescriptionTest, RejectsMalformedLines) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule, and the error names the line at fault, counted from 1. A gauge
    // line needs its window defined above it, and a name of spaces alone counts as no name.
    for (Case c : {Case{"window x 2d visible", "line 1: bad window id"},
                   Case{"window 1 3d visible", "line 1: window kind must be 2d or vc"},
                   Case{"window 1 2d shown", "line 1: window must be visible or hidden"},
                   Case{"window 1 2d visible\nwindow 1 vc hidden", "line 2: window 1 given twice"},
                   Case{"gauge 4 Baro", "line 1: gauge on an undefined window 4"},
                   Case{"window 1 2d visible\ngauge 1   ", "line 2: gauge without a name"},
                   Case{"gauges 1 Baro", "line 1: unknown keyword 'gauges'"}}) {
        std::string error;
        EXPECT_FALSE(host::PanelDescription::parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    // The error pointer may be null. The line starting with # is skipped, and names keep their
    // inner spaces but lose the trailing one.
    auto panel = host::PanelDescription::parse("# c\nwindow 3 vc hidden VC one\ngauge 3 Flight Control Unit \n", nullptr);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->windows[0].name, "VC one");
    EXPECT_TRUE(panel->windows[0].virtualCockpit);
    EXPECT_EQ(panel->gauges[0].gaugeName, "Flight Control Unit");
}

}  // namespace
