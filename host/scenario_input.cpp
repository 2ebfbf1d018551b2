/*
 * Carries out script lines for the PC keyboard and for popup windows. Key names are resolved
 * first, then a press goes to the active popup or else to the host's keyboard, while releases go
 * to the keyboard. Actions on a popup are followed by a delivery of the key events they caused, so
 * their effect is there before the next script line. Parse helpers return false with the reason in
 * the shared error string.
 */
#include "host/scenario_input.h"

#include <ostream>

#include "host/sim_host.h"
#include "platform/crt/c_locale.h"

namespace host {

namespace {

bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

// Both limits are inclusive, and the value is written only on success. A number that changes when
// cast to int, such as 12.5, is refused.
bool intWord(const std::string& word, int low, int high, int* value) {
    auto parsed = platform::crt::parseStrictDecimal(word);
    if (!parsed || *parsed != static_cast<int>(*parsed) || *parsed < low || *parsed > high) return false;
    *value = static_cast<int>(*parsed);
    return true;
}

// Names are handled in order, so an unknown one fails the line after the keys before it have
// acted. "tap" meets both conditions below, which gives a press and then a release for each key
// before the next name is read.
bool keys(SimHost& host, const std::string& action, std::istringstream& words, std::string& error) {
    std::string name;
    int count = 0;
    while (words >> name) {
        KeyName key;
        if (!findKey(name, &key)) return fail(error, "unknown key '" + name + "'");
        if (action == "press" || action == "tap") pressKey(host, key);
        if (action == "release" || action == "tap") releaseKey(host, key);
        ++count;
    }
    // A line without any key is an error, not an empty success.
    return count > 0 || fail(error, "key " + action + " needs keys");
}

bool keyCommand(SimHost& host, std::istringstream& words, std::string& error) {
    std::string action;
    words >> action;
    if (action == "press" || action == "release" || action == "tap") return keys(host, action, words, error);
    if (action == "layout") {
        std::string word;
        words >> word;
        int language = 0;
        if (!intWord(word, 1, 0xFFFF, &language)) return fail(error, "key layout <language id>");
        host.keyboard().setLayoutLanguage(language);
        return true;
    }
    if (action == "light") {
        std::string which, state;
        words >> which >> state;
        // 0 stands for an unknown lock name and is refused below together with a bad state word.
        const std::int32_t vk = which == "scroll" ? HostKeyboard::kVirtualScrollLock
                                : which == "caps" ? HostKeyboard::kVirtualCapsLock
                                : which == "num"  ? HostKeyboard::kVirtualNumLock
                                                  : 0;
        if (vk == 0 || (state != "on" && state != "off")) return fail(error, "key light scroll|caps|num on|off");
        host.keyboard().setToggled(vk, state == "on");
        return true;
    }
    return fail(error, "key press|release|tap|layout|light");
}

bool popupCommand(SimHost& host, std::istringstream& words, std::ostream& out, std::string& error) {
    PopupWindows& popups = host.popups();
    std::string action;
    words >> action;
    if (action == "click") {
        std::string text;
        // Reads to the end of the line, so a button text may contain blanks; only those in front
        // are skipped.
        std::getline(words >> std::ws, text);
        if (!clickPopupButton(host, text)) return fail(error, "no button \"" + text + "\" on a shown popup");
        out << "popup click " << text << "\n";
        return true;
    }
    if (action == "drag") {
        std::string xs, ys;
        words >> xs >> ys;
        int dx = 0, dy = 0;
        if (!intWord(xs, -4000, 4000, &dx) || !intWord(ys, -4000, 4000, &dy)) return fail(error, "popup drag <dx> <dy>");
        // The drag fails only when no popup is active, hence the fixed reason.
        return dragPopup(host, dx, dy) || fail(error, "no popup shown");
    }
    if (action == "list") {
        const auto shown = popups.shown();
        out << "popups " << shown.size() << "\n";
        for (const PopupWindows::Window* w : shown) {
            out << "popup \"" << w->title << "\" at " << w->rect.left << "," << w->rect.top << " size " << w->rect.width()
                << "x" << w->rect.height();
            for (const PopupWindows::Window* b : popups.children(w)) out << " [" << b->title << "]";
            out << "\n";
        }
        return true;
    }
    return fail(error, "popup click|drag|list");
}

// Events are delivered for the host clock's current time, without running a frame.
void deliver(SimHost& host) { host.keyEvents().deliver(host.clock().now()); }

}  // namespace

bool clickPopupButton(SimHost& host, const std::string& buttonText) {
    // The result is kept because the delivery comes between the click and the return, whether or
    // not a button was hit.
    const bool clicked = host.popups().click(buttonText);
    deliver(host);
    return clicked;
}

// Plays a whole drag as button down, move and button up. With dx 30 and dy -5 it goes from (10,
// 10) to (40, 5), and the release must be at the end point of the move.
bool dragPopup(SimHost& host, int dx, int dy) {
    PopupWindows& popups = host.popups();
    if (!popups.active()) return false;
    // From a point of the client area clear of the buttons.
    const int x = 10, y = 10;
    popups.mouse(platform::win::kMessageLeftButtonDown, x, y);
    popups.mouse(platform::win::kMessageMouseMove, x + dx, y + dy);
    popups.mouse(platform::win::kMessageLeftButtonUp, x + dx, y + dy);
    deliver(host);
    return true;
}

void pressKey(SimHost& host, const KeyName& key) {
    // A key without a virtual key code cannot be given to a popup, so it goes to the keyboard even
    // while one is shown.
    if (host.popups().active() && key.virtualKey != 0) {
        host.popups().keyDown(key.virtualKey);
        deliver(host);
        return;
    }
    host.keyboard().press(key);
}

// Releases always reach the keyboard, so no key stays held that a popup took the release of.
void releaseKey(SimHost& host, const KeyName& key) { host.keyboard().release(key); }

bool runInputCommand(SimHost& host, const std::string& command, std::istringstream& words, std::ostream& out,
                     std::string& error) {
    if (command == "key") return keyCommand(host, words, error);
    // Whatever is not "key" is treated as a popup line, so the caller must pass only these two
    // commands.
    return popupCommand(host, words, out, error);
}

}  // namespace host
