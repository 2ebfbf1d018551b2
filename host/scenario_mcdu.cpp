/*
 * Plays a pilot at the MCDU by clicking points on the gauge's face and reading back the texts it
 * drew. A key name is turned into a pixel position, the click goes to the chosen gauge instance,
 * and a frame is run so that the module can act on it before the next key. Reading works the other
 * way: the recorded texts are sorted into rows by their position and joined into plain lines,
 * which the screen and expect commands use. Typing, holding and expecting all stop at the first
 * failure with a reason.
 */
#include "host/scenario_mcdu.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include "host/sim_host.h"
#include "platform/gauge/service_ids.h"

namespace host {

namespace {

namespace gauge = platform::gauge;

// Where a pilot finds the keys on the MCDU's face (pixels of the gauge).
struct Key {
    // Compared exactly, so the case of the letters counts.
    const char* name;
    int x, y;
};
constexpr Key kKeys[] = {
    {"DIR", 86, 400},     {"PROG", 149, 400},    {"PERF", 210, 400},     {"INIT", 273, 400},  {"DATA", 335, 400},
    {"F-PLN", 86, 447},   {"RADNAV", 149, 447},  {"FUEL", 210, 447},     {"MENU", 399, 447},  {"AIRPORT", 86, 494},
    {"NEXT", 86, 542},    {"UP", 149, 494},      {"DOWN", 149, 542},     {"DIM", 393, 405},   {"BRT", 414, 405},
    {"L1", 34, 86},       {"L2", 34, 127},       {"L3", 34, 168},        {"L4", 34, 209},     {"L5", 34, 250},
    {"L6", 34, 291},      {"R1", 462, 86},       {"R2", 462, 127},       {"R3", 462, 168},    {"R4", 462, 209},
    {"R5", 462, 250},     {"R6", 462, 291},
};
// The letter pad: five columns of 46.4 px and six rows of 46.2 px from (202, 478);
// after Z come "-", "+", the overfly key and CLR. The digit pad: three columns of
// 44 px and four rows of 46 px from (60, 574): 1-9, then ".", "0", "/".
constexpr int kLetterX = 202, kLetterY = 478, kLetterW = 232, kLetterH = 277;
constexpr int kDigitX = 60, kDigitY = 574, kDigitW = 132, kDigitH = 184;
constexpr char kDigitCells[] = "123456789.0/";

// Gives the centre of a cell, counted row by row from 0. Multiplying before dividing keeps the
// rounding of the uneven cell sizes from adding up. CLR is cell 29, column 4 and row 5: x = 202 +
// 9 * 232 / 10 = 410, y = 478 + 11 * 277 / 12 = 731.
bool letterPadPoint(int cell, int* x, int* y) {
    if (cell < 0 || cell >= 30) return false;
    *x = kLetterX + (2 * (cell % 5) + 1) * kLetterW / 10;
    *y = kLetterY + (2 * (cell / 5) + 1) * kLetterH / 12;
    return true;
}

// Looks in the table of named keys first, then on the two pads. The point is written only when the
// key is found; lower-case letters are not.
bool keyPoint(const std::string& name, int* x, int* y) {
    for (const Key& k : kKeys) {
        if (name == k.name) {
            *x = k.x, *y = k.y;
            return true;
        }
    }
    if (name == "CLR") return letterPadPoint(29, x, y);
    if (name == "OVFY") return letterPadPoint(28, x, y);
    if (name.size() != 1) return false;
    const char c = name[0];
    if (c >= 'A' && c <= 'Z') return letterPadPoint(c - 'A', x, y);
    if (c == '-') return letterPadPoint(26, x, y);
    if (c == '+') return letterPadPoint(27, x, y);
    // strchr also finds the string's terminator, so a zero character has to be ruled out. "5" is
    // cell 4, in the middle column and second row: x = 60 + 3 * 132 / 6 = 126, y = 574 + 3 * 184 /
    // 8 = 643.
    if (const char* d = std::strchr(kDigitCells, c); d && c != 0) {
        const int cell = static_cast<int>(d - kDigitCells);
        *x = kDigitX + (2 * (cell % 3) + 1) * kDigitW / 6;
        *y = kDigitY + (2 * (cell / 3) + 1) * kDigitH / 8;
        return true;
    }
    return false;
}

// The MCDU instance on a visible window (the one the screen is drawn for), else the first.
long mcduInstance(SimHost& host) {
    // Stays -1 when no connected MCDU exists, which callers must check before using it as an
    // index.
    long first = -1;
    for (std::size_t i = 0; i < host.instanceCount(); ++i) {
        const GaugeInstance& g = host.instance(i);
        if (g.name != "MCDU" || !g.connected) continue;
        if (first < 0) first = static_cast<long>(i);
        const PanelWindow* w = host.windows().find(g.windowId);
        if (w && w->visible) return static_cast<long>(i);
    }
    return first;
}

// x is the left edge of the text's box and y its vertical middle, so texts of different heights on
// one line still compare as level.
struct ScreenText {
    double x, y;
    std::string text;
};

// The texts the MCDU drew last, as the host records every gauge's texts.
std::vector<ScreenText> screenTexts(SimHost& host, double* rowTolerance) {
    std::vector<ScreenText> texts;
    *rowTolerance = 25.0;
    const long index = mcduInstance(host);
    if (index < 0) return texts;
    // Must come before the texts are read, or they could be those of an earlier state.
    host.drawIfStale();
    const GaugeInstance& g = host.instance(static_cast<std::size_t>(index));
    // A third of a line of the screen's 14.
    if (g.picture) *rowTolerance = g.picture->height() / 40.0;
    for (const DrawnText& t : g.texts) texts.push_back({t.box.minX, (t.box.minY + t.box.maxY) / 2.0, t.text});
    return texts;
}

}  // namespace

// Sorting by height first lets one pass cut the texts into rows; each row is then sorted from left
// to right. Without an MCDU, or with nothing drawn, the result is empty.
std::string readMcduScreen(SimHost& host) {
    double rowTolerance = 0.0;
    std::vector<ScreenText> texts = screenTexts(host, &rowTolerance);
    std::sort(texts.begin(), texts.end(), [](const ScreenText& a, const ScreenText& b) { return a.y < b.y; });
    // Texts whose middles lie within a third of a line of each other share a row.
    std::string out;
    std::vector<ScreenText> row;
    auto flush = [&] {
        if (row.empty()) return;
        std::sort(row.begin(), row.end(), [](const ScreenText& a, const ScreenText& b) { return a.x < b.x; });
        // Two blanks separate neighbouring texts, and an expected text that spans them has to
        // contain both.
        for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "  " : "") + row[i].text;
        out += "\n";
        row.clear();
    };
    for (const ScreenText& t : texts) {
        // The distance is measured from the row's first text, not the previous one, so a row
        // cannot creep downwards. With a tolerance of 14, middles at 100 and 110 share a row and
        // 120 starts the next.
        if (!row.empty() && std::fabs(t.y - row.front().y) > rowTolerance) flush();
        row.push_back(t);
    }
    // The last row has no following text to close it.
    flush();
    return out;
}

std::optional<bool> runMcduCommand(const std::string& command, std::istringstream& words, SimHost& host,
                                   std::ostream& out, std::string* why) {
    // An empty result tells the caller that the line belongs to some other command, as opposed to
    // one that failed.
    if (command != "mcdu") return std::nullopt;
    auto fail = [why](const std::string& reason) {
        *why = reason;
        return false;
    };
    if (!host.loaded()) return fail("no module loaded");
    const long index = mcduInstance(host);
    if (index < 0) return fail("no MCDU gauge on the panel");
    // Only sends the mouse event; the callers run the frame. False means that the name has no
    // place on the face.
    auto press = [&](const std::string& key, std::uint32_t flags) {
        int x = 0, y = 0;
        if (!keyPoint(key, &x, &y)) return false;
        host.mouse(static_cast<std::size_t>(index), x, y, flags);
        return true;
    };
    std::string what;
    words >> what;
    if (what == "key") {
        std::string key;
        bool any = false;
        while (words >> key) {
            if (!press(key, gauge::kMouseLeftSingle)) return fail("no MCDU key \"" + key + "\"");
            // CLR is released at once, before the frame, so that it counts as a short press and
            // not as the start of a hold.
            if (key == "CLR") press(key, gauge::kMouseLeftRelease);
            host.runFrame();
            any = true;
        }
        if (!any) return fail("mcdu key <key>...");
        return true;
    }
    if (what == "hold") {
        std::string key, seconds;
        words >> key >> seconds;
        char* end = nullptr;
        const double s = std::strtod(seconds.c_str(), &end);
        // Written as a negated range so that a NaN, which fails every comparison, is refused too.
        // The end pointer has not moved when no number was read.
        if (key != "CLR" || end == seconds.c_str() || !(s >= 0.0 && s <= 60.0)) return fail("mcdu hold CLR <seconds>");
        press(key, gauge::kMouseLeftSingle);
        const double until = host.clock().now() + s;
        // Time is the host's simulated clock, not real time. The frame limit ends the loop should
        // that clock not advance.
        for (int frames = 0; host.clock().now() < until && frames < 100000; ++frames) host.runFrame();
        press(key, gauge::kMouseLeftRelease);
        // One more frame lets the module see the release before the next script line.
        host.runFrame();
        return true;
    }
    if (what == "type") {
        std::string text;
        std::getline(words, text);
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) return fail("mcdu type <text>");
        for (char c : text.substr(first)) {
            if (c == ' ') continue;
            // The characters before an unknown one have already been typed by then.
            if (!press(std::string(1, c), gauge::kMouseLeftSingle)) {
                return fail(std::string("no MCDU key for '") + c + "'");
            }
            host.runFrame();
        }
        return true;
    }
    if (what == "screen") {
        out << "mcdu screen:\n" << readMcduScreen(host);
        return true;
    }
    if (what == "expect") {
        std::string text;
        std::getline(words, text);
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) return fail("mcdu expect <text>");
        text = text.substr(first);
        const std::string screen = readMcduScreen(host);
        // The search runs over the joined rows, so a text on one row matches anywhere in it. The
        // reason carries the whole screen to show what was there instead.
        if (screen.find(text) == std::string::npos) return fail("the MCDU does not show \"" + text + "\":\n" + screen);
        out << "mcdu shows \"" << text << "\"\n";
        return true;
    }
    return fail("mcdu key, hold, type, screen or expect");
}

}  // namespace host
