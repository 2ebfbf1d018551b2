/*
 * Turns buffered key events into MCDU key presses and cockpit commands. Initialisation reads the
 * settings and acquires the device; each poll then brings the lock light in line, reads the
 * events, tracks the modifiers and hands on the presses. One state object carries the device, the
 * settings, the typing mode and the held modifiers from poll to poll. Characters and line-select
 * keys pass only when typing is allowed, the chosen modifier is held and an MCDU is set, while the
 * command runner gets each press outside a lock-key poll.
 */
#include "frame/base/pc_keyboard.h"

#include <cstddef>
#include <memory>

#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "platform/input/keyboard_device.h"
#include "platform/win/window.h"

namespace {

using platform::input::KeyEvent;

// Used for both the device's buffer and the poll's array, so one read has room for a full buffer.
constexpr std::size_t kBufferedEvents = 8;
constexpr std::int32_t kFrenchLanguage = 1036;
constexpr const char* kHostMainWindowClass = "FS98MAIN";
constexpr char16_t kClearKey = 0xFFFF;   // no character: the MCDU's CLR key

constexpr std::uint32_t kCooperateShared = platform::input::kCooperateNonExclusive | platform::input::kCooperateForeground;
constexpr std::uint32_t kCooperateTyping = platform::input::kCooperateExclusive | platform::input::kCooperateForeground |
                                           platform::input::kCooperateNoWindowsKey;
constexpr std::uint32_t kCooperateNotTyping = platform::input::kCooperateNonExclusive |
                                              platform::input::kCooperateForeground |
                                              platform::input::kCooperateNoWindowsKey;

// Scan codes of the keys this keyboard reads.
enum Scan : std::uint32_t {
    kScanBackspace = 14, kScanMinus = 12, kScanSpace = 57, kScanKeypadMinus = 74, kScanKeypadPlus = 78,
    kScanKeypadDecimal = 83, kScanKeypadDivide = 181, kScanF1 = 59, kScanF10 = 68, kScanF11 = 87, kScanF12 = 88,
};

// A letter's place in the array is the letter itself. Period and slash are listed here because
// they too move with the layout: scan code 16 is Q in the first table and A in the second.
struct LetterTable {
    std::uint32_t letters[26];   // A..Z
    std::uint32_t period;
    std::uint32_t slash;
};
constexpr LetterTable kQwerty = {
    {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44}, 52, 53};
constexpr LetterTable kAzerty = {
    {16, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 39, 49, 24, 25, 30, 19, 31, 20, 22, 47, 44, 45, 21, 17}, 51, 52};
// The index is the digit typed, so code 82 gives 0 and 71 gives 7.
constexpr std::uint32_t kKeypadDigits[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};

// Lock keys by setting 1..3: scan code and virtual-key code.
struct LockKey {
    std::uint32_t scanCode;
    std::int32_t virtualKey;
};
// Entry 0 stands for no lock key; its zero codes are tested for before use.
constexpr LockKey kLockKeys[4] = {{0, 0}, {70, 0x91}, {58, 0x14}, {69, 0x90}};
constexpr std::uint32_t kSyntheticLockScan = 0x45;
constexpr std::uint32_t kExtendedKeyFlag = 0x1;

struct KeyboardInput {
    std::unique_ptr<platform::input::KeyboardDevice> device;
    int modifier = 0;
    int locker = 1;
    int typingMode = 0;
    const LetterTable* letters = &kQwerty;
    platform::win::WindowHandle mainWindow = nullptr;
    // Indexed by the modifier constants. At the start only the first entry, no modifier, counts as
    // held.
    bool held[5] = {true, false, false, false, false};
    McduKeyInput* mcdu = nullptr;
};
KeyboardInput keyboard;
// Lives outside the state object, so a load reset keeps it.
int (*commandRunner)(const bool (&held)[5], int scanCode) = nullptr;

// Replacing the object destroys the device and forgets the MCDU, which has to be set again after a
// reset.
const bool registered = registerModuleLoadReset([] { keyboard = KeyboardInput{}; });

// A setting outside 1 to 3 falls back to entry 0, which also keeps the index inside the table.
const LockKey& lockKey() { return kLockKeys[keyboard.locker >= 1 && keyboard.locker <= 3 ? keyboard.locker : 0]; }

int modifierOf(std::uint32_t scan) {
    switch (scan) {
        case 42: case 54: return kModifierShift;
        case 29: case 157: return kModifierCtrl;
        case 219: case 220: return kModifierWindows;
        default: return -1;
    }
}

// A press sets its modifier, a release clears it (Shift or Ctrl also clear
// Shift+Ctrl); Shift and Ctrl together count as Shift+Ctrl alone; "none" is
// held when no other is.
void updateModifiers(const KeyEvent& e) {
    bool (&held)[5] = keyboard.held;
    const int m = modifierOf(e.scanCode);
    if (m < 0) return;
    held[m] = e.pressed != 0;
    if (!e.pressed && (m == kModifierShift || m == kModifierCtrl)) held[kModifierShiftCtrl] = false;
    // With Ctrl already held, a Shift press makes both flags true; they are cleared and Shift+Ctrl
    // is set in their place, so a setting of plain Shift or plain Ctrl does not match the pair.
    if (held[kModifierShift] && held[kModifierCtrl] && !held[kModifierShiftCtrl]) {
        held[kModifierShift] = held[kModifierCtrl] = false;
        held[kModifierShiftCtrl] = true;
    }
    // Comes last, because it is derived from the four flags settled above.
    held[kModifierNone] = !held[1] && !held[2] && !held[3] && !held[4];
}

// The character a key types, kClearKey for backspace, 0 for none.
char16_t characterOf(std::uint32_t scan) {
    const LetterTable& table = *keyboard.letters;
    for (int i = 0; i < 26; ++i) {
        if (table.letters[i] == scan) return static_cast<char16_t>(u'A' + i);
    }
    // The digit row runs from 1 to 9 on codes 2 to 10, with 0 after them on 11: code 4 gives '1' +
    // 2 = '3'.
    if (scan >= 2 && scan <= 10) return static_cast<char16_t>(u'1' + (scan - 2));
    if (scan == 11) return u'0';
    for (int d = 0; d < 10; ++d) {
        if (kKeypadDigits[d] == scan) return static_cast<char16_t>(u'0' + d);
    }
    if (scan == kScanSpace) return u' ';
    if (scan == kScanKeypadDecimal || scan == table.period) return u'.';
    if (scan == kScanMinus || scan == kScanKeypadMinus) return u'-';
    if (scan == kScanKeypadPlus) return u'+';
    if (scan == kScanKeypadDivide || scan == table.slash) return u'/';
    if (scan == kScanBackspace) return kClearKey;
    return 0;
}

// Line-select key 0..11 of a function key, -1 for any other key.
int lineSelectKeyOf(std::uint32_t scan) {
    // F1 to F10 have consecutive codes, 59 to 68, and give 0 to 9; F11 and F12 lie apart and are
    // matched singly.
    if (scan >= kScanF1 && scan <= kScanF10) return static_cast<int>(scan - kScanF1);
    if (scan == kScanF11) return 10;
    if (scan == kScanF12) return 11;
    return -1;
}

// Without a lock key typing is open all the time; otherwise the mode has to be switched on.
bool typingAllowed() { return keyboard.locker == 0 || keyboard.typingMode == 1; }
// The setting is checked against the array's bounds first; a value outside 0 to 4 counts as not
// held.
bool modifierHeld() { return keyboard.modifier >= 0 && keyboard.modifier <= 4 && keyboard.held[keyboard.modifier]; }
bool mayType() { return typingAllowed() && modifierHeld() && keyboard.mcdu; }

// The lock key's light shows the typing mode.
void syncLockLight() {
    const LockKey& lock = lockKey();
    if (lock.virtualKey == 0) return;
    const bool lit = platform::input::isKeyToggled(lock.virtualKey);
    // A stroke is sent only when light and mode differ, since a stroke sent on each poll would
    // keep flipping the light.
    if ((keyboard.typingMode == 1) != lit) {
        platform::input::sendKeyStroke(lock.virtualKey, kSyntheticLockScan, kExtendedKeyFlag);
    }
}

void press(const KeyEvent& e) {
    const char16_t c = characterOf(e.scanCode);
    const int lsk = lineSelectKeyOf(e.scanCode);
    // Every character goes to the MCDU as its key comes, so keys typed
    // within one step all arrive, in their order.
    if (c != 0 && mayType()) {
        if (c == kClearKey) keyboard.mcdu->pressClr(1);
        else keyboard.mcdu->typeCharacter(c);
    }
    if (lsk >= 0 && mayType()) keyboard.mcdu->dispatchLineSelectKey(lsk);
    // Runs whatever the typing state, even for a key the MCDU has just received. The runner's
    // result is not used.
    if (commandRunner) commandRunner(keyboard.held, static_cast<int>(e.scanCode));
}

}  // namespace

// Only the pointer is kept, without ownership: pass null before the MCDU is destroyed.
void setMcduKeyInput(McduKeyInput* mcdu) { keyboard.mcdu = mcdu; }

// The settings are stored before the device is created, so they can be read even when this returns
// false.
bool initKeyboard() {
    SettingsStore::McduKeySettings keys = SettingsStore::readMcduKeySettings();
    keyboard.modifier = keys.modifier;
    keyboard.locker = keys.locker;
    keyboard.letters = platform::input::keyboardLayoutLanguage() == kFrenchLanguage ? &kAzerty : &kQwerty;
    keyboard.mainWindow = platform::win::findWindow(kHostMainWindowClass);
    auto device = platform::input::KeyboardDevice::create();
    if (!device) return false;
    if (device->setCooperativeLevel(keyboard.mainWindow, kCooperateShared) != platform::input::kInputOk ||
        device->setBufferSize(kBufferedEvents) != platform::input::kInputOk ||
        device->acquire() != platform::input::kInputOk) {
        return false;
    }
    // Handed over only after all three steps succeeded. On a failure the local device is
    // destroyed, and polling does nothing if no earlier device is held.
    keyboard.device = std::move(device);
    return true;
}

// Lets the device go before destroying it. Settings, modifiers and the MCDU pointer stay, and
// further polls return at once.
void releaseKeyboard() {
    if (keyboard.device) keyboard.device->unacquire();
    keyboard.device.reset();
}

void pollKeyboard() {
    if (!keyboard.device) return;
    // The host's window may not have existed at initialisation, so the search is repeated until it
    // is found.
    if (!keyboard.mainWindow) keyboard.mainWindow = platform::win::findWindow(kHostMainWindowClass);
    syncLockLight();

    KeyEvent events[kBufferedEvents];
    std::size_t count = 0;
    // A failed read spends this poll on acquiring the device again; no events are handled until a
    // later poll.
    if (keyboard.device->read(events, kBufferedEvents, &count) != platform::input::kInputOk) {
        std::int32_t result;
        do {
            result = keyboard.device->acquire();
        } while (result == platform::input::kInputLost);
        return;
    }

    const LockKey& lock = lockKey();
    bool lockPressed = false;
    // The whole batch is searched before a key is handled, so letters that came ahead of the lock
    // key in the same poll are dropped too. The zero test keeps "no lock key" from matching.
    for (std::size_t i = 0; i < count; ++i) lockPressed |= lock.scanCode != 0 && events[i].pressed && events[i].scanCode == lock.scanCode;
    if (lockPressed) {
        // The lock key's poll only switches the mode: its other keys are not typed.
        for (std::size_t i = 0; i < count; ++i) updateModifiers(events[i]);
        keyboard.typingMode = keyboard.typingMode ? 0 : 1;
        // The device is let go before its level changes and is not acquired here; that is left to
        // the failed-read branch of a later poll. Typing takes the keyboard exclusively, and
        // leaving it goes back to sharing.
        keyboard.device->unacquire();
        keyboard.device->setCooperativeLevel(keyboard.mainWindow, keyboard.typingMode ? kCooperateTyping : kCooperateNotTyping);
        return;
    }

    // Each key is read with the modifiers held when it came.
    for (std::size_t i = 0; i < count; ++i) {
        const KeyEvent& e = events[i];
        // Done before the press is handled, so a Shift and a letter arriving in one batch already
        // count as held together.
        updateModifiers(e);
        if (e.pressed) press(e);
        // The release always reaches the MCDU, so a CLR hold never outlives its key.
        else if (e.scanCode == kScanBackspace && keyboard.mcdu) keyboard.mcdu->releaseClr();
    }
}

// Gives the state as of the last poll. While Ctrl is tracked with it, the pair counts as
// Shift+Ctrl and this returns 0.
int isShiftKeyDown() { return keyboard.held[kModifierShift] ? 1 : 0; }

int getKeyModifier() { return keyboard.modifier; }
int getKeyLocker() { return keyboard.locker; }
// Changes the running state only and writes nothing to the settings store here; the next key event
// is judged by the new value.
void setKeyModifier(int m) { keyboard.modifier = m; }
// The typing mode is kept, and the next poll brings the newly chosen key's light in line with it.
void setKeyLocker(int l) { keyboard.locker = l; }

void setKeyCommandRunner(int (*runner)(const bool (&held)[5], int scanCode)) { commandRunner = runner; }
